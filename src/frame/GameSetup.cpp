#include "frame/GameSetup.h"

#include "board/CellTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace game {

void GameSetup::RegisterAll() {
    RegisterCellTemplates();
    if (!engine::SceneManager::Exists("MainScene")) {
        engine::SceneManager::Register("MainScene", [] { engine::GameObject::Create("Main Camera"); });
    }
}

void GameSetup::Start() {
    RegisterAll();
    engine::SceneManager::LoadScene("MainScene");
    engine::Log::Info("MainScene loaded");
}

}  // namespace game
