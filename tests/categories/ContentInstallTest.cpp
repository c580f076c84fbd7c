#include <gtest/gtest.h>

#include "engine/services/delivery/AssetPackDelivery.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "menus/categories/ContentInstall.h"
#include "menus/content/CategoryManager.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class ContentInstallTest : public testing::ProfileFixture {
protected:
    void TearDown() override {
        engine::AssetPackDelivery::SetPacksFolder(std::nullopt);
        ProfileFixture::TearDown();
    }
    void Put(const fs::path& file, std::string_view text) {
        ASSERT_TRUE(engine::Files::WriteAtomic(file, text).ok());
    }
    std::string Read(const fs::path& file) { return engine::Files::ReadText(file).value_or("<missing>"); }
    fs::path LevelData() const { return dataDir() / "LevelData"; }
};

TEST_F(ContentInstallTest, UpdatesReplaceFilesOnlyInInstalledCategories) {
    Put(LevelData() / "cat3" / "Level-1.xml", "old level");
    Put(LevelData() / "cat3" / "Level-2.xml", "kept level");
    const fs::path update = dataDir() / "Update" / "Version-1";
    Put(update / "cat3" / "Level-1.xml", "new level");
    Put(update / "cat3" / "Level-1.jpg", "abc");
    Put(update / "cat4" / "Level-1.xml", "not installed");
    Put(update / ".." / "Version-2" / "cat3" / "Level-3.xml", "second update");

    auto& manager = Make("CategoryManager").AddComponent<CategoryManager>();
    manager.StartCoroutine(manager.DoneDownloadingUpdate(2));
    Advance(0.6);
    EXPECT_EQ(Read(LevelData() / "cat3" / "Level-1.xml"), "new level");
    EXPECT_EQ(Read(LevelData() / "cat3" / "Level-2.xml"), "kept level");
    EXPECT_EQ(Read(LevelData() / "cat3" / "Level-3.xml"), "second update");
    EXPECT_EQ(Read(LevelData() / "cat3" / "Level-1.jpg"), "cba");  // stored order
    EXPECT_FALSE(fs::exists(LevelData() / "cat4"));
    EXPECT_FALSE(fs::exists(dataDir() / "Update"));
    EXPECT_EQ(engine::Prefs::GetInt("LastXmlVersion"), 2);
    EXPECT_TRUE(Logged("UPDATE => catId ; cat4 : cat4"));

    // Once per run.
    Put(dataDir() / "Update" / "Version-1" / "cat3" / "Level-1.xml", "third");
    manager.StartCoroutine(manager.DoneDownloadingUpdate(1));
    Advance(0.6);
    EXPECT_EQ(Read(LevelData() / "cat3" / "Level-1.xml"), "new level");
}

TEST_F(ContentInstallTest, APackFromTheDeliveryFolderIsCopiedIn) {
    const fs::path packs = dataDir() / "packs";
    Put(packs / "assetbundle1" / "cat3" / "Level-1.xml", "<Level/>");
    Put(packs / "assetbundle1" / "cat3" / "Level-1.jpg", "xyz");
    Put(packs / "assetbundle1" / "stray.txt", "no target folder");
    engine::AssetPackDelivery::SetPacksFolder(packs);

    auto& manager = Make("CategoryManager").AddComponent<CategoryManager>();
    manager.StartCoroutine(manager.DownloadPlayAssetBundle(4));
    Advance(0.2);
    EXPECT_FALSE(manager.IsDownloadRunning);
    EXPECT_FALSE(manager.IsInvoking("SetDownloadVariableFalseIfTakeLongTime"));
    EXPECT_EQ(Read(LevelData() / "cat3" / "Level-1.xml"), "<Level/>");
    EXPECT_EQ(Read(LevelData() / "cat3" / "Level-1.jpg"), "zyx");
    EXPECT_TRUE(Logged("asset 'Packs/assetbundle1/stray.txt' refused"));

    // Category 6 lies in a pack the store does not have: nothing is copied, nothing left running.
    ClearLog();
    manager.StartCoroutine(manager.DownloadPlayAssetBundle(6));
    Advance(0.2);
    EXPECT_FALSE(manager.IsDownloadRunning);
    EXPECT_TRUE(Logged("assetbundle2:Unavailable"));
}

TEST_F(ContentInstallTest, PackAssetsCannotLeaveTheirFolder) {
    engine::AssetPack pack{"p",
                           {{"Packs/p/../evil.xml", engine::ToBytes("x")},
                            {"Packs/p/cat3/..", engine::ToBytes("x")},
                            {"Packs/p/C:/x.png", engine::ToBytes("x")},
                            {"Packs/p/7/7.png", engine::ToBytes("png")}}};
    content_install::LogLines log;
    EXPECT_EQ(content_install::CopyPack(pack, dataDir() / "WeeklyLevel" / "LevelData", false, log), 1);
    // A weekly picture stays the encoded picture it was.
    EXPECT_EQ(Read(dataDir() / "WeeklyLevel" / "LevelData" / "7" / "7.png"), "png");
    EXPECT_FALSE(fs::exists(dataDir() / "WeeklyLevel" / "evil.xml"));
}

}  // namespace
}  // namespace game
