/*
 * Runs the house-ad controller against an in-memory cloud store and checks which objects it asks
 * for, what it caches and which flags, events and store links result. The fixture fills the store
 * with a small catalogue and its images and sets the preferences; Run then picks a session number,
 * adds the controller and lets time pass. Store answers are posted to the runtime instead of being
 * given at once, so a test can read results only after that. Cached files and preferences carry
 * over between runs inside one test, which is how the later-run cases work.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "menus/housead/SpotAdController.h"
#include "menus/housead/SpotAdCache.h"
#include "cloud/AWSManager.h"
#include "cloud/CloudStorage.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "profile/DataEncryptor.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game {
namespace {

// Serves "folder/file" keys from memory and remembers what was asked, in order.
class HouseAdStorage final : public CloudStorage {
public:
    std::map<std::string, engine::Bytes> objects;
    std::vector<std::string> fetched;

    void ListObjects(std::string_view, std::string_view, ListCallback done) override {
        engine::Runtime::Current().Post([done] { done(StorageStatus::Failure, StorageListing{}); });
    }
    void GetObject(std::string_view, std::string_view key, ObjectCallback done) override {
        // The key is recorded before the lookup, so a request for a missing object also shows up
        // in fetched.
        fetched.emplace_back(key);
        const auto it = objects.find(std::string(key));
        StorageObject answer;
        if (it != objects.end()) answer.content = it->second;
        const StorageStatus status = it != objects.end() ? StorageStatus::Success : StorageStatus::Failure;
        // The answer is copied into the posted task, so a Put made after the request does not
        // change what that request delivers. A missing key gives Failure with empty content, while
        // an object stored empty gives Success.
        engine::Runtime::Current().Post([done, status, answer] { done(status, answer); });
    }
    void Put(const std::string& key, std::string_view content) {
        objects[key] = engine::Bytes(content.begin(), content.end());
    }
};

// Our row lists two general apps and one kids app; a third app is not listed.
std::string Catalogue(std::string_view mazeStamp = "s1") {
    // Only the MAZEBOX row takes the stamp argument; the other rows stay at s1, so Catalogue("s2")
    // describes exactly one changed app. The runs of commas matter: each row needs 19 fields for
    // its stamp to land under the Stamp heading.
    return "GameId,GameName,IconName,BannerName,IOS,Win,Package,Parent,Child,Platform,Type,Code,,,,,,,Stamp\n"
           "SELF,Corridors,self.png,selfb.png,,,com.corridors.game,MAZEBOX;TILES,KIDSMAZE,GOOGLE,GAME,abc,,,,"
           ",,,s1\n"
           "MAZEBOX,Maze Box,mazebox.png,mazeboxb.png,,,com.corridors.mazebox,,,GOOGLE,GAME,,,,,,,," +
           std::string(mazeStamp) +
           "\n"
           "TILES,Tiles,tiles.png,tilesb.png,,,com.corridors.tiles,,,GOOGLE,GAME,,,,,,,,s1\n"
           "KIDSMAZE,Kids Maze,kids.png,kidsb.png,,,com.corridors.kids,,,GOOGLE,KIDS,,,,,,,,s1\n";
}

class SpotAdControllerTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::AppStoreStandIn::Reset();
        storage_ = std::make_shared<HouseAdStorage>();
        AWSManager::SetStorage(storage_);
        Serve(Catalogue());
        // The lambda captures this and reads session_ when it is called, so Run can change the
        // number between controllers. TearDown has to clear it, because the static would otherwise
        // outlive the fixture it points to.
        SpotAdController::SessionCountSource = [this] { return session_; };
        engine::Prefs::SetInt("GDPRPopup", 1);
        // This is the server's side of the stamp comparison. A run downloads the catalogue again
        // when this value differs from the one kept in SpotAdDataUpdateDate.
        engine::Prefs::SetString("SpotAdDataUpdate", "server-1");
    }
    void TearDown() override {
        SpotAdController::SessionCountSource = nullptr;
        AWSManager::SetStorage(nullptr);
        engine::Device::SetReachability(std::nullopt);
        engine::AppStoreStandIn::Reset();
        AppFixture::TearDown();
    }
    void Serve(const std::string& catalogue) {
        storage_->Put("SpotAdCsv/SpotAd_GameDetails.csv", catalogue);
        // Images for our own app are served too, so their absence from the expected fetch lists
        // shows that the controller did not ask for them, not that they were missing.
        for (const char* name : {"mazebox", "tiles", "kids", "self"}) {
            storage_->Put(std::string("SpotAdIcons/") + name + ".png", std::string("icon-") + name);
            storage_->Put(std::string("SpotAdBannerGoogle/") + name + "b.png", std::string("banner-") + name);
        }
    }
    SpotAdController& Run(int session) {
        // The session number is set before the controller exists, so its start-up already sees the
        // right value. RemoteConfig is made once and reused by later runs in the same test.
        session_ = session;
        if (!RemoteConfig::instance()) Make("RemoteConfig").AddComponent<RemoteConfig>();
        auto& controller = Make("SpotAdController").AddComponent<SpotAdController>();
        Advance(12);
        return controller;
    }
    std::shared_ptr<HouseAdStorage> storage_;
    int session_ = 1;
};

TEST_F(SpotAdControllerTest, NothingIsFetchedBeforeTheThirdSessionUnlessMoreGamesWasOpened) {
    Run(2);
    EXPECT_TRUE(storage_->fetched.empty());
}

TEST_F(SpotAdControllerTest, MoreGamesOpenedFetchesTheCatalogueAndKidsIconsOnly) {
    engine::Prefs::SetInt("MoreGamesOpen", 1);
    SpotAdController& ads = Run(2);
    EXPECT_EQ(storage_->fetched,
              (std::vector<std::string>{"SpotAdCsv/SpotAd_GameDetails.csv", "SpotAdIcons/kids.png"}));
    EXPECT_TRUE(ads.IsKidsIconDownloaded);
    EXPECT_FALSE(ads.IsSpotAdAvailable);
    ASSERT_EQ(ads.ChildGameList.size(), 1u);
    EXPECT_EQ(engine::Prefs::GetInt("KidsIconDownloade"), 1);
}

TEST_F(SpotAdControllerTest, AFreshThirdSessionFillsTheCacheInOrderAndLaterRunsFetchOnlyWhatChanged) {
    int raised = 0;
    // Subscribing before Run catches announcements made during start-up. The token is declared
    // after raised, so it is destroyed first and the callback cannot outlive the counter.
    auto token = SpotAdController::SpotAdStart.Subscribe([&] { ++raised; });
    SpotAdController& ads = Run(3);
    EXPECT_EQ(storage_->fetched,
              (std::vector<std::string>{"SpotAdCsv/SpotAd_GameDetails.csv", "SpotAdIcons/kids.png",
                                        "SpotAdIcons/mazebox.png", "SpotAdIcons/tiles.png",
                                        "SpotAdBannerGoogle/mazeboxb.png", "SpotAdBannerGoogle/tilesb.png",
                                        "SpotAdBannerGoogle/kidsb.png"}));
    ASSERT_TRUE(ads.IsSpotAdAvailable);
    EXPECT_GT(raised, 0);
    ASSERT_EQ(ads.ParentGameList.size(), 2u);
    EXPECT_EQ(ads.ParentGameList[0].GameId, "MAZEBOX");
    // The Code field of our own row is "abc"; the controller holds it in upper case, and it
    // returns as the campaign in the store link below.
    EXPECT_EQ(ads.ReferalShuffix, "ABC");
    EXPECT_EQ(engine::Prefs::GetString("SpotAdDataUpdateDate"), "server-1");

    // The cache: catalogue enciphered, images reversed and readable again.
    auto cached = engine::Files::ReadText(spot_ad::CataloguePath());
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->find("MAZEBOX"), std::string::npos);
    EXPECT_EQ(*spot_ad::ReadReversed(spot_ad::CachePath("Icon", "kids.png")),
              engine::Bytes(std::string_view("icon-kids").begin(), std::string_view("icon-kids").end()));

    ads.RedirectToStore("MAZEBOX");
    // An id that is not in the catalogue opens nothing, so two calls leave a single link.
    ads.RedirectToStore("NOPE");
    ASSERT_EQ(engine::AppStoreStandIn::OpenedStoreLinks().size(), 1u);
    // The referrer is percent-encoded: %3D stands for = and %26 for &. Without that, utm_campaign
    // would be read as a separate parameter of the market link.
    EXPECT_EQ(engine::AppStoreStandIn::OpenedStoreLinks()[0],
              "market://details?id=com.corridors.mazebox&referrer=utm_source%3DSA%26utm_campaign%3DABC");
    ads.SaveStamps();
    // The reference ads must not be used once the object is destroyed, so the later parts go
    // through SpotAdController::instance().
    engine::Destroy(ads.gameObject());
    Step();

    // Next run, same server stamp: the cached catalogue is read and nothing is fetched.
    storage_->fetched.clear();
    Run(4);
    EXPECT_TRUE(storage_->fetched.empty());
    engine::Destroy(SpotAdController::instance()->gameObject());
    Step();

    // A new server stamp and one app's row changed: the catalogue and only that app's images.
    engine::Prefs::SetString("SpotAdDataUpdate", "server-2");
    Serve(Catalogue("s2"));
    storage_->fetched.clear();
    Run(5);
    EXPECT_EQ(storage_->fetched,
              (std::vector<std::string>{"SpotAdCsv/SpotAd_GameDetails.csv", "SpotAdIcons/mazebox.png",
                                        "SpotAdBannerGoogle/mazeboxb.png"}));
    EXPECT_TRUE(SpotAdController::instance()->IsSpotAdAvailable);
}

TEST_F(SpotAdControllerTest, APlainCachedCatalogueIsReadAndWrittenBackEnciphered) {
    // Equal to the server stamp from SetUp, so the catalogue on disk counts as current and is not
    // downloaded.
    engine::Prefs::SetString("SpotAdDataUpdateDate", "server-1");
    engine::Prefs::SetInt("SpotAdDataReset", 1);
    ASSERT_TRUE(engine::Files::CreateFolder(spot_ad::CataloguePath().parent_path()));
    ASSERT_TRUE(engine::Files::WriteAtomic(spot_ad::CataloguePath(), std::string_view(Catalogue())));
    engine::Prefs::SetInt("MoreGamesOpen", 1);
    SpotAdController& ads = Run(1);
    EXPECT_EQ(storage_->fetched, (std::vector<std::string>{"SpotAdIcons/kids.png"}))
        << "the cached catalogue is used";
    auto text = engine::Files::ReadText(spot_ad::CataloguePath());
    ASSERT_TRUE(text);
    // Decrypting the file must give back the exact text, which shows that it was rewritten without
    // loss.
    auto plain = DataEncryptor::Decrypt(*text);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, Catalogue());
    EXPECT_EQ(ads.SpotAdDataList.size(), 4u);
}

TEST_F(SpotAdControllerTest, AnEmptyCatalogueEndsWithoutDownloadsOrAnnouncement) {
    engine::Prefs::SetInt("KidsIconDownloade", 1);  // no start-up announcement either
    // The object exists but is empty, so the store reports Success and the controller has to cope
    // with a catalogue without rows.
    Serve("");
    int raised = 0;
    auto token = SpotAdController::SpotAdStart.Subscribe([&] { ++raised; });
    SpotAdController& ads = Run(3);
    EXPECT_EQ(storage_->fetched, (std::vector<std::string>{"SpotAdCsv/SpotAd_GameDetails.csv"}));
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(ads.IsSpotAdShow);
}

TEST_F(SpotAdControllerTest, OversizedDownloadsAreNotCached) {
    // One byte over the limit is the smallest size that must be refused.
    storage_->objects["SpotAdCsv/SpotAd_GameDetails.csv"] =
        engine::Bytes(spot_ad::kMaxCatalogueBytes + 1, 'x');
    Run(3);
    EXPECT_FALSE(engine::Files::Exists(spot_ad::CataloguePath()));
}

}  // namespace
}  // namespace game
