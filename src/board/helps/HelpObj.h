#pragma once
// The common overlay of the in-level helps, on the root of the "HelpObj" template: the dimming, the
// message box or the tooltip by the hint-power button, the hand group, the skip button and the tap area
// that ends the help. The board builds a help's content into it and hands it the calls it needs.

#include <functional>
#include <vector>

#include "board/helps/HelpCatalogue.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/EventHandlers.h"

namespace engine {
class RectTransform;
}

namespace game {

class HelpObj final : public engine::Component {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    bool HelpRemoveOnTap = false;
    bool AutoRemoveTooltip = false;
    ObjectRef helpRemove;  // the tap area
    int currentHelp = 0;
    ObjectRef skipBtn;
    engine::Handle<engine::RectTransform> helpTipObj, helpTipArrow;
    engine::Handle<engine::RectTransform> helpTipObjYellow, helpTipArrowYellow;
    int enemyResetCallCounter = 0;

    // ---- Given by the board when it builds a help
    std::function<void(bool fromskip)> endHelp;
    ObjectRef hintPowerButton;  // where the tooltips of helps 1 and 13 point
    // One pass of the enemy raising of help 8; the number of enemies it had to skip.
    std::function<int()> raiseEnemies;
    // The message box's place per orientation.
    HelpPlacement boxPortrait, boxLandscape;
    // The skip button shows from help 9's second step.
    int swipeStep = -1;

    // Seconds from the tap area's start until it takes taps, and from then until a tooltip ends itself.
    static constexpr float kTapAreaWait = 0.5f, kTapAreaButtonWait = 0.1f, kAutoRemoveAfter = 5.0f;
    static constexpr float kFadeSeconds = 0.4f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPlayHelpTip(int helpNo);
    void onRemoveHelp(bool fromskip);
    void OnSkipButtonPressed();
    void OnSkipButton();
    void DisableSelf();
    void DestroySelf();
    void OnBannerShowing(bool isShowing);
    // Lays the message box, the tooltips and the skip button out for the orientation now.
    void Placement();

    // Set once the tap area takes taps.
    bool tapAreaLive() const { return tapAreaLive_; }

private:
    engine::Routine TapArea();
    engine::Routine PlaceAgain();
    engine::Routine recursiveEnemyLayerChangeCheck();
    void PlaceTooltip(engine::RectTransform* box, engine::RectTransform* arrow);
    void ShakeHintButton();
    void FadeIn();
    void FadeTo(float alpha, const std::function<void()>& then);

    engine::Subscription orientation_;
    bool tapAreaLive_ = false;
    bool removing_ = false;
};

// The tap area's presses: a click ends the help; for the tooltips a touch-down or a drag start does too.
class HelpTapArea final : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerClickHandler,
                          public engine::IBeginDragHandler {
public:
    engine::Handle<HelpObj> owner;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
};

}  // namespace game
