#pragma once
// The analytics service's own event and parameter names: the events it understands without being told
// (a tutorial's begin and end, a spend of virtual currency, a screen view) and their parameters. The
// game's reports use these where the service has a name of its own, so its standard reports read them.

namespace engine::analytics_names {

inline constexpr const char* kEventTutorialBegin = "tutorial_begin";
inline constexpr const char* kEventTutorialComplete = "tutorial_complete";
inline constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* kEventScreenView = "screen_view";

inline constexpr const char* kParameterLevelName = "level_name";
inline constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
inline constexpr const char* kParameterItemName = "item_name";
inline constexpr const char* kParameterValue = "value";
inline constexpr const char* kParameterScreenName = "screen_name";

}  // namespace engine::analytics_names
