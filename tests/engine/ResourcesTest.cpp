/*
 * Checks how resource names turn into files and how their contents are decoded. The fixture writes
 * a small assets folder under the test's data directory before each test, then names are looked up
 * relative to that folder, with or without an extension. Text, sound and image lookups share this
 * folder, and a second folder of generated content joins the search once it has been set.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/codec/ImageData.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"
#include "engine/testing/AppFixture.h"

namespace {

using engine::Files;
using engine::ImageData;
using engine::Resources;

class ResourcesTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        assets_ = dataDir() / "assets";
        engine::Paths::SetAssetsFolder(assets_);
        // The file starts with a UTF-8 byte order mark so that a text load can show the mark being
        // stripped.
        ASSERT_TRUE(
            Files::WriteAtomic(assets_ / "DataFiles" / "AchievementData.xml", "\xEF\xBB\xBF<Achievements/>"));
        ASSERT_TRUE(Files::WriteAtomic(assets_ / "Locales" / "strings-EN.xml", "<resources/>"));
        ASSERT_TRUE(Files::WriteAtomic(assets_ / "Locale.json", "{}"));
        ASSERT_TRUE(Files::WriteAtomic(assets_ / "Sounds" / "Tap.wav",
                                       engine::AudioClip::Silence("Tap", 0.25f)->data()));
        // This file really exists one level above the assets folder. Without it, the "../secret"
        // check would pass simply because nothing was there to find.
        ASSERT_TRUE(Files::WriteAtomic(dataDir() / "secret.xml", "outside"));
    }
    std::filesystem::path assets_;
};

TEST_F(ResourcesTest, FindsByPathWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("DataFiles/AchievementData").value_or("?"),
              "<Achievements/>");  // BOM dropped
    EXPECT_EQ(Resources::LoadText("Locales/strings-EN").value_or("?"), "<resources/>");
    EXPECT_EQ(Resources::LoadText("Locale").value_or("?"), "{}");
    EXPECT_EQ(Resources::LoadText("Locales/strings-EN.xml").value_or("?"), "<resources/>");
    EXPECT_TRUE(Resources::Exists("Sounds/Tap"));
    // Tap exists as a .wav, so asking for text must not match it even though the bare name does.
    EXPECT_FALSE(Resources::Exists("Sounds/Tap", Resources::Kind::Text));
    EXPECT_FALSE(Resources::Exists("Locales/strings-XX"));
    EXPECT_FALSE(Resources::Exists("Locales"));  // a folder is not a resource
    EXPECT_FALSE(Resources::LoadText("../secret"));

    auto clip = engine::AudioClip::Load("Sounds/Tap");
    ASSERT_TRUE(clip) << clip.error();
    EXPECT_EQ((*clip)->name(), "Tap");
    EXPECT_NEAR((*clip)->length(), 0.25f, 1e-3);
    EXPECT_FALSE(engine::AudioClip::Load("Locale"));
}

TEST_F(ResourcesTest, WhatTheBuildMakesIsFoundAfterTheAssets) {
    const auto generated = dataDir() / "generated";
    ASSERT_TRUE(Files::WriteAtomic(generated / "Levels" / "Level-1.xml", "<made/>"));
    ASSERT_TRUE(Files::WriteAtomic(generated / "Locale.json", "{\"made\": 1}"));
    // Both roots sit directly in the data directory, so "../secret2" would reach this file from
    // either one.
    ASSERT_TRUE(Files::WriteAtomic(dataDir() / "secret2.xml", "outside"));
    // An assets folder given on its own is the whole content.
    EXPECT_TRUE(engine::Paths::GeneratedAssetsFolder().empty());
    // This has to run before the generated folder is set, since the same name is found afterwards.
    EXPECT_FALSE(Resources::Exists("Levels/Level-1"));

    engine::Paths::SetGeneratedAssetsFolder(generated);
    EXPECT_EQ(Resources::LoadText("Levels/Level-1").value_or("?"), "<made/>");
    EXPECT_EQ(Resources::LoadText("Locale").value_or("?"), "{}");  // a hand-made file stands first
    EXPECT_FALSE(Resources::Exists("Levels/Level-2"));
    EXPECT_FALSE(Resources::LoadText("../secret2"));
}

TEST_F(ResourcesTest, ImagesDecodeToPixels) {
    // Four RGBA pixels, 2 x 2 x 4 = 16 bytes. The last has colour 10, 20, 30 with alpha 0, so the
    // full comparison below also proves that colour under a transparent pixel survives the PNG
    // round trip.
    engine::Bytes pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 0};
    const ImageData image(2, 2, pixels);
    auto png = image.EncodePng();
    ASSERT_TRUE(png) << png.error();
    ASSERT_TRUE(Files::WriteAtomic(assets_ / "Icons" / "coin.png", *png));

    auto loaded = Resources::LoadImage("Icons/coin");
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->width(), 2);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->rgba(), pixels);
    // Column 1 of row 0 is bytes 4 to 7: 0, 255, 0, 128. Packed with red in the highest byte and
    // alpha in the lowest, that is 0x00FF0080.
    EXPECT_EQ(loaded->PixelRgba(1, 0), 0x00FF0080u);
    EXPECT_FALSE(Resources::LoadImage("Locale"));
    EXPECT_FALSE(ImageData::Decode(engine::ToBytes("<html>not a picture</html>")));
}

}  // namespace
