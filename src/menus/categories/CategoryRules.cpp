/*
 * Pure text checks that decide which downloaded names may become folders and files. WholeNumber
 * carries the id rules: both IsValidCategoryId and CategoryNumber hand it the text after the third
 * character. AssetTargetOf splits a path and passes the two parts it keeps through
 * IsPlainAssetName. Nothing here touches the disk or keeps state.
 */
#include "menus/categories/CategoryRules.h"

#include <charconv>
#include <vector>

namespace game::category_rules {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Longer ids than this are no category of ours, whatever their shape.
constexpr std::size_t kMaxIdLength = 16;

}  // namespace

std::optional<int> WholeNumber(std::string_view text) {
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the conversion below cannot
    // overflow and its result code can be ignored.
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (!IsDigit(c)) return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool IsValidCategoryId(std::string_view id) {
    if (id.size() < 4 || id.size() > kMaxIdLength) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (!IsAsciiLetter(id[i])) return false;
    // With nine digits at most, the longest id that passes has 12 characters.
    return WholeNumber(id.substr(3)).has_value();
}

int CategoryNumber(std::string_view id) {
    if (id.size() <= 3) return 0;
    return WholeNumber(id.substr(3)).value_or(0);
}

bool IsPlainAssetName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':') return false;
        // The cast matters where char is signed: UTF-8 bytes above 0x7F would be negative there
        // and be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

std::optional<AssetTarget> AssetTargetOf(std::string_view assetPath) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = assetPath.find('/', start);
        // Empty parts are kept, so "a/b/c/" yields a fourth, empty part and is refused as a file
        // name.
        parts.push_back(assetPath.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (parts.size() < 4) return std::nullopt;
    if (!IsPlainAssetName(parts[2]) || !IsPlainAssetName(parts[3])) return std::nullopt;
    // A fifth part would sit below the file name: the path does not name a file of a target folder.
    if (parts.size() > 4) return std::nullopt;
    return AssetTarget{std::string(parts[2]), std::string(parts[3])};
}

std::optional<std::string> AssetPackName(int categoryNumber, int inGameCategories) {
    const long beyond = long(categoryNumber) - inGameCategories;
    if (beyond <= 0) return std::nullopt;
    // Adding 2 rounds up: 1, 2 and 3 beyond give 1, and 4 gives 6 / 3 = 2.
    return "assetbundle" + std::to_string((beyond + 2) / 3);
}

std::string NameBeforeUnderscore(std::string_view folderName) {
    return std::string(folderName.substr(0, folderName.find('_')));
}

}  // namespace game::category_rules
