// The house trailers: the list's rows, the paced downloads, which trailer may show, how watching ends,
// the back key, the countdown and a new list version.

#include <gtest/gtest.h>

#include <map>

#include "cloud/AWSManager.h"
#include "cloud/CloudStorage.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/fx/VideoPlayer.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "menus/housead/videos/IronsourceAdsController.h"
#include "menus/housead/videos/StaticVideoAdsController.h"
#include "menus/housead/videos/VideoList.h"

namespace game {
namespace {

using house_video::ParseVideoList;

// Keeps the stored objects in memory and logs the key of every GetObject call in `fetched`, failed
// ones included, so the tests can count downloads. Answers are posted to the runtime instead of
// being called directly, so a caller gets its result after its own call has returned.
class VideoStorage final : public CloudStorage {
public:
    std::map<std::string, engine::Bytes> objects;
    std::vector<std::string> fetched;

    // Listing fails on purpose: the controller has to get its trailers from the CSV list and fetch
    // them by key.
    void ListObjects(std::string_view, std::string_view, ListCallback done) override {
        engine::Runtime::Current().Post([done] { done(StorageStatus::Failure, StorageListing{}); });
    }
    // Ignores the first argument and looks up the key alone. An unknown key answers Failure with
    // empty content.
    void GetObject(std::string_view, std::string_view key, ObjectCallback done) override {
        fetched.emplace_back(key);
        const auto it = objects.find(std::string(key));
        StorageObject answer;
        if (it != objects.end()) answer.content = it->second;
        const StorageStatus status = it != objects.end() ? StorageStatus::Success : StorageStatus::Failure;
        // Captures by value, because the callback runs after this function's locals are gone.
        engine::Runtime::Current().Post([done, status, answer] { done(status, answer); });
    }
    // Adds the "video/" folder, so "VideoWSA.csv" is stored under the key "video/VideoWSA.csv",
    // the form in which the controller asks for it.
    void Put(const std::string& key, std::string_view content) {
        objects["video/" + key] = engine::Bytes(content.begin(), content.end());
    }
};

// Of the rows, just 1 and 5 survive. The second argument is this app's own store id, and row 2 is
// dropped because its fourth field equals it. The spaces around "Maze Box" and "9NMAZE" show that
// fields are trimmed before use.
TEST(VideoListTest, RowsThatCannotNameATrailerAreSkipped) {
    const auto rows = ParseVideoList(
        "id,name,video,store,image\n"
        "1,Maze Box ,mazebox, 9NMAZE ,mazebox\n"
        "\n"
        "2,Own,own,9NCORRIDORS,own\n"   // this app
        "3,Short,short,9NSHORT\n"       // four fields
        "x,Odd,odd,9NODD,odd\n"         // no numeric id
        "4,Path,../up,9NPATH,up\n"      // a path, not a file name
        "lonely\n"
        "5,Tiles,tiles,9NTILES,tiles\n",
        "9NCORRIDORS");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].gameName, "Maze Box");
    EXPECT_EQ(rows[0].windowStoreId, "9NMAZE");
    EXPECT_EQ(rows[1].gameVideoName, "tiles");
}

// At 0 the text is empty even in English, so no "0 seconds" is shown. A version setting holds
// version and count, so "3,8" gives 3 and 8, and a text without a number falls back to version 1.
TEST(VideoListTest, TheCountdownNamesItsUnitOnlyInEnglish) {
    EXPECT_EQ(house_video::TimerText(7, "EN"), "7 seconds remaining");
    EXPECT_EQ(house_video::TimerText(7, "DE"), "7");
    EXPECT_EQ(house_video::TimerText(0, "EN"), "");
    EXPECT_EQ(house_video::ParseVersionSetting("3,8").version, 3);
    EXPECT_EQ(house_video::ParseVersionSetting("3,8").count, 8);
    EXPECT_EQ(house_video::ParseVersionSetting("x").version, 1);
}

// Offers eight trailers of 10 seconds each through the in-memory storage and counts the completed
// and failed events. Storage, prefs and player scripts are set up before Start builds the
// controller, which begins its downloads soon afterwards.
class HouseVideoTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        storage_ = std::make_shared<VideoStorage>();
        AWSManager::SetStorage(storage_);
        engine::VideoPlayer::ResetScript();
        std::string list = "id,name,video,store,image\n";
        for (int i = 1; i <= 8; ++i) {
            const std::string n = std::to_string(i);
            list += n + ",App " + n + ",trailer" + n + ",9NAPP" + n + ",icon" + n + "\n";
            storage_->Put("trailer" + n + ".mp4", "video " + n);
            engine::VideoPlayer::ScriptLength("trailer" + n + ".mp4", 10);
        }
        storage_->Put("VideoWSA.csv", list);
        // The stored version is the one a new setting is compared with, so the list version test
        // can treat "1,8" as no change.
        engine::Prefs::SetInt("currentVersionForVideoWSA", 1);
        // The subscriptions are kept in events_, and the handlers hold a pointer to this fixture,
        // so TearDown clears them first.
        events_.push_back(StaticVideoAdsController::OnAdVideoCompleted.Subscribe([this] { ++completed_; }));
        events_.push_back(StaticVideoAdsController::OnAdVideoFailed.Subscribe([this] { ++failed_; }));
    }
    void TearDown() override {
        events_.clear();
        AWSManager::SetStorage(nullptr);
        engine::Device::SetReachability(std::nullopt);
        engine::VideoPlayer::ResetScript();
        AppFixture::TearDown();
    }
    // Four seconds are enough for the list and the five paced trailers to arrive, so tests can ask
    // for a trailer straight away.
    StaticVideoAdsController& Start() {
        auto& ads = StaticVideoAdsController::Build(Make("VideoAds"));
        Advance(4);
        return ads;
    }
    // Counts requests for .mp4 keys, not finished files; each matching key adds true, which is 1.
    int Trailers() const {
        int count = 0;
        for (const std::string& key : storage_->fetched) count += key.ends_with(".mp4");
        return count;
    }
    bool Asking(const StaticVideoAdsController& ads) const { return ads.ui_AskForClose.get()->activeSelf(); }

    std::shared_ptr<VideoStorage> storage_;
    std::vector<engine::Subscription> events_;
    int completed_ = 0;
    int failed_ = 0;
};

// Eight trailers are on offer but a session fetches five. Advancing 11 seconds runs past the
// 10-second length, so the close button reports completion without asking first.
TEST_F(HouseVideoTest, FiveOfEightTrailersComeInOneSessionAndOneShowsPerSession) {
    StaticVideoAdsController& ads = Start();
    EXPECT_EQ(Trailers(), 5);
    EXPECT_EQ(ads.sucessfullyDownloadCount, 5);
    ASSERT_TRUE(ads.isVideoAviableToShow());
    ads.showRewardVideoForWSA();
    Advance(11);
    ads.onCloseButtonClicked();
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(failed_, 0);
    EXPECT_FALSE(ads.isVideoAviableToShow());  // four more are on disk, but the session's one is used
}

// At 0.5 seconds the back key does nothing; at 1.2 seconds it acts as the close button and brings
// up the question. Pressed again while the question is open, it takes the harmless answer and
// keeps the trailer running.
TEST_F(HouseVideoTest, ClosingBeforeTheEndFailsAndTheBackKeyWaitsASecond) {
    StaticVideoAdsController& ads = Start();
    ASSERT_TRUE(ads.isVideoAviableToShow());
    ads.showRewardVideoForWSA();
    Advance(0.5);
    ads.OnBackKey();
    EXPECT_FALSE(Asking(ads));
    Advance(0.7);
    ads.OnBackKey();  // closes, which first asks
    EXPECT_TRUE(Asking(ads));
    ads.OnBackKey();  // keeps watching
    EXPECT_FALSE(Asking(ads));
    // Asks again and this time confirms, which ends in one failure, no completion and the game no
    // longer paused.
    ads.onCloseButtonClicked();
    ads.onAskCloseButtonClicked();
    EXPECT_EQ(failed_, 1);
    EXPECT_EQ(completed_, 0);
    EXPECT_FALSE(ads.GamePauseEnable);
}

TEST_F(HouseVideoTest, AFailingPlayerEndsTheTrailerAsNotWatched) {
    // Every trailer is made to fail at 3 seconds, so the test does not depend on which one is
    // picked.
    for (int i = 1; i <= 8; ++i) engine::VideoPlayer::ScriptError("trailer" + std::to_string(i) + ".mp4", 3);
    StaticVideoAdsController& ads = Start();
    ASSERT_TRUE(ads.isVideoAviableToShow());
    ads.showRewardVideoForWSA();
    // One second past the error, with no button pressed: the player has to close itself and report
    // the failure.
    Advance(4);
    EXPECT_EQ(failed_, 1);
    EXPECT_FALSE(ads.goVideoPlayerMain.get()->activeSelf());
}

// The stored version is 1, so "1,8" causes no fetch. "2,8" deletes the local list at once, but the
// new request comes later: still one at 1.9 seconds, two at 2.2. The new version ends up in the
// prefs.
TEST_F(HouseVideoTest, AHigherListVersionFetchesTheListAgainTwoSecondsLater) {
    StaticVideoAdsController& ads = Start();
    const auto lists = [this] { return std::count(storage_->fetched.begin(), storage_->fetched.end(), "video/VideoWSA.csv"); };
    ASSERT_EQ(lists(), 1);
    ads.SetValueFromAWS("currentVersionForVideoWSA", "1,8");  // the same version: nothing
    Advance(3);
    EXPECT_EQ(lists(), 1);
    ads.SetValueFromAWS("currentVersionForVideoWSA", "2,8");
    EXPECT_FALSE(engine::Files::IsFile(engine::Paths::DataFolder() / "VideoAdsWSA" / "VideoWSA.csv"));
    Advance(1.9);
    EXPECT_EQ(lists(), 1);
    Advance(0.3);
    EXPECT_EQ(lists(), 2);
    EXPECT_EQ(engine::Prefs::GetInt("currentVersionForVideoWSA"), 2);
}

// READY sets isAdsReady, and COMPLETION clears it again and marks the video as completed, so one
// loaded ad serves one showing. A message that is not recognised sets lastStatus to NONE.
TEST_F(HouseVideoTest, TheWebPagesReportsSetReadinessAndCompletion) {
    auto& source = Make("IronSource").AddComponent<IronsourceAdsController>();
    EXPECT_EQ(source.htmlFileURL, "ms-appx-web:///Assets/index.html");
    source.WebViewScriptNotify("READY");
    EXPECT_TRUE(source.isAdsReady);
    source.WebViewScriptNotify("COMPLETION");
    EXPECT_FALSE(source.isAdsReady);
    EXPECT_TRUE(source.isVideoCompleted);
    source.WebViewScriptNotify("SOMETHING_ELSE");
    EXPECT_EQ(source.lastStatus, IronRVStatus::NONE);
}

}  // namespace
}  // namespace game
