#pragma once
// A horizontal strip of the promoted apps' icons (the general list, in display order). Each icon is a
// copy of the strip's inactive icon template named after its app's GameId; a tap opens the store
// confirmation for that app. The strip fills itself once, when it starts, and sizes its scroll view
// from the number of apps whenever it is shown or the screen turns.

#include <string>

#include "ads/house/SpotAdCatalogue.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/platform/Screen.h"

namespace engine {
class GameObject;
}

namespace game {

class HouseAdStrip : public engine::Component {
public:
    engine::Handle<engine::GameObject> Content;
    engine::Handle<engine::GameObject> DummyContent;
    engine::Handle<engine::GameObject> ScrollRect;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnGameIconClick(engine::GameObject& Obj);
    void SetScrollWidth();

protected:
    explicit HouseAdStrip(spot_ad::StripKind kind) : kind_(kind) {}

private:
    void Fill();
    void ApplyWidth(bool resized);
    void HandleOrientation(engine::ScreenOrientation orientation);

    spot_ad::StripKind kind_;
    engine::Subscription turned_;
};

// After a house-ad tap: 0.3 s later the store confirmation for `gameId` (or the screen named), or the
// no-connection notice.
engine::Routine OpenStoreConfirmation(std::string gameId, std::string screen = "RedirectHouseAdPopup");

}  // namespace game
