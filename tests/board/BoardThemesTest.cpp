#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board/render/BoardThemes.h"

namespace game {
namespace {

TEST(BoardThemesTest, AccentColourByTheme) {
    const engine::Color yellow = engine::Color::FromRgba8(0xFE, 0xF7, 0x5E);
    const struct {
        int theme;
        engine::Color colour;
    } cases[] = {{0, yellow},
                 {10, yellow},
                 {12, yellow},
                 {3, engine::Color::white()},
                 {8, engine::Color::white()},
                 {6, engine::Color::FromRgba8(0x18, 0xFF, 0x54)},
                 {11, engine::Color::FromRgba8(0x26, 0x3C, 0xD9)},
                 {13, engine::Color::white()},
                 {-1, engine::Color::white()}};
    for (const auto& c : cases) EXPECT_EQ(ThemeAccentColor(c.theme), c.colour) << c.theme;
}

TEST(BoardThemesTest, EveryThemeListReadsThroughOneClamp) {
    const std::vector<int> list = {10, 11, 12};
    for (int id : {-5, -1, 3, 13, 1000}) EXPECT_EQ(*ThemeEntry(list, id), 10) << id;
    EXPECT_EQ(*ThemeEntry(list, 2), 12);
    EXPECT_EQ(ThemeEntry(std::vector<int>{}, 0), nullptr);
}

TEST(BoardThemesTest, ThirteenThemesWithTheirOwnPictures) {
    ASSERT_EQ(BoardThemes().size(), static_cast<std::size_t>(kBoardThemeCount));
    std::set<std::string> walls;
    for (std::size_t id = 0; id < BoardThemes().size(); ++id) {
        const BoardTheme& theme = BoardThemes()[id];
        walls.insert(theme.wallTexture);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(CORRIDORS_ASSETS) / theme.wallTexture))
            << id;
        EXPECT_EQ(theme.backgroundSprite == nullptr, id == 11) << id;
        if (theme.backgroundSprite) {
            EXPECT_TRUE(
                std::filesystem::exists(std::filesystem::path(CORRIDORS_ASSETS) / theme.backgroundSprite));
        }
        if (theme.patternSprite) {
            EXPECT_TRUE(
                std::filesystem::exists(std::filesystem::path(CORRIDORS_ASSETS) / theme.patternSprite));
        }
    }
    EXPECT_EQ(walls.size(), BoardThemes().size());
}

TEST(BoardThemesTest, OutlineOnlyOnRingsAndNeverOnThemesTenAndEleven) {
    EXPECT_FLOAT_EQ(OutlineWidth(0, true, true, 1136, 1), 4 * 0.9f);
    EXPECT_FLOAT_EQ(OutlineWidth(0, true, false, 640, 0.5f), 2 * 0.9f);
    EXPECT_EQ(OutlineWidth(0, false, true, 1136, 1), 0);
    EXPECT_EQ(OutlineWidth(10, true, true, 1136, 1), 0);
    EXPECT_EQ(OutlineWidth(11, true, true, 1136, 1), 0);
    EXPECT_EQ(OutlineWidth(0, true, true, 0, 1), 0);
}

}  // namespace
}  // namespace game
