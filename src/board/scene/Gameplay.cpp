/*
 * Ties the game board to the world around it: its lifecycle, application pauses, the ad banner,
 * emoji chat, background music and turns of the phone. OnEnable subscribes to the outside events,
 * Start loads the level and picks its music, and OnDisable drops the subscriptions again. Between
 * those points the handlers read and change the shared play state and pass placement work on to
 * the grid and the refit. Objects of the scene are tested before use, since a template or mode may
 * lack them.
 */
#include "board/scene/Gameplay.h"
#include "base/ScreenNames.h"
#include "board/scene/GameplaySteps.h"
#include "board/scene/OnlineMatchView.h"

#include "ads/AdMobController_Banner.h"
#include "ads/InterstitialAdsManager.h"
#include "base/AudioManager.h"
#include "base/Constants.h"
#include "base/ExtentionMenthods.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/layout/CustomAnchorSetter.h"
#include "frame/layout/UIPopup_Position.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/CustomizeShopPopup.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;
using gameplay_steps::CurrentMode;

// Modes outside this list get an empty level label in OnEnable.
bool NumberedLevelMode(GameModes mode) {
    return mode == GameModes::ClassicMode || mode == GameModes::EnemyMode ||
           mode == GameModes::SlipperyMode || mode == GameModes::TrapMode || mode == GameModes::HardMode;
}

// Re-enabling makes an orientation-dependent component apply its values again.
void Reapply(engine::Component* component) {
    // Callers pass look-up results straight in, so null is accepted. Afterwards the component is
    // enabled, whatever it was before.
    if (component == nullptr) return;
    component->SetEnabled(false);
    component->SetEnabled(true);
}

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------------

void Gameplay::Awake() {
    if (!instance_) instance_ = this;
    if (OrientationDetector::Exists()) lastorientation = OrientationDetector::Instance().currentOrientation;
    // Timed calls find their method by this name: SendEmoji schedules "AIEmojiSend" through
    // Invoke, so a rename has to be made in both places.
    RegisterMethod("AIEmojiSend", &Gameplay::AIEmojiSend);
    RegisterMethod("SetJoyStickUIForHelp", &Gameplay::SetJoyStickUIForHelp);
    RegisterDisplayMethods();
}

void Gameplay::OnEnable() {
    if (CurrentMode() == GameModes::MultiplayerMode) {
        // The chat subscription is kept apart from the list because OnDisable releases it under a
        // condition of its own.
        if (OnlineMatchView* online = OnlineMatchView::Current())
            chat_ = online->JoinChat(
                [this](const std::string& message) { GameController_OnChatMessageReceived(message); });
        chatJoined_ = true;
    }
    // The handlers capture this board, so they must not outlive it. OnDisable clears the list,
    // which also keeps a board that is enabled again from hearing each event twice.
    subscriptions_.push_back(OrientationDetector::OnApplicationFocusEvent.Subscribe(
        [this](bool focus) { OnApplicationFocusEvent(focus); }));
    subscriptions_.push_back(OrientationDetector::OnApplicationPauseEvent.Subscribe(
        [this](bool paused) { OnApplicationPauseEvent(paused); }));
    subscriptions_.push_back(AudioManager::OnJoyStickStatusChangedEvent.Subscribe(
        [this](bool on) { OnJoyStickStatusChanged(on); }));

    if (OrientationDetector::Exists()) OrientationDetector::Instance().LockOrientation(false);
    if (UIAudioController::Exists()) UIAudioController::Instance().DisableBGSoundForUI(false);

    if (engine::Text* text = levelNoText.get()) {
        if (NumberedLevelMode(CurrentMode())) {
            std::string shown = LocalizationExtention::GetTextFromID("txt_levelNo");
            // Just the first "###" is replaced: at level 12 the text "Level ###" becomes "Level
            // 12". A translation without the mark is shown unchanged.
            if (const auto at = shown.find("###"); at != std::string::npos)
                shown.replace(at, 3, std::to_string(UserProfile::CurrentLevel()));
            text->text = shown;
        } else {
            text->text.clear();
        }
    }

    // With no parentTransform the handle stays empty, and the Reapply below then does nothing.
    parentTransformCAS = parentTransform ? parentTransform->GetComponent<UIPopup_Position>() : nullptr;
    if (NormalGamePlay) NormalGamePlay->SetActive(false);
    if (MultiplayerGamePlay) MultiplayerGamePlay->SetActive(false);
    Reapply(parentTransformCAS.get());

    subscriptions_.push_back(
        FirebaseController::OnFirebaseInitializedEvent.Subscribe([this] { OnFirebaseInitialized(); }));
    // Both flags go back to false before Start loads the level, so nothing carries over from an
    // earlier use of this board.
    isHardLevel = false;
    isBonusLevel = false;
    subscriptions_.push_back(OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation orientation) { OnOrientationChangedMaze(orientation); }));
    subscriptions_.push_back(CustomizeShopPopup::OnShapeChanged.Subscribe([this] { OnShapeChanged(); }));
    // A banner that was already up before this board subscribed sends it no event, so the present
    // state is read once here and later changes come through the subscription.
    if (const AdMobController_Banner* banner = AdMobController_Banner::Instance())
        bannerShowing_ = banner->isBannerShowing();
    subscriptions_.push_back(AdMobController_Banner::OnBannerShowingEvent.Subscribe(
        [this](bool showing) { OnBannerShowing(showing); }));
}

void Gameplay::Start() {
    // A board opened in the frame the previous one closed woke while that one was still registered.
    if (!instance_) instance_ = this;
    LoadLevel();
    // The track depends on isBonusLevel, so it is picked after the level is loaded. The direct
    // call that follows covers a Firebase that was ready before this board began to listen.
    SetGameplaySound();
    OnFirebaseInitialized();
}

void Gameplay::OnDisable() {
    // Outside events are cut off first, so none of them can reach the board while the rest of its
    // state is taken down.
    subscriptions_.clear();
    EndDrawingCleanly();
    // The chat event is left under the same test it was joined with, while the profile still exists.
    if (chatJoined_ && UserProfile::Instance() && CurrentMode() == GameModes::MultiplayerMode) {
        chat_.Reset();
        chatJoined_ = false;
    }
    if (UIAudioController::Exists()) UIAudioController::Instance().DisableBGSoundForUI(false);
    // A board that is going away must not take the live board's registration with it.
    if (instance_.get() == this) instance_.Reset();
}

// ---- events ----------------------------------------------------------------------------------------

void Gameplay::UpdatePowerCount() {
    // The event says which counter changed but not its value, so listeners have to read the new
    // count themselves.
    PowerCounterUIUpdate.Invoke(GameDataType::HintPower);
}

void Gameplay::ShowUpdatePowerCountParticle() {
    if (HintPowerCountIncreaseParticle) HintPowerCountIncreaseParticle->SetActive(true);
}

void Gameplay::ClosedCustomiseGameplay() {
    // Touch is given back here; while this flag is false, OnTeleportTouch for one ignores the
    // player.
    move.isTouchBoard = true;
    OnThemeChanged();
}

void Gameplay::OnFirebaseInitialized() {
    // A nonzero "TutorialBegin" stops the report. The preference is only read here, not written.
    if (engine::Prefs::GetInt("TutorialBegin", 0) != 0) return;
    FirebaseController::analytics->TutorialStart();
}

engine::Routine Gameplay::DelayOverrideSorting(engine::Handle<engine::Canvas> canvas, bool doOverride,
                                               float delay) {
    co_await engine::WaitForSeconds{delay};
    // The canvas may be destroyed during the wait, so the handle is resolved only now.
    if (engine::Canvas* c = canvas.get()) c->overrideSorting = doOverride;
}

// ---- pause and focus -------------------------------------------------------------------------------

void Gameplay::OnApplicationFocusEvent(bool focus) {
    // Losing focus and being paused often come together for one interruption. Both handlers share
    // isPauseCalled, so the first to arrive calls CallFromPause(true) and the second does nothing.
    // On the way back, again only the first of the two calls CallFromPause(false).
    if (!focus && !pause.isPauseCalled) {
        pause.isPauseCalled = true;
        CallFromPause(true);
    } else if (focus && pause.isPauseCalled) {
        pause.isPauseCalled = false;
        CallFromPause(false);
    }
}

void Gameplay::OnApplicationPauseEvent(bool ispaused) {
    if (ispaused && !pause.isPauseCalled) {
        pause.isPauseCalled = true;
        CallFromPause(true);
    } else if (!ispaused && pause.isPauseCalled) {
        pause.isPauseCalled = false;
        CallFromPause(false);
    }
}

void Gameplay::CallFromPause(bool IsPaused) {
    InterstitialAdsManager* ads = InterstitialAdsManager::Instance();
    // The ad flag is read before it is cleared at the end of this method. An interstitial that
    // takes the focus therefore keeps the pause popup away for that interruption, and the next one
    // is treated normally.
    const bool interstitialShowing = ads && ads->ShowingInterestitialAds;
    const StackManager* stack = StackManager::Instance();
    // The popup may open only when the top screen carries this object's name, so it does not stack
    // over another popup. Without a stack manager the board counts as not on top.
    const bool boardOnTop = stack && stack->PeekScreenName() == gameObject().name();
    // Online matches never open the popup from here, and neither does a return to the application,
    // since IsPaused is false then.
    if (!interstitialShowing && CurrentMode() != GameModes::MultiplayerMode && boardOnTop &&
        !Constants::isCreator && levelloaded && IsPaused) {
        CallGamePauseScreen();
    }
    if (ads) ads->ShowingInterestitialAds = false;
}

void Gameplay::CallGamePauseScreen() {
    // A watched video, a finished level, an open help or an available boost each keep the pause
    // popup from opening.
    if (pause.IsVideoWatching || outcome.isLevelCompleted || hints.isHelpAvailable || pause.isBoostAvailable)
        return;
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(screen_names::kPausePopup);
}

// ---- banner ----------------------------------------------------------------------------------------

void Gameplay::OnBannerShowing(bool isShowing) {
    if (Constants::isCreator) return;
    const bool landscape = lastorientation == ScreenOrientation::LandscapeLeft ||
                           lastorientation == ScreenOrientation::LandscapeRight;
    // The board's root takes its offset for the banner with the rest of its placement.
    bannerShowing_ = isShowing;
    // The new banner state is stored before the refit so that the board is placed by it and not by
    // the old one.
    RefitBoard();
    if (engine::GameObject* powers = PowerUpContainer.get()) {
        if (auto* anchor = powers->GetComponent<CustomAnchorSetter>()) {
            // The offsets are set outright, not added, so repeated banner events do not push the
            // panel further up. Reapply is needed because changing the field alone does not move
            // the panel.
            anchor->Position_P = isShowing ? engine::Vector2{0, 110} : engine::Vector2{0, 0};
            Reapply(anchor);
        }
    }
    if (CurrentMode() == GameModes::MultiplayerMode && MultiplayerGamePlay) {
        if (engine::GameObject* panel = MultiplayerGamePlay->FindChild("PowerPanel")) {
            if (auto* anchor = panel->GetComponent<CustomAnchorSetter>()) {
                anchor->Position_P = isShowing ? engine::Vector2{0, 110} : engine::Vector2{0, 0};
                anchor->Position_L = isShowing ? engine::Vector2{0, 65} : engine::Vector2{0, 0};
                Reapply(anchor);
            }
        }
    }
    // The help has no anchor component handled here, so it is moved directly: up by 130 in
    // landscape or 110 otherwise while a banner shows, and back to 0 without one.
    if (engine::GameObject* help = helpObj ? helpObj->FindChild("SafeArea/root") : nullptr) {
        engine::Vector2 at{0, 0};
        if (isShowing) at = landscape ? engine::Vector2{0, 130} : engine::Vector2{0, 110};
        engine::EnsureRectTransform(*help).SetAnchoredPosition(at);
    }
}

// ---- online hooks ----------------------------------------------------------------------------------

void Gameplay::OnEmoji(int id) {
    StartCoroutine(SendEmoji(id));
}

engine::Routine Gameplay::SendEmoji(int id) {
    co_await engine::WaitForSeconds{Constants::MethodInvokeDelay};
    // The match view is looked up after the wait, because it may have gone in the meantime.
    OnlineMatchView* online = OnlineMatchView::Current();
    if (!Constants::isAIPlayer && online) online->SendChatMessage(std::to_string(id));
    // Two emojis in quick succession would otherwise animate the same object at once, so the
    // running one is stopped first.
    if (PlayerEmoji) StopCoroutine(PlayerEmoji);
    if (online) PlayerEmoji = StartCoroutine(online->opponentPlayerEmoji(Emoji_MePlayer, id));
    for (const ObjectRef& picker : {EmojiContainer_P, EmojiContainer_L}) {
        if (picker) engine::DOScale(picker->transform(), 0.0f, 0.1f);
    }
    const UserProfile* profile = UserProfile::Instance();
    if (Constants::isAIPlayer && profile && profile->AIEmojiDiplayFlag) {
        // The computer answers after a random 2 to 7 seconds, and only when the profile's flag
        // allows it. No text is sent in such a match, as the test above leaves it out.
        Invoke("AIEmojiSend", rand.Range(2.0f, 7.0f));
    }
}

void Gameplay::AIEmojiSend() {
    // The sign of aiMatchResult picks the faces: above zero EmojiIdWin, below zero EmojiIdLos, and
    // exactly zero EmojiIdTied.
    const std::vector<int>& pool =
        outcome.aiMatchResult > 0 ? EmojiIdWin : (outcome.aiMatchResult < 0 ? EmojiIdLos : EmojiIdTied);
    if (pool.empty()) return;
    // The index relies on the integer Range leaving out its upper end: six faces give 0 to 5. An
    // empty pool has no valid index and was turned away above.
    const int pick = rand.Range(0, static_cast<int>(pool.size()));
    if (OnlineMatchView* online = OnlineMatchView::Current())
        StartCoroutine(online->opponentPlayerEmoji(Emoji_OtherPlayer, pool[static_cast<std::size_t>(pick)]));
}

engine::Routine Gameplay::AfterOpponentMove(bool lastMoveFail) {
    co_await engine::WaitForSeconds{0.1f};
    // The opponent counts as moving until this short wait is over. The flag is cleared before the
    // computer is asked for its next move, so that move does not find the previous one still
    // marked as running.
    opponent.opponentMoveing = false;
    if (OnlineMatchView* online = OnlineMatchView::Current()) online->MakeMoveInAI(lastMoveFail);
}

void Gameplay::GameController_OnChatMessageReceived(const std::string& message) {
    // The other side's text is outside input: a non-number counts as the first face, and an id that no
    // face of the panel carries is dropped.
    const int id = ExtentionMenthods::TryParseInt(message, kEmojiIds.front());
    if (!IsEmojiId(id)) {
        engine::Log::Warning("chat message names no emoji: " + message);
        return;
    }
    if (OnlineMatchView* online = OnlineMatchView::Current())
        StartCoroutine(online->opponentPlayerEmoji(Emoji_OtherPlayer, id));
}

// ---- help and HUD members --------------------------------------------------------------------------

// The in-level help itself (FunctionForHelp, DestroyHelp) lives with the display, in hud/helps.

void Gameplay::OnTeleportTouch() {
    // The touch counts only while input is allowed and the attempt is still open; once a
    // completion, a rescue or any other level status is set, the help must not appear over it.
    if (!InputController::canInput() || outcome.isLevelCompleted || outcome.isRescueCalled ||
        !move.isTouchBoard || outcome.CurruntLevelStatus != LevelStatus::NotDefined)
        return;
    StartCoroutine(FunctionForHelp(4, 0));
}

void Gameplay::SetGameplaySound() {
    // The order of the tests decides. An online match goes before everything else, and a bonus
    // level before its mode, so a bonus level in EnemyMode plays track 4 and not 1. Modes without
    // a branch, such as ClassicMode, keep track 0.
    const GameModes mode = CurrentMode();
    int track = 0;
    if (mode == GameModes::MultiplayerMode) {
        track = 5;
    } else if (isBonusLevel) {
        track = 4;
    } else if (mode == GameModes::EnemyMode) {
        track = 1;
    } else if (mode == GameModes::SlipperyMode) {
        track = 2;
    } else if (mode == GameModes::TrapMode) {
        track = 3;
    }
    UIAudioController::Instance().EnableBGSoundForGamePlay(track);
}

void Gameplay::ApplyBoardOrientation() {
    const bool landscape = lastorientation == ScreenOrientation::LandscapeLeft ||
                           lastorientation == ScreenOrientation::LandscapeRight;
    // The creator build keeps the board as it is drawn; the game turns it a quarter in landscape.
    const bool turn = landscape && !Constants::isCreator;
    // The board's root drops while no banner shows; a turn of the phone puts it where a fresh start would.
    if (GameObject* root = MainGameplayObj ? MainGameplayObj->FindChild("root") : nullptr) {
        const LocalPoint offset = RootOffsetFor(landscape);
        engine::EnsureRectTransform(*root).SetAnchoredPosition({offset.x, offset.y});
    }
    if (parentTransform) parentTransform->transform().localEulerAngles = {0, 0, turn ? 90.0f : 0.0f};
    // The grid is told the real orientation even in the creator build, where the quarter turn
    // itself is left out.
    grid.ApplyOrientation(landscape);
    // The ice and the enemy areas lie over the cells, so they take the board's placement too.
    if (parentTransform) {
        const auto& from = engine::EnsureRectTransform(*parentTransform);
        for (const ObjectRef& follower : {IceRoot, EnemyPathRoot}) {
            if (!follower) continue;
            auto& to = engine::EnsureRectTransform(*follower);
            // This copy has to come after the board's own turn above, or the followers would keep
            // the angle of the previous orientation.
            to.SetAnchoredPosition(from.anchoredPosition());
            to.SetSizeDelta(from.sizeDelta());
            to.localScale = from.localScale;
            to.localEulerAngles = from.localEulerAngles;
        }
    }
    // This cancels the board's turn: 90 on the parent and -90 on the child leave a marker upright
    // on the screen. Without a turn both are 0.
    const engine::Vector3 upright{0, 0, turn ? -90.0f : 0.0f};
    if (board.LevelBoardDesign != BoardDesign::Circle) {
        for (const ObjectRef& marker : {indicator, indicatorEnd, indicatorOpponent}) {
            if (marker) marker->transform().localEulerAngles = upright;
        }
    } else {
        // Ring markers carry the turn of the cell they stand on (not of the cell their last move began on);
        // the quarter turn of the board comes on top of it.
        const std::pair<const ObjectRef*, GridPos> markers[] = {
            {&indicator, board.currentSelectedPos},
            {&indicatorEnd, board.lastEndPoint},
            {&indicatorOpponent, board.currentSelectedOpponentPos}};
        for (const auto& [marker, at] : markers) {
            GameObject* m = marker->get();
            if (!m) continue;
            RotateMarker(*m, at);
            // The addition relies on RotateMarker setting the angle afresh; otherwise every
            // reorientation would add another quarter. A cell turn of 60 ends as -30 in landscape.
            m->transform().localEulerAngles.z += upright.z;
        }
    }
    for (const ObjectRef& coin : BonusCoinObjList) {
        if (coin) coin->transform().localEulerAngles = upright;
    }
}

void Gameplay::OnJoyStickStatusChanged(bool status) {
    ShowPossiblePath(nullptr, false);
    SetJoyStickUI(status);
    // The pad takes its band beside the board, or gives it back.
    RefitBoard();
}

int Gameplay::UsableThemeId(int playerThemeId) const {
    // With no pictures listed the limit is the full 13, and a longer list does not raise it. With
    // 8 pictures, ids 0 to 7 are kept, while -1 or 9 gives the fallback, 10.
    const int listed = BackgroundImgList.empty() ? kThemeCount : static_cast<int>(BackgroundImgList.size());
    if (playerThemeId >= 0 && playerThemeId < std::min(listed, kThemeCount)) return playerThemeId;
    return kFallbackThemeId;
}

}  // namespace game
