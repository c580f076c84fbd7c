// What the load hands over to: the drawing of the board and the level-start intro. Their full forms
// come with the drawing pipeline and the play rules; these keep the hand-over
// working (the overlay goes, the token shows, the board is marked loaded).

#include "board/scene/GameplaySteps.h"
#include "board/scene/Gameplay.h"

#include "base/AudioManager.h"
#include "board/scene/ShapeGraphic.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using gameplay_steps::CurrentMode;

}  // namespace

void Gameplay::setDirListForLevel() {
    dirList = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
}

void Gameplay::FillCellOpponent(Cell& /*c*/) {}

engine::Routine Gameplay::EnableIndicatorOnLevelStart(bool /*fromReset*/) {
    if (indicator) indicator->SetActive(true);
    co_await engine::WaitForSeconds{0.3f};
    isTouchBoard = true;
    levelloaded = true;
    if (ResetWatchVideoPowersHook) ResetWatchVideoPowersHook(true);
    if (JoyStickObj) JoyStickObj->SetActive(AudioManager::JoyStickStatus);
}

engine::Routine Gameplay::bonusintroanim() {
    if (!isBonusLevel) co_return;
    co_await engine::NextFrame{};
    engine::GameObject* holder = MainContent ? MainContent->FindChild("MainContent") : nullptr;
    if (engine::GameObject* intro = engine::Templates::Instantiate("Prefabs/Bonus_Intro", holder))
        intro->SetActive(true);
}

}  // namespace game
