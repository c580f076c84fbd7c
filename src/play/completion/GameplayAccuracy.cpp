// The accuracy of the attempt after each move, against the solution kept from the level's own load.

#include <string>

#include "base/Constants.h"
#include "board/render/HudTextPaths.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/ui/widgets/Text.h"
#include "play/completion/MoveAccuracy.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

// Rescores the attempt from the token's present cell, or marks it as unscored when MoveAccuracy
// says that no score applies.
void Gameplay::WrongMoveCounting() {
    const UserProfile* profile = UserProfile::Instance();
    const GameType type = profile ? profile->gameType : GameType::NormalMode;
    if (!MoveAccuracy::Applies(type, gameplay_steps::CurrentMode(), accuracy.accuracyyy,
                               board.MazeSolutionForThisLevelFix.empty(), board.levelSingleSolution)) {
        // AdjustDifficultyAfterCompletion takes only values above -1, so this mark keeps an
        // unscored attempt out of the stored accuracy list.
        accuracy.accuracyyy = -1;
        return;
    }
    const RemoteConfigData& values = RemoteConfigValues();

    // The score is updated in place inside accuracy, so the label below must be written after this
    // call.
    MoveAccuracy::Score(accuracy, board.MazeSolutionForThisLevelFix, board.Find(board.currentSelectedPos),
                        {values.wrongMovePercentage, values.secondWrongMovePercentage});

    if (Constants::difficultyGUI && NormalGamePlay) {
        // The cast drops the fraction for display only: 93.7 shows as 93.
        if (engine::GameObject* wm = NormalGamePlay->FindChild(kAccuracyTextPath))
            gameplay_steps::SetText(wm, "Acc : " + std::to_string(static_cast<int>(accuracy.accuracyyy)));
    }
}

}  // namespace game
