/*
 * Plays one spotlight tip at a time: after the popup is spawned, OnPlayHelpTip stores the tip
 * number, raises the target, puts the hand on it and, for two of the tips, brings up the info
 * panel a moment later. RaiseTarget keeps the target's earlier canvas state in the popup's fields,
 * and RestoreTarget reads it back, so one target must be restored before another is raised. Target
 * clicks and the skip button end in OnCloseButton, which asks the screen stack to go back. The
 * info panel reads the tip number from the popup to find its own place.
 */
#include "hud/tips/HelpTipsPopup.h"

#include "base/Constants.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"

namespace game {

namespace {

using engine::GameObject;

bool IsPortrait(engine::ScreenOrientation orientation) {
    return orientation == engine::ScreenOrientation::Portrait;
}

engine::ScreenOrientation CurrentOrientation() {
    // Before the detector exists, the engine's own reading is used.
    if (OrientationDetector::Exists()) return OrientationDetector::Instance().currentOrientation;
    return engine::Screen::orientation();
}

// The level-1 button of the episode screen's first episode in the layout of this orientation.
GameObject* EpisodeLevelOne(engine::ScreenOrientation orientation) {
    const char* path = IsPortrait(orientation)
                           ? "Canvas/EpisodeScreen/MainContent/ScrollView/container/Episode-1/1"
                           : "Canvas/EpisodeScreen/MainContent/ScrollViewL/containerL/Episode-1/1";
    return GameObject::Find(path);
}

}  // namespace

// Returns an empty string instead of null for an unknown tip, so a caller can test the first
// character. The main menu reads the customise key under the same spelling before it plans that
// tip.
const char* HelpTipsPopup::DoneKey(int helpNo) {
    switch (helpNo) {
        case kMainMenuTip:
            return "MainMenuTips";
        case kCustomiseTip:
            return "OnCustomizeHelpTip";
        case kClassicEpisodeTip:
            return "OnClassicEpisodeHelpTip";
        default:
            return "";
    }
}

void HelpTipsPopup::Awake() {
    instance_ = this;
    // Invoke finds its methods by these names.
    RegisterMethod("EnableInfoPanel", &HelpTipsPopup::EnableInfoPanel);
    RegisterMethod("OnSkipButton", &HelpTipsPopup::OnSkipButton);
}

void HelpTipsPopup::OnEnable() {
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation o) { OrientationChange(o); });
}

void HelpTipsPopup::OnDisable() {
    orientationChanged_.Reset();
    // Written on every disable, however the popup was closed. If no tip was played, currentHelp is
    // 0, the key is empty and nothing is stored.
    const char* key = DoneKey(currentHelp);
    if (*key) engine::Prefs::SetInt(key, 1);
}

void HelpTipsPopup::OnDestroy() {
    // A newer popup may have taken the place already; its entry must stay.
    if (instance_.get() == this) instance_ = nullptr;
}

void HelpTipsPopup::OnPlayHelpTip(int helpNo, GameObject* targetObject, const std::vector<GameObject*>&,
                                  const std::string&, GameObject*) {
    // Set first, because OrientationChange, DoneKey and the info panel all go by it.
    currentHelp = helpNo;
    // Does the raising and pointing for the episode tip, which looks up its own target; for the
    // other tips it returns at once.
    OrientationChange(CurrentOrientation());
    extraObjects.clear();
    if ((helpNo == kMainMenuTip || helpNo == kCustomiseTip) && targetObject) RaiseTarget(*targetObject);
    if (!handObj) return;
    if (helpNo == kMainMenuTip && currentTargetObject) {
        PointHandAt(*currentTargetObject);
        // Replaces the centred placement from PointHandAt: the hand's right edge ends up 10 units
        // past the target's right edge, 40 above its middle.
        auto* rect = handObj->GetComponent<engine::RectTransform>();
        rect->SetAnchors({1, 0.5f}, {1, 0.5f});
        rect->SetPivot({1, 0.5f});
        rect->SetAnchoredPosition({10, 40});
        if (infoParent) infoParent->SetActive(false);
        return;
    }
    if (helpNo == kCustomiseTip && currentTargetObject) {
        PointHandAt(*currentTargetObject);
        SetInfoText("txtMazeHelp1");
        // Shown late, once the text is in place. The panel positions itself when it becomes
        // active.
        Invoke("EnableInfoPanel", 0.25f);
        return;
    }
    if (helpNo == kClassicEpisodeTip) {
        SetInfoText("txtMazeHelp2");
        Invoke("EnableInfoPanel", 0.25f);
    }
}

void HelpTipsPopup::OrientationChange(engine::ScreenOrientation orientation) {
    // Just the episode tip has a different button in each layout; the other targets stay as they
    // are when the screen turns.
    if (currentHelp != kClassicEpisodeTip) return;
    GameObject* target = EpisodeLevelOne(orientation);
    if (!target) return;
    // Must come before the raise below, which overwrites the one saved canvas state and listener
    // number.
    if (currentTargetObject && currentTargetObject.get() != target) RestoreTarget();
    RaiseTarget(*target);
    PointHandAt(*target);
}

void HelpTipsPopup::RaiseTarget(GameObject& target) {
    // Raising the same target twice would save the raised order as the original one and add a
    // second click listener.
    if (currentTargetObject.get() == &target) return;
    currentTargetObject = &target;
    if (auto* button = target.GetComponent<engine::Button>()) {
        // The target keeps its own job; the tip's close is added beside it and taken off again later.
        engine::Handle<HelpTipsPopup> self(this);
        targetListener_ = button->onClick.AddListener([self] {
            if (self) self->OnTargetClicked();
        });
    }
    auto* canvas = target.GetComponent<engine::Canvas>();
    // Remembered for RestoreTarget: a canvas added here is merely switched back to its parent's
    // sorting, while one that was there gets its old order back.
    hadCanvas = canvas != nullptr;
    if (!canvas) {
        canvas = &target.AddComponent<engine::Canvas>();
    } else {
        preLayer = canvas->sortingOrder;
    }
    canvas->overrideSorting = true;
    canvas->sortingOrder = 4;
    // The target now sits on a canvas of its own, so it gets a raycaster there to keep taking
    // taps.
    if (!target.GetComponent<engine::GraphicRaycaster>()) target.AddComponent<engine::GraphicRaycaster>();
}

void HelpTipsPopup::RestoreTarget() {
    GameObject* target = currentTargetObject.get();
    if (!target) return;
    if (auto* button = target->GetComponent<engine::Button>(); button && targetListener_ >= 0)
        button->onClick.RemoveListener(targetListener_);
    // -1 stands for no listener, so a target without a button has nothing to remove.
    targetListener_ = -1;
    if (auto* canvas = target->GetComponent<engine::Canvas>()) {
        if (!hadCanvas) {
            canvas->overrideSorting = false;
        } else {
            canvas->sortingOrder = preLayer;
        }
    }
    // The hand goes back under the popup; left on the menu's button, it would outlive the tip
    // there.
    if (handObj && handObj->parent() == target) handObj->SetParent(&gameObject());
    if (handObj) handObj->SetActive(false);
    currentTargetObject = nullptr;
}

void HelpTipsPopup::PointHandAt(GameObject& target) {
    if (!handObj) return;
    handObj->SetActive(true);
    handObj->SetParent(&target);
    handObj->transform().localScale = {1, 1, 1};
    auto* rect = handObj->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot lies a fifth in from the left on the top edge. For the template's hand of 110
    // units that puts a point 22 from its left side on the target's centre, with the hand hanging
    // below.
    rect->SetPivot({0.2f, 1});
    rect->SetAnchoredPosition({0, 0});
}

void HelpTipsPopup::SetInfoText(const char* txtID) {
    if (!infoParent) return;
    // The panel is still hidden here (it shows a moment later), so the label is looked up by name: a
    // search of active children finds nothing and the panel would keep the template's text.
    GameObject* label = infoParent->FindChild("info-text");
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
        LocalizationExtention::setTextWithID(*text, txtID);
}

void HelpTipsPopup::EnableInfoPanel() {
    if (!infoParent) return;
    infoParent->SetActive(true);
    // Just the customise tip can be skipped.
    if (GameObject* skip = infoParent->FindChild("skip")) skip->SetActive(currentHelp == kCustomiseTip);
}

void HelpTipsPopup::OnTargetClicked() {
    if (isButtonClicked) return;
    // The customise target is left to OnCloseButton, which needs it still set to reset its canvas
    // fully.
    if (currentTargetObject && currentHelp != kCustomiseTip) RestoreTarget();
    OnCloseButton();
}

void HelpTipsPopup::OnCloseButton() {
    if (isButtonClicked) return;
    if (currentHelp == kCustomiseTip && currentTargetObject) {
        // Taken before RestoreTarget, which clears the handle.
        GameObject* target = currentTargetObject.get();
        RestoreTarget();
        if (auto* canvas = target->GetComponent<engine::Canvas>()) {
            canvas->sortingOrder = 0;
            canvas->overrideSorting = false;
        }
    }
    // Set before the stack call, so a second tap or skip during the closing does nothing and
    // OnBackButton answers true.
    isButtonClicked = true;
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void HelpTipsPopup::OnSkipButtonPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    // Input stays locked for the delay, so the skip can't be pressed again before it runs.
    Invoke("OnSkipButton", Constants::MethodInvokeDelay);
}

void HelpTipsPopup::OnSkipButton() {
    OnCloseButton();
}

// Answers true once closing has begun. Before that, back starts the closing of the customise tip
// and is refused for the other tips, which wait for a click on their target.
bool HelpTipsPopup::OnBackButton() {
    if (isButtonClicked) return true;
    if (currentHelp == kCustomiseTip) OnCloseButton();
    return false;
}

// ---- the info panel ----------------------------------------------------------------------------------

void HelpInfoPanel::OnEnable() {
    if (!thisRect) thisRect = gameObject().GetComponent<engine::RectTransform>();
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation o) { OnOrientationChanged(o); });
    // The event tells of later turns; the first placement has to be made here.
    OnOrientationChanged(CurrentOrientation());
}

void HelpInfoPanel::OnDisable() {
    orientationChanged_.Reset();
}

void HelpInfoPanel::OnOrientationChanged(engine::ScreenOrientation orientation) {
    HelpTipsPopup* popup = HelpTipsPopup::Instance();
    if (!popup || !thisRect) return;
    const bool portrait = IsPortrait(orientation);
    engine::Vector2 point, position;
    switch (popup->currentHelp) {
        case HelpTipsPopup::kCustomiseTip:
            // One point serves as both anchor and pivot, so the position is an offset from that
            // spot of the parent: in portrait this panel hangs 200 below the top centre, in
            // landscape 200 below the top and 10 in from the left.
            point = portrait ? engine::Vector2{0.5f, 1} : engine::Vector2{0, 1};
            position = portrait ? engine::Vector2{0, -200} : engine::Vector2{10, -200};
            break;
        case HelpTipsPopup::kClassicEpisodeTip:
            point = portrait ? engine::Vector2{0.5f, 0} : engine::Vector2{0, 0.5f};
            position = portrait ? engine::Vector2{0, 300} : engine::Vector2{240, 0};
            break;
        default:
            // A tip without a panel switches it off again.
            gameObject().SetActive(false);
            return;
    }
    thisRect->SetAnchors(point, point);
    thisRect->SetPivot(point);
    thisRect->SetAnchoredPosition(position);
    thisRect->SetSizeDelta({622, 142});
    transform().localScale = {1, 1, 1};
}

}  // namespace game
