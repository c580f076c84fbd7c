/*
 * Shows the result of a two-player match and leads out of it: to a rematch, a new opponent or the
 * main menu. OnEnable reads the result, subscribes to the messages and starts the routine for
 * crowns, confetti and gift bar, which at its end gives input back. A rematch needs an ask from
 * both sides, and either order ends in StartGameAgain; the computer opponent goes through the same
 * message handler as a human one. The doLeaveRoom flag tells the closing code whether the room
 * should still be left.
 */
#include "menus/online/WinnerScreen.h"

#include <algorithm>
#include <string>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "online/GameController.h"
#include "online/GamePlayContoller.h"
#include "online/GameplayChat.h"
#include "online/NetworkManager.h"
#include "profile/UserProfile.h"
#include "profile/lives/LifeController.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "ads/AdsAttemptCounter.h"
#include "ads/InterstitialAdsManager.h"
#include "frame/orientation/OrientationDetector.h"
#include "online/sound/MatchSounds.h"
#include "rewards/UserDataManager.h"
#include "rewards/gift/GiftScreenNames.h"
#include "services/FirebaseController.h"
#include "services/social/NativeShareController.h"

namespace game {

namespace {

constexpr char kDemoGamesKey[] = "multiplayer_demogame";

bool HumanMatch() {
    return !Constants::isAIPlayer;
}

// No match controller counts as no opponent.
bool OpponentConnected() {
    const GameController* match = GameController::Instance();
    return match && match->isOtherPlayerConnected;
}

void OpenScreen(std::string_view name) {
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(name);
}

}  // namespace

const char* WinnerScreen::ResultTextID(int result) {
    if (result == 1) return "txtYouWonMultip";
    if (result == -1) return "txtOpponentWonMultip";
    return "txtMatchTied";
}

// Each win adds an equal share, and anything above 0.91 snaps to full, so rounding cannot leave
// the bar just short. With 3 wins to fill, the bar goes 0.33, 0.67, 1. A setting of 0 or less is
// treated as 1, which fills the bar with a single win.
float WinnerScreen::NextGiftFill(float current, int winsToFill) {
    const float step = 1.0f / static_cast<float>(std::max(1, winsToFill));
    const float next = std::clamp(current, 0.0f, 1.0f) + step;
    return next > 0.91f ? 1.0f : next;
}

// Draws an entry of the frequency list, where a 1 means willing: {1, 0, 0} is willing for one
// entry in three. The draw must stay below its upper bound, since it is used as an index. A stored
// counter then limits the willing draws, and the mode check comes last, so the counter moves even
// when the mode is locked.
bool WinnerScreen::DecideAIRematch(const std::vector<int>& frequency, const std::vector<int>& capRange,
                                   bool modeUnlocked, const std::function<int(int, int)>& draw) {
    bool can = false;
    if (!frequency.empty() && frequency[static_cast<std::size_t>(draw(0, static_cast<int>(frequency.size())))] == 1) {
        const int cap = engine::Prefs::GetInt(kRematchCapKey, 0) + 1;
        engine::Prefs::SetInt(kRematchCapKey, cap);
        const int lo = capRange.empty() ? 2 : capRange[0];
        const int hi = capRange.size() < 2 ? lo + 1 : capRange[1];
        const int k = draw(lo, hi);
        // The limit is drawn anew each time. With the range {2, 4} it is 2 or 3; if it comes out
        // as 2 each time, the first two willing draws pass, and the third is refused and resets
        // the counter.
        if (cap > k) {
            engine::Prefs::SetInt(kRematchCapKey, 0);
        } else {
            can = true;
        }
    }
    return can && modeUnlocked;
}

bool WinnerScreen::ModeUnlocked() {
    UserProfile* profile = UserProfile::Instance();
    return (profile && profile->isMultiplayerUnlocked()) || RemoteConfigValues().multiplayer_Unlocked != 0;
}

// Wider than ModeUnlocked: the gate also stands open while the stored number of demo games is
// below the configured allowance. The buttons use this check, while the computer's willingness
// uses the stricter one.
bool WinnerScreen::ModeGateOpen() {
    UserProfile* profile = UserProfile::Instance();
    return engine::Prefs::GetInt(kDemoGamesKey, 0) < RemoteConfigValues().multiplayer_playdemogames ||
           (profile && profile->isMultiplayerUnlocked()) || RemoteConfigValues().multiplayer_Unlocked != 0;
}

void WinnerScreen::Awake() {
    // Only one instance may stand. A second one destroys itself before it registers anything.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    // Invoke and PressButton look these methods up by name, so a method that is renamed or added
    // for them needs its string here too.
    RegisterMethod("OnAIRematchBtnPressed", &WinnerScreen::OnAIRematchBtnPressed);
    RegisterMethod("aiRematchManag", &WinnerScreen::aiRematchManag);
    RegisterMethod("OnRematch_CantPlay", &WinnerScreen::OnRematch_CantPlay);
    RegisterMethod("onRematchTimeIsUp", &WinnerScreen::onRematchTimeIsUp);
    RegisterMethod("onRematchTimeIsUpMe", &WinnerScreen::onRematchTimeIsUpMe);
    RegisterMethod("OnPlayerRoomLeft", &WinnerScreen::OnPlayerRoomLeft);
    RegisterMethod("AIEmojiSend", &WinnerScreen::AIEmojiSend);
    RegisterMethod("callEnableInput", &WinnerScreen::callEnableInput);
    RegisterMethod("OnRematchBtn", &WinnerScreen::OnRematchBtn);
    RegisterMethod("OnNewOpponentBtn", &WinnerScreen::OnNewOpponentBtn);
    RegisterMethod("onCloseBtn", &WinnerScreen::onCloseBtn);
    RegisterMethod("onLeagueInfoBtn", &WinnerScreen::onLeagueInfoBtn);
    RegisterMethod("onGiftboxInfoBtn", &WinnerScreen::onGiftboxInfoBtn);
    RegisterMethod("OnShareBtn", &WinnerScreen::OnShareBtn);
}

void WinnerScreen::Start() {
    if (FirebaseController::analytics.get() == nullptr) return;
    const std::string orientation = OrientationDetector::IsPortrait() ? "Portrait" : "Landscape";
    FirebaseController::analytics->LogOrientationEvent(orientation);
}

void WinnerScreen::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the screen that is still in use.
    if (instance_.get() == this) instance_ = nullptr;
}

void WinnerScreen::OnEnable() {
    if (GiftFillImg) GiftFillImg->fillAmount = engine::Prefs::GetFloatInRange(kGiftFillKey, 0, 1, 0);
    if (ChatButton && engine::Prefs::GetInt(GameplayChat::kEmojiSwitchKey, 1) == 0) ChatButton->SetActive(false);
    AdsAttemptCounter::IncreaseAttemptCount();
    // Cleared so that an earlier rematch does not count as this one; OnDisable reads the flag to
    // decide about the interstitial.
    if (GameController* match = GameController::Instance()) match->doRematch = false;
    chat_ = GameController::OnChatMessageReceived.Subscribe(
        [this](const std::string& text) { GameController_OnChatMessageReceived(text); });
    // The computer sends nothing over the network, so its rematch ask is made by calling the
    // message handler directly.
    if (HumanMatch()) {
        rematch_ = GameController::OnRematchMessageReceived.Subscribe(
            [this](const std::string& text) { GameController_OnRematchMessageReceived(text); });
        responses_ = NetworkManager::OnPhotonResponse.Subscribe([this](PhotonResponses response) {
            // Losing the connection, leaving the room and the opponent dropping out are handled
            // alike. OnPlayerRoomLeft ignores them once a rematch or a new search has begun.
            if (response == PhotonResponses::OnDisconnectedFromPhoton || response == PhotonResponses::OnRoomLeft ||
                response == PhotonResponses::OnPhotonPlayerDisconnected)
                Invoke("OnPlayerRoomLeft", 0.5f);
        });
    }
    InputController::Instance().DisableInput(true);

    // The board's controller still stands until the end of the frame that opened this screen.
    const GamePlayContoller* board = GamePlayContoller::Instance();
    if (resultText && board)
        resultText->text = std::to_string(board->PlayerCount) + "-" + std::to_string(board->OtherPlayerCount());
    // Holds 1 for a win, -1 for a loss and otherwise a tie; the texts, sounds, gift bar and emoji
    // choice below follow it.
    IWon = GamePlayContoller::lastIMWinner;
    if (btnShare) btnShare->SetActive(IWon == 1);
    if (IWon == -1) FirebaseController::analytics->LogMultiplayerMatchLoose();
    if (IWon == 1) {
        if (UserDataManager* achievements = UserDataManager::instance())
            achievements->UpdateAchievementsProgress(8, 1, false);
        FirebaseController::analytics->LogMultiplayerMatchWin();
        if (LifeController* lives = LifeController::instance()) lives->OnLifeRefilled(1, true);
    }
    if (uWinText) uWinText->text = LocalizationExtention::GetTextFromID(ResultTextID(IWon));
    if (const UserProfile* profile = UserProfile::Instance(); profile && txtOpponent)
        txtOpponent->text = profile->otherPlayerProfileData.nikName;
    engine::Log::Info(std::string("winner screen: ") + (IWon == 1 ? "win" : IWon == -1 ? "loss" : "tie"));

    StartCoroutine("ResultRoutine", ResultRoutine());
    // Decided once for this showing, so pressing the rematch button again does not draw a new
    // answer.
    isAICanRematch = DecideAIRematch(RemoteConfigValues().multiplayer_AI_RematchFrequency_List,
                                     RemoteConfigValues().AIRematchCapRange_List, ModeUnlocked(),
                                     [](int lo, int hi) { return engine::Random::Range(lo, hi); });
}

// Runs on each way out of the screen. A rematch skips the interstitial, and a cleared doLeaveRoom
// keeps this from leaving a room that the rematch or the new search still needs.
void WinnerScreen::OnDisable() {
    chat_.Reset();
    rematch_.Reset();
    responses_.Reset();
    const GameController* match = GameController::Instance();
    if (!(match && match->doRematch)) ShowLeavingInterstitial();
    if (HumanMatch() && doLeaveRoom) LeaveRoom();
}

void WinnerScreen::ShowLeavingInterstitial() {
    const UserProfile* profile = UserProfile::Instance();
    if (!profile || !profile->isInternetAvailable()) return;
    engine::Log::Info("winner screen: interstitial asked on leaving");
    if (InterstitialAdsManager* pacing = InterstitialAdsManager::Instance())
        pacing->ShowAd(Ads_Location::MultiplayerLevelComplete, -1, GameModes::ClassicMode, false);
}

// A tie plays no sound and shows no crown, but still goes on to GiftBarRoutine, because that is
// where input gets enabled again.
engine::Routine WinnerScreen::ResultRoutine() {
    co_await engine::WaitForSeconds{0.7f};
    if (IWon == -1) {
        MatchSounds::Play("Level_Complete_Lost", 0.5f);
        if (RightCrown) RightCrown->SetActive(true);
        if (confetiOpponent) confetiOpponent->SetActive(true);
    } else if (IWon == 1) {
        MatchSounds::Play("Level_Complete_Multiplayer", 0.5f);
        if (LeftCrown) LeftCrown->SetActive(true);
        if (confeti) confeti->SetActive(true);
    }
    co_await GiftBarRoutine();
}

engine::Routine WinnerScreen::GiftBarRoutine() {
    co_await engine::WaitForSeconds{2.0f};
    if (IWon == 1) {
        const float fill =
            NextGiftFill(engine::Prefs::GetFloatInRange(kGiftFillKey, 0, 1, 0), RemoteConfigValues().multiplayer_GiftFill_Value);
        // The new fill is stored before the animation, so the win counts even if the screen closes
        // meanwhile.
        engine::Prefs::SetFloat(kGiftFillKey, fill);
        if (GiftFillImg) engine::DOFillAmount(*GiftFillImg, fill, 0.5f);
        if (EenrgyPlusAnim) EenrgyPlusAnim->SetActive(true);
        if (fill >= 1.0f) {
            co_await engine::WaitForSeconds{1.0f};
            // The stored bar is emptied before the reward popup opens, so the same full bar does
            // not lead to a second reward.
            engine::Prefs::SetFloat(kGiftFillKey, 0);
            OpenScreen(screen_names::kGiftBarRewardPopup);
            co_await engine::WaitForSeconds{0.5f};
            if (GiftFillImg) engine::DOFillAmount(*GiftFillImg, 0, 0.5f);
        }
    }
    const UserProfile* profile = UserProfile::Instance();
    // The computer sends its first emoji 1 to 4 seconds after the gift bar step, if the profile's
    // flag allows it.
    if (Constants::isAIPlayer && profile && profile->AIEmojiDiplayFlag)
        Invoke("AIEmojiSend", engine::Random::Range(1.0f, 4.0f));
    Invoke("callEnableInput", 2.0f);
}

// Gives input back and sets the next event going. Against the computer, its own rematch ask is
// scheduled; in a human match whose opponent has gone, the connection is dropped unless a rematch
// or new search has taken it over.
void WinnerScreen::callEnableInput() {
    InputController::Instance().EnableInput(true);
    if (Constants::isAIPlayer) {
        const std::vector<float>& range = RemoteConfigValues().ask_AI_rematch_timeRang_List;
        // An empty list gives a fixed 5 seconds and a single entry is used for both ends. The
        // bounds are sorted, so {8, 3} works like {3, 8}.
        const float lo = range.empty() ? 5.0f : range[0];
        const float hi = range.size() < 2 ? lo : range[1];
        Invoke("OnAIRematchBtnPressed", engine::Random::Range(std::min(lo, hi), std::max(lo, hi)));
    } else if (!OpponentConnected() && doLeaveRoom) {
        if (engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms()) rooms->Disconnect();
    }
}

// The creator of a room needs no life, and without a life controller nobody is held back.
bool WinnerScreen::HasLife() const {
    LifeController* lives = LifeController::instance();
    return Constants::isCreator || !lives || lives->livesCount() > 0;
}

// The bubble is more than decoration: GameController_OnRematchMessageReceived reads the player's
// bubble to learn whether the player has asked. The parent is switched on too, because a child of
// an inactive object is not visible.
void WinnerScreen::ShowBubble(engine::Text* bubble, const std::string& text) {
    if (!bubble) return;
    MatchSounds::Play("Chat_sound");
    bubble->text = text;
    if (engine::GameObject* parent = bubble->gameObject().parent()) parent->SetActive(true);
    bubble->gameObject().SetActive(true);
}

// The rematch button goes in either case, but the button for a new opponent appears only for a
// player who can start another match.
void WinnerScreen::ShowNewOpponentIfLife() {
    if (RematchButton) RematchButton->SetActive(false);
    if (PlayButton && HasLife()) PlayButton->SetActive(true);
}

// Shared ending for a refusal, a missing answer and an opponent who left. The pending computer
// emoji is cancelled so that none follows the refusal.
void WinnerScreen::Refused() {
    CancelInvoke("AIEmojiSend");
    ShowBubble(txtOtherPlayerResponse.get(), LocalizationExtention::GetTextFromID("txt_cantplayAgain"));
    ShowNewOpponentIfLife();
}

void WinnerScreen::LeaveRoom() {
    if (!HumanMatch()) return;
    NetworkManager::LeaveRoomOfMatch();
}

void WinnerScreen::OnRematch_CantPlay() {
    Refused();
}

// Fires when the player asked and the opponent did not answer in time, so the refusal appears in
// the opponent's bubble.
void WinnerScreen::onRematchTimeIsUp() {
    engine::Log::Info("rematch: no answer in time");
    Refused();
    LeaveRoom();
}

// The mirror case: the opponent asked and the player did not answer in time, so the refusal
// appears in the player's own bubble.
void WinnerScreen::onRematchTimeIsUpMe() {
    ShowBubble(txtPlayerResponse.get(), LocalizationExtention::GetTextFromID("txt_cantplayAgain"));
    LeaveRoom();
    ShowNewOpponentIfLife();
}

void WinnerScreen::OnPlayerRoomLeft() {
    // After a rematch or a new search has begun, leaving the room is part of the plan and must not
    // be shown as a refusal.
    if (!doLeaveRoom) return;
    Refused();
}

void WinnerScreen::OnRematchBtnPressed() {
    PressButton(*this, "OnRematchBtn");
}

// Checks the connection first, then follows separate paths for the computer and a human. On the
// accepted paths the player's ask is shown, and the match starts at once if the other side has
// already asked; otherwise an answer is awaited. Checks that fail open a popup and leave the
// rematch button in place, so the player can try again.
void WinnerScreen::OnRematchBtn() {
    const UserProfile* profile = UserProfile::Instance();
    engine::Log::Info(std::string("rematch asked; the opponent ") + (Constants::isAIPlayer ? "is the computer"
                                                                    : OpponentConnected() ? "is in the room"
                                                                                          : "has gone"));
    if (profile && !profile->isInternetAvailable()) {
        OpenScreen(screen_names::kConnectionLostPopup);
        return;
    }
    const std::string ask = LocalizationExtention::GetTextFromID("txtPlayAgain");
    if (Constants::isAIPlayer) {
        // The refusal was settled when the screen opened; the delay of 1 to 3 seconds lets the
        // computer appear to think it over.
        if (!isAICanRematch) {
            ShowBubble(txtPlayerResponse.get(), ask);
            if (RematchButton) RematchButton->SetActive(false);
            Invoke("OnRematch_CantPlay", engine::Random::Range(1.0f, 3.0f));
            return;
        }
        if (!ModeGateOpen()) return OpenScreen("UnlockMultiplayer");
        // The computer has already asked, so this tap is the second ask and starts the match. Its
        // ask came by a path that had checked for a life beforehand.
        if (gotRematchStatus) {
            ShowBubble(txtPlayerResponse.get(), ask);
            if (RematchButton) RematchButton->SetActive(false);
            StartCoroutine("StartGameAgain", StartGameAgain());
            return;
        }
        if (!HasLife()) return OpenScreen(screen_names::kLifeRefillPopup);
        // The computer's own ask is called off, since it will now answer the player's. The flag
        // also stops OnAIRematchBtnPressed should it still run.
        CancelInvoke("OnAIRematchBtnPressed");
        isRematchBtnPressed = true;
        // The ask must be in the bubble before aiRematchManag runs, because the handler then finds
        // it there and takes both sides as having asked.
        ShowBubble(txtPlayerResponse.get(), ask);
        if (RematchButton) RematchButton->SetActive(false);
        Invoke("aiRematchManag", engine::Random::Range(1.0f, 3.0f));
        return;
    }
    if (!OpponentConnected()) {
        if (RematchButton) RematchButton->SetActive(false);
        Invoke("OnRematch_CantPlay", 0.5f);
        return;
    }
    if (!ModeGateOpen()) return OpenScreen("UnlockMultiplayer");
    if (!HasLife()) return OpenScreen(screen_names::kLifeRefillPopup);
    GameController::AskForRematch();
    ShowBubble(txtPlayerResponse.get(), ask);
    if (RematchButton) RematchButton->SetActive(false);
    // Whoever asks second starts on this path; the side that asked first starts when the message
    // arrives. Without an earlier ask the waiting time begins, and onRematchTimeIsUp ends it.
    if (gotRematchStatus) {
        CancelInvoke("onRematchTimeIsUpMe");
        StartCoroutine("StartGameAgain", StartGameAgain());
    } else {
        Invoke("onRematchTimeIsUp", RemoteConfigValues().RematchTimeIsUp_Time);
    }
}

void WinnerScreen::aiRematchManag() {
    GameController_OnRematchMessageReceived("txtPlayAgain");
}

// The computer asks by itself only if the player has not asked first, it was found willing and the
// player has a life to accept with.
void WinnerScreen::OnAIRematchBtnPressed() {
    if (isRematchBtnPressed || !Constants::isAIPlayer || !isAICanRematch || !HasLife()) return;
    GameController_OnRematchMessageReceived("txtPlayAgain");
}

// Handles an ask from either kind of opponent; the message text itself is not used. If the
// player's ask is already on show the match starts, otherwise the player gets the configured time
// to answer before onRematchTimeIsUpMe runs.
void WinnerScreen::GameController_OnRematchMessageReceived(const std::string&) {
    engine::Log::Info("rematch: the opponent asks");
    if (HumanMatch() && !OpponentConnected()) return;
    if (startedRematch) return;
    const std::string ask = LocalizationExtention::GetTextFromID("txtPlayAgain");
    ShowBubble(txtOtherPlayerResponse.get(), ask);
    gotRematchStatus = true;
    // The player has asked if the bubble is visible and holds exactly the translated ask. A
    // refusal uses another text and so does not match.
    const bool bothAsked = txtPlayerResponse && txtPlayerResponse->gameObject().activeInHierarchy() &&
                           txtPlayerResponse->text == ask;
    if (bothAsked) {
        CancelInvoke("onRematchTimeIsUp");
        // The ways out are removed because StartGameAgain is about to replace the screens.
        if (BackButton) BackButton->SetActive(false);
        if (ChatButton) ChatButton->SetActive(false);
        StartCoroutine("StartGameAgain", StartGameAgain());
    } else {
        Invoke("onRematchTimeIsUpMe", RemoteConfigValues().RematchTimeIsUp_Time);
    }
}

// Both the button and the message handler can start this, so the first run sets a flag and later
// ones return. The answer timers are cancelled before the wait, or one could still fire and leave
// the room.
engine::Routine WinnerScreen::StartGameAgain() {
    if (startedRematch) co_return;
    startedRematch = true;
    // Cleared before the screens are destroyed, so that OnDisable keeps the room, OnPlayerRoomLeft
    // stays quiet and the back button is refused.
    doLeaveRoom = false;
    CancelInvoke("onRematchTimeIsUp");
    CancelInvoke("onRematchTimeIsUpMe");
    engine::Log::Info("rematch starts");
    co_await engine::WaitForSeconds{0.5f};
    if (GameController* match = GameController::Instance()) match->doRematch = true;
    StackManager* stack = StackManager::Instance();
    if (!stack) co_return;
    // Removes the screens from the top down to and including this one. The comparison is made
    // before the destruction, while the pointer is still good to compare.
    while (engine::GameObject* top = stack->PeekScreen()) {
        const bool self = top == &gameObject();
        stack->PopScreeen();
        engine::Destroy(*top);
        if (self) break;
    }
    if (engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms(); rooms && HumanMatch())
        rooms->RemoveBufferedCalls();
    // The main menu goes in first so that it lies beneath the opponent screen.
    stack->SpawnUIScreen(screen_names::kMainMenu);
    stack->SpawnUIScreen(screen_names::kOpponentFindScreen);
}

void WinnerScreen::OnNewOpponentBtnPressed() {
    PressButton(*this, "OnNewOpponentBtn");
}

void WinnerScreen::OnNewOpponentBtn() {
    const UserProfile* profile = UserProfile::Instance();
    if (profile && !profile->isInternetAvailable()) return OpenScreen(screen_names::kConnectionLostPopup);
    if (!ModeGateOpen()) return OpenScreen("UnlockMultiplayer");
    if (!HasLife()) return OpenScreen(screen_names::kLifeRefillPopup);
    // NewOpponent leaves the room itself, so OnDisable must not do it again after the new
    // connection has been started.
    doLeaveRoom = false;
    StartCoroutine("NewOpponent", NewOpponent());
}

// Leaves the old room and connection, pauses, connects afresh and pauses again before the screens
// change. The order matters: disconnecting after the new Connect would end the new session.
engine::Routine WinnerScreen::NewOpponent() {
    if (engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms()) {
        if (rooms->CurrentRoom()) rooms->LeaveRoom();
        rooms->Disconnect();
    }
    co_await engine::WaitForSeconds{0.3f};
    NetworkManager::Connect(false);
    co_await engine::WaitForSeconds{0.5f};
    StackManager* stack = StackManager::Instance();
    if (!stack) co_return;
    while (engine::GameObject* top = stack->PeekScreen()) {
        const bool self = top == &gameObject();
        stack->PopScreeen();
        engine::Destroy(*top);
        if (self) break;
    }
    stack->SpawnUIScreen(screen_names::kMainMenu);
    if (GameController* match = GameController::Instance()) match->doRematch = false;
    stack->SpawnUIScreen(screen_names::kOpponentFindScreen);
}

// Open means active and fully grown; a panel that is still scaling counts as closed.
bool WinnerScreen::EmojiPanelOpen() const {
    return EmojiContainer && EmojiContainer->activeInHierarchy() && EmojiContainer->transform().localScale.y == 1.0f;
}

// Closing only shrinks the panel and leaves it active, so the scale tells which way to go. A tap
// during the animation finds a value other than 1 and opens it.
void WinnerScreen::OnEmojiBtnPressed() {
    if (!EmojiContainer) return;
    EmojiContainer->SetActive(true);
    if (EmojiContainer->transform().localScale.y != 1.0f)
        engine::DOScale(EmojiContainer->transform(), 1.0f, 0.2f);
    else
        engine::DOScale(EmojiContainer->transform(), 0.0f, 0.1f);
}

void WinnerScreen::OnEmojiSelection(int id) {
    if (!InputController::canInput()) return;
    StartCoroutine("OnEmoji", OnEmoji(id));
}

// Shows the player's emoji on the left and sends its number to a human opponent. The computer gets
// no message but may reply after 2 to 7 seconds, as long as the rematch button is still there.
engine::Routine WinnerScreen::OnEmoji(int id) {
    co_await engine::WaitForSeconds{Constants::MethodInvokeDelay};
    if (HumanMatch()) {
        GameController::SendChatMessage(std::to_string(id));
        engine::Log::Info("chat: sent emoji " + std::to_string(id));
    }
    // A running emoji is stopped first, so a quick second choice replaces it and the two do not
    // play over each other.
    StopCoroutine("PlayerEmoji");
    StartCoroutine("PlayerEmoji", GameplayChat::opponentPlayerEmoji(Emoji_UserLeft, id));
    if (EmojiContainer) engine::DOScale(EmojiContainer->transform(), 0.0f, 0.1f);
    const UserProfile* profile = UserProfile::Instance();
    if (Constants::isAIPlayer && profile && profile->AIEmojiDiplayFlag && RematchButton && RematchButton->activeSelf())
        Invoke("AIEmojiSend", engine::Random::Range(2.0f, 7.0f));
}

void WinnerScreen::GameController_OnChatMessageReceived(const std::string& text) {
    engine::Log::Info("message ; " + text);
    const int id = GameplayChat::ReceivedEmojiId(text);
    // An id of 0 means that the message holds no emoji to show.
    if (id == 0) return;
    StartCoroutine(GameplayChat::opponentPlayerEmoji(Emoji_UserRight, id));
}

void WinnerScreen::AIEmojiSend() {
    // The pools are seen from the computer's side: when the player lost, the computer won and
    // picks from the winner's emojis. The index runs from 0 to size minus 1, so each pool needs at
    // least one entry.
    const std::vector<int>& pool = IWon == -1 ? EmojiIdWin : IWon == 1 ? EmojiIdLos : EmojiIdTied;
    const int id = pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    StartCoroutine(GameplayChat::opponentPlayerEmoji(Emoji_UserRight, id));
}

void WinnerScreen::onCloseBtnPressed() {
    PressButton(*this, "onCloseBtn", ButtonSound::Close);
}

void WinnerScreen::onCloseBtn() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void WinnerScreen::onLeagueInfoBtnPressed() {
    PressButton(*this, "onLeagueInfoBtn");
}

void WinnerScreen::onLeagueInfoBtn() {
    OpenScreen(screen_names::kLeagueInfoPopup);
}

void WinnerScreen::onGiftboxInfoBtnPressed() {
    PressButton(*this, "onGiftboxInfoBtn");
}

void WinnerScreen::onGiftboxInfoBtn() {
    OpenScreen(gift_screens::kGiftboxInfoPopup);
}

void WinnerScreen::OnShareBtnPressed() {
    PressButton(*this, "OnShareBtn");
}

void WinnerScreen::OnShareBtn() {
    const std::string text = LocalizationExtention::GetTextFromID("txtShare_MultiplayerWin");
    engine::Log::Info("winner screen: share");
    NativeShareController::Instance().Share(text);
}

// Returns false while the emoji panel is open or once a rematch or new search has begun, so the
// main menu is not opened in the middle of either. Otherwise it opens the main menu and returns
// true.
bool WinnerScreen::OnBackButton() {
    if (!doLeaveRoom || EmojiPanelOpen()) return false;
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(screen_names::kMainMenu);
    return true;
}

}  // namespace game
