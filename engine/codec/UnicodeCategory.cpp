/*
 * Looks up a code point's general category in a table of runs, answers letter and digit questions
 * from it, and decodes UTF-8 into the code points to ask about. The table must be sorted by first
 * code point for the binary search.
 */
#include "engine/codec/UnicodeCategory.h"

#include <algorithm>

namespace engine {

UnicodeCategory GeneralCategory(char32_t c) {
    using unicode_data::CategoryRun;
    if (c > 0x10FFFF) return UnicodeCategory::Cn;
    const CategoryRun* begin = unicode_data::kCategoryRuns;
    const CategoryRun* end = begin + unicode_data::kCategoryRunCount;
    // The last run that starts at or before c.
    const CategoryRun* after = std::upper_bound(
        begin, end, c, [](char32_t code, const CategoryRun& run) { return code < run.first; });
    // A run lasts until the next one starts: with runs at 0x41 and 0x5B, 0x5A finds the second as
    // the one after and steps back to the first.
    return after == begin ? UnicodeCategory::Cn : (after - 1)->category;
}

bool IsLetter(char32_t c) {
    switch (GeneralCategory(c)) {
        case UnicodeCategory::Lu:
        case UnicodeCategory::Ll:
        case UnicodeCategory::Lt:
        case UnicodeCategory::Lm:
        case UnicodeCategory::Lo:
            return true;
        default:
            return false;
    }
}

bool IsDecimalDigit(char32_t c) {
    return GeneralCategory(c) == UnicodeCategory::Nd;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; 0 marks a byte that cannot start a sequence,
        // such as a stray continuation byte.
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, and 3 << 6 | 0x29 gives
        // U+00E9.
        char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : char32_t{0xFFFD});
        // After a broken sequence just the lead byte is skipped, so E2 41 42 gives U+FFFD, "A",
        // "B".
        i += ok ? len : 1;
    }
    return out;
}

}  // namespace engine
