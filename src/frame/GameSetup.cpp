#include "frame/GameSetup.h"

#include "board/BoardPrefabs.h"
#include "board/CellTemplates.h"
#include "board/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "frame/QuitGamePopup.h"
#include "frame/StartupScenes.h"
#include "hud/IceStuckPopup.h"
#include "hud/PausePopup.h"

namespace game {

void GameSetup::RegisterAll() {
    RegisterCellTemplates();
    RegisterBoardPrefabs();
    Gameplay::RegisterTemplate();
    PausePopup::RegisterTemplate();
    IceStuckPopup::RegisterTemplate();
    QuitGamePopup::RegisterTemplate();
    StartupScenes::Register();
}

void GameSetup::Start() {
    RegisterAll();
    // The loading scene brings in "MainScene" by itself.
    engine::SceneManager::LoadScene("LoadingScene");
    engine::Log::Info("LoadingScene loaded");
}

}  // namespace game
