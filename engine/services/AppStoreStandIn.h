#pragma once
// The app store's services, as far as the game asks them: the currency in which the store shows the
// player its prices (an ISO 4217 code such as "EUR"). A device without a store account reports none.
//
// The code is a setting: SetPriceCurrencyCode (tests), else the environment variable
// CORRIDORS_STORE_CURRENCY, else none. A value that is not three ASCII letters is refused with one log
// line and counts as none; letter case is passed on as given, since the store's codes are upper case
// and anything else is not one of them.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AppStoreStandIn {
public:
    static std::optional<std::string> PriceCurrencyCode();
    // Overrides the environment; std::nullopt clears the override (the environment decides again).
    static void SetPriceCurrencyCode(std::optional<std::string> code);
    // Three ASCII letters.
    static bool IsCurrencyCodeShape(std::string_view code);
};

}  // namespace engine
