// The shipped language list and string tables: the English table is the master list of ids; every other
// table must carry exactly its ids, and every id the game's code asks for must be in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "base/localisation/LocaleData.h"
#include "base/localisation/StringTable.h"
#include "engine/render/text/Font.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, line endings included. A file that cannot be
// opened raises no error here; the caller just gets an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Maps a code to its file, so "DA" reads Locales/strings-DA.xml. A table that does not parse is
// recorded as a failure and replaced by an empty one, so the calling test goes on and reports the
// rest.
StringTable LoadTable(const std::string& code) {
    const fs::path path = fs::path(CORRIDORS_ASSETS) / "Locales" / ("strings-" + code + ".xml");
    auto table = StringTable::Parse(ReadFile(path));
    EXPECT_TRUE(table) << path << ": " << table.error();
    return table ? std::move(table).value() : StringTable();
}

int CountPlaceholders(const std::string& text) {
    int count = 0;
    // Skips past each match, so markers never overlap: "### of ###" counts 2, "######" counts 2
    // and "####" counts 1.
    for (auto at = text.find("###"); at != std::string::npos; at = text.find("###", at + 3)) ++count;
    return count;
}

std::vector<Locale> ShippedList() {
    auto list = LocaleData::Parse(ReadFile(fs::path(CORRIDORS_ASSETS) / "Locale.xml"));
    EXPECT_TRUE(list) << list.error();
    // After a failed parse the callers loop over an empty list and check nothing; the failure
    // recorded above is what marks the test.
    return list ? list->LocaleManagerData : std::vector<Locale>();
}

TEST(StringTablesTest, LanguageListOffersTheThirteenDeviceLanguagesAndHindi) {
    const std::vector<Locale> list = ShippedList();
    std::set<std::string> offered, names;
    for (const Locale& locale : list) {
        names.insert(locale.languageName);
        // The flag picture is required for every listed language, including those not available;
        // only the set of offered codes below is limited to available ones.
        EXPECT_TRUE(fs::exists(fs::path(CORRIDORS_ASSETS) / (locale.languageFlag + ".png")))
            << locale.languageFlag;
        if (locale.isAvailable) offered.insert(locale.languageLocale);
    }
    // A set drops repeats, so the sizes agree only if no name occurs twice.
    EXPECT_EQ(names.size(), list.size()) << "names are unique";
    EXPECT_TRUE(names.count("English"));
    EXPECT_TRUE(names.count("Hindi"));
    EXPECT_EQ(offered, (std::set<std::string>{"DA", "DE", "EN", "ES", "FR", "HI", "IT", "NL", "NO", "PT",
                                              "RU", "SV", "TR", "VI"}));
}

// Compares in both directions: the first inner loop finds ids a table has beyond the master, the
// second finds master ids it lacks. Languages that are listed but not offered are checked as well.
TEST(StringTablesTest, EveryTableHoldsExactlyTheMasterIds) {
    const StringTable master = LoadTable("EN");
    std::map<std::string, std::string> masterTexts;
    for (const auto& entry : master.entries()) {
        EXPECT_TRUE(masterTexts.emplace(entry.name, entry.text).second) << "EN: duplicate id " << entry.name;
    }
    // Stops here, because with an empty master every entry of every table would be reported as
    // unknown.
    ASSERT_FALSE(masterTexts.empty());

    for (const Locale& locale : ShippedList()) {
        const StringTable table = LoadTable(locale.languageLocale);
        std::set<std::string> seen;
        for (const auto& entry : table.entries()) {
            const std::string where = locale.languageLocale + " " + entry.name;
            EXPECT_TRUE(seen.insert(entry.name).second) << where << ": duplicate id";
            auto it = masterTexts.find(entry.name);
            if (it == masterTexts.end()) {
                ADD_FAILURE() << where << ": not in the English master table";
                continue;
            }
            EXPECT_FALSE(entry.text.empty()) << where << ": empty text";
            // Only the number of markers has to agree, so a translation may move them to suit its
            // word order.
            EXPECT_EQ(CountPlaceholders(entry.text), CountPlaceholders(it->second))
                << where << ": placeholders";
        }
        for (const auto& [id, text] : masterTexts) {
            EXPECT_TRUE(seen.count(id)) << locale.languageLocale << ": missing " << id;
        }
    }
}

TEST(StringTablesTest, EveryIdTheCodeUsesIsInTheMasterTable) {
    const StringTable master = LoadTable("EN");
    const fs::path sources = fs::path(CORRIDORS_FIXTURES) / ".." / ".." / "src";
    ASSERT_TRUE(fs::is_directory(sources)) << sources;
    // Text ids are written as literals starting with "txt"; that is the convention that makes them findable.
    const std::regex literal(R"re("(txt[A-Za-z0-9_]+)")re");
    int found = 0;
    for (const auto& file : fs::recursive_directory_iterator(sources)) {
        const auto ext = file.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        // Held in a named string because the regex iterator points into it and needs it alive for
        // the whole loop.
        const std::string text = ReadFile(file.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            ++found;
            const std::string id = (*it)[1];
            // An empty answer is taken as a missing id, so an id with an empty text would fail
            // here too.
            EXPECT_FALSE(master.GetText(id).empty()) << file.path().filename() << " asks for " << id;
        }
    }
    EXPECT_GT(found, 0) << "no text id found in the code; has the convention changed?";
}

// Both sets of tables, the language list's and the legacy text meshes', with every script they are
// written in: not one character may come out as the missing-glyph box.
TEST(StringTablesTest, EveryShippedTextIsDrawnWithoutMissingGlyphs) {
    auto font = engine::Font::Default(24);
    ASSERT_NE(font, nullptr);
    int tables = 0;
    for (const auto& file : fs::directory_iterator(fs::path(CORRIDORS_ASSETS) / "Locales")) {
        if (file.path().extension() != ".xml") continue;
        auto table = StringTable::Parse(ReadFile(file.path()));
        ASSERT_TRUE(table) << file.path() << ": " << table.error();
        ++tables;
        for (const auto& entry : table->entries()) {
            for (char32_t c : font->MissingGlyphs(entry.text)) {
                ADD_FAILURE() << file.path().filename() << " " << entry.name << ": no glyph for U+"
                              << std::hex << static_cast<unsigned>(c);
            }
        }
    }
    // The exact count guards against a folder that is empty or only partly shipped, where the loop
    // would pass with little checked. Adding or removing a table means changing this sum.
    EXPECT_EQ(tables, 14 + 29);
}

}  // namespace
}  // namespace game
