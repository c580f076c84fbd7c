// The level-complete popup's extras beside its reward flow: the review and rate prompts, the rate
// counter, share, the shop shortcut, the difficulty feedback, the debug line, the orientation layout
// with its mode banners and the modes-unlocked notice, and the shortcuts into the other modes.

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "base/views/MenuView.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/levelend/LevelCompleteRules.h"
#include "hud/levelend/LevelCompletedPopup.h"
#include "hud/levelend/LevelEndAnalytics.h"
#include "hud/levelend/LevelEndPrompts.h"
#include "profile/UserProfile.h"
#include "services/social/NativeShareController.h"

namespace game {

namespace {

using engine::GameObject;
using gameplay_steps::CurrentMode;

// Height kept free below the popup's body while a banner shows in portrait.
constexpr float kBannerRoom = 212;

// Empty text gives an empty list. An empty part in the middle is kept, but a trailing separator
// adds none: "1,,2" gives three parts and "1,2," gives two.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

}  // namespace

// ---- Review and rate

void LevelCompletedPopup::ReviewPromptCheck() {
    if (LevelEndPrompts::ReviewDue(LevelNo)) StartCoroutine("LaunchNativeRate", LaunchNativeRate(0.5f));
}

// The request's result is read only after the frame and the delay, so a request that succeeds
// during the wait still leads to the review flow.
engine::Routine LevelCompletedPopup::LaunchNativeRate(float delay) {
    co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{delay};
    if (LevelEndPrompts::ReviewRequestSucceeded()) LevelEndPrompts::LaunchReviewFlow();
}

void LevelCompletedPopup::OnRateUsStarAsked() {
    engine::Prefs::SetInt("NativeFlowLaunchedSession", engine::Prefs::GetInt("currentSessionCount", 0));
    // The second flag must be tested before the first is set. The first call sets FirstReviewFlag
    // alone and the next one sets SecondReviewFlag; in the other order a single call would set
    // both.
    if (engine::Prefs::GetInt("FirstReviewFlag", 0) == 1) engine::Prefs::SetInt("SecondReviewFlag", 1);
    if (engine::Prefs::GetInt("FirstReviewFlag", 0) == 0) engine::Prefs::SetInt("FirstReviewFlag", 1);
    const StackManager* stack = StackManager::Instance();
    // The rate popup opens only while this popup is the top screen, so it does not appear over
    // something opened since.
    if (stack && stack->PeekScreenName() == gameObject().name())
        StackManager::Instance()->SpawnUIScreen("RateUsPopup");
}

void LevelCompletedPopup::SetRateUs() {
    // The count stands still while CallRateUsPopupFlag is set.
    if (CallRateUsPopupFlag) return;
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    profile->RateUsCountOnLevelComplete =
        LevelEndPrompts::NextRateCount(profile->RateUsCountOnLevelComplete, Constants::RateUsBtnCnt);
}

// The handler is passed to PressButton as text, here and in the other Pressed methods, so the
// compiler does not notice when a handler is renamed and its string is not.
void LevelCompletedPopup::OnRateusBtnPressed() {
    PressButton(*this, "OnRateusBtn");
}

void LevelCompletedPopup::OnRateusBtn() {
    if (UserProfile* profile = UserProfile::Instance()) profile->OnRateus();
}

// ---- Share, shop, feedback

void LevelCompletedPopup::OnShareButtonPressed() {
    PressButton(*this, "OnShareButton");
}

void LevelCompletedPopup::OnShareButton() {
    const std::string text = LocalizationExtention::GetTextFromID("txtShare_RegularLevelComplete");
    // A missing translation that comes back empty cancels the share, so no blank message goes out.
    if (text.empty()) return;
    NativeShareController::Instance().Share(text);
}

void LevelCompletedPopup::OnSpotShopButtonPressed() {
    PressButton(*this, "OnSpotShopButton");
}

void LevelCompletedPopup::OnSpotShopButton() {
    if (UserProfile* profile = UserProfile::Instance()) profile->origin = Origin::none;
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(screen_names::kCustomizeShopPopup, false, 0, true, false);
}

// This button does the input check, the input pause and the tap sound itself, because its handler
// needs the mode argument. An unknown mode still pauses input and plays the sound, but reports
// nothing.
void LevelCompletedPopup::OnFeedbackButtonPressed(const std::string& mode) {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    const std::string_view difficulty = LevelEndPrompts::FeedbackDifficulty(mode);
    if (difficulty.empty()) return;
    levelend_analytics::LevelFeedback(difficulty, LevelEndModeLabel(CurrentMode()), LevelNo);
}

void LevelCompletedPopup::DebugLine() {
    // Shown only with the difficultyGUI switch on, and it needs the gift bar's parent, since the
    // line is a child of it.
    if (!Constants::difficultyGUI || !GiftbarParent) return;
    GameObject* line = GiftbarParent->FindChild("AccuracyDebugLine");
    UserProfile* profile = UserProfile::Instance();
    if (!line || !profile) return;
    line->SetActive(true);
    if (auto* text = line->GetComponentInChildren<engine::Text>())
        text->text = LevelEndPrompts::AccuracyLine(profile->GetPlayerType(),
                                                   Split(engine::Prefs::GetString("AccuracyList", ""), ','));
}

// Goes back one screen at a time until the main menu is on top or no screen is left. With three
// windows on the stack the loop makes at most four passes.
void LevelCompletedPopup::DestroyOtherScreen() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // Bounded by the stack's height, and stopped by a screen that stays on top after its back operation.
    const std::size_t most = stack->GameWindowStack.size() + 1;
    for (std::size_t i = 0; i < most; ++i) {
        GameObject* top = stack->PeekScreen();
        if (!top || top->name() == screen_names::kMainMenu) return;
        engine::Log::Error("Prvious Screen Name==" + top->name());
        // Recorded before the back operation so that the test below can tell whether the same
        // screen is still on top.
        previousScreen = Obj(top);
        stack->OnBackButtonPressed(true);
        if (stack->PeekScreen() == previousScreen.get()) return;
    }
}

// ---- Orientation layout and banners

void LevelCompletedPopup::ShowModeUnlockNotice(UserProfile* profile) {
    // The profile's canvas comes first and the stack's canvas is the fallback; with neither, no
    // notice is made.
    GameObject* canvas = profile ? profile->MainCanvas.get() : nullptr;
    if (!canvas && StackManager::Instance()) canvas = StackManager::Instance()->UICanvas.get();
    if (!canvas) return;
    // A turn of the screen lays the popup out again while the notice still plays; one is enough. The
    // notice writes its shown key itself once it has played.
    if (GameObject* playing = canvas->FindChild(screen_names::kModeUnlockNotification);
        playing && playing->activeSelf())
        return;
    GameObject* notice = engine::Templates::Instantiate(screen_names::kModeUnlockNotification, canvas);
    if (!notice) return;
    // The search for a playing notice above goes by this name, so the instance must carry it
    // exactly or a second notice could be stacked on the first.
    notice->SetName(screen_names::kModeUnlockNotification);
    notice->transform().localScale = engine::Vector3{1, 1, 1};
    // The template anchors the notice at a point near the top, so it keeps its own size; a zero size
    // there would draw nothing.
    auto* rect = notice->GetComponent<engine::RectTransform>();
    if (const MenuView* menus = MenuView::Current(); rect && menus)
        rect->SetSizeDelta(menus->ModeUnlockNoticeSize());
    // The last sibling is drawn over the others on the canvas.
    notice->transform().SetAsLastSibling();
}

// The argument is ignored and the orientation is read from OrientationDetector. The layout is
// rebuilt from scratch on each call, so it can be run again at any time, apart from the
// multiplayer banner, which is used up once shown.
void LevelCompletedPopup::HandleOnOrientationChanged(ScreenOrientation) {
    UserProfile* profile = UserProfile::Instance();
    const Gameplay* board = Gameplay::Instance();
    const bool bonus = board && board->isBonusLevel;
    const GameModes mode = CurrentMode();
    // Classic and hard modes wait until the current level is above 5, so level 5 gives no notice
    // and level 6 does. Other modes give it at once, as long as the notified key is still 0.
    if (engine::Prefs::GetInt("ModeUnlockedNotified", 0) == 0 &&
        ((mode != GameModes::ClassicMode && mode != GameModes::HardMode) ||
         UserProfile::CurrentLevel() > 5)) {
        ShowModeUnlockNotice(profile);
    }

    auto* body = root ? root->GetComponent<engine::RectTransform>() : nullptr;
    // Changes only the bottom edge of the body and keeps its left edge; without a body it does
    // nothing.
    auto setRoom = [body](float room) {
        if (body) body->SetOffsetMin({body->offsetMin().x, room});
    };
    // The room and the banners are cleared before any choice is made. Landscape turns none back
    // on, so this is what removes a portrait banner after a turn.
    setRoom(0);
    for (const Obj* banner : {&bannerWithMultiplayer, &bannerWithoutMultiplayer, &bannerOnlyMultiplayer})
        if (*banner) (*banner)->SetActive(false);

    const bool portrait = OrientationDetector::IsPortrait();
    if (potrailContainerObj) potrailContainerObj->SetActive(portrait);
    if (landscapeContainerObj) landscapeContainerObj->SetActive(!portrait);
    auto* title = LevelText ? LevelText->GetComponent<engine::RectTransform>() : nullptr;
    if (portrait) {
        if (LevelText) LevelText->alignment = engine::TextAnchor::MiddleCenter;
        if (title) title->SetAnchoredPosition({0, 0});
        // An empty label marks a mode outside the single-player ones, so the label table doubles
        // as the test here.
        const bool singlePlayer = !LevelEndModeLabel(mode).empty();
        // This banner takes precedence but shows once: the key is written as it appears. The next
        // portrait layout falls through to the other banner, if its conditions hold.
        if (profile && profile->isMultiplayerUnlocked() && !bonus &&
            engine::Prefs::GetInt("shownmultiplayerbanner", 0) == 0) {
            engine::Prefs::SetInt("shownmultiplayerbanner", 1);
            setRoom(kBannerRoom);
            if (bannerOnlyMultiplayer) bannerOnlyMultiplayer->SetActive(true);
        } else if (profile && singlePlayer && !bonus &&
                   profile->GetLastUnlockLevel(GameModes::ClassicMode) > profile->GetModeUnlockLevel()) {
            setRoom(kBannerRoom);
            if (bannerWithMultiplayer) bannerWithMultiplayer->SetActive(true);
        }
    } else {
        // Landscape aligns the title to the left with a 10 unit inset. The portrait branch sets
        // both values back, since the same text object serves both layouts.
        if (LevelText) LevelText->alignment = engine::TextAnchor::MiddleLeft;
        if (title) title->SetAnchoredPosition({10, 0});
    }
}

// ---- Mode shortcuts

void LevelCompletedPopup::OnEnemyButtonPressed() {
    PressButton(*this, "OnEnemyButton");
}
void LevelCompletedPopup::OnSlipperyButtonPressed() {
    PressButton(*this, "OnSlipperyButton");
}
void LevelCompletedPopup::OnTrapButtonPressed() {
    PressButton(*this, "OnTrapButton");
}
void LevelCompletedPopup::OnMultiplayerButtonPressed() {
    PressButton(*this, "OnMultiplayerButton");
}
// The menu's button names differ from the handlers' names: enemy maps to Expert, slippery to Timer
// and trap to Night.
void LevelCompletedPopup::OnEnemyButton() {
    StartMainMenuRoutine(MenuView::ModeButton::Expert);
}
void LevelCompletedPopup::OnSlipperyButton() {
    StartMainMenuRoutine(MenuView::ModeButton::Timer);
}
void LevelCompletedPopup::OnTrapButton() {
    StartMainMenuRoutine(MenuView::ModeButton::Night);
}
void LevelCompletedPopup::OnMultiplayerButton() {
    StartMainMenuRoutine(MenuView::ModeButton::Multiplayer);
}

// The menu's routine starts last, once the back operations have run, and is skipped if no menu
// view exists by then. Without a stack nothing happens at all.
void LevelCompletedPopup::StartMainMenuRoutine(MenuView::ModeButton button) {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // Off the level, then to the menu; a level that led straight to the menu needs no second step,
    // which would only hide the menu.
    stack->OnBackButtonPressed(true);
    if (stack->PeekScreenName() != screen_names::kMainMenu) stack->OnBackButtonPressed(true);
    if (MenuView* menus = MenuView::Current()) menus->StartModeButtonRoutine(button);
}

}  // namespace game
