/*
 * Checks how sprites are fetched from sheets by name, and how a label follows one profile value.
 * The loader tests compare repeated requests with LoadCount, which is static and therefore reset
 * around each test. The updater test raises UserProfile's event by hand, without a profile object,
 * and watches which values reach the text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sprites/SpriteLoader.h"
#include "profile/UserProfile.h"
#include "profile/texts/TextStatusUpdater.h"

namespace game {
namespace {

class SpriteLoaderTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Paths::SetAssetsFolder(CORRIDORS_ASSETS);
        SpriteLoader::ResetStatics();
    }
    void TearDown() override {
        SpriteLoader::ResetStatics();
        AppFixture::TearDown();
    }
};

TEST_F(SpriteLoaderTest, WallSheetHoldsItsDrawingsAndIsReadOnce) {
    auto corner = SpriteLoader::GetSpriteFromSheet("WallSheet1", "Corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->size(), engine::Vector2(96, 96));
    EXPECT_NE(SpriteLoader::GetSpriteFromSheet("WallSheet1", "Two_P_T_C_C2"), nullptr);
    // Drawing names are case-sensitive. This miss is answered from the loaded sheet, so three
    // requests leave the count at 1.
    EXPECT_EQ(SpriteLoader::GetSpriteFromSheet("WallSheet1", "corner"), nullptr);
    EXPECT_EQ(SpriteLoader::LoadCount(), 1);
}

TEST_F(SpriteLoaderTest, MissingSheetIsRememberedAsEmpty) {
    EXPECT_EQ(SpriteLoader::GetSpriteFromSheet("NoSuchSheet", "Corner"), nullptr);
    EXPECT_EQ(SpriteLoader::GetSpriteFromSheet("NoSuchSheet", "Corner"), nullptr);
    EXPECT_EQ(SpriteLoader::GetSpriteFromSheet("../Themes", "Corner"), nullptr);
    // The two requests for NoSuchSheet count as one load and the other name as the second; the
    // failure itself is kept.
    EXPECT_EQ(SpriteLoader::LoadCount(), 2);
}

class TextStatusUpdaterTest : public engine::testing::AppFixture {};

TEST_F(TextStatusUpdaterTest, FollowsOnlyItsOwnDataType) {
    engine::GameObject& object = Make("HintCount");
    auto& text = object.AddComponent<engine::Text>();
    text.text = "authored";
    // Inactive while the fields are set, so that the updater is first enabled with its data type
    // and text in place.
    object.SetActive(false);
    auto& updater = object.AddComponent<TextStatusUpdater>();
    updater.curruntDataType = GameDataType::HintPower;
    updater.curruntText = &text;
    object.SetActive(true);
    // No profile yet: the authored text stays.
    EXPECT_EQ(text.text, "authored");
    UserProfile::OnGameDataUpdatedEvent.Invoke(GameDataType::Coin, 50);
    EXPECT_EQ(text.text, "authored");
    UserProfile::OnGameDataUpdatedEvent.Invoke(GameDataType::HintPower, 7);
    EXPECT_EQ(text.text, "7");
    object.SetActive(false);
    // A disabled updater no longer listens, so the 9 is not shown.
    UserProfile::OnGameDataUpdatedEvent.Invoke(GameDataType::HintPower, 9);
    EXPECT_EQ(text.text, "7");
}

}  // namespace
}  // namespace game
