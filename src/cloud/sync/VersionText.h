#pragma once
// Dotted version texts compared part by part as numbers, so 1.10 is newer than 1.9.5. A missing part
// counts as 0 (1.4 equals 1.4.0); a text with an empty or non-numeric part is not a version.

#include <optional>
#include <string_view>
#include <vector>

namespace game {

std::optional<std::vector<int>> ParseVersion(std::string_view text);
// True only when both texts are versions and `candidate` is the newer one.
bool IsNewerVersion(std::string_view candidate, std::string_view own);

}  // namespace game
