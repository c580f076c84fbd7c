/*
 * Converts the values of a level file from text and back. The parsers return nothing on bad input
 * instead of a default, which leaves the choice between an error and a fallback to the caller.
 * They read numbers with from_chars, so the decimal sign is "." in any locale. TrimBlanks and
 * SplitText copy no characters: their views stay valid only as long as the caller's text.
 */
#include "board/level/LevelText.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

// A fixed set of characters, so the result does not depend on the locale as std::isspace does.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Empty parts are kept, so n separators give n + 1 parts: "a,,b" yields "a", "" and "b", and empty
// text yields one empty part.
std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<int> ParseLevelInt(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars does not accept a leading '+', so one is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: " +7 " gives 7, while "12a" and a number beyond the range of
    // int give nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseLevelNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    // Only digits, one sign, "." and an exponent: no "inf", "nan" or hexadecimal.
    for (char c : text) {
        // '+' is allowed for exponents such as "1e+3".
        const bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // "1.5x" stops early and "1e50" exceeds a float, so both are refused.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> ParseLevelBool(std::string_view text) {
    text = TrimBlanks(text);
    std::string lower;
    for (char c : text) lower.push_back(LowerAscii(c));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::optional<GridPos> ParseLevelPoint(std::string_view text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(at + 1);
    const auto x = ParseLevelNumber(text.substr(0, at));
    // Without a further separator find returns npos, and substr then takes the rest to its end.
    const auto y = ParseLevelNumber(rest.substr(0, rest.find(separator)));
    if (!x || !y) return std::nullopt;
    return GridPos{*x, *y};
}

std::string FormatLevelNumber(float value) {
    // 3.0 gives "3" and 2.5 goes on to to_chars. The bound keeps the cast within long long and
    // also turns infinity away from it.
    if (std::floor(value) == value && std::fabs(value) < 1e9f)
        return std::to_string(static_cast<long long>(value));
    // to_chars writes the shortest text that reads back as the same float, which fits this buffer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatLevelPoint(GridPos p, char separator) {
    return FormatLevelNumber(p.x) + separator + FormatLevelNumber(p.y);
}

// The names are those ReadSingleValues compares with, so they must change together. Any value
// other than Medium or Hard is written as "Easy".
const char* DifficultyText(MazeDifficulty d) {
    switch (d) {
        case MazeDifficulty::Medium:
            return "Medium";
        case MazeDifficulty::Hard:
            return "Hard";
        default:
            return "Easy";
    }
}

}  // namespace game
