#include "frame/GameSetup.h"

#include "board/CellTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "frame/QuitGamePopup.h"
#include "frame/StartupScenes.h"
#include "profile/DifficultyChangeToast.h"
#include "services/GDPRPopup.h"

namespace game {

void GameSetup::RegisterAll() {
    RegisterCellTemplates();
    QuitGamePopup::RegisterTemplate();
    GDPRPopup::RegisterTemplate();
    DifficultyChangeToast::RegisterTemplate();
    StartupScenes::Register();
}

void GameSetup::Start() {
    RegisterAll();
    // The loading scene brings in "MainScene" by itself.
    engine::SceneManager::LoadScene("LoadingScene");
    engine::Log::Info("LoadingScene loaded");
}

}  // namespace game
