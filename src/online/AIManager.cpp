/*
 * Plays the computer's side of an online match by choosing its level, scheduling its decisions and
 * telling the board whether each move should be right or wrong. InitAIData draws the identity and
 * a first level, and AIResetForSeedMode draws a new level and starts the round. From then on each
 * MakeMoveInAI call compares the two remaining paths, adjusts the level when the lead changes
 * hands, and schedules one playAIPlayer. That call doesn't schedule a successor, so the chain
 * continues only when MakeMoveInAI is called again. The level sets the think window and AI_IQ,
 * which the later steps read.
 */
#include "online/AIManager.h"

#include <algorithm>
#include <charconv>

#include "base/Constants.h"
#include "board/geometry/BoardQueries.h"
#include "board/scene/Gameplay.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "frame/orientation/OrientationDetector.h"
#include "online/GamePlayContoller.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace {

// The whole text must be a number: empty text, a leading space, trailing characters or an
// overflowing value all give 0.
int ParseOrZero(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

AIManager& AIManager::Ensure() {
    if (AIManager* existing = Instance()) return *existing;
    engine::GameObject& holder = engine::GameObject::Create("AIManager");
    return holder.AddComponent<AIManager>();
}

void AIManager::Awake() {
    // The first manager stays the shared one; a later duplicate doesn't replace it.
    if (!instance_) instance_ = this;
    // Invoke and CancelInvoke use this same string, so the spellings must stay identical.
    RegisterMethod("playAIPlayer", &AIManager::playAIPlayer);
}

void AIManager::OnEnable() {
    paused_ =
        OrientationDetector::OnApplicationPauseEvent.Subscribe([this](bool paused) { OnAppPause(paused); });
}

void AIManager::OnDisable() {
    // The subscribed callback captures `this`, so it must not outlive the enabled component.
    paused_.Reset();
}

void AIManager::OnDestroy() {
    // Only the registered manager clears the handle, so destroying a duplicate leaves the real one
    // reachable.
    if (instance_.get() == this) instance_.Reset();
}

std::string AIManager::LevelName(AILevel level) {
    switch (level) {
        case AILevel::Easy:
            return "Easy";
        case AILevel::Medium:
            return "Medium";
        case AILevel::Hard:
            return "Hard";
        default:
            return "NotDefined";
    }
}

// ---- the rules -------------------------------------------------------------------------------------

int AIManager::IgnoredLevel(int won, int lost, int afterMatches, std::string_view rules) {
    // The second test also keeps the division below from dividing by zero when no match has been
    // played.
    if (won + lost < afterMatches || won + lost <= 0) return -1;
    // Whole percent, rounded down: 2 won and 1 lost gives 66.
    const int ratio = won * 100 / (won + lost);
    int ignored = -1;
    while (!rules.empty()) {
        const std::size_t comma = rules.find(',');
        const std::string_view item = rules.substr(0, comma);
        rules = comma == std::string_view::npos ? std::string_view{} : rules.substr(comma + 1);
        const std::size_t bar = item.find('_');
        const int percent = ParseOrZero(item.substr(0, bar));
        const int level = bar == std::string_view::npos ? 0 : ParseOrZero(item.substr(bar + 1));
        // Later matches overwrite earlier ones, so the items should rise in percent. With
        // "50_0,70_1", a ratio of 60 gives 0 and a ratio of 80 gives 1. An item without '_' means
        // level 0, and an unreadable percent counts as 0, which every ratio reaches.
        if (percent <= ratio) ignored = level;
    }
    return ignored;
}

// The order of the tests sets the priority: a streak of two or more wins decides before the ratio
// does, and a losing streak gives Easy only when the ratio rules nothing out. With level 0 ruled
// out and no winning streak, draws 0 and 1 both give Medium and 2 gives Hard.
AILevel AIManager::DrawLevel(int winStrike, int ignoredLevel, int r) {
    if (winStrike >= 3) return AILevel::NotDefined;
    if (winStrike == 2) return AILevel::Hard;
    if (ignoredLevel == 1) return AILevel::Hard;
    if (winStrike <= -2 && ignoredLevel < 0) return AILevel::Easy;
    if (r == 0 && ignoredLevel == 0) return AILevel::Medium;
    return static_cast<AILevel>(std::clamp(r, 0, 2));
}

int AIManager::LeagueShown(int playerLeague, AILevel level, int drop) {
    // A player in league 1 facing an Easy opponent would give 0, which the clamp lifts back to 1.
    const int shown = playerLeague - (level == AILevel::Easy ? 1 : drop);
    return std::clamp(shown, 1, 10);
}

// ---- identity and level ----------------------------------------------------------------------------

void AIManager::InitAIData() {
    timerValue = 0;
    ignoreAILevelNo = -1;
    CancelInvoke("playAIPlayer");
    UserProfile* profile = UserProfile::Instance();
    isFemale = random.Range(0, 2) == 0;
    if (profile) AIPlayerNameList = isFemale ? profile->AIPlayerNameList_F : profile->AIPlayerNameList_M;
    int index = engine::Prefs::GetInt("AIPlayerNameIndex", 0);
    // The stored index grows by one per match and wraps to 0 past the end. The two name lists
    // share it, so it can also be too large for the list chosen this time.
    if (index < 0 || index >= static_cast<int>(AIPlayerNameList.size())) index = 0;
    engine::Prefs::SetInt("AIPlayerNameIndex", index + 1);
    const RemoteConfigData& config = RemoteConfigValues();
    if (profile) {
        const UserProfileData& data = profile->Data();
        ignoreAILevelNo =
            IgnoredLevel(data._TotalMultiplayerWon, data._TotalMultiplayerLost,
                         config.multiplayer_winLostRatioAfterplayLevels, config.multiplayer_ignoreAI);
    }
    // Must come after ignoreAILevelNo is set, because the draw reads it, and before the record is
    // filled, because the level and the league shown depend on it.
    InitAILevel(this, false);
    if (!profile) return;
    OtherPlayerData& other = profile->otherPlayerProfileData;
    other.aiLevel = static_cast<int>(_aiLevel);
    other.userId = std::to_string(random.Range(0, 999999));
    other.nikName =
        AIPlayerNameList.empty() ? std::string("Robo") : AIPlayerNameList[static_cast<std::size_t>(index)];
    other.score = 0;
    other.UserLeauge = getAIPlayerLeauge(0);
    const std::vector<std::string>& pictures = isFemale ? AIAvatarImage_F : AIAvatarImage_M;
    if (!pictures.empty())
        other.PlayerDP =
            pictures[static_cast<std::size_t>(random.Range(0, static_cast<int>(pictures.size())))];
    other.ShapeAndColor = "0_9";
}

void AIManager::InitAILevel(AIManager* /*ai_*/, bool fromGetResponce) {
    AIFirstMoveDone = false;
    isAIAhead = false;
    const int r = random.Range(0, 3);
    int winStrike = 0;
    if (UserProfile* profile = UserProfile::Instance()) winStrike = profile->Data()._WinStrike;
    AILevel level = DrawLevel(winStrike, ignoreAILevelNo, r);
    const RemoteConfigData& config = RemoteConfigValues();
    int value = static_cast<int>(level);
    // Moves the drawn level towards the maze's difficulty setting. With LvlDifficulty 0, a limit
    // of 2 and a step of 1, Easy becomes Medium while Hard stays. NotDefined is 3 here, so it
    // ranks above Hard and is the cap going up.
    if (LvlDifficulty == 0 && value < config.multiplayer_EasyLevelLimit)
        value = std::min(3, value + config.multiplayer_AILevelUP);
    else if (LvlDifficulty == 2 && value > config.multiplayer_HardLevelLimit)
        value = std::max(0, value - config.multiplayer_AILevelDown);
    level = static_cast<AILevel>(value);
    // With AIEditor on, a round's reset takes the configured level instead of the draw; a value
    // outside 0 to 2 means Easy.
    if (Constants::AIEditor && fromGetResponce)
        level = config.multiplayer_AI >= 0 && config.multiplayer_AI <= 2
                    ? static_cast<AILevel>(config.multiplayer_AI)
                    : AILevel::Easy;
    _aiLevel = level;
    SetAiResponseTime(_aiLevel);
}

void AIManager::SetAiResponseTime(AILevel level) {
    const RemoteConfigData& c = RemoteConfigValues();
    switch (level) {
        case AILevel::Easy:
            AIMin_ReponseTime = c.multiplayer_EasyAI_MinTime;
            AIMax_ReponseTime = c.multiplayer_EasyAI_MaxTime;
            AI_IQ = c.multiplayer_EasyAI_IQ;
            break;
        case AILevel::Medium:
            AIMin_ReponseTime = c.multiplayer_MediumAI_MinTime;
            AIMax_ReponseTime = c.multiplayer_MediumAI_MaxTime;
            AI_IQ = c.multiplayer_MediumAI_IQ;
            break;
        case AILevel::Hard:
            AIMin_ReponseTime = c.multiplayer_HardAI_MinTime;
            AIMax_ReponseTime = c.multiplayer_HardAI_MaxTime;
            AI_IQ = c.multiplayer_HardAI_IQ;
            break;
        default:
            break;
    }
}

int AIManager::getAIPlayerLeauge(int /*userRank*/) {
    int league = 1;
    if (UserProfile* profile = UserProfile::Instance()) league = profile->GetUserLeague(false);
    const int drop = _aiLevel == AILevel::Easy ? 1 : random.Range(0, 2);
    return LeagueShown(league, _aiLevel, drop);
}

void AIManager::UpdateAILevelRuntime(bool increase) {
    // NotDefined counts as Hard, so an increase gives Hard and a decrease gives Medium.
    const int value = static_cast<int>(_aiLevel == AILevel::NotDefined ? AILevel::Hard : _aiLevel);
    _aiLevel = static_cast<AILevel>(std::clamp(value + (increase ? 1 : -1), 0, 2));
    SetAiResponseTime(_aiLevel);
}

float AIManager::GetAiResponseTime() {
    return random.Range(static_cast<float>(AIMin_ReponseTime), static_cast<float>(AIMax_ReponseTime));
}

void AIManager::AIResetForSeedMode() {
    // A decision left from the previous round, whether timed or waiting for the overlay, would
    // otherwise fire in the new one.
    CancelInvoke("playAIPlayer");
    StopCoroutine("DecideOnceOverlayHides");
    // Also clears AIFirstMoveDone and isAIAhead, so the new round gets its long opening wait and a
    // fresh race comparison.
    InitAILevel(this, true);
    movesAsked = 0;
    MakeMoveInAI(false);
}

// ---- decisions -------------------------------------------------------------------------------------

void AIManager::MakeMoveInAI(bool lastMoveFail) {
    ++movesAsked;
    lastMoveFailed = lastMoveFail;
    // Keeps at most one timed decision pending, however often this is called.
    CancelInvoke("playAIPlayer");
    if (lastMoveFail) {
        lastDelay = 0;
        Invoke("playAIPlayer", 0);
        return;
    }
    float delay = GetAiResponseTime();
    Gameplay* board = Gameplay::Instance();
    if (board == nullptr) return;
    // The opening wait of 8 to 12 seconds replaces the level's think time and skips the race
    // comparison.
    if (isAIFirstMove(board->board) && !AIFirstMoveDone) {
        AIFirstMoveDone = true;
        engine::Log::Info("AI FIRST MOVE $$$$$$$$$$$ : " + LevelName(_aiLevel));
        lastDelay = random.Range(8.0f, 12.0f);
        Invoke("playAIPlayer", lastDelay);
        return;
    }
    const std::vector<Cell*> playerPath = board->GetPlayerRemainingPath();
    const std::vector<Cell*> aiPath = GetAIRemainingPath(board->board, board->rand);
    const int p = GetRemainingMoves(playerPath);
    const int a = GetRemainingMoves(aiPath);
    // The player leads only when both the move count and the path length are shorter; a tie or a
    // mixed result counts as the computer leading.
    const bool playerAhead = p < a && playerPath.size() < aiPath.size();
    if (playerAhead) {
        const bool wasAhead = isAIAhead;
        isAIAhead = false;
        // The level rises only at the moment the computer loses its lead, not on each move spent
        // behind. The delay is drawn again because the old one came from the previous level's
        // window.
        if (wasAhead) {
            if (_aiLevel == AILevel::Easy || _aiLevel == AILevel::Medium)
                _aiLevel = static_cast<AILevel>(static_cast<int>(_aiLevel) + 1);
            SetAiResponseTime(_aiLevel);
            delay = GetAiResponseTime();
            engine::Log::Info("LEVEL UPDATED : " + LevelName(_aiLevel));
        }
    } else {
        const bool wasAhead = isAIAhead;
        isAIAhead = true;
        // Taking the lead lowers the level one step, so Hard becomes Medium, while NotDefined
        // becomes Hard. isAIAhead starts false, so the first comparison that doesn't favour the
        // player already counts as taking it.
        if (!wasAhead) {
            if (_aiLevel == AILevel::NotDefined) {
                _aiLevel = AILevel::Hard;
            } else if (_aiLevel != AILevel::Easy) {
                _aiLevel = static_cast<AILevel>(static_cast<int>(_aiLevel) - 1);
            }
            SetAiResponseTime(_aiLevel);
            delay = GetAiResponseTime();
            engine::Log::Info("LEVEL UPDATED : " + LevelName(_aiLevel));
        }
    }
    // One move from the end, the computer finishes within a second whatever its level.
    if (a == 1) {
        engine::Log::Info("AI LAST MOVE $$$$$$$$$$$");
        delay = random.Range(0.0f, 1.0f);
    }
    lastDelay = delay;
    Invoke("playAIPlayer", delay);
}

void AIManager::playAIPlayer() {
    Gameplay* board = Gameplay::Instance();
    // Behind the connection overlay the board takes no move; the decision is made once the overlay is
    // gone, so a short spell offline does not leave the player racing alone.
    if (board != nullptr && board->isShowLoading) {
        // Drops an earlier waiter first, so one overlay leads to one decision.
        StopCoroutine("DecideOnceOverlayHides");
        StartCoroutine("DecideOnceOverlayHides", DecideOnceOverlayHides());
        return;
    }
    // A match that is already decided, or a board that is gone, ends the chain here.
    if (board == nullptr || board->outcome.CurruntLevelStatus != LevelStatus::NotDefined) {
        CancelInvoke("playAIPlayer");
        return;
    }
    const int r = random.Range(1, 101);
    // The draw runs from 1 to 100, so an AI_IQ of 80 makes 1 to 80 right and 81 to 100 wrong; 0 is
    // never right and 100 always is.
    const bool right = r <= AI_IQ;
    ++(right ? rightDecisions : wrongDecisions);
    board->MoveOpponentIndicator("", true, right);
}

engine::Routine AIManager::DecideOnceOverlayHides() {
    // Also wakes when the board disappears, so the routine can't wait forever; playAIPlayer then
    // checks the board again.
    co_await engine::WaitUntil{
        [] { return Gameplay::Instance() == nullptr || !Gameplay::Instance()->isShowLoading; }};
    playAIPlayer();
}

void AIManager::OnAppPause(bool paused) {
    const UserProfile* profile = UserProfile::Instance();
    if (!profile || profile->gameMode != GameModes::MultiplayerMode || !Constants::isAIPlayer) return;
    const int now = static_cast<int>(engine::Time::time);
    if (paused) {
        timerValue = now;
        return;
    }
    const int away = now - timerValue;
    // The field holds the pause's start time while away and its length in whole seconds
    // afterwards. Exactly 30 seconds is still allowed; 31 ends the match.
    timerValue = away;
    if (away > kMaxPauseSeconds)
        if (GamePlayContoller* controller = GamePlayContoller::Instance())
            controller->FinishMatch(false, false, 0.5f);
}

}  // namespace game
