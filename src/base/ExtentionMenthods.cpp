/*
 * Small helpers for parsing numbers, filling a string table, setting layers and showing a
 * duration. The three TryParse methods share ParseOr, whose type follows from the default value
 * passed in, and that default is returned for any text that is not entirely one number.
 */
#include "base/ExtentionMenthods.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/objects/GameObject.h"

namespace game {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars takes no plus sign, so it is dropped here. A lone "+" and "+-5" keep theirs, so
    // they fail to parse and give the fallback.
    if (!text.empty() && text.front() == '+' && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <class T>
T ParseOr(std::string_view text, T fallback) {
    text = Trim(text);
    if (text.empty()) return fallback;
    T value{};
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    // The integer form of from_chars has no format argument, hence the two branches.
    if constexpr (std::is_integral_v<T>) {
        result = std::from_chars(text.data(), end, value);
    } else {
        result = std::from_chars(text.data(), end, value, std::chars_format::general);
    }
    // "12.5" read as an int stops at the point, and a value too large for T sets ec; both give the
    // fallback.
    if (result.ec != std::errc() || result.ptr != end) return fallback;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return fallback;
    }
    return value;
}

}  // namespace

int ExtentionMenthods::TryParseInt(std::string_view text, int defaultValue) {
    return ParseOr(text, defaultValue);
}

float ExtentionMenthods::TryParseFloat(std::string_view text, float defaultValue) {
    return ParseOr(text, defaultValue);
}

double ExtentionMenthods::TryParseDouble(std::string_view text, double defaultValue) {
    return ParseOr(text, defaultValue);
}

void ExtentionMenthods::AddOrUpdate(std::map<std::string, std::string>& table, const std::string& key,
                                    const std::string& value) {
    table[key] = value;
}

void ExtentionMenthods::SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    // Each child repeats this for its own children, so the whole subtree gets the layer.
    for (engine::GameObject* child : object.children()) SetLayerRecursively(*child, layer);
}

std::string ExtentionMenthods::convertTimeString(double seconds) {
    // Negative values and NaN fail the comparison and count as 0. Fractions are cut: 3725.9
    // becomes 3725 and shows as "01 : 02 : 05".
    const long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
    const long long hours = whole / 3600;
    const long long minutes = (whole % 3600) / 60;
    const long long secs = (whole % 3600) % 60;
    char text[64];
    // Two digits are a minimum, so 100 hours show as "100 : 00 : 00".
    std::snprintf(text, sizeof text, "%02lld : %02lld : %02lld", hours, minutes, secs);
    return text;
}

}  // namespace game
