#pragma once
// Makes one level file from a recipe with the game's own generator, placement and solver. Every choice is
// drawn from a source seeded by (seed, key, attempt), so the same seed and key give the same text; a try
// that breaks a rule is dropped and the next attempt drawn.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "tools/levelpack/LevelRules.h"

namespace levelpack {

std::uint32_t LevelSeed(std::uint32_t seed, std::string_view key, int attempt);

// key names the level among all others ("Levels-Enemy/Level-40"); the text is ready to write.
engine::Result<std::string> MakeLevel(const LevelRecipe& recipe, std::uint32_t seed, std::string_view key);

}  // namespace levelpack
