/*
 * Steps the player's theme one catalogue position at a time, straight into the profile. An arrow
 * press goes through PressButton under a name registered in Awake, and its handler works out the
 * neighbour from the profile's current id. setThisThemeOn then records the theme and tells
 * listeners and the board, after which the handler updates the arrows. The id held at opening is
 * kept in themeidold so that closing can tell whether the theme changed.
 */
#include "rewards/themeshop/CustomizeOnBoard1.h"

#include "engine/core/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/customise/CustomiseRules.h"
#include "rewards/shop/ShopBoardView.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

constexpr CustomiseKind kTheme = CustomiseKind::Theme;

// With no profile this gives 0, the same as the first theme, while ThemeCount also gives 0, so the
// range checks refuse each step.
int PlayerThemeId() {
    const UserProfile* profile = UserProfile::Instance();
    return profile ? profile->playerThemeId : 0;
}

int ThemeCount() {
    const UserProfile* profile = UserProfile::Instance();
    return profile ? static_cast<int>(profile->customiseData.ThemeDataList.size()) : 0;
}

void Show(const CustomizeOnBoard1::Obj& object, bool shown) {
    if (object) object->SetActive(shown);
}

void CloseTop() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace

void CustomizeOnBoard1::Awake() {
    // These names must match the strings passed to PressButton further down. Use and close share
    // one action, because the theme was already applied by the step itself.
    RegisterMethod("onArrowLeftBtn", &CustomizeOnBoard1::onArrowLeftBtn);
    RegisterMethod("onArrowRightBtn", &CustomizeOnBoard1::onArrowRightBtn);
    RegisterMethod("onUseBtn", [] { CloseTop(); });
    RegisterMethod("onCloseBtn", [] { CloseTop(); });
}

void CustomizeOnBoard1::OnEnable() {
    themeidold = PlayerThemeId();
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation) { StartCoroutine("OnOrientationChange", OnOrientationChange()); });
    if (themeidold == kFirstTheme) Show(LeftButton, false);
    if (themeidold == kLastTheme) Show(RightButton, false);
}

void CustomizeOnBoard1::Start() {
    StartCoroutine("OnOrientationChange", OnOrientationChange());
}

void CustomizeOnBoard1::OnDisable() {
    // Only the ids at opening and closing are compared, so stepping from 3 to 4 and back to 3 logs
    // nothing.
    if (PlayerThemeId() != themeidold && FirebaseController::analytics.get())
        FirebaseController::analytics->LogABOnBoardThemeSelectedEvent("1");
    orientationChanged_.Reset();
}

engine::Routine CustomizeOnBoard1::OnOrientationChange() {
    co_await engine::WaitForSeconds{kLayoutDelay};
    const ShopBoardView* board = ShopBoardView::Current();
    auto* rect = maincontent ? maincontent->GetComponent<engine::RectTransform>() : nullptr;
    if (!board || !rect) co_return;
    // The bottom edge rises 130 units while the power bar is raised and returns to 0 otherwise.
    // With no board or panel, the offsets stay as they were.
    rect->SetOffsetMin({0, board->PowerBarRaised() ? 130.0f : 0.0f});
    rect->SetOffsetMax({0, 0});
}

void CustomizeOnBoard1::onArrowLeftBtnPressed() {
    PressButton(*this, "onArrowLeftBtn", ButtonSound::Close);
}

void CustomizeOnBoard1::onArrowRightBtnPressed() {
    PressButton(*this, "onArrowRightBtn", ButtonSound::Close);
}

void CustomizeOnBoard1::onUseBtnPressed() {
    PressButton(*this, "onUseBtn", ButtonSound::Close);
}

void CustomizeOnBoard1::onCloseBtnPressed() {
    PressButton(*this, "onCloseBtn", ButtonSound::Close);
}

void CustomizeOnBoard1::onArrowLeftBtn() {
    const int to = PlayerThemeId() - 1;
    // A stored theme past the list's end has no left neighbour in it either.
    if (to < 0 || to >= ThemeCount()) return;
    setThisThemeOn(to);
    // The id is read again because the step has just changed it: from theme 1 the step lands on 0
    // and hides the left arrow. The right arrow comes back, since a step left leaves a neighbour
    // on that side.
    if (PlayerThemeId() == kFirstTheme) Show(LeftButton, false);
    Show(RightButton, true);
}

void CustomizeOnBoard1::onArrowRightBtn() {
    const int to = PlayerThemeId() + 1;
    // The catalogue's length stops the step, not the arrow's visibility: with 5 themes, theme 4
    // asks for 5 and returns before either arrow changes.
    if (to < 0 || to >= ThemeCount()) return;
    setThisThemeOn(to);
    if (PlayerThemeId() == kLastRightStep) Show(RightButton, false);
    Show(LeftButton, true);
}

void CustomizeOnBoard1::setThisThemeOn(int indexNo) {
    UserProfile* profile = UserProfile::Instance();
    if (!profile || indexNo < 0 || indexNo >= ThemeCount()) return;
    // Availability plays no part here: a step may reach a theme the other screens do not list.
    static_cast<void>(customise::DeselectAll(profile->customiseData, profile->Data(), kTheme));
    // This follows DeselectAll so that clearing the old choice cannot touch the new one.
    // Ownership, status and active selection are then written for the same position.
    customise::AddToOwned(profile->Data(), kTheme, indexNo);
    customise::WriteStatus(kTheme, indexNo, "1");
    customise::SetActiveSelection(*profile, kTheme, indexNo);
    // Listeners and the board are told last, so whatever they read from the profile is the
    // finished selection.
    OnThemeChanged.Invoke();
    if (ShopBoardView* board = ShopBoardView::Current()) board->ClosedCustomiseGameplay();
}

}  // namespace game
