// The shop's opening, its tabs and their slide, the orientation switch, the scroll shadows and its
// closing. Rows and their buttons: CustomizeShopRows.cpp.

#include "rewards/CustomizeShopPopup.h"

#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/shop/ShopBoardView.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;

// Both tables are indexed by tab number, so their order must match the button and content arrays.
constexpr const char* kSeenKeys[3] = {"shapesSeen", "themesSeen", "avatarSeen"};
constexpr const char* kTabWords[3] = {"shape", "theme", "avatar"};

// An empty parent or a missing child is passed over, so callers need no checks of their own.
void ShowChild(const CustomizeShopPopup::Obj& parent, const char* child, bool shown) {
    if (GameObject* found = parent ? parent->FindChild(child) : nullptr) found->SetActive(shown);
}

engine::ScreenOrientation CurrentOrientation() {
    return OrientationDetector::Exists() ? OrientationDetector::Instance().currentOrientation
                                         : engine::Screen::orientation();
}

}  // namespace

void CustomizeShopPopup::Awake() {
    RegisterMethod("OnVideoAdCompleted", &CustomizeShopPopup::OnVideoAdCompleted);
    // The name must stay equal to the one onCloseBtnPressed hands to PressButton.
    RegisterMethod("onCloseBtn", [this] {
        if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
    });
}

void CustomizeShopPopup::OnEnable() {
    engine::Prefs::SetInt("OnCustomizeHelpTip", 1);
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation orientation) { OnOrientationChange(orientation); });
    // The subscription above covers later changes; the layout for the present orientation has to
    // be set by hand.
    OnOrientationChange(CurrentOrientation());
    ShowChild(CategoryMenu_Portrait, "shapes", false);
    ShowChild(CategoryMenu_Landscape, "shapes", false);
    for (int tab = 0; tab < 3; ++tab) {
        // setCurruntTab stores the 1 when a tab is opened, so a badge stays until its tab has been
        // visited once.
        if (engine::Prefs::GetInt(kSeenKeys[tab]) != 1) continue;
        ShowChild(AllTabProperties[static_cast<std::size_t>(tab)], "badge", false);
        ShowChild(AllTabPropertiesLandScape[static_cast<std::size_t>(tab)], "badge", false);
    }
    flows_.SubscribeVideos();
}

// setTab raises tabChosen_, so a tab picked by an opener before Start runs is not overwritten
// here.
void CustomizeShopPopup::Start() {
    // Openers that choose no tab get the one the player saw last.
    if (!tabChosen_) setTab(Origin::none);
}

void CustomizeShopPopup::OnDisable() {
    // The handler captures this, so the subscription is dropped as soon as the popup is disabled;
    // OnEnable makes a new one.
    orientationChanged_.Reset();
    flows_.UnsubscribeVideos();
    if (ShopBoardView* board = ShopBoardView::Current()) board->ClosedCustomiseGameplay();
    if (hooks.OnNotificationStatus) hooks.OnNotificationStatus();
}

void CustomizeShopPopup::setTab(Origin o) {
    tabChosen_ = true;
    if (o == Origin::customiseAvatarPurchase || o == Origin::profile) {
        SwitchTab(2);
    } else {
        const int last = engine::Prefs::GetInt("LastOpenedCustomiseTab", 0);
        // A 0 means either that nothing is stored or that the shapes tab was last, and its button
        // is hidden, so the stored value becomes the themes tab.
        if (last == 0) engine::Prefs::SetInt("LastOpenedCustomiseTab", 1);
        // A stored value of no tab we show opens the themes, never an empty shop.
        SwitchTab(last == 2 ? 2 : 1);
    }
    StartCoroutine("enableScroll", enableScroll());
}

void CustomizeShopPopup::SwitchTab(int t) {
    // The tab methods return early when their tab is already current, so the rows are requested
    // here first and do not depend on a real change of tab.
    BuildRows(t);
    if (t == 0) onShapeBtn(true);
    if (t == 1) onThemeBtn();
    if (t == 2) onAvatarBtn();
}

// The template creates the scroll views disabled. After the delay both layouts are enabled, the
// hidden one too, so a later rotation finds its lists ready to scroll.
engine::Routine CustomizeShopPopup::enableScroll() {
    co_await engine::WaitForSeconds{kEnableScrollDelay};
    for (int tab = 0; tab < 3; ++tab) {
        for (bool landscape : {false, true}) {
            if (engine::ScrollRect* scroll = ScrollOf(tab, landscape)) {
                scroll->SetEnabled(true);
                scroll->scrollSensitivity = kScrollSensitivity;
            }
        }
    }
}

void CustomizeShopPopup::OnOrientationChange(engine::ScreenOrientation orientation) {
    const bool portrait = orientation == engine::ScreenOrientation::Portrait;
    // Any orientation other than these two leaves the layout as it is.
    if (!portrait && orientation != engine::ScreenOrientation::LandscapeLeft) return;
    GameObject* landscapeRoot = nullptr;
    // A tab's content sits in "contents", which sits in the layout root, hence two steps up.
    // Switching the root also switches the edge shadow that hangs under it.
    if (GameObject* content = ContentObjects_Landscape[0].get(); content && content->parent())
        landscapeRoot = content->parent()->parent();
    GameObject* portraitRoot = nullptr;
    if (GameObject* content = ContentObjects_Portrait[0].get(); content && content->parent())
        portraitRoot = content->parent()->parent();
    if (landscapeRoot) landscapeRoot->SetActive(!portrait);
    if (CategoryMenu_Landscape) CategoryMenu_Landscape->SetActive(!portrait);
    if (portraitRoot) portraitRoot->SetActive(portrait);
    if (CategoryMenu_Portrait) CategoryMenu_Portrait->SetActive(portrait);
}

// ---- Tabs

void CustomizeShopPopup::onShapeBtnPressed() {
    if (!ButtonGate()) return;
    onShapeBtn(false);
}

void CustomizeShopPopup::onThemeBtnPressed() {
    if (!ButtonGate()) return;
    onThemeBtn();
}

void CustomizeShopPopup::onAvatarBtnPressed() {
    if (!ButtonGate()) return;
    onAvatarBtn();
}

// Guards the three tab buttons: a refused tap has no effect and no sound, an accepted one first
// asks for an input pause. setTab calls the tab methods directly and so bypasses this gate.
bool CustomizeShopPopup::ButtonGate() {
    if (!InputController::canInput()) return false;
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    return true;
}

void CustomizeShopPopup::onShapeBtn(bool /*fromSetTab*/) {
    if (curruntTab == 0) return;
    // This must precede the slides, because it sets the direction and the leaving contents that
    // they use. The early return above keeps a tab from sliding against itself and from being
    // logged again.
    setCurruntTab(0);
    animateTab(direction, curruntTabTransform.get(), ContentObjects_Portrait[0].get());
    animateTab(direction, curruntTabTransform_landscape.get(), ContentObjects_Landscape[0].get());
    BuildRows(0);
    FirebaseController::analytics->LogcustomizeTabOpenEvent(kTabWords[0]);
}

void CustomizeShopPopup::onThemeBtn() {
    if (curruntTab == 1) return;
    setCurruntTab(1);
    animateTab(direction, curruntTabTransform.get(), ContentObjects_Portrait[1].get());
    animateTab(direction, curruntTabTransform_landscape.get(), ContentObjects_Landscape[1].get());
    BuildRows(1);
    FirebaseController::analytics->LogcustomizeTabOpenEvent(kTabWords[1]);
}

void CustomizeShopPopup::onAvatarBtn() {
    if (curruntTab == 2) return;
    setCurruntTab(2);
    animateTab(direction, curruntTabTransform.get(), ContentObjects_Portrait[2].get());
    animateTab(direction, curruntTabTransform_landscape.get(), ContentObjects_Landscape[2].get());
    BuildRows(2);
    FirebaseController::analytics->LogcustomizeTabOpenEvent(kTabWords[2]);
}

void CustomizeShopPopup::setCurruntTab(int t) {
    // The leaving contents and the direction are taken from the old curruntTab, so these lines
    // must run before it is overwritten. Going from tab 2 to tab 1 gives content 2 as the leaving
    // one and left as the direction.
    curruntTabTransform = ContentObjects_Portrait[static_cast<std::size_t>(curruntTab)];
    curruntTabTransform_landscape = ContentObjects_Landscape[static_cast<std::size_t>(curruntTab)];
    direction = curruntTab < t ? directionOfClickedTab::right : directionOfClickedTab::left;
    curruntTab = t;
    engine::Prefs::SetInt("LastOpenedCustomiseTab", t);
    // Both bars are updated, whichever is visible, so a rotation shows the same open tab.
    for (const auto* bar : {&AllTabProperties, &AllTabPropertiesLandScape}) {
        for (int i = 0; i < 3; ++i) {
            const Obj& button = (*bar)[static_cast<std::size_t>(i)];
            ShowChild(button, "Enable", i == t);
            ShowChild(button, "Disable", i != t);
            if (i == t) ShowChild(button, "badge", false);
        }
    }
    engine::Prefs::SetInt(kSeenKeys[t], 1);
}

// Slides one content out and the other in by one full width. With a width of 1000 and a move to
// the right, the new content starts at x 1000 and runs to 0 while the old one runs to -1000; to
// the left the signs are swapped.
void CustomizeShopPopup::animateTab(directionOfClickedTab towards, GameObject* leaving, GameObject* coming) {
    float width = 0;
    if (const UserProfile* profile = UserProfile::Instance(); profile && profile->MainCanvas) {
        if (auto* canvas = profile->MainCanvas->GetComponent<engine::RectTransform>())
            width = canvas->rect().width;
    }
    // Without a usable main canvas the popup's own width serves as the distance.
    if (width <= 0) {
        if (auto* own = gameObject().GetComponent<engine::RectTransform>()) width = own->rect().width;
    }
    const float sign = towards == directionOfClickedTab::right ? 1.0f : -1.0f;
    // Both lists go back to their origin, so a tab opens at the start of its list and not where it
    // was left.
    for (GameObject* content : {leaving, coming}) {
        GameObject* viewport = content ? content->FindChild("Scroll View/Viewport") : nullptr;
        if (auto* rect = viewport ? viewport->GetComponent<engine::RectTransform>() : nullptr)
            rect->SetAnchoredPosition({0, 0});
    }
    if (coming) {
        auto& rect = engine::EnsureRectTransform(*coming);
        // An earlier slide may still be moving this content out; left running, it would fight over
        // x and hide the content when it completes.
        engine::DOKill(rect);
        rect.SetAnchoredPosition({sign * width, rect.anchoredPosition().y});
        coming->SetActive(true);
        engine::DOAnchorPosX(rect, 0, timeForChangeTab).SetEase(engine::Ease::Linear);
    }
    if (leaving && leaving != coming) {
        auto& rect = engine::EnsureRectTransform(*leaving);
        engine::DOKill(rect);
        // The tween can outlive the popup's objects, so the callback holds a handle and tests it,
        // not the raw pointer.
        engine::Handle<GameObject> left(leaving);
        engine::DOAnchorPosX(rect, -sign * width, timeForChangeTab)
            .SetEase(engine::Ease::Linear)
            .OnComplete([left] {
                if (left) left->SetActive(false);
            });
    }
}

// ---- Scroll shadows

engine::ScrollRect* CustomizeShopPopup::ScrollOf(int tab, bool landscape) const {
    if (tab < 0 || tab > 2) return nullptr;
    const Obj& content =
        (landscape ? ContentObjects_Landscape : ContentObjects_Portrait)[static_cast<std::size_t>(tab)];
    GameObject* scroll = content ? content->FindChild("Scroll View") : nullptr;
    return scroll ? scroll->GetComponent<engine::ScrollRect>() : nullptr;
}

void CustomizeShopPopup::OnScrollPortraitValueChange(int tab) {
    const engine::ScrollRect* scroll = ScrollOf(tab, false);
    if (!scroll || !shadow_p_d) return;
    // Vertical position runs from 1 at the top to 0 at the bottom. At 0.4 there is more below and
    // the shadow shows; at 0.005 the end counts as reached and it hides.
    shadow_p_d->SetActive(scroll->normalizedPosition().y > 0.01f);
}

void CustomizeShopPopup::OnScrollLandscapeValueChange(int tab) {
    const engine::ScrollRect* scroll = ScrollOf(tab, true);
    if (!scroll || !shadow_l_r) return;
    // Horizontal position runs from 0 at the left to 1 at the right, so the test is mirrored: 0.4
    // shows the shadow, 0.995 hides it.
    shadow_l_r->SetActive(scroll->normalizedPosition().x < 0.99f);
}

void CustomizeShopPopup::onCloseBtnPressed() {
    PressButton(*this, "onCloseBtn", ButtonSound::Close);
}

}  // namespace game
