#include "startup/GameSetup.h"

#include "board/scene/CellTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "frame/localisation/SelectLanguage.h"
#include "frame/stack/QuitGamePopup.h"
#include "profile/lives/LifePanel.h"
#include "profile/popups/DifficultyChangeToast.h"
#include "profile/popups/EditProfilePopup.h"
#include "profile/lives/LifeRefillPopup.h"
#include "startup/StartupScenes.h"
#include "startup/SubsystemLinks.h"

namespace game {

void GameSetup::RegisterAll() {
    SubsystemLinks::Wire();
    RegisterCellTemplates();
    QuitGamePopup::RegisterTemplate();
    SelectLanguage::RegisterTemplate();
    LifePanel::RegisterTemplate();
    LifeRefillPopup::RegisterTemplate();
    EditProfilePopup::RegisterTemplate();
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
