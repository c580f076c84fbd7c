/*
 * Turns the text of the category file into a list of categories and moves that text between memory
 * and its enciphered form on disk. A caller takes the path from FilePath, gets plain text from
 * ReadFile and hands it to Rebuild together with the built-in list. New text goes to disk through
 * WriteFile, which ReadFile also uses when it finds an unenciphered file. No state is kept between
 * calls, and failures come back as values: an error result, or a reason stored beside the partial
 * list.
 */
#include "menus/categories/CategoryList.h"

#include <algorithm>
#include <charconv>

#include "engine/codec/Xml.h"
#include "engine/storage/Files.h"
#include "menus/categories/CategoryRules.h"
#include "profile/DataEncryptor.h"

namespace game::category_list {

namespace fs = std::filesystem;

namespace {

// A list of categories is a few kilobytes; anything far larger is not ours.
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

// The whole text must be one number that fits an int: "12" and "+12" give 12, while "", "12a" and
// " 12" give none. The plus is skipped by hand because from_chars does not accept it.
std::optional<int> StrictInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const char* begin = text.data();
    if (begin != end && *begin == '+') ++begin;
    const auto parsed = std::from_chars(begin, end, value);
    if (begin == end || parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
    return value;
}

// One "Category" element, or the reason it cannot be one.
engine::Result<MainCategoryDownloadedDataList> FromElement(const engine::XmlNode& node) {
    // Presence is checked before any value is parsed, so a missing number is reported as lacking
    // rather than as malformed.
    static constexpr const char* kAttributes[] = {"CategoryId", "CategoryName", "CategoryType",
                                                  "Order",      "PhotoId",      "LevelCount",
                                                  "CoinValue",  "keyValue",     "isVIP"};
    for (const char* name : kAttributes)
        if (!node.HasAttribute(name)) return engine::Fail(std::string("a category lacks ") + name);
    // Slots follow the order of kNumbers, and the assignments below pick them by index; a change
    // to one needs the same change in the other.
    int numbers[6] = {};
    static constexpr const char* kNumbers[] = {"CategoryType", "Order",    "LevelCount",
                                               "CoinValue",    "keyValue", "isVIP"};
    for (int i = 0; i < 6; ++i) {
        const auto value = StrictInt(node.Attribute(kNumbers[i]));
        if (!value)
            return engine::Fail(std::string("a category's ") + kNumbers[i] + " is not a whole number");
        numbers[i] = *value;
    }
    const std::string id = node.Attribute("CategoryId");
    if (!category_rules::IsValidCategoryId(id)) return engine::Fail("category id '" + id + "' refused");
    MainCategoryDownloadedDataList category;
    category.CategoryId = id;
    category.CategoryName = node.Attribute("CategoryName");
    category.categoryType = static_cast<CategoryType>(numbers[0]);
    category.Order = numbers[1];
    category.PhotoId = node.Attribute("PhotoId");
    category.LevelCount = numbers[2];
    category.CoinValue = numbers[3];
    category.keyValue = numbers[4];
    category.isVIP = numbers[5];
    // A keyValue of 0 starts the category at level 1, as the built-in ones do; any other value
    // starts it at 0.
    category.CurrentLevel = category.keyValue == 0 ? 1 : 0;
    return category;
}

}  // namespace

List InGameCategories() {
    List list{{"cat1", "Corridors", CategoryType::Easy, 1, "cat1", 30, 0, 0, 0, Category::Unlock},
              {"cat2", "Crossroads", CategoryType::Medium, 2, "cat2", 30, 0, 0, 0, Category::Unlock}};
    for (auto& category : list) category.CurrentLevel = 1;
    return list;
}

// A bad element ends the reading but not the result: entries before it stay in the list, those
// after it are left out, and stoppedAt says why. Text that does not parse leaves just the
// built-ins.
Rebuilt Rebuild(const List& builtIns, std::string_view xmlText) {
    Rebuilt rebuilt;
    rebuilt.list = builtIns;
    if (xmlText.empty()) return rebuilt;
    auto doc = engine::XmlDocument::Parse(xmlText);
    if (!doc) {
        rebuilt.stoppedAt = "Category.xml does not parse: " + doc.error();
        return rebuilt;
    }
    for (const engine::XmlNode& node : doc->Root().Descendants("Category")) {
        auto category = FromElement(node);
        if (!category) {
            rebuilt.stoppedAt = category.error();
            break;
        }
        // The search covers the growing list, so it catches repeats within the file as well as
        // clashes with built-ins. An entry with the id "cat1" is dropped in favour of the built-in
        // one.
        const bool known = std::any_of(rebuilt.list.begin(), rebuilt.list.end(),
                                       [&](const auto& c) { return c.CategoryId == category->CategoryId; });
        if (!known) rebuilt.list.push_back(std::move(*category));
    }
    return rebuilt;
}

fs::path FilePath(const fs::path& dataFolder) {
    return dataFolder / "ZipDataCsv" / "Category.xml";
}

engine::Result<std::optional<std::string>> ReadFile(const fs::path& path) {
    if (!engine::Files::IsFile(path)) return std::optional<std::string>();
    auto stored = engine::Files::ReadText(path, kMaxFileBytes);
    if (!stored) return engine::Fail(stored.error());
    auto plain = DataEncryptor::Decrypt(*stored);
    if (!plain) return engine::Fail("Category.xml does not decipher: " + plain.error());
    // Text that deciphering leaves unchanged was never enciphered, so it is written back in
    // enciphered form. If that write fails the whole read fails, even though the text is at hand.
    if (*plain == *stored) {
        if (auto written = WriteFile(path, *plain); !written) return engine::Fail(written.error());
    }
    return std::optional<std::string>(std::move(*plain));
}

// Enciphering comes first, so a failure there leaves the existing file untouched.
engine::Status WriteFile(const fs::path& path, std::string_view plainText) {
    auto cipher = DataEncryptor::Encrypt(plainText);
    if (!cipher) return engine::Fail(cipher.error());
    return engine::Files::WriteAtomic(path, *cipher);
}

}  // namespace game::category_list
