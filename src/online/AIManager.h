#pragma once
// The computer opponent of the online mode: when it decides its next move, how often the move follows
// the solution, and how its skill follows the race against the player. The board walks the moves.

#include <string>

#include "engine/core/Random.h"
#include "engine/core/objects/Component.h"

namespace game {

enum class AILevel { Easy = 0, Medium = 1, Hard = 2, NotDefined = 3 };

class AIManager final : public engine::Component {
public:
    // The manager of the match; null outside a match against the computer.
    static AIManager* Instance() { return instance_.get(); }

    AILevel _aiLevel = AILevel::NotDefined;
    int AIMin_ReponseTime = 3;
    int AIMax_ReponseTime = 5;
    int AI_IQ = 80;
    bool AIFirstMoveDone = false;
    bool isAIAhead = false;
    int movesAsked = 0;  // schedules asked for by the board this match
    bool lastMoveFailed = false;
    engine::RandomSource random;

    void Awake() override;
    void OnDestroy() override;

    // Schedules the next decision: at once after a try that led nowhere, else after a think time.
    void MakeMoveInAI(bool lastMoveFail);
    // One decision: asks the board to move the opponent, right (along the solution) AI_IQ times in 100.
    void playAIPlayer();
    // The think window and skill of a level; NotDefined keeps the current ones.
    void SetAiResponseTime(AILevel level);

private:
    static std::string LevelName(AILevel level);
    static inline engine::Handle<AIManager> instance_;
};

}  // namespace game
