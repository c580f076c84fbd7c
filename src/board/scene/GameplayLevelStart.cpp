// What the load hands over to: the drawing of the board, the level-start intro and the first moves of
// enemies and cannons. Their full forms come with the drawing pipeline and the play rules; these keep
// the hand-over working (the overlay goes, the token shows, the board is marked loaded).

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

void Gameplay::FillCellEnd(engine::GameObject& fillend, bool /*animate*/) {
    const engine::Color glow = GetColorForTheme();
    for (const char* part : {"root", "outline"}) {
        engine::GameObject* child = fillend.FindChild(part);
        if (auto* shape = child ? child->GetComponent<ShapeGraphic>() : nullptr)
            shape->color = engine::Color(glow.r, glow.g, glow.b, shape->color.a);
    }
}

void Gameplay::setDirListForLevel() {
    dirList = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
}

void Gameplay::FillCellOpponent(Cell& /*c*/) {}

engine::Routine Gameplay::ResetEnemy() {
    co_return;
}

engine::Routine Gameplay::ResetTrap() {
    co_return;
}

engine::Routine Gameplay::ProcessRenderTexture(bool fromLoad) {
    if (indicator) indicator->SetActive(false);
    if (IceRoot) IceRoot->SetActive(false);
    co_await engine::NextFrame{};
    if (CurrentMode() != GameModes::MultiplayerMode) {
        if (UserProfile* profile = UserProfile::Instance()) profile->HideCommonLoadingScreen();
    }
    if (LoadingbarCommon) LoadingbarCommon->SetActive(false);
    if (IceRoot) IceRoot->SetActive(true);
    const ObjectRef& hud = CurrentMode() == GameModes::MultiplayerMode ? MultiplayerGamePlay : NormalGamePlay;
    if (hud) hud->SetActive(true);
    StartCoroutine(EnableIndicatorOnLevelStart(!fromLoad));
}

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
