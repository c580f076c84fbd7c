/*
 * Runs the board theme popup from opening to closing. Enabling changes the board's theme button
 * order, turns off its touches and loads the theme rows, and disabling hands the board back. The
 * first start and each device turn run the same placement coroutine, which picks the panel and
 * moves it to the theme button. A chosen theme arrives through OnThemeChosen, which closes the
 * popup through the stack.
 */
#include "rewards/themeshop/CustomizeGameplay.h"

#include "engine/core/objects/GameObject.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"
#include "rewards/shop/ShopBoardView.h"

namespace game {

namespace {

engine::ScreenOrientation CurrentOrientation() {
    return OrientationDetector::Exists() ? OrientationDetector::Instance().currentOrientation
                                         : engine::Screen::orientation();
}

// Every value other than the two upright ones counts as landscape, so placement has a panel to
// show whatever is reported.
bool IsPortrait(engine::ScreenOrientation orientation) {
    return orientation == engine::ScreenOrientation::Portrait ||
           orientation == engine::ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

void CustomizeGameplay::OnEnable() {
    ShopBoardView* board = ShopBoardView::Current();
    if (board) board->SetThemeButtonOrder(2);
    SubscribeVideos();
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation) { StartCoroutine("OnOrientationChange", OnOrientationChange()); });
    if (board) board->SetTouchBoard(false);
    themeDataLoad();
    StartCoroutine("enableScroll", enableScroll());
}

void CustomizeGameplay::Start() {
    StartCoroutine("OnOrientationChange", OnOrientationChange());
}

void CustomizeGameplay::OnDisable() {
    ShopBoardView* board = ShopBoardView::Current();
    if (board) board->SetThemeButtonOrder(0);
    UnsubscribeVideos();
    orientationChanged_.Reset();
    if (board) board->ClosedCustomiseGameplay();
}

// The orientation and button position are read after the wait, so quick turns are judged by where
// the device ended up. Without a button position the chosen panel still shows, where it last
// stood.
engine::Routine CustomizeGameplay::OnOrientationChange() {
    co_await engine::WaitForSeconds{kPlacementDelay};
    if (popup) popup->SetActive(false);
    if (popupLandscape) popupLandscape->SetActive(false);
    const ShopBoardView* board = ShopBoardView::Current();
    const std::optional<engine::Vector3> button = board ? board->ThemeButtonPosition() : std::nullopt;
    if (IsPortrait(CurrentOrientation())) {
        // Each object takes one axis: for a button at (300, 180) the arrow moves to x 300 and the
        // popup to y 180. The arrow is the popup's child, so it follows that vertical move and
        // keeps its x.
        if (button && arrow) {
            const engine::Vector3 at = arrow->transform().position();
            arrow->transform().SetPosition({button->x, at.y, at.z});
        }
        if (button && popup) {
            const engine::Vector3 at = popup->transform().position();
            popup->transform().SetPosition({at.x, button->y, at.z});
        }
        if (popup) popup->SetActive(true);
    } else {
        if (button && popupLandscape) {
            const engine::Vector3 at = popupLandscape->transform().position();
            popupLandscape->transform().SetPosition({button->x, button->y, at.z});
        }
        if (popupLandscape) popupLandscape->SetActive(true);
    }
}

void CustomizeGameplay::OnThemeChosen(bool unlocked) {
    // An unlock keeps the list open behind its confirmation; a select is the player's choice made.
    if (unlocked) return;
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
