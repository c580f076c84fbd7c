#include <gtest/gtest.h>

#include "engine/codec/ImageData.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "menus/categories/StoredPicture.h"
#include "menus/weekly/AssetbundleManager.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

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
    EXPECT_EQ(AssetbundleManager::LoadSpriteFromPersistent("cat3/Level-1", false), nullptr);
    EXPECT_TRUE(Logged("does not decode"));
    EXPECT_EQ(AssetbundleManager::LoadCategoryIconFromPersistent("plain"), nullptr);
    EXPECT_EQ(AssetbundleManager::LoadCategoryIconFromPersistent("missing"), nullptr);
    EXPECT_EQ(AssetbundleManager::LoadCategoryIconFromPersistent("../CategoryIcon/plain"), nullptr);
    EXPECT_EQ(AssetbundleManager::LoadSpriteFromPersistent("../../x", false), nullptr);
    EXPECT_EQ(AssetbundleManager::LoadSpriteFromPersistent("cat3/Level-2", true), nullptr);
}

}  // namespace
}  // namespace game
