#pragma once
// The board themes the shop sells: each one's wall texture, outline and cell-background colours, screen
// background and pattern, the accent colour of the trail, fills and end marker, and the colour of the
// HUD's level number. The accent stands out from the theme's floor and the level number from the top of
// its background by 3:1 or more, so both read on every theme. Every list the board keeps by theme id is
// read through ThemeEntry, so an id the lists do not know draws theme 0.

#include <string>
#include <vector>

#include "board/model/BoardTypes.h"
#include "engine/core/Math.h"

namespace game {

inline constexpr int kBoardThemeCount = 13;

struct BoardTheme {
    const char* name;
    const char* wallTexture;        // PNG under the assets folder, drawn through the walls
    engine::Color outlineColor;     // ring boards' outline
    engine::Color backgroundColor;  // the tint of the cell background
    engine::Color borderColor;      // the cell background's border (kept for the bordered variant)
    const char* backgroundSprite;   // the screen background; none for theme 11
    const char* patternSprite;      // drawn over the background; most themes have none
    engine::Color accentColor;      // the trail, the cell fills and the end marker, over the floor
    engine::Color levelTextColor;   // the HUD's level number, over the top of the background
    ColorName colorName;            // the colour family of the hint arrows and end-cell effects
};

// The table of themes 0 .. 12, in id order.
const std::vector<BoardTheme>& BoardThemes();

// The place a theme id reads in a list of `size` entries: the id itself when the list has it, else 0.
inline int ClampedThemeIndex(int themeId, std::size_t size) {
    return themeId >= 0 && static_cast<std::size_t>(themeId) < size ? themeId : 0;
}

// The list's entry for the theme, or theme 0's when the id is out of range; null for an empty list.
template <class T>
const T* ThemeEntry(const std::vector<T>& list, int themeId) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(ClampedThemeIndex(themeId, list.size()))];
}

// The accent colour of a theme; white for ids outside 0 .. 12.
engine::Color ThemeAccentColor(int themeId);
// The colour of the HUD's level number on a theme; white for ids outside 0 .. 12.
engine::Color ThemeLevelTextColor(int themeId);
// The colour family of a theme; green for ids outside 0 .. 12.
ColorName ThemeColorName(int themeId);
// What the screen background's picture is multiplied by: black on theme 10, white on the others.
engine::Color ThemeBackgroundTint(int themeId);

// The ring boards' outline width for a pass: none on themes 10 and 11 and on boards without rings.
// `referenceHeight` is the canvas reference (1136 portrait, 640 landscape), `safeHeight` the pass's
// height in pixels, `boardScale` the board root's horizontal scale.
float OutlineWidth(int themeId, bool ringBoard, bool portrait, float safeHeight, float boardScale);

}  // namespace game
