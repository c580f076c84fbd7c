#pragma once
// The game screen in a miniature main scene: a scaled UI canvas, the screen stack, the profile and every
// template of the game, with the board opened on a level file through the stack.

#include <filesystem>
#include <string>
#include <vector>

#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/testing/AppFixture.h"
#include "profile/UserProfile.h"

namespace game::testing {

class PlayFixture : public engine::testing::AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::filesystem::path Fixture(const std::string& name);
    static std::filesystem::path Asset(const std::string& relative);

    // Opens "Gameplay" on the file and lets the load and the level start run.
    Gameplay& OpenLevel(const std::filesystem::path& file);
    engine::GameObject* CellRoot(Gameplay& board, int column, int row) const;

    UserProfile& profile() { return *profile_; }
    engine::GameObject& canvas() { return *canvas_; }
    std::vector<std::string> warnings;  // warning and error lines logged since SetUp

private:
    engine::GameObject* canvas_ = nullptr;
    UserProfile* profile_ = nullptr;
    engine::Subscription logSink_;
};

}  // namespace game::testing
