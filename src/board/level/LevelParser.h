#pragma once
// Reads a level file's XML text into a LevelFile. Files come from downloads too: every error is a
// one-line reason naming the element, and nothing is sized from the file before it is checked.

#include <string_view>

#include "board/level/LevelFile.h"
#include "engine/core/Result.h"

namespace game {

engine::Result<LevelFile> ParseLevelFile(std::string_view xmlText);

}  // namespace game
