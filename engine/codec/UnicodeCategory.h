#pragma once
// The Unicode general category of a code point, from a table made out of the Unicode database
// (tools/make_unicode_categories.py), and the few questions text fields ask of it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class UnicodeCategory : std::uint8_t {
    Cn,  // not assigned
    Lu,
    Ll,
    Lt,
    Lm,
    Lo,
    Mn,
    Mc,
    Me,
    Nd,
    Nl,
    No,
    Pc,
    Pd,
    Ps,
    Pe,
    Pi,
    Pf,
    Po,
    Sm,
    Sc,
    Sk,
    So,
    Zs,
    Zl,
    Zp,
    Cc,
    Cf,
    Cs,
    Co,
};

// Cn for anything past the last code point.
UnicodeCategory GeneralCategory(char32_t c);
// Lu, Ll, Lt, Lm or Lo: a letter of any script.
bool IsLetter(char32_t c);
// Nd: a decimal digit of any script.
bool IsDecimalDigit(char32_t c);

// UTF-8 to code points. A malformed byte becomes U+FFFD, so nothing is silently joined or dropped.
std::u32string DecodeUtf8(std::string_view text);

namespace unicode_data {
struct CategoryRun {
    char32_t first;
    UnicodeCategory category;
};
extern const CategoryRun kCategoryRuns[];
extern const std::size_t kCategoryRunCount;
}  // namespace unicode_data

}  // namespace engine
