/*
 * Runs a help overlay from showing to removal. OnPlayHelpTip stores the help's number, switches
 * the object on and lays it out, while Start launches the timed opening of the tap area. Taps, the
 * skip button and the tooltip's timeout all meet in onRemoveHelp, which passes on only the first
 * of them to endHelp. DisableSelf and DestroySelf then take the overlay away, with a fade for help
 * 9. The current help number decides the layout, the fade and the tap rules, so it has to be set
 * first.
 */
#include "board/helps/HelpObj.h"

#include "base/Constants.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"

namespace game {

namespace {

bool IsTooltipHelp(int help) {
    return help == 1 || help == 13;
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void HelpObj::Awake() {
    RegisterMethod("OnSkipButton", &HelpObj::OnSkipButton);
}

void HelpObj::Start() {
    StartCoroutine(TapArea());
}

void HelpObj::OnEnable() {
    orientation_ = OrientationDetector::OnOrientationChanged.Subscribe([this](ScreenOrientation) {
        Placement();
        StartCoroutine(PlaceAgain());
    });
    FadeIn();
}

// Only help 9 fades in; the others go straight to full alpha, which also undoes what an earlier
// fade left. The running fade is killed first, or it would go on writing the alpha.
void HelpObj::FadeIn() {
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) return;
    engine::DOKill(*group);
    if (currentHelp == 9) {
        group->alpha = 0;
        engine::DOFade(*group, 1, kFadeSeconds).SetEase(engine::Ease::Linear);
    } else {
        group->alpha = 1;
    }
}

void HelpObj::OnDisable() {
    // The subscribed function uses this object, so it must not outlive the time the overlay is
    // enabled.
    orientation_.Reset();
}

void HelpObj::OnPlayHelpTip(int helpNo) {
    // Set before the object is switched on, because OnEnable's fade reads it. Clearing removing_
    // lets a reused overlay be ended again.
    currentHelp = helpNo;
    removing_ = false;
    // Built before its number was known: it shows now as its help wants.
    if (gameObject().activeSelf()) FadeIn();
    gameObject().SetActive(true);
    Placement();
    StartCoroutine(PlaceAgain());
    if (helpNo == 13) ShakeHintButton();
    if (helpNo == 8) {
        enemyResetCallCounter = 0;
        StartCoroutine(recursiveEnemyLayerChangeCheck());
    }
}

// Lays everything out a second time after 0.2 s, to pick up a button or screen layout that moved
// after the first pass.
engine::Routine HelpObj::PlaceAgain() {
    co_await engine::WaitForSeconds{0.2f};
    Placement();
}

void HelpObj::Placement() {
    const HelpEntry& entry = HelpFor(currentHelp);
    const bool showSkip = entry.showsSkip && (currentHelp != 9 || swipeStep >= 1);
    SetActive(skipBtn, showSkip);
    if (currentHelp == 1) PlaceTooltip(helpTipObj.get(), helpTipArrow.get());
    if (currentHelp == 13) PlaceTooltip(helpTipObjYellow.get(), helpTipArrowYellow.get());
    // The tooltip helps are placed by the button and leave the message box alone.
    if (IsTooltipHelp(currentHelp)) return;
    engine::GameObject* box = gameObject().FindChild("SafeArea/root/imgHelpWhiteBg");
    if (!box) return;
    const HelpPlacement& at = OrientationDetector::IsPortrait() ? boxPortrait : boxLandscape;
    engine::RectTransform& rect = engine::EnsureRectTransform(*box);
    // Anchors and pivot share one point, so the offset runs from that point of the parent to the
    // same point of the box. With {0.5, 1} and {0, -120} the box's top middle sits 120 units below
    // the parent's top middle.
    rect.SetAnchors(at.point, at.point);
    rect.SetPivot(at.point);
    rect.SetAnchoredPosition(at.offset);
}

// Starts from the button's position each time, so repeated layouts do not add the shift up.
// Without a button the box stays where it is and only the arrow is set.
void HelpObj::PlaceTooltip(engine::RectTransform* box, engine::RectTransform* arrow) {
    engine::GameObject* button = hintPowerButton.get();
    if (!box) return;
    if (button) {
        box->SetPosition(button->transform().position());
        box->SetAnchoredPosition(box->anchoredPosition() + engine::Vector2{-80, 190});
    }
    if (arrow) arrow->SetAnchoredPosition({20, -40});
}

void HelpObj::ShakeHintButton() {
    engine::GameObject* button = hintPowerButton.get();
    if (!button) return;
    engine::Transform& t = button->transform();
    // Taken before the shake and restored after it, so the button ends exactly where it was.
    const engine::Vector3 rest = t.localPosition;
    engine::Handle<engine::GameObject> held(button);
    engine::DOShakePosition(t, 0.3f, engine::Vector3{50, 0, 0}, 30, 90, true).OnComplete([held, rest] {
        if (engine::GameObject* b = held.get()) b->transform().localPosition = rest;
    });
}

// Makes a pass each second and stops at the first one, from the tenth on, that skips no enemy. If
// enemies are still skipped in pass 12 and none in pass 13, it ends with pass 13. With no
// raiseEnemies set, each pass counts as skipping none and the tenth is the last.
engine::Routine HelpObj::recursiveEnemyLayerChangeCheck() {
    while (true) {
        ++enemyResetCallCounter;
        const int skipped = raiseEnemies ? raiseEnemies() : 0;
        if (skipped > 0) engine::Log::Info("help 8 raising skipped " + std::to_string(skipped) + " enemies");
        if (skipped == 0 && enemyResetCallCounter > 9) co_return;
        co_await engine::WaitForSeconds{1.0f};
    }
}

// The area is switched on after 0.5 s but its presses count only 0.1 s later, when tapAreaLive_ is
// set. A tooltip that removes itself does so 5 s after that, about 5.6 s from the start.
engine::Routine HelpObj::TapArea() {
    co_await engine::WaitForSeconds{kTapAreaWait};
    if (!HelpRemoveOnTap) co_return;
    engine::GameObject* area = helpRemove.get();
    if (!area) co_return;
    area->SetActive(true);
    const engine::Canvas* parentCanvas = gameObject().GetComponent<engine::Canvas>();
    auto* canvas = area->GetComponent<engine::Canvas>();
    // The area needs a canvas of its own to be sorted apart from the overlay. Help 4 takes the
    // overlay's order; the others, or an overlay without a canvas, use 1.
    if (!canvas) canvas = &area->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    if (parentCanvas) canvas->sortingLayerName = std::string(parentCanvas->sortingLayerName);
    canvas->sortingOrder = currentHelp == 4 && parentCanvas ? int(parentCanvas->sortingOrder) : 1;
    co_await engine::WaitForSeconds{kTapAreaButtonWait};
    tapAreaLive_ = true;
    if (!AutoRemoveTooltip) co_return;
    co_await engine::WaitForSeconds{kAutoRemoveAfter};
    // Does nothing if a tap or the skip button has already ended this showing.
    onRemoveHelp(false);
}

void HelpObj::onRemoveHelp(bool fromskip) {
    if (removing_) return;
    // Both flags change before endHelp runs, so a call that comes back in from there returns at
    // once.
    removing_ = true;
    tapAreaLive_ = false;
    if (endHelp) endHelp(fromskip);
}

void HelpObj::OnSkipButtonPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    Invoke("OnSkipButton", Constants::MethodInvokeDelay);
}

void HelpObj::OnSkipButton() {
    onRemoveHelp(true);
}

// Runs then at once for helps other than 9 or without a canvas group, and otherwise when the fade
// completes. The fade starts from the opposite alpha: fading to 0 begins at 1, even if the fade-in
// was only halfway.
void HelpObj::FadeTo(float alpha, const std::function<void()>& then) {
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (currentHelp != 9 || !group) {
        then();
        return;
    }
    engine::DOKill(*group);
    group->alpha = 1 - alpha;
    engine::DOFade(*group, alpha, kFadeSeconds).SetEase(engine::Ease::Linear).OnComplete(then);
}

void HelpObj::DisableSelf() {
    // Switched off before the fade, so the area takes no taps while the overlay disappears.
    if (helpRemove) helpRemove->SetActive(false);
    engine::Handle<engine::GameObject> self(&gameObject());
    FadeTo(0, [self] {
        if (engine::GameObject* o = self.get()) o->SetActive(false);
    });
}

void HelpObj::DestroySelf() {
    engine::Handle<engine::GameObject> self(&gameObject());
    FadeTo(0, [self] {
        if (engine::GameObject* o = self.get()) engine::Destroy(*o);
    });
}

// Lays out again whether the banner appears or goes; the flag makes no difference.
void HelpObj::OnBannerShowing(bool /*isShowing*/) {
    Placement();
}

// A tooltip ends on the touch itself. The click that follows finds the tap area no longer live and
// is ignored.
void HelpTapArea::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (HelpObj* help = owner.get(); help && help->tapAreaLive() && IsTooltipHelp(help->currentHelp))
        help->onRemoveHelp(false);
}

void HelpTapArea::OnPointerClick(engine::PointerEventData& /*data*/) {
    if (HelpObj* help = owner.get(); help && help->tapAreaLive()) help->onRemoveHelp(false);
}

void HelpTapArea::OnBeginDrag(engine::PointerEventData& data) {
    OnPointerDown(data);
}

}  // namespace game
