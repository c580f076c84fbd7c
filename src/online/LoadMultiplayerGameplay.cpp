/*
 * Chooses the level of the next match round and opens its board. OnEnable settles mode and level,
 * from the room's properties against a person or by ComputerChoice against the computer, and
 * shifts the level by the rounds already played. Start then runs Open, which shows the loading
 * screen, swaps in the board, attaches the match parts and starts the controller's watch. The
 * component removes itself at the end.
 */
#include "online/LoadMultiplayerGameplay.h"

#include <array>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"
#include "online/GameController.h"
#include "online/GamePlayContoller.h"
#include "online/MatchBoardParts.h"
#include "online/MatchProtocol.h"
#include "online/NetworkManager.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace {

struct ModeName {
    GameModes mode;
    const char* name;
};

// Read in both directions, by NameOf and GetModeFromStringName; a mode missing here would turn
// into ClassicMode in each.
constexpr std::array<ModeName, 11> kModeNames = {{
    {GameModes::ClassicMode, "ClassicMode"},
    {GameModes::EnemyMode, "EnemyMode"},
    {GameModes::DailyChallangeMode, "DailyChallangeMode"},
    {GameModes::WeeklyChallengeMode, "WeeklyChallengeMode"},
    {GameModes::MultiplayerMode, "MultiplayerMode"},
    {GameModes::SlipperyMode, "SlipperyMode"},
    {GameModes::TrapMode, "TrapMode"},
    {GameModes::MultiplayerMode2, "MultiplayerMode2"},
    {GameModes::MultiplayerModeAI, "MultiplayerModeAI"},
    {GameModes::HardMode, "HardMode"},
    {GameModes::NotDefined, "NotDefined"},
}};

const char* NameOf(GameModes mode) {
    for (const ModeName& entry : kModeNames)
        if (entry.mode == mode) return entry.name;
    return "ClassicMode";
}

}  // namespace

// The match is exact, including case; an unknown or empty name gives ClassicMode.
GameModes LoadMultiplayerGameplay::GetModeFromStringName(std::string_view modeString) {
    for (const ModeName& entry : kModeNames)
        if (modeString == entry.name) return entry.mode;
    return GameModes::ClassicMode;
}

LoadMultiplayerGameplay::Choice LoadMultiplayerGameplay::ComputerChoice(int playedSoFar, int firstMatches,
                                                                        float doubleStartProbability,
                                                                        float draw, int levelsInMode,
                                                                        int levelDraw) {
    // The first matches use their own mode with levels in order: with firstMatches 3 and two
    // played, level 3 comes next.
    if (playedSoFar < firstMatches) return {GameModes::MultiplayerModeAI, playedSoFar + 1};
    Choice choice;
    // With a probability of 30, a draw of 25 gives MultiplayerMode2 and a draw of 31
    // MultiplayerMode.
    choice.mode = doubleStartProbability >= draw ? GameModes::MultiplayerMode2 : GameModes::MultiplayerMode;
    // The inner max keeps the range valid when the mode reports no levels; the result is then 1.
    choice.level = std::clamp(levelDraw, 1, std::max(1, levelsInMode));
    return choice;
}

void LoadMultiplayerGameplay::OnEnable() {
    if (OrientationDetector* orientation =
            OrientationDetector::Exists() ? &OrientationDetector::Instance() : nullptr)
        orientation->LockOrientation(true);
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    int level = 1;
    if (!Constants::isAIPlayer) {
        profile->SendMultiplayerLevelDataList.clear();
        engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms();
        const std::optional<engine::realtime::Room> room = rooms ? rooms->CurrentRoom() : std::nullopt;
        if (room) {
            // A room without the mode key leaves the profile's mode as it was; a missing level
            // falls back to 1.
            const auto mode = room->properties.find(match_protocol::kModeKey);
            if (mode != room->properties.end())
                profile->curruntMultiplayerMode =
                    GetModeFromStringName(engine::realtime::ValueText(mode->second));
            level = match_protocol::ReadInt(room->properties, match_protocol::kLevelKey, 1);
        }
    } else {
        profile->curruntMultiplayerMode = GameModes::MultiplayerMode;
        // For the creator of a game against the computer nothing is drawn: MultiplayerMode and
        // level 1 stay as the starting point.
        if (!Constants::isCreator) {
            const RemoteConfigData& config = RemoteConfigValues();
            const int played = engine::Prefs::GetInt("multiplayer_isPlayFirstTime", 0);
            const float draw = engine::Random::Range(1.0f, 100.0f);
            const GameModes drawnMode = config.multiplayerDoubleStartPointProbablity >= draw
                                            ? GameModes::MultiplayerMode2
                                            : GameModes::MultiplayerMode;
            // The same draw goes into ComputerChoice below, so after the first matches this level
            // count belongs to the mode chosen there. A second draw could pair a level with the
            // wrong mode.
            const int levels = profile->GetTotalLevelsInMode(drawnMode);
            const Choice choice = ComputerChoice(played, config.multiplayer_GameWith_AI,
                                                 config.multiplayerDoubleStartPointProbablity, draw, levels,
                                                 engine::Random::Range(1, levels + 1));
            profile->curruntMultiplayerMode = choice.mode;
            level = choice.level;
        }
    }
    // Later rounds of a match play the levels after the first one, the same on both copies.
    if (const GameController* match = GameController::Instance(); match && match->roundsPlayed > 0) {
        const int levels = std::max(1, profile->GetTotalLevelsInMode(profile->curruntMultiplayerMode));
        // Counts from zero for the modulo and wraps at the end: level 9 of 10 after two rounds
        // gives (8 + 2) % 10 + 1 = 1. The max above prevents a division by zero.
        level = (level - 1 + match->roundsPlayed) % levels + 1;
    }
    UserProfile::SetCurrentLevel(level, LevelType::Easy);
    engine::Log::Info("match: level " + std::to_string(level) + " of " +
                      NameOf(profile->curruntMultiplayerMode));
    if (Constants::isAIPlayer)
        if (GameController* match = GameController::Instance())
            for (int round = 1; round <= profile->currentRoundNo; ++round)
                match->meWordCompleteTime.push_back(0);
}

void LoadMultiplayerGameplay::Start() {
    StartCoroutine(Open());
}

engine::Routine LoadMultiplayerGameplay::Open() {
    if (UserProfile* profile = UserProfile::Instance()) {
        profile->gameType = GameType::NormalMode;
        // The general mode is set here, which OnResponse in the controller tests; the variant
        // stays in curruntMultiplayerMode.
        profile->gameMode = GameModes::MultiplayerMode;
        profile->ShowCommonLoadingScreen();
    }
    co_await engine::WaitForSeconds{0.6f};
    if (StackManager* stack = StackManager::Instance()) {
        stack->DespawnLastScreenAndSpawningNewScreen(screen_names::kGameplay, 0.5f);
        if (Gameplay* board = Gameplay::Instance()) {
            // The parts are attached before InitGamePlay, because the watch it starts may touch
            // the board's overlay at once.
            MatchBoardParts::Attach(*board);
            if (GamePlayContoller* controller = GamePlayContoller::Instance()) controller->InitGamePlay();
        }
    }
    // Removes this component alone; the object carrying it, such as the main canvas, stays.
    engine::Destroy(*this);
}

}  // namespace game
