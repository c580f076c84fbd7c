#pragma once
// A nickname is what the player typed: it goes into the save file, the cloud row and the opponent's
// screen. Clean() keeps it printable and short; an empty result means there is no name to take.

#include <string>
#include <string_view>

namespace game {

class NickName {
public:
    NickName() = delete;

    static constexpr int kMaxCharacters = 20;

    // Control characters (and broken UTF-8) dropped, surrounding spaces trimmed, at most
    // kMaxCharacters characters kept; empty when nothing printable is left.
    static std::string Clean(std::string_view typed);
};

}  // namespace game
