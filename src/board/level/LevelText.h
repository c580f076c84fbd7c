#pragma once
// The text forms of a level file's values: integers, "." decimals, "x,y" points, ";" point lists,
// "x-y" bonus items and True/False.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/BoardTypes.h"

namespace game {

std::string_view TrimBlanks(std::string_view text);
std::vector<std::string_view> SplitText(std::string_view text, char separator);

std::optional<int> ParseLevelInt(std::string_view text);
std::optional<float> ParseLevelNumber(std::string_view text);
std::optional<bool> ParseLevelBool(std::string_view text);
// "x,y"; later parts are ignored, fewer than two fail.
std::optional<GridPos> ParseLevelPoint(std::string_view text, char separator = ',');

// Numbers as level files write them: whole numbers without a decimal point.
std::string FormatLevelNumber(float value);
std::string FormatLevelPoint(GridPos p, char separator = ',');
// "Easy", "Medium" or "Hard", as level files name a maze's difficulty.
const char* DifficultyText(MazeDifficulty d);

// The items' texts with the separator between them.
template <class T, class F>
std::string JoinList(const std::vector<T>& items, char separator, F format) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += separator;
        text += format(items[i]);
    }
    return text;
}

}  // namespace game
