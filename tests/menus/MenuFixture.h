#pragma once
// The whole game from launch, as the player meets it: taps land on the menu's buttons through the
// event system, and the stack's top screen says where they led.

#include <functional>
#include <memory>
#include <string>

#include "engine/services/realtime/LocalRealtimeRooms.h"
#include "engine/testing/AppFixture.h"

namespace game {
class UserProfile;
}

namespace game::testing {

class MenuFixture : public engine::testing::AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Taps the centre of the object at `path` (under "Canvas/MainMenu/SafeArea/" unless it starts
    // with "Canvas/") and lets one frame pass.
    void Tap(const std::string& path);
    std::string Top() const;
    // Off the board the way a player goes: the back key, the pause popup's leave button, and back from
    // the level list where there is one.
    void LeaveBoardToMenu();
    UserProfile& Profile() const;
    // Sets the highest unlocked classic level and lets the menu redraw its locks.
    void UnlockClassic(int level);
    static std::string TextAt(engine::GameObject* object);

    // Set before SetUp runs: start as the creator build; start with consent given (the screen turns only
    // then).
    bool creatorBuild = false;
    bool consentGiven = true;
    // Start as a player who has seen the menus' first-use tips.
    bool tipsSeen = true;
    // Start with a realtime service to meet on (the in-process one), as a build given a server has.
    bool realtimeService = true;
    // Runs once the screen is back to its default phone and before the game starts (a screen shape).
    std::function<void()> beforeStart;

private:
    std::unique_ptr<engine::realtime::LocalRealtimeServer> realtimeServer_;
};

}  // namespace game::testing
