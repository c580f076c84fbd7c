#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board/render/BoardThemes.h"
#include "engine/render/Bitmap.h"

namespace game {
namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(engine::Color c) {
    const auto linear = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

engine::Color Times(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, 1};
}

TEST(BoardThemesTest, AccentColourByTheme) {
    const engine::Color yellow = engine::Color::FromRgba8(0xFE, 0xF7, 0x5E);
    const struct {
        int theme;
        engine::Color colour;
    } cases[] = {{10, yellow},
                 {12, yellow},
                 {8, engine::Color::white()},
                 {6, engine::Color::FromRgba8(0x18, 0xFF, 0x54)},
                 {11, engine::Color::FromRgba8(0x26, 0x3C, 0xD9)},
                 {13, engine::Color::white()},
                 {-1, engine::Color::white()}};
    for (const auto& c : cases) EXPECT_EQ(ThemeAccentColor(c.theme), c.colour) << c.theme;
    EXPECT_EQ(ThemeLevelTextColor(11), engine::Color::black());
    EXPECT_EQ(ThemeLevelTextColor(13), engine::Color::white());
}

// The hint arrows, the end-cell ring and the confetti all pick their colour from this one grouping.
TEST(BoardThemesTest, ColourFamilyByTheme) {
    const struct {
        int theme;
        ColorName family;
    } cases[] = {{0, ColorName::Yellow},  {1, ColorName::Yellow},  {2, ColorName::Yellow},
                 {3, ColorName::Green},   {4, ColorName::Yellow},  {5, ColorName::Yellow},
                 {6, ColorName::Green},   {7, ColorName::Green},   {8, ColorName::Green},
                 {9, ColorName::Yellow},  {10, ColorName::Yellow}, {11, ColorName::Blue},
                 {12, ColorName::Yellow}, {13, ColorName::Green},  {-1, ColorName::Green}};
    for (const auto& c : cases) EXPECT_EQ(ThemeColorName(c.theme), c.family) << c.theme;
}

// 3:1 is the least contrast graphics need to be told from what lies around them. The trail, the fills
// and the end marker lie on the floor; the level number lies on the upper part of the screen background
// in both orientations, so every pixel of the picture's upper 40 % is held to it.
TEST(BoardThemesTest, TrailEndMarkerAndLevelNumberStandOutOnEveryTheme) {
    constexpr double kLeast = 3.0;
    for (int id = 0; id < kBoardThemeCount; ++id) {
        SCOPED_TRACE(BoardThemes()[static_cast<std::size_t>(id)].name);
        const BoardTheme& theme = BoardThemes()[static_cast<std::size_t>(id)];
        EXPECT_GE(Contrast(ThemeAccentColor(id), theme.backgroundColor), kLeast) << "accent on the floor";

        const engine::Color tint = ThemeBackgroundTint(id);
        double least = 21;
        if (!theme.backgroundSprite) {
            least = Contrast(ThemeLevelTextColor(id), tint);  // a plain screen of the tint
        } else {
            auto picture =
                engine::Bitmap::LoadPng(std::filesystem::path(CORRIDORS_ASSETS) / theme.backgroundSprite);
            ASSERT_TRUE(picture.ok()) << picture.error();
            for (int y = 0; y < picture->height() * 2 / 5; ++y) {
                for (int x = 0; x < picture->width(); ++x) {
                    const engine::Color under = Times(picture->At(x, y).ToColor(), tint);
                    least = std::min(least, Contrast(ThemeLevelTextColor(id), under));
                }
            }
        }
        EXPECT_GE(least, kLeast) << "level number on the background";
    }
}

// The board repeats a wall picture down its walls and its left and right edges meet where it is
// sampled, so the step from its last row back to its first (and last column to first) must be no
// harder than the steps inside the picture; a picture that ramps from edge to edge shows a line there.
TEST(BoardThemesTest, WallPicturesTileWithoutASeam) {
    const auto step = [](const engine::Bitmap& b, int x0, int y0, int x1, int y1, int count, bool rows) {
        double sum = 0;
        for (int i = 0; i < count; ++i) {
            const engine::Rgba8 p = rows ? b.At(i, y0) : b.At(x0, i);
            const engine::Rgba8 q = rows ? b.At(i, y1) : b.At(x1, i);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
        return sum / (3.0 * count);
    };
    for (const BoardTheme& theme : BoardThemes()) {
        SCOPED_TRACE(theme.name);
        auto wall = engine::Bitmap::LoadPng(std::filesystem::path(CORRIDORS_ASSETS) / theme.wallTexture);
        ASSERT_TRUE(wall.ok()) << wall.error();
        const int w = wall->width(), h = wall->height();
        double rowStep = 0, columnStep = 0;
        for (int y = 0; y + 1 < h; ++y) rowStep = std::max(rowStep, step(*wall, 0, y, 0, y + 1, w, true));
        for (int x = 0; x + 1 < w; ++x)
            columnStep = std::max(columnStep, step(*wall, x, 0, x + 1, 0, h, false));
        EXPECT_LE(step(*wall, 0, h - 1, 0, 0, w, true), rowStep + 1) << "bottom row to top row";
        EXPECT_LE(step(*wall, w - 1, 0, 0, 0, h, false), columnStep + 1) << "right column to left column";
    }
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
