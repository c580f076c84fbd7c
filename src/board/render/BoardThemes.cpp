#include "board/render/BoardThemes.h"

namespace game {

namespace {

constexpr engine::Color Hex(unsigned rgb) {
    return engine::Color::FromRgba8(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                                    static_cast<int>(rgb & 0xFF));
}

}  // namespace

const std::vector<BoardTheme>& BoardThemes() {
    // The wall pictures and backgrounds are drawn by tools/make_themes.py; its palette matches these.
    static const std::vector<BoardTheme> themes = {
        {"Classic", "Themes/wall_0.png", Hex(0x2B3A67), Hex(0xF4EBD0), Hex(0xC9BC95),
         "Themes/background_0.png", nullptr},
        {"Sunset", "Themes/wall_1.png", Hex(0x7A1F3D), Hex(0xFFE3C9), Hex(0xE0A27C),
         "Themes/background_1.png", nullptr},
        {"Forest", "Themes/wall_2.png", Hex(0x1E4D2B), Hex(0xDDF0D0), Hex(0x8DB87A),
         "Themes/background_2.png", "Themes/pattern_2.png"},
        {"Ocean", "Themes/wall_3.png", Hex(0x0B3D5C), Hex(0xCFEFF5), Hex(0x6FB3C8), "Themes/background_3.png",
         nullptr},
        {"Candy", "Themes/wall_4.png", Hex(0xB03070), Hex(0xFFE6F2), Hex(0xF09CC4), "Themes/background_4.png",
         "Themes/pattern_4.png"},
        {"Desert", "Themes/wall_5.png", Hex(0x8A5A2B), Hex(0xF6E7C1), Hex(0xD2B47A),
         "Themes/background_5.png", nullptr},
        {"Neon", "Themes/wall_6.png", Hex(0x18FF54), Hex(0x1A1A2E), Hex(0x3C3C66), "Themes/background_6.png",
         "Themes/pattern_6.png"},
        {"Ice", "Themes/wall_7.png", Hex(0x5A8FBF), Hex(0xEAF6FF), Hex(0xA9CDE8), "Themes/background_7.png",
         nullptr},
        {"Lava", "Themes/wall_8.png", Hex(0xFF6A00), Hex(0x3A1A14), Hex(0x7A3422), "Themes/background_8.png",
         nullptr},
        {"Gold", "Themes/wall_9.png", Hex(0x9A7B1C), Hex(0xFFF7DC), Hex(0xE3CB7E), "Themes/background_9.png",
         nullptr},
        {"Night", "Themes/wall_10.png", Hex(0xFFFFFF), Hex(0x26262B), Hex(0x44444C),
         "Themes/background_10.png", nullptr},
        {"Paper", "Themes/wall_11.png", Hex(0x263CD9), Hex(0xFFFFFF), Hex(0xC8CCE0), nullptr, nullptr},
        {"Galaxy", "Themes/wall_12.png", Hex(0xC9A0FF), Hex(0x2A1B4A), Hex(0x4E3A7A),
         "Themes/background_12.png", "Themes/pattern_12.png"},
    };
    return themes;
}

engine::Color ThemeAccentColor(int themeId) {
    switch (themeId) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
        case 9:
        case 10:
        case 12:
            return Hex(0xFEF75E);
        case 6:
            return Hex(0x18FF54);
        case 11:
            return Hex(0x263CD9);
        default:
            return engine::Color::white();
    }
}

float OutlineWidth(int themeId, bool ringBoard, bool portrait, float safeHeight, float boardScale) {
    if (themeId == 10 || themeId == 11 || safeHeight <= 0) return 0;
    const float reference = portrait ? 1136.0f : 640.0f;
    const float k = ringBoard ? 4.0f : 0.0f;
    return reference / safeHeight * (boardScale * k) * 0.9f;
}

}  // namespace game
