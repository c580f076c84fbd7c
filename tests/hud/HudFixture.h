#pragma once
// The board screen with its display in a miniature main scene: a scaled UI canvas, the screen stack,
// the profile, the interface sounds on the silent backend and every template of the game.

#include <filesystem>
#include <string>
#include <vector>

#include "board/scene/Gameplay.h"
#include "engine/audio/SilentAudioBackend.h"
#include "hud/GamePlayUI.h"
#include "profile/UserProfile.h"
#include "tests/shared/MiniSceneFixture.h"

namespace game::testing {

class HudFixture : public MiniSceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::filesystem::path Level(const std::string& name);
    // Opens "Gameplay" on a sample level and lets the level start run.
    Gameplay& OpenLevel(const std::string& name = "Level-31.xml");
    // One-shot sounds played since the last ClearCalls, by clip name.
    std::vector<std::string> OneShots() const;

    GamePlayUI& display() { return *GamePlayUI::Instance(); }
    engine::SilentAudioBackend* audio = nullptr;
};

}  // namespace game::testing
