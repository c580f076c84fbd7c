#pragma once
// The computer opponent of the online mode: who it shows itself as, which level it plays at (from the
// player's streak and win ratio), when it decides its next move, how often the move follows the
// solution, and how its level follows the race against the player. The board walks the moves.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"

namespace game {

enum class AILevel { Easy = 0, Medium = 1, Hard = 2, NotDefined = 3 };

class AIManager final : public engine::Component {
public:
    // The manager of the scene; null when none was made.
    static AIManager* Instance() { return instance_.get(); }
    // The manager, made on a hidden object of its own when the scene has none.
    static AIManager& Ensure();

    // A pause longer than this in a match against the computer loses it.
    static constexpr int kMaxPauseSeconds = 30;

    AILevel _aiLevel = AILevel::NotDefined;
    std::vector<std::string> AIAvatarImage_M = {"AIAvatar_M1", "AIAvatar_M2", "AIAvatar_M3", "AIAvatar_M4"};
    std::vector<std::string> AIAvatarImage_F = {"AIAvatar_F1", "AIAvatar_F2", "AIAvatar_F3", "AIAvatar_F4"};
    int AIMin_ReponseTime = 3;
    int AIMax_ReponseTime = 5;
    int AI_IQ = 80;
    bool isFemale = false;
    std::vector<std::string> AIPlayerNameList;
    int ignoreAILevelNo = -1;
    int LvlDifficulty = -1;
    bool AIFirstMoveDone = false;
    bool isAIAhead = false;
    int timerValue = 0;
    int movesAsked = 0;  // schedules asked for by the board this match
    bool lastMoveFailed = false;
    float lastDelay = -1;  // the delay of the last scheduled decision, for logs and tests
    int rightDecisions = 0, wrongDecisions = 0;  // decisions made this match, by kind
    engine::RandomSource random;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Draws identity and first level and fills the opponent's display record.
    void InitAIData();
    // A round's countdown ended: a new level draw and the round's first decision.
    void AIResetForSeedMode();
    // Schedules the next decision: at once after a try that led nowhere, else after a think time.
    void MakeMoveInAI(bool lastMoveFail);
    // One decision: asks the board to move the opponent, right (along the solution) AI_IQ times in 100.
    void playAIPlayer();
    void InitAILevel(AIManager* ai_, bool fromGetResponce);
    // The think window and skill of a level; NotDefined keeps the current ones.
    void SetAiResponseTime(AILevel level);
    int getAIPlayerLeauge(int userRank);
    void UpdateAILevelRuntime(bool increase);
    float GetAiResponseTime();
    void CancelInvokeOnAIPlayer() { CancelInvoke("playAIPlayer"); }
    void OnAppPause(bool paused);

    // ---- The rules as plain functions
    // The level the win ratio rules out (-1 none): the last item of `rules` ("50_0,70_1") whose percent
    // the ratio reaches, once won + lost reaches `afterMatches`.
    static int IgnoredLevel(int won, int lost, int afterMatches, std::string_view rules);
    // The level drawn from the streak, the ruled-out level and a draw r of 0, 1 or 2.
    static AILevel DrawLevel(int winStrike, int ignoredLevel, int r);
    // The league the opponent is shown in: one below the player's for Easy, else the player's less
    // `drop` (0 or 1); within 1 to 10.
    static int LeagueShown(int playerLeague, AILevel level, int drop);

private:
    static std::string LevelName(AILevel level);
    engine::Routine DecideOnceOverlayHides();
    static inline engine::Handle<AIManager> instance_;
    engine::Subscription paused_;
};

}  // namespace game
