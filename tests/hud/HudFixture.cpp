/*
 * Puts the process-wide state back to its defaults, registers the templates and builds the
 * miniature scene in which a board screen can open. SetUp has to run before OpenLevel, which
 * spawns its screen through the stack. OpenLevel passes the level file in a static override, and
 * TearDown clears it so that it can't reach a later test.
 */
#include "HudFixture.h"

#include "base/AudioManager.h"
#include "base/Constants.h"
#include "engine/audio/Audio.h"
#include "engine/device/Device.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "online/GameController.h"
#include "online/NetworkManager.h"
#include "startup/GameSetup.h"

namespace game::testing {

void HudFixture::SetUp() {
    AppFixture::SetUp();
    Constants::ResetToDefaults();
    AudioManager::ResetToDefaults();
    InputController::ResetGate();
    Gameplay::ResetStatics();
    GamePlayUI::ResetStatics();
    GameController::ResetForTests();
    NetworkManager::ResetForTests();
    engine::Screen::SetSize(540, 960);
    audio = &engine::Audio::UseSilent();
    GameSetup::RegisterAll();
    engine::Prefs::SetInt("GDPRPopup", 1);  // a returning player: no consent popup over the menu
    KeepWarnings();
    BuildScene();
    Step();
}

void HudFixture::TearDown() {
    Gameplay::levelFileOverride.reset();
    MiniSceneFixture::TearDown();
    engine::Device::ResetOverrides();
    AudioManager::ResetToDefaults();
}

std::filesystem::path HudFixture::Level(const std::string& name) {
    return std::filesystem::path(CORRIDORS_FIXTURES) / "levels" / "Levels" / name;
}

Gameplay& HudFixture::OpenLevel(const std::string& name) {
    // The override has to be in place before the spawn, which names only the screen and not the
    // level.
    Gameplay::levelFileOverride = Level(name);
    engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen("Gameplay");
    EXPECT_NE(screen, nullptr);
    // The board's drawing, its intro and the token's appearance take about a second and a half.
    Advance(2.5);
    return *screen->GetComponent<Gameplay>();
}

// Gives one name for each recorded call, so a clip played twice appears twice.
std::vector<std::string> HudFixture::OneShots() const {
    std::vector<std::string> names;
    for (const engine::AudioCall& call : audio->CallsOf(engine::AudioCall::Kind::PlayOneShot))
        names.push_back(call.clip);
    return names;
}

}  // namespace game::testing
