/*
 * Checks how stored pictures are turned, loaded back as sprites and shown. Turn reverses a
 * picture's bytes, and the loaders of AssetbundleManager undo this before decoding, so a picture
 * stored unturned gives no sprite. The daily bundle is asked for pictures by name. The weekly test
 * builds a zip in a packaged assets folder, lets AssetbundleLoading copy it into the data folder
 * and then shows a copied file, which is not turned.
 */
#include <gtest/gtest.h>

#include "engine/codec/ImageData.h"
#include "engine/codec/ZipWriter.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/ui/widgets/Image.h"
#include "menus/categories/StoredPicture.h"
#include "menus/weekly/AssetbundleLoading.h"
#include "menus/weekly/AssetbundleManager.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Six pixels with red values 0, 40, 80 up to 200, which still fits a byte; the pixel at (1, 0)
// therefore has red 40.
engine::Bytes SmallPng() {
    engine::Bytes rgba;
    for (int i = 0; i < 3 * 2; ++i) rgba.insert(rgba.end(), {std::uint8_t(40 * i), 200, 10, 255});
    return engine::ImageData(3, 2, rgba).EncodePng().value();
}

class StoredPictureTest : public testing::ProfileFixture {};

TEST_F(StoredPictureTest, TurnsPicturesBothWaysAndLeavesXmlAlone) {
    const engine::Bytes original{1, 2, 3, 4, 5};
    struct Row {
        const char* path;
        bool turned;
    } rows[] = {{"LevelData/cat3/Level-1.jpg", true},
                {"CategoryIcon/icon.png", true},
                {"LevelData/cat3/Level-1.xml", false},
                {"LevelData/a.xml.bak/pic.jpg", false}};
    // Turning twice gives the original back, so one function serves for storing and reading. The
    // last row shows that ".xml" anywhere in the path, even in a folder name, leaves the bytes
    // alone.
    for (const Row& row : rows) {
        engine::Bytes bytes = original;
        stored_picture::Turn(bytes, row.path);
        EXPECT_EQ(bytes == original, !row.turned) << row.path;
        stored_picture::Turn(bytes, row.path);
        EXPECT_EQ(bytes, original) << row.path;
    }

    // On disk: a picture stored in place reads back as the picture it was.
    const fs::path picture = dataDir() / "CategoryIcon" / "icon_cat3.png";
    ASSERT_TRUE(engine::Files::WriteAtomic(picture, SmallPng()).ok());
    ASSERT_TRUE(stored_picture::StoreInPlace(picture));
    // The file on disk must differ from the PNG, otherwise the loader's turning back would spoil
    // it.
    EXPECT_NE(engine::Files::ReadBytes(picture).value(), SmallPng());
    const auto sprite = AssetbundleManager::LoadCategoryIconFromPersistent("icon_cat3");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), engine::Vector2(3, 2));
    EXPECT_EQ(sprite->texture()->At(1, 0).r, 40);
}

TEST_F(StoredPictureTest, APictureThatDoesNotDecodeIsNone) {
    const fs::path levelPicture = dataDir() / "LevelData" / "cat3" / "Level-1.jpg";
    ASSERT_TRUE(engine::Files::WriteAtomic(levelPicture, "not a picture at all").ok());
    // Stored unturned: turned back on reading it is no longer a PNG.
    ASSERT_TRUE(engine::Files::WriteAtomic(dataDir() / "CategoryIcon" / "plain.png", SmallPng()).ok());
    // The name is relative to LevelData and comes without ".jpg". The file exists, so the null
    // comes from decoding and is logged.
    EXPECT_EQ(AssetbundleManager::LoadSpriteFromPersistent("cat3/Level-1", false), nullptr);
    EXPECT_TRUE(Logged("does not decode"));
    EXPECT_EQ(AssetbundleManager::LoadCategoryIconFromPersistent("plain"), nullptr);
    EXPECT_EQ(AssetbundleManager::LoadCategoryIconFromPersistent("missing"), nullptr);
    EXPECT_EQ(AssetbundleManager::LoadCategoryIconFromPersistent("../CategoryIcon/plain"), nullptr);
    EXPECT_EQ(AssetbundleManager::LoadSpriteFromPersistent("../../x", false), nullptr);
    EXPECT_EQ(AssetbundleManager::LoadSpriteFromPersistent("cat3/Level-2", true), nullptr);
}

TEST_F(StoredPictureTest, TheDailyBundleAnswersItsPicturesByName) {
    auto& manager = Make("AssetbundleManager").AddComponent<AssetbundleManager>();
    const auto second = manager.LoadSpriteForDailyChallange("daily_2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->size(), engine::Vector2(128, 128));
    // A name the bundle does not hold gives null.
    EXPECT_EQ(manager.LoadSpriteForDailyChallange("daily_9"), nullptr);
    EXPECT_EQ(manager.dailyChallangeBundle->assets.size(), 3u);
}

TEST_F(StoredPictureTest, APackagedWeeklyBundleIsCopiedInAsItIs) {
    const fs::path assets = dataDir() / "packaged";
    ASSERT_TRUE(engine::Files::CreateFolder(assets / "StreamingAssets").ok());
    {
        // The bundle is an ordinary zip without an extension, found by the asset name "weekly6".
        // It is closed before the loader reads it.
        auto zip = engine::ZipWriter::Create(assets / "StreamingAssets" / "weekly6");
        ASSERT_TRUE(zip.ok());
        ASSERT_TRUE(zip->Add("Assets/Weekly/6/6.xml", "<Puzzle/>").ok());
        ASSERT_TRUE(zip->Add("Assets/Weekly/6/6.png", SmallPng()).ok());
        ASSERT_TRUE(zip->Add("Assets/Weekly/../evil.png", SmallPng()).ok());
        ASSERT_TRUE(zip->Close().ok());
    }
    // The assets folder has to be set before the step below, in which the component does its
    // copying.
    engine::Paths::SetAssetsFolder(assets);
    engine::GameObject& object = Make("AssetbundleLoading");
    auto& loading = object.AddComponent<AssetbundleLoading>();
    loading.assetName = "weekly6";
    loading.thisIMage = &Make("Picture").AddComponent<engine::Image>();
    Step();
    // The entry with ".." as its folder is refused, which leaves two of three.
    EXPECT_EQ(loading.copied, 2);
    const fs::path week = dataDir() / "WeeklyLevel" / "LevelData" / "6";
    EXPECT_EQ(engine::Files::ReadText(week / "6.xml").value_or(""), "<Puzzle/>");
    EXPECT_EQ(engine::Files::ReadBytes(week / "6.png").value(), SmallPng());

    loading.LoadImage((week / "6.png").string());
    ASSERT_NE(loading.thisIMage->sprite.get(), nullptr);
    EXPECT_TRUE(loading.thisIMage->gameObject().activeSelf());
    // A file that is no picture clears the sprite and hides the image, so the earlier picture does
    // not stay on screen.
    loading.LoadImage((week / "6.xml").string());
    EXPECT_EQ(loading.thisIMage->sprite.get(), nullptr);
    EXPECT_FALSE(loading.thisIMage->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
