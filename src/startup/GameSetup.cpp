#include "startup/GameSetup.h"

#include "board/scene/CellTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SortingLayer.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "frame/localisation/SelectLanguage.h"
#include "frame/stack/QuitGamePopup.h"
#include "profile/DataKeyCheck.h"
#include "profile/lives/LifePanel.h"
#include "profile/lives/LifeRefillPopup.h"
#include "profile/popups/DifficultyChangeToast.h"
#include "profile/popups/EditProfilePopup.h"
#include "services/GDPRPopup.h"
#include "startup/StartupScenes.h"
#include "startup/SubsystemLinks.h"

namespace game {

void GameSetup::RegisterAll() {
    // Helps lift what they explain onto "UI"; the cloud-sync overlay sits above everything on "UI layer".
    engine::SortingLayer::SetLayers({"Default", "UI", "UI layer"});
    SubsystemLinks::Wire();
    RegisterCellTemplates();
    QuitGamePopup::RegisterTemplate();
    GDPRPopup::RegisterTemplate();
    SelectLanguage::RegisterTemplate();
    LifePanel::RegisterTemplate();
    LifeRefillPopup::RegisterTemplate();
    EditProfilePopup::RegisterTemplate();
    DifficultyChangeToast::RegisterTemplate();
    StartupScenes::Register();
}

void GameSetup::Start() {
    // Before any scene reads or writes the data folder: a key that opens none of its files must leave
    // every one of them as it is. Otherwise what a write that died half-way left behind goes; the file
    // it was for is whole either way.
    if (!DataKeyCheck::WritesBlocked()) {
        const int stale = engine::Files::RemoveStaleTemporaries(engine::Paths::DataFolder());
        if (stale > 0)
            engine::Log::Info("removed " + std::to_string(stale) + " temporary file(s) of an earlier run");
    }
    RegisterAll();
    // The loading scene brings in "MainScene" by itself.
    engine::SceneManager::LoadScene("LoadingScene");
    engine::Log::Info("LoadingScene loaded");
}

}  // namespace game
