// The two-player button without a realtime server to meet on: the player hears it is out of reach,
// exactly as without a network, and no search starts.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "profile/UserProfile.h"

namespace game::testing {
namespace {

class MultiplayerServiceTest : public MenuFixture {
protected:
    void SetUp() override {
        realtimeService = false;
        MenuFixture::SetUp();
    }
};

TEST_F(MultiplayerServiceTest, WithoutARealtimeServerTheButtonSaysItIsUnreachable) {
    UnlockClassic(30);
    const GameModes before = Profile().gameMode;
    Tap("modeRootP/btnMultiplayer");
    Advance(0.5);
    EXPECT_EQ(Top(), "ConnectionLostPopup");
    EXPECT_EQ(Profile().gameMode, before) << "no match is set up";
}

}  // namespace
}  // namespace game::testing
