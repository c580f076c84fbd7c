/*
 * Runs the opponent search before a two-player match, from the play tap to the loading of the
 * race. Spending a life leads into a search that branches three ways: a rematch, a computer
 * opponent or a person found through a room. Each successful branch ends in the same reveal
 * routine, which attaches the gameplay loader, while a timeout leads to the not-found popup
 * instead. The branches compete through named delayed calls, so whichever starts the reveal
 * cancels the others, and a flag stops a second reveal. Another flag records whether closing the
 * screen should also drop the connection or leave it for the match. The last part is a developer
 * panel that edits the computer's tuning in the remote config.
 */
#include "menus/online/opponentFindScreen.h"

#include <algorithm>
#include <charconv>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/Animator.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "online/AIManager.h"
#include "online/GameController.h"
#include "online/LoadMultiplayerGameplay.h"
#include "online/MatchProtocol.h"
#include "online/NetworkManager.h"
#include "profile/UserProfile.h"
#include "profile/lives/LifeController.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "online/sound/MatchSounds.h"
#include "engine/audio/AudioSource.h"
#include "base/AudioManager.h"
#include "services/FirebaseController.h"
#include "engine/ui/widgets/InputField.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/OrientationDetector.h"

namespace game {

namespace {

GameController& Match() {
    return PhotonSingleton<GameController>::Instance();
}

void Open(const char* screen) {
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(screen);
}

constexpr const char* kNotFoundPopup = "opponentNotFound";

// The stored value is used as a number, not as a yes or no: the search compares it with
// multiplayer_GameWith_AI to decide whether the player still gets the computer.
int LevelsPlayed() {
    return engine::Prefs::GetInt("multiplayer_isPlayFirstTime", 0);
}

}  // namespace

// Returns 0 for the computer; the search treats other values as a person search. The index is
// clamped into the list, and an empty list leaves the person search. The early-match rule comes
// last, so it overrides the draw: with {0, 1, 1} and index 5 the clamp picks entry 2, giving 1,
// but with playedSoFar 2 and firstMatches 3 the answer is still 0.
int opponentFindScreen::DrawJoinPlayerType(const std::vector<int>& ratioList, int index, int playedSoFar,
                                           int firstMatches, bool forced) {
    int drawn = 1;
    if (!ratioList.empty())
        drawn =
            ratioList[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(ratioList.size()) - 1))];
    if (playedSoFar < firstMatches || forced) drawn = 0;
    return drawn;
}

// A missing profile counts as no connection, so callers stop rather than search.
bool opponentFindScreen::HasRoute() {
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->isInternetAvailable(true);
}

void opponentFindScreen::Awake() {
    instance_ = this;
    // Invoke and CancelInvoke refer to these methods by string, so a renamed key has to change
    // here and at those calls together.
    RegisterMethod("OpponentAI", &opponentFindScreen::OpponentAI);
    RegisterMethod("opponentNotFound", &opponentFindScreen::opponentNotFound);
    RegisterMethod("OnPlayButton", &opponentFindScreen::OnPlayButton);
    RegisterMethod("OnCloseButton", &opponentFindScreen::OnCloseButton);
}

void opponentFindScreen::OnDestroy() {
    // Clears the pointer only if it still names this screen; a newer one may already have
    // registered itself in Awake.
    if (instance_.get() == this) instance_.Reset();
}

void opponentFindScreen::SetStatus(const char* txtID) {
    if (txtSearching) txtSearching->text = LocalizationExtention::GetTextFromID(txtID);
}

void opponentFindScreen::SetSpin(float speed) {
    // The speed is kept in the field as well as in the animator, because the slowdown loops in
    // RotationEffect count down on the field. They therefore end even when there is no animator.
    animSpeed = speed;
    if (opponentSearchAnimator) opponentSearchAnimator->SetFloat("animSpeed", speed);
}

void opponentFindScreen::OnEnable() {
    if (DeveloperPanel) DeveloperPanel->SetActive(Constants::AIEditor);
    if (Constants::AIEditor) {
        // Passing the current level back in changes nothing in a valid setting, but it refreshes
        // the level buttons and the three number fields.
        DropdownValueChanged(RemoteConfigValues().multiplayer_AI);
        PlaceDeveloperPanel();
        turned_ = OrientationDetector::OnOrientationChanged.Subscribe([this](ScreenOrientation) { PlaceDeveloperPanel(); });
    }
    SetStatus("txtOpponent");
    Match().ResetForNewMatch();
    if (UserProfile* profile = UserProfile::Instance()) {
        profile->currentRoundNo = RemoteConfigValues().multiplayer_NoOfRound;
        profile->gameType = GameType::NormalMode;
        profile->gameMode = GameModes::MultiplayerMode;
    }
    // The subscription lives in responses_. OnDisable drops it, and OpponentAI drops it earlier so
    // that its own disconnect is not handled here.
    responses_ = NetworkManager::OnPhotonResponse.Subscribe([this](PhotonResponses r) { OnResponse(r); });
    UIAudioController::Instance().DisableBGSoundForUI(false);
}

void opponentFindScreen::Start() {
    StartCoroutine("StartRoutine", StartRoutine());
}

engine::Routine opponentFindScreen::StartRoutine() {
    co_await engine::WaitForSeconds{0.5f};
    // One random entry decides the emoji flag, so the share of ones in the list is the chance: {1,
    // 0, 0, 1} turns it on half the time. An empty list leaves the flag as it was.
    const std::vector<int>& emoji = RemoteConfigValues().multiplayer_AI_Emoji_Display_List;
    if (UserProfile* profile = UserProfile::Instance(); profile && !emoji.empty())
        profile->AIEmojiDiplayFlag =
            emoji[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(emoji.size())))] == 1;
    // A rematch needs no play tap: the life animation and the search start by themselves. The
    // button is disabled so that a tap cannot start a second run.
    if (Match().doRematch) {
        StartCoroutine("LifeAnimation", LifeAnimation());
        if (Playbutton)
            if (auto* button = Playbutton->GetComponent<engine::Button>()) button->interactable = false;
        co_await engine::WaitForSeconds{1};
        co_return;
    }
    // The stored count goes up by one with each hint shown, so the values 0, 1 and 2 allow three
    // hints in total.
    if (engine::Prefs::GetInt("HandAnimationCount", 0) <= 2) StartCoroutine("HandAnimation", HandAnimation());
}

// The first hint waits one second, later ones five. The count rises only after the wait, so a hint
// stopped by an early play tap is not used up.
engine::Routine opponentFindScreen::HandAnimation() {
    const bool first = engine::Prefs::GetInt("HandAnimationShow", 0) == 0;
    if (first) engine::Prefs::SetInt("HandAnimationShow", 1);
    co_await engine::WaitForSeconds{first ? 1.0f : 5.0f};
    engine::Prefs::SetInt("HandAnimationCount", engine::Prefs::GetInt("HandAnimationCount", 0) + 1);
    if (HandContent) HandContent->SetActive(true);
}

// ---- play and the life ------------------------------------------------------------------------------

void opponentFindScreen::OnPlayButtonClick() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    StopCoroutine("HandAnimation");
    if (HandContent) HandContent->SetActive(false);
    // Both checks come before the button is disabled, so a player who returns from the connection
    // or life popup can press play again.
    if (!HasRoute()) {
        Open(screen_names::kConnectionLostPopup);
        return;
    }
    LifeController* lives = LifeController::instance();
    // The creator setting skips this check, and LifeAnimation skips the spending for it too.
    if (!Constants::isCreator && lives && lives->livesCount() <= 0) {
        Open(screen_names::kLifeRefillPopup);
        return;
    }
    if (Playbutton)
        if (auto* button = Playbutton->GetComponent<engine::Button>()) button->interactable = false;
    Invoke("OnPlayButton", Constants::MethodInvokeDelay);
}

void opponentFindScreen::OnPlayButton() {
    StartCoroutine("LifeAnimation", LifeAnimation());
}

engine::Routine opponentFindScreen::LifeAnimation() {
    MatchSounds::Play("Energy_bar");
    if (LifeImg) {
        // Growing takes half a second and shrinking another half, so together they match the
        // one-second move and the one-second wait below.
        engine::DOScale(LifeImg->transform(), 1.5f, 0.5f)
            .SetEase(engine::Ease::InSine)
            .OnComplete([icon = LifeImg] {
                // The callback holds its own handle and tests it, since the icon may be gone by
                // the time the first tween ends.
                if (icon) engine::DOScale(icon->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutSine);
            });
        if (DisLifeImg)
            engine::DOMove(LifeImg->transform(), DisLifeImg->transform().position(), 1.0f)
                .SetEase(engine::Ease::InOutSine);
    }
    InputController::Instance().DisableInputForDelay(2);
    co_await engine::WaitForSeconds{1};
    if (energy_use) energy_use->SetActive(true);
    InputController::Instance().DisableInputForDelay(3);
    SetStatus("txtSearchingNew");
    // A life that cannot be spent is only logged; the search starts either way.
    if (!Constants::isCreator)
        if (LifeController* lives = LifeController::instance())
            if (!lives->ReduceLife(1)) engine::Log::Warning("matchmaking: no life could be spent");
    StartCoroutine("opponentSearch", opponentSearch());
}

// ---- the search ------------------------------------------------------------------------------------

engine::Routine opponentFindScreen::opponentSearch() {
    SetSpin(1.0f);
    if (AudioManager::SoundStatus) {
        // Created on first use and kept, so that the reveal and the timeout can stop the looping
        // sound. With sound switched off it may stay null, which is why both test it.
        if (!thisAudioSource) thisAudioSource = &gameObject().AddComponent<engine::AudioSource>();
        thisAudioSource->SetClip(MatchSounds::Clip("find_opponent_Counter"));
        thisAudioSource->SetLoop(true);
        thisAudioSource->Play();
    }
    const RemoteConfigData& config = RemoteConfigValues();
    GameController& match = Match();
    if (match.doRematch && Constants::isAIPlayer) {
        match.InvokPlayerInfoUpdateEvet();
        StartCoroutine("RotationEffect", RotationEffect());
        InputController::Instance().DisableInputForDelay(3);
        co_return;
    }
    if (match.doRematch) {
        engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms();
        // Only the master client draws the mode and level, so the two players cannot write
        // different choices into the room.
        if (rooms && NetworkManager::IsMasterClient() && rooms->CurrentRoom()) {
            const GameModes mode = match_protocol::DrawMode(config.multiplayerDoubleStartPointProbablity,
                                                            engine::Random::Range(1.0f, 100.0f));
            int levels = 1;
            if (UserProfile* profile = UserProfile::Instance()) levels = profile->GetTotalLevelsInMode(mode);
            // Starts from a copy of the room's current properties, so the new level and mode are
            // sent along with what was there already.
            engine::realtime::PropertyTable table = rooms->CurrentRoom()->properties;
            // The upper bound is exclusive, hence the plus one: with 20 levels the draw is 1 to
            // 20. Without a profile it can only be level 1.
            table[match_protocol::kLevelKey] = std::int32_t{engine::Random::Range(1, levels + 1)};
            table[match_protocol::kModeKey] = std::string(match_protocol::ModeName(mode));
            rooms->SetRoomProperties(table);
        }
        GameController::StartForRematch(true);
        // Armed before the wait below, because that loop has no time limit of its own.
        // RotationEffect cancels it once the rematch starts.
        Invoke("opponentNotFound", config.multiplayer_opponentNotFoundTimeout);
        while (!Match().doRematchStart) co_await engine::NextFrame{};
        co_await engine::WaitForSeconds{1};
        FillOpponentRecord();
        engine::Log::Info("matchmaking: rematch with the same opponent");
        FirebaseController::analytics->LogMultiplayerMatch_Rematch();
        Match().InvokPlayerInfoUpdateEvet();
        StartCoroutine("RotationEffect", RotationEffect());
        InputController::Instance().DisableInputForDelay(3);
        co_return;
    }
    // A search for a new opponent starts the computer's rematch count afresh; the rematch paths
    // above return before reaching this.
    engine::Prefs::SetInt("AIRematchCap", 0);
    const std::vector<int>& ratios = config.JoinAIPlayerRatioList;
    // Each entry is equally likely, so the list's make-up sets the odds: {0, 1, 1, 1} gives the
    // computer one time in four, before the early-match and forced rules apply.
    const int index = ratios.empty() ? 0 : engine::Random::Range(0, static_cast<int>(ratios.size()));
    joinPlayerType = DrawJoinPlayerType(ratios, index, LevelsPlayed(), config.multiplayer_GameWith_AI,
                                        Constants::isCreator || Constants::AIEditor);
    engine::Log::Info("matchmaking: " +
                      std::string(joinPlayerType == 0 ? "the computer opponent" : "a person search"));
    if (joinPlayerType == 0) {
        Invoke("OpponentAI", engine::Random::Range(1.0f, 3.0f));
        // OpponentAI does nothing when there is no connection; this timeout then ends the search.
        Invoke("opponentNotFound", config.multiplayer_opponentNotFoundTimeout);
        InputController::Instance().DisableInputForDelay(3);
        co_return;
    }
    // The computer is the fallback for a person search. The timer starts before connecting, so
    // slow connection time counts towards it: settings of 10 and 5 bring the computer in 15
    // seconds from here, unless a person is found first.
    Invoke("OpponentAI", config.multiplayer_opponentWaitTime + config.multiplayer_opponentWaitDefaltTime);
    NetworkManager::Connect(false);
    co_await engine::NextFrame{};
    while (NetworkManager::isConnecting) co_await engine::NextFrame{};
    engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms();
    while (!rooms || !rooms->IsConnectedAndReady()) {
        co_await engine::NextFrame{};
        // Fetched again each frame, because the rooms object may not exist yet when the connecting
        // flag clears.
        rooms = NetworkManager::Rooms();
    }
    NetworkManager::Instance().StartMatchMaking();
    // Unlike the fallback timer, this one starts only after matchmaking has begun, so connecting
    // does not use up its time.
    Invoke("opponentNotFound", config.multiplayer_opponentNotFoundTimeout);
    InputController::Instance().DisableInputForDelay(3);
}

void opponentFindScreen::OpponentAI() {
    if (!HasRoute()) return;
    if (backButton) backButton->gameObject().SetActive(false);
    CancelInvoke("OpponentAI");
    // The reveal has already begun with another opponent, so the computer must not replace it.
    if (RotationEffectCalled) return;
    engine::Prefs::SetInt("AIPlayerCountForFirstTime",
                          engine::Prefs::GetInt("AIPlayerCountForFirstTime", 0) + 1);
    // Set before the reveal starts, since RotationEffect reads it to decide whether a shared start
    // time has to be written.
    Constants::isAIPlayer = true;
    // Unsubscribes before leaving the room and disconnecting. Otherwise the resulting disconnect
    // could be taken for a lost connection and close this screen or open the popup.
    responses_.Reset();
    if (engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms()) {
        if (rooms->CurrentRoom()) rooms->LeaveRoom();
        rooms->Disconnect();
    }
    AIManager::Ensure().InitAIData();
    engine::Log::Info("matchmaking: computer match, mode Normal");
    FirebaseController::analytics->LogMultiplayerAIConnectEvent("Normal");
    Match().InvokPlayerInfoUpdateEvet();
    StartCoroutine("RotationEffect", RotationEffect());
}

void opponentFindScreen::OnResponse(PhotonResponses response) {
    switch (response) {
        case PhotonResponses::OnJoinedRoom:
        case PhotonResponses::OnPhotonPlayerConnected: {
            engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms();
            const std::optional<engine::realtime::Room> room = rooms ? rooms->CurrentRoom() : std::nullopt;
            // Reached both by the player who joins and by the one already waiting. Nothing happens
            // until the room holds exactly two, so being first in a new room just keeps the search
            // going.
            if (!room || room->players.size() != 2) return;
            CancelInvoke("OpponentAI");
            CancelInvoke("opponentNotFound");
            rooms->SetRoomOpen(false);
            // From here OnDisable leaves the connection alone, because the match needs it after
            // this screen is gone.
            doLeaveRoom_ = false;
            if (backButton) backButton->gameObject().SetActive(false);
            // The player who is not the master takes the master as opponent. This has to come
            // before FillOpponentRecord, which reads otherPlayer.
            if (!rooms->IsMasterClient())
                for (const engine::realtime::Player& player : room->players)
                    if (player.actorNumber == room->masterActor && !player.isLocal)
                        Match().otherPlayer = player;
            Constants::isAIPlayer = false;
            FillOpponentRecord();
            Match().InvokPlayerInfoUpdateEvet();
            engine::Log::Info("matchmaking: person match, mode Normal");
            FirebaseController::analytics->LogMultiplayerActualPlayerConnectEvent("Normal");
            StartCoroutine("RotationEffect", RotationEffect());
            break;
        }
        case PhotonResponses::OnRoomLeft:
            doLeaveRoom_ = true;
            break;
        case PhotonResponses::OnDisconnectedFromPhoton: {
            const StackManager* stack = StackManager::Instance();
            // A disconnect while this screen is on top and accepts input acts like a close tap.
            // That tap clears doShowConnectionAlert, so the popup below opens only when the close
            // did not run.
            if (stack && stack->PeekScreenName() == screen_names::kOpponentFindScreen &&
                InputController::canInput())
                OnCloseButtonPressed();
            // Clearing the flag first keeps a repeated disconnect from opening the popup twice,
            // and doLeaveRoom_ keeps it away once an opponent has been found.
            if (doShowConnectionAlert && doLeaveRoom_) {
                doShowConnectionAlert = false;
                if (Match().doRematch) GameController::StartForRematch(false);
                Open(screen_names::kConnectionLostPopup);
            }
            break;
        }
        default:
            break;
    }
}

void opponentFindScreen::FillOpponentRecord() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    // Emptied first, so that a missing other player leaves a blank record instead of the previous
    // opponent's data.
    profile->otherPlayerProfileData = OtherPlayerData{};
    if (Match().otherPlayer)
        profile->otherPlayerProfileData = NetworkManager::ReadOtherPlayerData(*Match().otherPlayer);
}

// ---- the reveal and the start time -----------------------------------------------------------------

engine::Routine opponentFindScreen::RotationEffect() {
    // Cleared even when the guard below returns, so a later rematch waits for a new start signal.
    Match().doRematchStart = false;
    if (RotationEffectCalled) co_return;
    // Set before the first wait, so a second caller arriving during the animation returns at once.
    RotationEffectCalled = true;
    CancelInvoke("OpponentAI");
    if (backButton) backButton->gameObject().SetActive(false);
    doLeaveRoom_ = false;
    CancelInvoke("opponentNotFound");
    const bool rematch = Match().doRematch;
    SetSpin(2.0f);
    if (!rematch) co_await engine::WaitForSeconds{1};
    // Falls from 2.0 in steps of 0.05, each 0.05 seconds long: about six steps, or 0.3 seconds, to
    // 1.7.
    while (animSpeed > 1.7f) {
        SetSpin(animSpeed - 0.05f);
        co_await engine::WaitForSeconds{0.05f};
    }
    if (opponentSearchAnimator) opponentSearchAnimator->SetTrigger("stopAnim");
    if (thisAudioSource) thisAudioSource->Stop();
    MatchSounds::Play("find_opponent_Ding");
    // The slower second stage: from about 1.7 in steps of 0.08, each 0.3 seconds long, which takes
    // roughly two seconds.
    while (animSpeed > 1.2f) {
        SetSpin(animSpeed - 0.08f);
        co_await engine::WaitForSeconds{0.3f};
    }
    // Runs alongside the reveal, so the start time can reach the room while the animation is still
    // playing. A computer match has no one to share it with.
    if (!Constants::isAIPlayer) StartCoroutine("StartTimeRoutine", StartTimeRoutine());
    MatchSounds::Play("Player_Stand");
    MatchSounds::Play("VS", 0.4f);
    // With the two waits that follow, the pause is 1.75 seconds for a rematch and 3.25 seconds
    // otherwise.
    co_await engine::WaitForSeconds{rematch ? 0.5f : 2.0f};
    co_await engine::WaitForSeconds{0.75f};
    co_await engine::WaitForSeconds{0.5f};
    engine::GameObject* canvas = nullptr;
    if (UserProfile* profile = UserProfile::Instance()) canvas = profile->MainCanvas.get();
    // Without a profile or its canvas, a new object carries the loader, so the match still loads.
    if (canvas == nullptr) canvas = &engine::GameObject::Create("MatchLoading");
    canvas->AddComponent<LoadMultiplayerGameplay>();
}

engine::Routine opponentFindScreen::StartTimeRoutine() {
    engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms();
    // One side alone writes the start time; the other returns here and relies on the room
    // property.
    if (!rooms || !rooms->IsMasterClient()) co_return;
    rooms->SetRoomOpen(false);
    while (rooms->NetworkTime() < 0.0001) co_await engine::NextFrame{};
    // Measured on the room's network clock rather than a device clock, so the value means the same
    // on both sides. At network time 1000 with a countdown of 3, the race starts at 1005. The loop
    // above waits until that clock has a real value.
    const double start = rooms->NetworkTime() + NetworkManager::Instance().GamePlayCountdown + 2;
    NetworkManager::roomCustomProperties[match_protocol::kStartTimeKey] = start;
    rooms->SetRoomProperties(NetworkManager::roomCustomProperties);
    engine::Log::Info("matchmaking: the race starts at " + std::to_string(start));
}

// ---- not found, close -------------------------------------------------------------------------------

void opponentFindScreen::opponentNotFound() {
    if (Match().doRematch) GameController::StartForRematch(false);
    if (thisAudioSource) thisAudioSource->Stop();
    if (engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms()) rooms->Disconnect();
    // After this a disconnect no longer opens the connection popup on top of the not-found one.
    doShowConnectionAlert = false;
    engine::Log::Info("matchmaking: no opponent found");
    Open(kNotFoundPopup);
}

void opponentFindScreen::OnCloseButtonPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    // The connection is dropped at once, while the screen itself closes after the short delay
    // below.
    NetworkManager::Instance().ClearRoomDataAndDisconnect(true);
    doShowConnectionAlert = false;
    Invoke("OnCloseButton", Constants::MethodInvokeDelay);
}

void opponentFindScreen::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void opponentFindScreen::OnDisable() {
    responses_.Reset();
    turned_.Reset();
    CancelInvoke("opponentNotFound");
    // With an opponent found, the screen is closing for the match: the early return keeps the
    // connection and the rematch state and does not bring the menu sound back.
    if (!doLeaveRoom_) return;
    UIAudioController::Instance().EnableBGSoundForUI();
    if (Match().doRematch) GameController::StartForRematch(false);
    if (engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms()) rooms->Disconnect();
}

// ---- the developer panel ---------------------------------------------------------------------------

namespace {

// The one mapping from level and field to a config entry, shared by reading and storing so they
// cannot disagree. Levels outside 0 to 2 are clamped: -1 edits easy and 7 edits hard. A field that
// is neither IQ nor Min means the maximum time.
int* TuningSlot(RemoteConfigData& config, int level, opponentFindScreen::TuningField field) {
    using F = opponentFindScreen::TuningField;
    switch (std::clamp(level, 0, 2)) {
        case 0: return field == F::IQ ? &config.multiplayer_EasyAI_IQ : field == F::Min ? &config.multiplayer_EasyAI_MinTime : &config.multiplayer_EasyAI_MaxTime;
        case 1: return field == F::IQ ? &config.multiplayer_MediumAI_IQ : field == F::Min ? &config.multiplayer_MediumAI_MinTime : &config.multiplayer_MediumAI_MaxTime;
        default: return field == F::IQ ? &config.multiplayer_HardAI_IQ : field == F::Min ? &config.multiplayer_HardAI_MinTime : &config.multiplayer_HardAI_MaxTime;
    }
}

}  // namespace

int opponentFindScreen::TuningValue(const RemoteConfigData& config, int level, TuningField field) {
    // The cast only lets the shared lookup accept a const config; the value is read and never
    // written here.
    return *TuningSlot(const_cast<RemoteConfigData&>(config), level, field);
}

bool opponentFindScreen::StoreTuning(RemoteConfigData& config, int level, TuningField field, const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    const int highest = field == TuningField::IQ ? 100 : 600;
    // The whole text must be one number in range. "85" is stored, while "12a", " 5", an empty text
    // or a number too large for int is refused. "101" is refused for IQ but accepted for a time,
    // whose limit is 600. A refusal leaves the config unchanged.
    if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value > highest) {
        engine::Log::Warning("developer panel: \"" + text + "\" kept out of the computer's tuning");
        return false;
    }
    *TuningSlot(config, level, field) = value;
    return true;
}

void opponentFindScreen::DropdownValueChanged(int level) {
    RemoteConfig* remote = RemoteConfig::instance();
    if (!remote) return;
    // Stored before the buttons are updated, because the loop below disables the one that matches
    // the stored level and enables the rest.
    remote->remoteConfigData.multiplayer_AI = std::clamp(level, 0, 2);
    for (std::size_t i = 0; i < m_Dropdown.size(); ++i)
        if (m_Dropdown[i]) m_Dropdown[i]->interactable = static_cast<int>(i) != remote->remoteConfigData.multiplayer_AI;
    ShowTuning();
}

void opponentFindScreen::PlaceDeveloperPanel() {
    auto* rect = DeveloperPanel ? DeveloperPanel->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const bool portrait = OrientationDetector::IsPortrait();
    const engine::Vector2 anchor = portrait ? engine::Vector2{0.5f, 0.5f} : engine::Vector2{0, 0.5f};
    // Both anchors are the same point, so the panel keeps its size and only its place changes:
    // centred in portrait, at the middle of the left edge in landscape.
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(portrait ? engine::Vector2{0, 362} : engine::Vector2{240, -120});
}

void opponentFindScreen::ShowTuning() {
    const RemoteConfigData& config = RemoteConfigValues();
    const int level = config.multiplayer_AI;
    if (iqTxt) iqTxt->SetText(std::to_string(TuningValue(config, level, TuningField::IQ)));
    if (minTxt) minTxt->SetText(std::to_string(TuningValue(config, level, TuningField::Min)));
    if (maxTxt) maxTxt->SetText(std::to_string(TuningValue(config, level, TuningField::Max)));
}

// Accepted text stays as typed. Refused text is replaced by the stored numbers through ShowTuning,
// which rewrites all three fields, so the panel does not go on showing a value that was not
// stored.
void opponentFindScreen::ValueChangeCheckIQ() {
    RemoteConfig* remote = RemoteConfig::instance();
    if (remote && iqTxt && !StoreTuning(remote->remoteConfigData, remote->remoteConfigData.multiplayer_AI, TuningField::IQ, iqTxt->text()))
        ShowTuning();
}

void opponentFindScreen::ValueChangeCheckMin() {
    RemoteConfig* remote = RemoteConfig::instance();
    if (remote && minTxt && !StoreTuning(remote->remoteConfigData, remote->remoteConfigData.multiplayer_AI, TuningField::Min, minTxt->text()))
        ShowTuning();
}

void opponentFindScreen::ValueChangeCheckMax() {
    RemoteConfig* remote = RemoteConfig::instance();
    if (remote && maxTxt && !StoreTuning(remote->remoteConfigData, remote->remoteConfigData.multiplayer_AI, TuningField::Max, maxTxt->text()))
        ShowTuning();
}

}  // namespace game
