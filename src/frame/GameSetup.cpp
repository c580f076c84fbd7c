#include "frame/GameSetup.h"

#include "board/CellTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SortingLayer.h"
#include "frame/QuitGamePopup.h"
#include "frame/StartupScenes.h"

namespace game {

void GameSetup::RegisterAll() {
    // Helps lift what they explain onto "UI"; the cloud-sync overlay sits above everything on "UI layer".
    engine::SortingLayer::SetLayers({"Default", "UI", "UI layer"});
    RegisterCellTemplates();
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
