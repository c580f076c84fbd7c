// The in-game theme shop's opening, orientation switch, carousel and closing. Its two templates:
// CustomizeShopInGameTemplate.cpp.

#include "rewards/themeshop/CustomizeShopInGame.h"

#include <algorithm>

#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/ButtonPress.h"
#include "profile/UserProfile.h"
#include "rewards/shop/ShopBoardView.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;

engine::ScreenOrientation CurrentOrientation() {
    return OrientationDetector::Exists() ? OrientationDetector::Instance().currentOrientation
                                         : engine::Screen::orientation();
}

int PlayerThemeId() {
    const UserProfile* profile = UserProfile::Instance();
    return profile ? profile->playerThemeId : 0;
}

// Climbs two parents, from the list past "contents" to the "Content_Portrait" or
// "Content_Landscape" root that is switched as a whole. A missing link gives null, which callers
// skip.
GameObject* ContentRoot(const ThemeRowScreen::Obj& content) {
    GameObject* parent = content ? content->parent() : nullptr;
    return parent ? parent->parent() : nullptr;
}

}  // namespace

void CustomizeShopInGame::Awake() {
    // The base registers first, then the two carousel handlers are added under the names
    // PressButton is given below.
    ThemeRowScreen::Awake();
    RegisterMethod("onNextPressedBtn", &CustomizeShopInGame::onNextPressedBtn);
    RegisterMethod("onPrePressedBtn", &CustomizeShopInGame::onPrePressedBtn);
}

void CustomizeShopInGame::OnEnable() {
    // Taken before any row can be chosen, so OnDisable compares against the theme the player
    // arrived with.
    themeidold = PlayerThemeId();
    engine::Prefs::SetInt("OnCustomizeHelpTip", 1);
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation orientation) { OnOrientationChange(orientation); });
    // The subscription only reports later turns, so the current orientation is applied once by
    // hand.
    OnOrientationChange(CurrentOrientation());
    SubscribeVideos();
    // The count must be in place before the carousel is positioned, because onMoveSpininGrid
    // compares the index with it to find the last theme.
    totalThemeCount += themeDataLoad();
    if (SeparateList) {
        onMoveSpininGrid(CurrentIndexThemeID);
    } else {
        StartCoroutine("enableScroll", enableScroll());
    }
}

void CustomizeShopInGame::OnDisable() {
    // The object's name tells the two templates apart, so renaming the list template's object
    // would change the value logged.
    if (PlayerThemeId() != themeidold && FirebaseController::analytics.get())
        FirebaseController::analytics->LogABOnBoardThemeSelectedEvent(
            gameObject().name() == "CustomizeShopInGame" ? "3" : "2");
    orientationChanged_.Reset();
    UnsubscribeVideos();
    if (ShopBoardView* board = ShopBoardView::Current()) board->ClosedCustomiseGameplay();
}

// The carousel keeps one content for both orientations and leaves here at once. For the list, only
// Portrait and LandscapeLeft switch the roots; other values keep the layout already showing.
void CustomizeShopInGame::OnOrientationChange(engine::ScreenOrientation orientation) {
    if (SeparateList) return;
    const bool portrait = orientation == engine::ScreenOrientation::Portrait;
    if (!portrait && orientation != engine::ScreenOrientation::LandscapeLeft) return;
    if (GameObject* root = ContentRoot(ContentObjects_Landscape[0])) root->SetActive(!portrait);
    if (GameObject* root = ContentRoot(ContentObjects_Portrait[0])) root->SetActive(portrait);
}

// ---- Carousel

void CustomizeShopInGame::onNextPressedPressed(GameObject* /*currentObject*/) {
    PressButton(*this, "onNextPressedBtn");
}

void CustomizeShopInGame::onPrePressedPressed(GameObject* /*currentObject*/) {
    PressButton(*this, "onPrePressedBtn");
}

void CustomizeShopInGame::onNextPressedBtn() {
    // The index stops at the last theme: with 5 themes, 4 stays 4. The move still runs and slides
    // to the same place.
    if (CurrentIndexThemeID + 1 < totalThemeCount) ++CurrentIndexThemeID;
    onMoveSpininGrid(CurrentIndexThemeID);
}

void CustomizeShopInGame::onPrePressedBtn() {
    CurrentIndexThemeID = std::max(CurrentIndexThemeID - 1, 0);
    onMoveSpininGrid(CurrentIndexThemeID);
}

void CustomizeShopInGame::onMoveSpininGrid(int GetCurrentActive) {
    // Both buttons are shown first, so stepping away from an end brings back the one hidden there.
    if (nextThemeButton) nextThemeButton->SetActive(true);
    if (PreThemeButton) PreThemeButton->SetActive(true);
    if (CurrentIndexThemeID == 0) {
        if (PreThemeButton) PreThemeButton->SetActive(false);
    } else if (CurrentIndexThemeID + 1 == totalThemeCount) {
        if (nextThemeButton) nextThemeButton->SetActive(false);
    }
    GameObject* viewport =
        ContentObjects_Portrait[0] ? ContentObjects_Portrait[0]->FindChild("Scroll View/Viewport") : nullptr;
    if (auto* rect = viewport ? viewport->GetComponent<engine::RectTransform>() : nullptr) {
        // The running slide is dropped before a new one starts, so two tweens do not pull the same
        // rect. The target comes from the index, not the present position: index 3 goes to 3 *
        // -490 = -1470, even if the slide to index 2 was cut short.
        engine::DOKill(*rect);
        engine::DOAnchorPosX(*rect, static_cast<float>(GetCurrentActive) * kCarouselStep, kCarouselTime);
    }
}

// An unlock and a select both raise the event, and the shop stays open after either.
void CustomizeShopInGame::OnThemeChosen(bool /*unlocked*/) {
    OnThemeChanged.Invoke();
}

}  // namespace game
