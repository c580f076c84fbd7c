#pragma once
// The offer before a classic level's level-complete popup to keep a gift the level missed: a video or
// a few coins make the gift count, continue goes on without it. The back key before a choice is taken
// as continue, so the level-complete popup always follows.

#include <memory>
#include <vector>

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/Screen.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class GiftRescuePopup final : public Screen {
public:
    using Obj = engine::Handle<engine::GameObject>;

    static void RegisterTemplate();

    // Where the box stands once it has grown in, by orientation.
    static constexpr engine::Vector2 kBoxPortrait{0, 500}, kBoxLandscape{0, 420};

    Obj MainContent, BlackBg;
    engine::Handle<engine::Image> gift_transform;
    std::vector<Obj> butttons;  // video, coins, continue
    std::vector<std::shared_ptr<engine::Sprite>> giftBoxSprites;
    int coinValue = 50;
    bool isButtonClicked = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool OnBackButton() override;

    void OnGetItFreeButtonPressed();
    void OnPlayOnButtonPressed();
    void OnContinueButtonPressed();

    // The box look shown for the stored bar.
    int shownLook() const { return shownLook_; }

private:
    engine::Routine Opening();
    void PlaceBox(engine::ScreenOrientation orientation, float seconds);
    void OnGetItFreeButton();
    void OnPlayOnButton();
    void OnContinueButton();
    void OnAdVideoCompleted(AdPlacement placement);
    void OnVideoRescue();
    // Closes this popup and opens the level-complete popup with the gift earned or lost.
    void LeadOn(bool giftEarned, bool playMusic);

    int shownLook_ = 0;
    bool opened_ = false;
    engine::Subscription videoCompleted_, videoFailed_, orientationChanged_;
};

}  // namespace game
