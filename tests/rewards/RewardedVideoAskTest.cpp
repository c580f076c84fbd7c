// The step every reward video button takes first: an offline player is sent to the connection-lost
// popup, a player with no video loaded to the watch-more popup, and only a loaded video goes ahead.

#include <gtest/gtest.h>

#include <string>

#include "GiftFixture.h"
#include "ads/AdMobController.h"
#include "engine/core/objects/GameObject.h"
#include "frame/stack/StackManager.h"
#include "rewards/RewardedVideoAsk.h"

namespace game::testing {
namespace {

class RewardedVideoAskTest : public GiftFixture {};

TEST_F(RewardedVideoAskTest, OnlyAnOnlinePlayerWithALoadedVideoGoesAheadAndTheOthersAreToldWhy) {
    struct Row {
        bool online;
        bool loaded;
        const char* opened;  // the screen put on top, or none
    };
    const Row rows[] = {
        {false, true, "ConnectionLostPopup"},
        {false, false, "ConnectionLostPopup"},
        {true, false, "WatchMoreVideosPopup"},
        {true, true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.online ? "online" : "offline") +
                     (row.loaded ? ", loaded" : ", none loaded"));
        VideoReady(row.loaded);
        const std::string before = Top();
        AdMobController* ads = rewarded_video::ReadyToShow(AdPlacement::GiftBarRewardPopup, row.online);
        Step();
        EXPECT_EQ(ads != nullptr, row.opened == nullptr);
        EXPECT_EQ(Top(), row.opened ? std::string(row.opened) : before);
        if (!row.opened) continue;
        if (engine::GameObject* shown = StackManager::Instance()->PopScreeen()) engine::Destroy(*shown);
        Step();
        EXPECT_EQ(Top(), before) << "the popup closes back to where the button was";
    }
}

}  // namespace
}  // namespace game::testing
