#include "frame/GameSetup.h"

#include "board/CellTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "frame/QuitGamePopup.h"
#include "frame/StartupScenes.h"
#include "profile/DataKeyCheck.h"

namespace game {

void GameSetup::RegisterAll() {
    RegisterCellTemplates();
    QuitGamePopup::RegisterTemplate();
    StartupScenes::Register();
}

void GameSetup::Start() {
    // Before any scene reads or writes the data folder: a key that opens none of its files must leave
    // every one of them as it is.
    (void)DataKeyCheck::Current();
    RegisterAll();
    // The loading scene brings in "MainScene" by itself.
    engine::SceneManager::LoadScene("LoadingScene");
    engine::Log::Info("LoadingScene loaded");
}

}  // namespace game
