#pragma once
// The game from launch up to the main menu's first frame, with the clock and the session count set
// beforehand, so the start-up popups can be timed from the menu's first start.

#include <memory>
#include <string>

#include "engine/testing/AppFixture.h"
#include "engine/time/ManualClock.h"

namespace game {
class MainMenu;
}

namespace game::testing {

class DailyFixture : public engine::testing::AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Launches the game as the session numbered `sessions` and steps until the menu is on top.
    void Launch(int sessions);
    std::string Top() const;
    MainMenu& Menu() const;
    // Taps the centre of the object at `path` and lets one frame pass.
    void Tap(const std::string& path);

    // Set before Launch: the creator build, a consent already given, the social network.
    bool creatorBuild = false;
    bool consentGiven = true;
    bool socialAvailable = true;
    bool loggedIn = false;
    std::shared_ptr<engine::ManualClock> clock;
};

}  // namespace game::testing
