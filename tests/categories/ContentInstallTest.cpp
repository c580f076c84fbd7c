/*
 * Checks how downloaded content reaches the data folder: version updates, asset packs from the
 * delivery service, category icons and single update files. The tests put files or packs in place,
 * start the manager's coroutines, advance the clock past their waits and then compare files, flags
 * and log lines. Pictures of levels and icons are stored with their bytes reversed, while XML and
 * weekly pictures keep theirs. Names that would lead out of the target folder are refused, and the
 * good files beside them are still copied.
 */
#include <gtest/gtest.h>

#include "engine/codec/ImageData.h"
#include "engine/core/objects/Templates.h"
#include "engine/services/delivery/AssetPackDelivery.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/StackManager.h"
#include "menus/categories/ContentInstall.h"
#include "menus/content/CategoryManager.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class ContentInstallTest : public testing::ProfileFixture {
protected:
    // The delivery settings are static and would carry over into the next test, so they are
    // cleared before the base fixture is torn down.
    void TearDown() override {
        engine::AssetPackDelivery::SetPacksFolder(std::nullopt);
        engine::AssetPackDelivery::SetOnMobileData(std::nullopt);
        engine::AssetPackDelivery::SetCellularAnswer(std::nullopt);
        ProfileFixture::TearDown();
    }
    // ASSERT_TRUE needs a function that returns void, and a failure leaves this helper, not the
    // test that called it.
    void Put(const fs::path& file, std::string_view text) {
        ASSERT_TRUE(engine::Files::WriteAtomic(file, text).ok());
    }
    // The fallback text lets a missing file fail a comparison with a readable message.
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
    // The path steps back out of Version-1, so this file belongs to a second update folder beside
    // it.
    Put(update / ".." / "Version-2" / "cat3" / "Level-3.xml", "second update");

    auto& manager = Make("CategoryManager").AddComponent<CategoryManager>();
    // The argument is the highest version: the folders Version-1 and Version-2 are both applied,
    // and 2 is remembered as the last one.
    manager.StartCoroutine(manager.DoneDownloadingUpdate(2));
    Advance(0.6);
    EXPECT_EQ(Read(LevelData() / "cat3" / "Level-1.xml"), "new level");
    EXPECT_EQ(Read(LevelData() / "cat3" / "Level-2.xml"), "kept level");
    EXPECT_EQ(Read(LevelData() / "cat3" / "Level-3.xml"), "second update");
    EXPECT_EQ(Read(LevelData() / "cat3" / "Level-1.jpg"), "cba");  // stored order
    // cat4 has no folder in LevelData, so its update is logged and dropped, not used to install
    // it. The Update folder is removed afterwards all the same.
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
    // This file lies directly in the pack, so its path has three parts instead of four and yields
    // no category folder.
    Put(packs / "assetbundle1" / "stray.txt", "no target folder");
    engine::AssetPackDelivery::SetPacksFolder(packs);

    auto& manager = Make("CategoryManager").AddComponent<CategoryManager>();
    // Category 4 belongs to assetbundle1, which covers 3 to 5. The pack is copied as a whole, so
    // cat3 is installed although 4 was asked for.
    manager.StartCoroutine(manager.DownloadPlayAssetBundle(4));
    Advance(0.2);
    EXPECT_FALSE(manager.IsDownloadRunning);
    // The pending timeout has to go together with the running flag, or it would still fire after
    // the download is done.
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
    // The third part of each path is the target folder. The first entry has ".." there, the second
    // has it as the file name, and the third names a drive; only the last is plain.
    engine::AssetPack pack{"p",
                           {{"Packs/p/../evil.xml", engine::ToBytes("x")},
                            {"Packs/p/cat3/..", engine::ToBytes("x")},
                            {"Packs/p/C:/x.png", engine::ToBytes("x")},
                            {"Packs/p/7/7.png", engine::ToBytes("png")}}};
    content_install::LogLines log;
    // The result counts the files that were copied, so three refusals out of four leave 1.
    EXPECT_EQ(content_install::CopyPack(pack, dataDir() / "WeeklyLevel" / "LevelData", false, log), 1);
    // A weekly picture stays the encoded picture it was.
    EXPECT_EQ(Read(dataDir() / "WeeklyLevel" / "LevelData" / "7" / "7.png"), "png");
    // This is where the first entry would have landed, one level above the target folder.
    EXPECT_FALSE(fs::exists(dataDir() / "WeeklyLevel" / "evil.xml"));
}

TEST_F(ContentInstallTest, OnMobileDataAPackComesOnlyOnceThePlayerAllowsIt) {
    const fs::path packs = dataDir() / "packs";
    Put(packs / "assetbundle1" / "cat3" / "Level-1.xml", "<Level/>");
    engine::AssetPackDelivery::SetPacksFolder(packs);
    // Accept has to come last: its permission lasts for the rest of the run, and the file it
    // copies would make the existence check fail for a later refusal.
    const struct {
        engine::CellularAnswer answer;
        bool copied;
    } cases[] = {{engine::CellularAnswer::Decline, false},
                 {engine::CellularAnswer::Error, false},
                 {engine::CellularAnswer::Accept, true}};
    auto& manager = Make("CategoryManager").AddComponent<CategoryManager>();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        engine::AssetPackDelivery::SetOnMobileData(true);
        engine::AssetPackDelivery::SetCellularAnswer(c.answer);
        ClearLog();
        manager.StartCoroutine(manager.DownloadPlayAssetBundle(3));
        Advance(0.3);
        EXPECT_TRUE(Logged("LoadAssetBundleCoroutine assetbundle1:WaitingForWifi"));
        EXPECT_EQ(fs::exists(LevelData() / "cat3" / "Level-1.xml"), c.copied);
        // Either way the manager is told, so no download is left running.
        EXPECT_FALSE(manager.IsDownloadRunning);
        EXPECT_FALSE(manager.IsInvoking("SetDownloadVariableFalseIfTakeLongTime"));
    }
    // Allowed once, a later pack in the same run does not ask again.
    ClearLog();
    manager.StartCoroutine(manager.DownloadPlayAssetBundle(4));
    Advance(0.3);
    EXPECT_FALSE(Logged("WaitingForWifi"));
}

TEST_F(ContentInstallTest, CategoryIconsAreStoredTurnedAndGivenToTheirCategory) {
    engine::Bytes rgba;
    // Four pixels of four bytes fill the 2 by 2 picture; red runs 0, 60, 120, 180, so no two
    // pixels are equal.
    for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {std::uint8_t(60 * i), 20, 200, 255});
    const engine::Bytes png = engine::ImageData(2, 2, rgba).EncodePng().value();

    auto& manager = Make("CategoryManager").AddComponent<CategoryManager>();
    manager.MainCategoryDownloadedDataList = {
        {"cat3", "Three", CategoryType::Easy, 1, "icon_cat3", 10, 0, 0, 0, Category::Unlock},
        {"cat4", "Four", CategoryType::Hard, 2, "icon_cat4", 10, 0, 0, 0, Category::Unlock},
        {"cat5", "Five", CategoryType::Hard, 3, "../icon", 10, 0, 0, 0, Category::Unlock}};
    // The file name without its extension is matched with PhotoId, so the icon goes to the second
    // entry and cat3 stays without one.
    ASSERT_TRUE(manager.DownloadResponseCategoryIcon(png, "icon_cat4.png").ok());
    EXPECT_TRUE(manager.IsCategoryIconFileDownloaded);
    const engine::Bytes stored =
        engine::Files::ReadBytes(dataDir() / "CategoryIcon" / "icon_cat4.png").value();
    // The whole encoded file is reversed, not its pixels.
    EXPECT_EQ(stored, engine::Bytes(png.rbegin(), png.rend()));
    EXPECT_EQ(manager.MainCategoryDownloadedDataList[0].CategoryIcon, nullptr);
    ASSERT_NE(manager.MainCategoryDownloadedDataList[1].CategoryIcon, nullptr);
    EXPECT_EQ(manager.MainCategoryDownloadedDataList[1].CategoryIcon->size(), engine::Vector2(2, 2));
    EXPECT_FALSE(manager.DownloadResponseCategoryIcon(png, "../icon_cat4.png").ok());

    // The walk: cat3's icon is missing (asked for, 0.3 s), cat4's is loaded, cat5's name is refused.
    manager.MainCategoryDownloadedDataList[1].CategoryIcon = nullptr;
    manager.StartCoroutine(manager.CategoryIcon());
    // The walk goes in list order and is still waiting on cat3, so cat4 has no icon yet. Advancing
    // 0.4 s covers that 0.3 s wait, and the icon stored above is loaded from disk.
    Step();
    EXPECT_EQ(manager.MainCategoryDownloadedDataList[1].CategoryIcon, nullptr);
    Advance(0.4);
    EXPECT_EQ(manager.MainCategoryDownloadedDataList[0].CategoryIcon, nullptr);
    EXPECT_NE(manager.MainCategoryDownloadedDataList[1].CategoryIcon, nullptr);
    EXPECT_TRUE(Logged("category icon '../icon' refused"));
}

TEST_F(ContentInstallTest, UpdateFilesStayInsideTheDataFolder) {
    auto& manager = Make("CategoryManager").AddComponent<CategoryManager>();
    const engine::Bytes zip = engine::ToBytes("zip bytes");
    EXPECT_TRUE(manager.UpdateDownloadResponse(zip, "cat3.zip", "Update/Version-2").ok());
    EXPECT_EQ(Read(dataDir() / "Update" / "Version-2" / "cat3.zip"), "zip bytes");
    // The folder and the file name are checked separately; a step upwards in either one is enough
    // to refuse the file.
    EXPECT_FALSE(manager.UpdateDownloadResponse(zip, "cat3.zip", "../outside").ok());
    EXPECT_FALSE(manager.UpdateDownloadResponse(zip, "../cat3.zip", "Update").ok());
    // Joining an absolute path with std::filesystem drops the base, so "/tmp" would replace the
    // data folder altogether.
    EXPECT_FALSE(manager.UpdateDownloadResponse(zip, "cat3.zip", "/tmp").ok());
    EXPECT_FALSE(fs::exists(dataDir().parent_path() / "outside"));
}

TEST_F(ContentInstallTest, AnInstallClosesTheDownloadingNoticeOnlyWhenItIsOnTop) {
    auto& stack = Make("StackManager").AddComponent<StackManager>();
    stack.UICanvas = &Make("Canvas");
    for (const char* name : {"MainMenu", "LevelDownloadingPopup", "SettingsPopup"}) {
        // Screens are spawned by template name; an empty template is registered only where the
        // name is still free, so an existing one is not replaced.
        if (!engine::Templates::Exists(name)) engine::Templates::Register(name, [](engine::GameObject&) {});
    }
    auto& manager = Make("CategoryManager").AddComponent<CategoryManager>();
    const engine::AssetPack pack{"assetbundle1",
                                 {{"Packs/assetbundle1/cat3/Level-1.xml", engine::ToBytes("<L/>")}}};
    stack.SpawnUIScreen("MainMenu");
    stack.SpawnUIScreen("LevelDownloadingPopup");
    Step();
    EXPECT_EQ(manager.DownloadResponseOfPlayAsset(pack, "assetbundle1"), 1);
    // The notice is closed after a delay, not within the call, hence the wait before looking at
    // the stack.
    Advance(0.6);
    EXPECT_EQ(stack.PeekScreenName(), "MainMenu");

    // Another screen on top stays.
    stack.SpawnUIScreen("SettingsPopup");
    Step();
    manager.DownloadResponseOfPlayAsset(pack, "assetbundle1");
    Advance(0.6);
    EXPECT_EQ(stack.PeekScreenName(), "SettingsPopup");
}

}  // namespace
}  // namespace game
