/*
 * Brings the game up: registration first, then either the loading scene or a requested level. Both
 * entry points run RegisterAll before opening anything, so scenes and templates are in place when
 * first asked for. RegisterAll also hands the script runner a query that reads the live window
 * stack each time it is called.
 */
#include "frame/GameSetup.h"

#include "board/BoardPrefabs.h"
#include "board/CellTemplates.h"
#include "board/Gameplay.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "frame/LevelLaunch.h"
#include "frame/QuitGamePopup.h"
#include "frame/StackManager.h"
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
    // Scripts ask which screens are open, bottom first.
    engine::ScriptRunner::SetScreenStackQuery([] {
        std::vector<std::string> names;
        // Before a stack manager exists the query answers with an empty list.
        if (const StackManager* stack = StackManager::Instance()) {
            for (const auto& entry : stack->GameWindowStack) {
                // Windows already marked for destruction are skipped, although they may still sit
                // in the stack.
                if (entry && !entry->destroyRequested()) names.push_back(entry->name());
            }
        }
        return names;
    });
}

void GameSetup::Start() {
    RegisterAll();
    // The loading scene brings in "MainScene" by itself.
    engine::SceneManager::LoadScene("LoadingScene");
    engine::Log::Info("LoadingScene loaded");
}

void GameSetup::StartOnLevel(const LevelLaunchRequest& request) {
    RegisterAll();
    LevelLaunch::Start(request);
}

}  // namespace game
