#pragma once
// The settings popup's our-games row: icons of the maker's other apps, fixed in the template. A tap
// remembers the app and opens the store confirmation for it. Upright the strip scrolls and starts at
// the left; on its side it is centred and still.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"
#include "engine/platform/Screen.h"
#include "menus/housead/MoreAppsDetails.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

class MoreGamesSettings final : public engine::Component {
public:
    static MoreGamesSettings* Instance() { return instance_.get(); }
    // The apps of the row as this game ships them.
    static std::vector<MoreAppsDetails> PackagedApps();
    // Builds the row (heading "OurGamesHeading" and the icon strip) at the end of a settings column.
    static engine::GameObject& BuildRow(engine::GameObject& column, float width);
    // True once after the row asked for the store confirmation: the popup serves the row's app.
    static bool TakeRedirectRequest();

    engine::Handle<engine::GameObject> gameIconParent;
    std::vector<MoreAppsDetails> lst_MoreappsData;
    std::shared_ptr<engine::Sprite> white_line;
    std::optional<MoreAppsDetails> currentSelectedData;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnGameIconClick(const std::string& AppName);
    void HandleOnOrientationChanged(engine::ScreenOrientation orientation);

private:
    engine::Subscription turned_;
    static inline engine::Handle<MoreGamesSettings> instance_;
    static inline bool redirectRequested_ = false;
};

}  // namespace game
