#pragma once
// One language's string table: every <string name="id">text</string> at any depth below the root, in
// document order. Lookups walk the entries from the start and take the first one with the id, so a
// later duplicate is never consulted, even when the first one is empty.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace game {

class StringTable {
public:
    struct Entry {
        std::string name;
        std::string text;
    };

    static engine::Result<StringTable> Parse(std::string_view xml);

    // The text of the first entry with the id; empty for an empty id, an absent id or empty text.
    std::string GetText(std::string_view id) const;
    // The id of the first entry whose text equals `text` ignoring case; empty when none does.
    std::string GetID(std::string_view text) const;

    const std::vector<Entry>& entries() const { return entries_; }

    // Lower case for the scripts the game ships (Latin with its accents, Greek, Cyrillic); other
    // characters are kept as they are.
    static std::string ToLower(std::string_view text);

private:
    std::vector<Entry> entries_;
};

}  // namespace game
