/*
 * Converts numbers to and from text with the standard from_chars and to_chars, which ignore the
 * locale. Parsing trims white space, deals with the sign and special words that from_chars would
 * treat differently, and then insists that the number uses up the rest of the text. The public
 * functions choose the type, and two parsing templates and one formatting template do the work.
 */
#include "engine/codec/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

namespace {

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text) {
    // Cut to 40 characters, so that a long bad input does not swell the error message.
    return "'" + std::string(text.substr(0, 40)) + "'";
}

template <class T>
Result<T> ParseInteger(std::string_view original) {
    std::string_view text = Trim(original);
    // from_chars takes a leading "-" but not a "+", so the plus is removed here. "+-5" has to be
    // refused by hand, or the rest would parse as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return Fail("not a whole number: " + Quoted(original));
    }
    if (text.empty() || text.front() == '+') return Fail("not a whole number: " + Quoted(original));
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) return Fail("number out of range: " + Quoted(original));
    // Stopping early is an error as well: "12x" parses as 12 but leaves the "x".
    if (error != std::errc() || end != text.data() + text.size()) {
        return Fail("not a whole number: " + Quoted(original));
    }
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

template <class T>
Result<T> ParseReal(std::string_view original) {
    std::string_view text = Trim(original);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // The sign is taken off and put back at the end. A second sign is refused below, since
        // from_chars would accept the minus left over from "--5" and the result would come out as
        // 5.
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return Fail("not a number: " + Quoted(original));
    // Matched in either case, so "-INF" gives negative infinity.
    if (EqualsIgnoringCase(text, "infinity") || EqualsIgnoringCase(text, "inf")) {
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (EqualsIgnoringCase(text, "nan")) return std::numeric_limits<T>::quiet_NaN();
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) return Fail("number out of range: " + Quoted(original));
    if (error != std::errc() || end != text.data() + text.size())
        return Fail("not a number: " + Quoted(original));
    // Negating, rather than subtracting from zero, keeps "-0" as negative zero.
    return negative ? -value : value;
}

template <class T>
std::string FormatReal(T value) {
    // Spelled out here because to_chars writes "nan" and "inf"; the parser reads these forms back.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

}  // namespace

Result<int> Numbers::ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}
Result<std::int64_t> Numbers::ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}
Result<float> Numbers::ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}
Result<double> Numbers::ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

std::string Numbers::Format(int value) {
    return std::to_string(value);
}
std::string Numbers::Format(std::int64_t value) {
    return std::to_string(value);
}
std::string Numbers::Format(float value) {
    return FormatReal(value);
}
std::string Numbers::Format(double value) {
    return FormatReal(value);
}

std::string Numbers::FormatFixed(double value, int decimals) {
    // Infinities and NaN have no decimals, so they take their usual words.
    if (!std::isfinite(value)) return FormatReal(value);
    char buffer[400];
    // Negative decimals count as 0. The largest double has 309 digits before the point, so the
    // buffer leaves room for its sign, the point and 89 decimals; a text that does not fit falls
    // back to the shortest form.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                            decimals < 0 ? 0 : decimals);
    return error == std::errc() ? std::string(buffer, end) : FormatReal(value);
}

}  // namespace engine
