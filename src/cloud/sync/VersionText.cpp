/*
 * Splits a version at its dots into whole numbers and compares two such lists from the left, the
 * first differing part deciding.
 */
#include "cloud/sync/VersionText.h"

#include <algorithm>

#include "cloud/sync/RowValues.h"

namespace game {

std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    std::vector<int> parts;
    while (true) {
        const auto dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // ParseInt32 would take a minus sign, so the digits are checked first and "1.-2" is
        // refused. The empty rest after a closing dot, as in "1.", fails here too.
        const bool digits = !part.empty() && std::all_of(part.begin(), part.end(),
                                                         [](char c) { return c >= '0' && c <= '9'; });
        const std::optional<int> number = digits ? ParseInt32(part) : std::nullopt;
        if (!number) return std::nullopt;
        parts.push_back(*number);
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

bool IsNewerVersion(std::string_view candidate, std::string_view own) {
    std::optional<std::vector<int>> a = ParseVersion(candidate);
    std::optional<std::vector<int>> b = ParseVersion(own);
    if (!a || !b) return false;
    // Without the padding, the vector comparison would rank {1, 4, 0} above {1, 4}.
    const std::size_t length = std::max(a->size(), b->size());
    a->resize(length, 0);
    b->resize(length, 0);
    return *a > *b;
}

}  // namespace game
