/*
 * Holds the table of board themes and answers questions about one theme by its id, which is the
 * row's position in the table. The lookups for accent, level text and colour name check the id and
 * fall back to a fixed value. The background tint and the outline width instead test for
 * particular ids, so they depend on the row order too.
 */
#include "board/render/BoardThemes.h"

namespace game {

namespace {

// Splits 0xRRGGBB into its channels: 0x2B3A67 gives 43, 58 and 103.
constexpr engine::Color Hex(unsigned rgb) {
    return engine::Color::FromRgba8(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                                    static_cast<int>(rgb & 0xFF));
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Its thirteen rows have the ids 0 to 12; a row inserted before the end would shift the
// later ids, including the 10 and 11 tested below.
const std::vector<BoardTheme>& BoardThemes() {
    // The wall pictures and backgrounds are drawn by tools/make_themes.py; its palette matches these.
    // The light themes take a deep colour of their own for the trail and the level number; the dark
    // ones keep their bright yellow, white, green or blue.
    static const std::vector<BoardTheme> themes = {
        {"Classic", "Themes/wall_0.png", Hex(0x2B3A67), Hex(0xF4EBD0), Hex(0xC9BC95),
         "Themes/background_0.png", nullptr, Hex(0xB8322A), Hex(0x2B3A67), ColorName::Yellow},
        {"Sunset", "Themes/wall_1.png", Hex(0x7A1F3D), Hex(0xFFE3C9), Hex(0xE0A27C),
         "Themes/background_1.png", nullptr, Hex(0x9C1B4D), Hex(0x7A1F3D), ColorName::Yellow},
        {"Forest", "Themes/wall_2.png", Hex(0x1E4D2B), Hex(0xDDF0D0), Hex(0x8DB87A),
         "Themes/background_2.png", "Themes/pattern_2.png", Hex(0xA0461A), Hex(0x1E4D2B), ColorName::Yellow},
        {"Ocean", "Themes/wall_3.png", Hex(0x0B3D5C), Hex(0xCFEFF5), Hex(0x6FB3C8), "Themes/background_3.png",
         nullptr, Hex(0xB4380A), Hex(0x0B3D5C), ColorName::Green},
        {"Candy", "Themes/wall_4.png", Hex(0xB03070), Hex(0xFFE6F2), Hex(0xF09CC4), "Themes/background_4.png",
         "Themes/pattern_4.png", Hex(0x7B2FA0), Hex(0x8E2458), ColorName::Yellow},
        {"Desert", "Themes/wall_5.png", Hex(0x8A5A2B), Hex(0xF6E7C1), Hex(0xD2B47A),
         "Themes/background_5.png", nullptr, Hex(0x17616A), Hex(0x7A4A1E), ColorName::Yellow},
        {"Neon", "Themes/wall_6.png", Hex(0x18FF54), Hex(0x1A1A2E), Hex(0x3C3C66), "Themes/background_6.png",
         "Themes/pattern_6.png", Hex(0x18FF54), Hex(0xFFFFFF), ColorName::Green},
        {"Ice", "Themes/wall_7.png", Hex(0x5A8FBF), Hex(0xEAF6FF), Hex(0xA9CDE8), "Themes/background_7.png",
         nullptr, Hex(0x1F4E79), Hex(0x2F5F8F), ColorName::Green},
        {"Lava", "Themes/wall_8.png", Hex(0xFF6A00), Hex(0x3A1A14), Hex(0x7A3422), "Themes/background_8.png",
         nullptr, Hex(0xFFFFFF), Hex(0xFFFFFF), ColorName::Green},
        {"Gold", "Themes/wall_9.png", Hex(0x9A7B1C), Hex(0xFFF7DC), Hex(0xE3CB7E), "Themes/background_9.png",
         nullptr, Hex(0x2B4C9A), Hex(0x7A5C0E), ColorName::Yellow},
        {"Night", "Themes/wall_10.png", Hex(0xFFFFFF), Hex(0x26262B), Hex(0x44444C),
         "Themes/background_10.png", nullptr, Hex(0xFEF75E), Hex(0xFFFFFF), ColorName::Yellow},
        {"Paper", "Themes/wall_11.png", Hex(0x263CD9), Hex(0xFFFFFF), Hex(0xC8CCE0), nullptr, nullptr,
         Hex(0x263CD9), Hex(0x000000), ColorName::Blue},
        {"Galaxy", "Themes/wall_12.png", Hex(0xC9A0FF), Hex(0x2A1B4A), Hex(0x4E3A7A),
         "Themes/background_12.png", "Themes/pattern_12.png", Hex(0xFEF75E), Hex(0xFFFFFF),
         ColorName::Yellow},
    };
    return themes;
}

engine::Color ThemeAccentColor(int themeId) {
    // Ids outside the range get white instead of reading past the table, which holds only while
    // kBoardThemeCount is not larger than the number of rows.
    if (themeId < 0 || themeId >= kBoardThemeCount) return engine::Color::white();
    return BoardThemes()[static_cast<std::size_t>(themeId)].accentColor;
}

engine::Color ThemeLevelTextColor(int themeId) {
    if (themeId < 0 || themeId >= kBoardThemeCount) return engine::Color::white();
    return BoardThemes()[static_cast<std::size_t>(themeId)].levelTextColor;
}

ColorName ThemeColorName(int themeId) {
    // Green stands in for an unknown id, although most rows use yellow.
    if (themeId < 0 || themeId >= kBoardThemeCount) return ColorName::Green;
    return BoardThemes()[static_cast<std::size_t>(themeId)].colorName;
}

engine::Color ThemeBackgroundTint(int themeId) {
    // Only the Night row is tinted black; every other id, even one outside the table, gives white.
    return themeId == 10 ? engine::Color::black() : engine::Color::white();
}

// The width is 0 for the Night and Paper rows, for a height that is not positive, which also
// avoids the division by zero, and for boards without rings, where k is 0. Otherwise it shrinks as
// the area gets taller: a portrait ring board at scale 1 with a height of 2272 gives 1136 / 2272 *
// 4 * 0.9 = 1.8.
float OutlineWidth(int themeId, bool ringBoard, bool portrait, float safeHeight, float boardScale) {
    if (themeId == 10 || themeId == 11 || safeHeight <= 0) return 0;
    const float reference = portrait ? 1136.0f : 640.0f;
    const float k = ringBoard ? 4.0f : 0.0f;
    return reference / safeHeight * (boardScale * k) * 0.9f;
}

}  // namespace game
