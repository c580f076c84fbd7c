// Stepping through a mode's levels on the board without playing them, for the creator build's
// controls. Bonus levels sit between two numbered levels and carry the number of the one before.

#include "base/localisation/LocalizationExtention.h"
#include "base/localisation/TextFormation.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/ui/widgets/Text.h"
#include "profile/UserProfile.h"

namespace game {

void Gameplay::PreviousLeveEditor() {
    const int level = UserProfile::CurrentLevel();
    if (level <= 0) return;
    if (UserProfile::CurrentLevelType() == LevelType::Bonus) {
        UserProfile::SetCurrentLevel(level, LevelType::Easy);
    } else {
        // Level 1 has nothing before it: stepping back stays where it is.
        if (level <= 1) return;
        UserProfile* profile = UserProfile::Instance();
        const bool bonusBefore = profile && profile->HaveBonusLevelBeforeThis(level);
        UserProfile::SetCurrentLevel(level - 1, bonusBefore ? LevelType::Bonus : LevelType::Easy);
    }
    UpdateLevelTextForEditor();
    LoadLevel();
}

void Gameplay::LevelCompleteEditor() {
    const int level = UserProfile::CurrentLevel();
    UserProfile* profile = UserProfile::Instance();
    if (UserProfile::CurrentLevelType() != LevelType::Bonus && profile &&
        profile->HaveBonusLevelBeforeThis(level + 1)) {
        UserProfile::SetCurrentLevel(level, LevelType::Bonus);
    } else {
        UserProfile::SetCurrentLevel(level + 1, LevelType::Easy);
    }
    UpdateLevelTextForEditor();
    LoadLevel();
}

void Gameplay::UpdateLevelTextForEditor() {
    engine::Text* text = levelNoText.get();
    if (!text) return;
    if (gameplay_steps::CurrentMode() == GameModes::MultiplayerMode) {
        text->text = std::string();
        return;
    }
    LocalizationExtention::setFormattedTextWithID(
        *text, "txt_levelNo", TextFormation("###", std::to_string(UserProfile::CurrentLevel())));
}

}  // namespace game
