#include "online/AIManager.h"

#include "board/geometry/BoardQueries.h"
#include "board/scene/Gameplay.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/Log.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

void AIManager::Awake() {
    if (!instance_) instance_ = this;
    RegisterMethod("playAIPlayer", &AIManager::playAIPlayer);
}

void AIManager::OnDestroy() {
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

void AIManager::MakeMoveInAI(bool lastMoveFail) {
    ++movesAsked;
    lastMoveFailed = lastMoveFail;
    CancelInvoke("playAIPlayer");
    const auto thinkTime = [this] {
        return random.Range(static_cast<float>(AIMin_ReponseTime), static_cast<float>(AIMax_ReponseTime));
    };
    if (lastMoveFail) {
        Invoke("playAIPlayer", 0);
        return;
    }
    float delay = thinkTime();
    Gameplay* board = Gameplay::Instance();
    if (board == nullptr) return;
    if (isAIFirstMove(board->board) && !AIFirstMoveDone) {
        AIFirstMoveDone = true;
        engine::Log::Info("AI FIRST MOVE $$$$$$$$$$$ : " + LevelName(_aiLevel));
        Invoke("playAIPlayer", random.Range(8.0f, 12.0f));
        return;
    }
    const std::vector<Cell*> playerPath = board->GetPlayerRemainingPath();
    const std::vector<Cell*> aiPath = GetAIRemainingPath(board->board, board->rand);
    const int p = GetRemainingMoves(playerPath);
    const int a = GetRemainingMoves(aiPath);
    const bool playerAhead = p < a && playerPath.size() < aiPath.size();
    if (playerAhead) {
        const bool wasAhead = isAIAhead;
        isAIAhead = false;
        if (wasAhead) {
            if (_aiLevel == AILevel::Easy || _aiLevel == AILevel::Medium)
                _aiLevel = static_cast<AILevel>(static_cast<int>(_aiLevel) + 1);
            SetAiResponseTime(_aiLevel);
            delay = thinkTime();
            engine::Log::Info("LEVEL UPDATED : " + LevelName(_aiLevel));
        }
    } else {
        const bool wasAhead = isAIAhead;
        isAIAhead = true;
        if (!wasAhead) {
            if (_aiLevel == AILevel::NotDefined) {
                _aiLevel = AILevel::Hard;
            } else if (_aiLevel != AILevel::Easy) {
                _aiLevel = static_cast<AILevel>(static_cast<int>(_aiLevel) - 1);
            }
            SetAiResponseTime(_aiLevel);
            delay = thinkTime();
            engine::Log::Info("LEVEL UPDATED : " + LevelName(_aiLevel));
        }
    }
    if (a == 1) {
        engine::Log::Info("AI LAST MOVE $$$$$$$$$$$");
        delay = random.Range(0.0f, 1.0f);
    }
    Invoke("playAIPlayer", delay);
}

void AIManager::playAIPlayer() {
    Gameplay* board = Gameplay::Instance();
    if (board != nullptr && board->isShowLoading) return;
    if (board == nullptr || board->outcome.CurruntLevelStatus != LevelStatus::NotDefined) {
        CancelInvoke("playAIPlayer");
        return;
    }
    const int r = random.Range(1, 101);
    board->MoveOpponentIndicator("", true, r <= AI_IQ);
}

}  // namespace game
