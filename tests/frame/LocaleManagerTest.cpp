/*
 * Checks how LocaleManager chooses, loads, stores and announces a language, using the tables in
 * the fixture folder. The manager wakes on first use and reads the stored language then, so a test
 * sets the prefs and the device language before it asks for the manager. The fixture records the
 * announced languages and the logged warnings, and the tests compare these with the texts and the
 * stored name. The device language is applied some frames after the wake, which is why several
 * tests step. The last two tests need no manager object and check the language list and the
 * language codes alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/localisation/LocaleData.h"
#include "base/localisation/LocaleManager.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"

namespace game {
namespace {

class LocaleManagerTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The folder has to be set before the manager wakes, since waking already loads a table.
        engine::Paths::SetAssetsFolder(std::string(CORRIDORS_FIXTURES) + "/locale");
        // Subscribed before the manager exists, so the announcement made while it wakes is
        // recorded too; a fresh install therefore starts with "English" in the list.
        changed_ = LocaleManager::OnLocaleChangedEvent.Subscribe(
            [this](const Locale& locale) { changes.push_back(locale.languageName); });
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            // The line is copied into a string, because a string_view does not own its characters
            // and may not outlast the call.
            if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Device::ResetOverrides();
        // Both listeners write into members of this fixture, so they are ended before the base
        // fixture takes the app down and before those members are gone.
        changed_.Reset();
        sink_.Reset();
        AppFixture::TearDown();
    }

    LocaleManager& manager() { return LocaleManager::Instance(); }
    std::string Text(std::string_view id) { return manager().GetTextFromID(id); }

    // The announced language names in order, with repeats kept.
    std::vector<std::string> changes;
    std::vector<std::string> warnings;

private:
    engine::Subscription changed_;
    engine::Subscription sink_;
};

TEST_F(LocaleManagerTest, FreshInstallWakesInEnglishAndMarksTheDeviceLanguageApplied) {
    LocaleManager& locale = manager();
    ASSERT_TRUE(locale.currentLocale);
    EXPECT_EQ(locale.currentLocale->languageLocale, "EN");
    EXPECT_EQ(engine::Prefs::GetString("CurrentLanguage"), "English");
    EXPECT_EQ(changes, std::vector<std::string>{"English"});
    EXPECT_EQ(engine::Prefs::GetInt("DefaultLanguage", 0), 0)
        << "the device language waits for a later frame";
    // Two frames are enough for the device language to be dealt with and marked as applied.
    Step(2);
    EXPECT_EQ(engine::Prefs::GetInt("DefaultLanguage", 0), 1);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocaleManagerTest, LookupsTakeTheFirstEntryAndNeverFallBack) {
    const struct {
        const char* id;
        const char* expected;
    } cases[] = {
        {"txtHello", "Hello"},
        {"txthello", "hello, lower id"},  // ids differ by case
        {"txtMissing", ""},
        {"", ""},
        {"txtEmpty", ""},
        {"txtFirstEmpty", ""},  // a later duplicate is not consulted
        {"txtTwice", "First"},
        {"txtBlank", "@"},  // shown empty by the text helpers, not here
        {"txtNested", "Deep bold text"},
    };
    // An unknown id and an entry with empty text give the same result, so a caller cannot tell
    // them apart.
    for (const auto& c : cases) EXPECT_EQ(Text(c.id), c.expected) << c.id;
}

TEST_F(LocaleManagerTest, ReverseLookupIgnoresCaseAcrossScripts) {
    EXPECT_EQ(manager().GetIDFromText("HELLO"), "txtHello");
    // Æ, Ø, Å and Cyrillic letters have to match as well, so comparing with ASCII case rules alone
    // would fail here.
    EXPECT_EQ(manager().GetIDFromText("ærø пРИВЕТ"), "txtCity");
    // An empty text finds no id, although the table holds an empty entry under txtFirstEmpty.
    EXPECT_EQ(manager().GetIDFromText(""), "");
    EXPECT_EQ(manager().GetIDFromText("Goodbye"), "");
}

TEST_F(LocaleManagerTest, FormattedTextsReplaceEveryPlaceholder) {
    const TextFormation hash("###", "7");
    const TextFormation left("left", "to go");
    const TextFormation absent("%d", "9");
    EXPECT_EQ(manager().GetFormattedTextFromID("txtLevel", hash), "Level 7");
    EXPECT_EQ(manager().GetFormattedTextFromID("txtTwoValues", hash), "7 of 7");
    // The second formation is optional and passed by pointer. Both work on the same text: the
    // placeholder becomes 7 and the word "left" becomes "to go".
    EXPECT_EQ(manager().GetFormattedTextFromID("txtCoins", hash, &left), "7 coins, 7 to go");
    // A key that does not occur leaves the text as it is, and a null second formation is skipped.
    EXPECT_EQ(manager().GetFormattedTextFromID("txtHello", absent, nullptr), "Hello");
    EXPECT_EQ(manager().GetFormattedTextFromID("txtMissing", hash), "");
    // Each "#" becomes "##", and the search goes on behind the inserted value. Starting again from
    // the front would find the key in its own replacement and never end.
    EXPECT_EQ(TextFormation("#", "##").ApplyTo("a#b#"), "a##b##")
        << "a value holding the key is not replaced again";
}

TEST_F(LocaleManagerTest, ChangingLanguageLoadsItsTableStoresItsNameAndAnnounces) {
    manager().ChangeLocale("Danish");
    EXPECT_EQ(Text("txtHello"), "Hej");
    EXPECT_EQ(Text("txtTwice"), "") << "no fallback to English";
    EXPECT_EQ(engine::Prefs::GetString("CurrentLanguage"), "Danish");
    ASSERT_TRUE(manager().currentLocale);
    // The title comes from the entry in the list, as only the name was passed in.
    EXPECT_EQ(manager().currentLocale->languageTitle, "Dansk");

    manager().ChangeLocale("Danish");
    EXPECT_EQ(changes, (std::vector<std::string>{"English", "Danish", "Danish"}))
        << "the same language announces again";
}

TEST_F(LocaleManagerTest, CodeIsUpperCasedForTheTablePath) {
    const Locale* portuguese = manager().GetLocaleFromName("Portuguese");
    ASSERT_NE(portuguese, nullptr);
    EXPECT_EQ(portuguese->languageLocale, "pt");
    EXPECT_FALSE(portuguese->isAvailable);
    // isAvailable does not stop the change: a language marked as not available still loads when it
    // is asked for.
    manager().ChangeLocale(portuguese, false);
    EXPECT_EQ(Text("txtHello"), "Olá");
}

TEST_F(LocaleManagerTest, RefusedChangesKeepTheLanguageAndTableShown) {
    // Danish and not English is the starting point, so that a slip back to the first language
    // would be noticed.
    manager().ChangeLocale("Danish");
    changes.clear();

    Locale noCode;
    // The name is a listed one, so the missing code is the only reason left for refusing it.
    noCode.languageName = "English";
    manager().ChangeLocale(noCode, false);
    EXPECT_TRUE(warnings.empty()) << "a language without a code is quietly ignored";

    manager().ChangeLocale("Klingon");  // not listed
    manager().ChangeLocale("German");   // listed, but its table is not packaged
    manager().ChangeLocale("Broken");   // its table does not parse
    manager().ChangeLocale(nullptr, false);

    // A change has to find and read its table before it touches anything. If the old table, the
    // stored name or currentLocale were replaced first, "Broken" would leave the player without
    // texts.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(warnings.size(), 3u) << "one line per refused change";
    EXPECT_EQ(Text("txtHello"), "Hej");
    EXPECT_EQ(engine::Prefs::GetString("CurrentLanguage"), "Danish");
    EXPECT_EQ(manager().currentLocale->languageName, "Danish");
}

TEST_F(LocaleManagerTest, StoredLanguageOutsideTheListLeavesTextsEmptyWithOneLogLine) {
    // Stored before the manager wakes, since that is when the name is looked up in the list.
    engine::Prefs::SetString("CurrentLanguage", "Klingon");
    LocaleManager& locale = manager();
    EXPECT_FALSE(locale.currentLocale);
    EXPECT_EQ(locale.GetTextFromID("txtHello"), "");
    EXPECT_EQ(locale.GetIDFromText("Hello"), "");
    EXPECT_TRUE(changes.empty());
    // One line for the wake and both lookups together, so a lookup without a table stays quiet and
    // does not fill the log.
    EXPECT_EQ(warnings.size(), 1u);

    // The failed start is not final; a listed language chosen later loads as usual.
    locale.ChangeLocale("Danish");
    EXPECT_EQ(locale.GetTextFromID("txtHello"), "Hej");
}

TEST_F(LocaleManagerTest, StoredLanguageIsRestoredWhenTheManagerWakesAgain) {
    engine::Prefs::SetString("CurrentLanguage", "Danish");
    // This mark says that the device language has already been applied. Without it the device's
    // English would replace the stored Danish a few frames later.
    engine::Prefs::SetInt("DefaultLanguage", 1);
    engine::Device::SetLanguage("English");
    EXPECT_EQ(Text("txtHello"), "Hej");
    // One frame more than a fresh install needs to apply the device language, so a late change
    // would be seen.
    Step(3);
    EXPECT_EQ(changes, std::vector<std::string>{"Danish"})
        << "the device language is applied only once per install";
}

TEST_F(LocaleManagerTest, DeviceLanguageIsAppliedOnceInALaterFrame) {
    engine::Device::SetLanguage("Danish");
    // The first frame still shows English, even though the device asks for a language that is in
    // the list.
    EXPECT_EQ(Text("txtHello"), "Hello");
    Step(2);
    EXPECT_EQ(Text("txtHello"), "Hej");
    EXPECT_EQ(engine::Prefs::GetString("CurrentLanguage"), "Danish");
    EXPECT_EQ(changes, (std::vector<std::string>{"English", "Danish"}));
}

TEST_F(LocaleManagerTest, DeviceLanguageOutsideTheListChangesNothing) {
    const struct {
        const char* device;
        const char* shown;
    } cases[] = {
        {"Portuguese", "Hello"},  // listed as "pt": the device code "PT" is compared exactly
        {"Japanese", "Hello"},    // "EN"
        {"German", "Hello"},      // listed, but its table is missing
    };
    for (const auto& c : cases) {
        // This also removes the mark for the applied device language, so each case behaves like a
        // fresh install.
        engine::Prefs::DeleteAll();
        engine::Device::SetLanguage(c.device);
        // Each case gets a manager of its own, because Instance() would hand back one that has
        // already woken and dealt with its device language.
        LocaleManager& fresh = Make(std::string("Manager-") + c.device).AddComponent<LocaleManager>();
        Step(2);
        EXPECT_EQ(fresh.GetTextFromID("txtHello"), c.shown) << c.device;
        EXPECT_EQ(engine::Prefs::GetString("CurrentLanguage"), "English") << c.device;
        engine::Destroy(fresh.gameObject());
        // The destroyed manager is gone only after this frame; the next case should not start
        // beside it.
        Step();
    }
}

TEST_F(LocaleManagerTest, EnglishTableCanBePutInPlaceQuietly) {
    manager().ChangeLocale("Danish");
    changes.clear();
    // Only the table is swapped. The texts are English now while currentLocale and the stored name
    // still say Danish, so neither of them tells which table is in use after this call.
    manager().initXDocLocale_English();
    EXPECT_EQ(Text("txtHello"), "Hello");
    EXPECT_EQ(manager().currentLocale->languageName, "Danish");
    EXPECT_EQ(engine::Prefs::GetString("CurrentLanguage"), "Danish");
    EXPECT_TRUE(changes.empty());
}

TEST(LocaleDataTest, ListKeepsOrderAndDefaultsAndSkipsBadEntries) {
    auto data = LocaleData::Parse(R"(<LocaleData><LocaleManagerData>
        <Locale languageName="English" languageLocale="EN"/>
        <Locale languageName="Arabic" languageTitle="العربية" languageLocale="AR" languageType="RTL"
                languageScaleFactor="0.9" languageLineSpacing="120" isAvailable="false"/>
        <Locale languageName="English" languageLocale="DA"/>
        <Locale languageName="" languageLocale="XX"/>
        <Locale languageName="Nothing"/>
      </LocaleManagerData></LocaleData>)");
    ASSERT_TRUE(data) << data.error();
    // Five entries go in and two stay. The second "English" loses to the first, so its code DA is
    // ignored; the fourth has no name and the fifth no code.
    ASSERT_EQ(data->LocaleManagerData.size(), 2u);
    const Locale& english = data->LocaleManagerData[0];
    // A missing title is filled with the name; the checks below cover the other defaults, from
    // writing direction to availability.
    EXPECT_EQ(english.languageTitle, "English");
    EXPECT_EQ(english.languageType, Locale::LanguageType::LTR);
    EXPECT_EQ(english.languageScaleFactor, 1.0f);
    EXPECT_EQ(english.languageLineSpacing, 100);
    EXPECT_TRUE(english.isAvailable);
    const Locale& arabic = data->LocaleManagerData[1];
    EXPECT_EQ(arabic.languageType, Locale::LanguageType::RTL);
    EXPECT_FLOAT_EQ(arabic.languageScaleFactor, 0.9f);
    EXPECT_EQ(arabic.languageLineSpacing, 120);
    EXPECT_FALSE(arabic.isAvailable);

    // A document without the list is an error, not an empty list, so a caller has to check the
    // result before reading it.
    EXPECT_FALSE(LocaleData::Parse("<LocaleData/>"));
    EXPECT_FALSE(LocaleData::Parse("not xml"));
}

TEST(LanguageCodeTest, DeviceLanguageNamesMapToTableCodes) {
    const struct {
        const char* device;
        const char* code;
    } cases[] = {
        {"Danish", "DA"},
        {"German", "DE"},
        {"English", "EN"},
        {"Spanish", "ES"},
        {"French", "FR"},
        {"Italian", "IT"},
        {"Dutch", "NL"},
        {"Norwegian", "NO"},
        {"Portuguese", "PT"},
        {"Russian", "RU"},
        {"Swedish", "SV"},
        {"Turkish", "TR"},
        {"Vietnamese", "VI"},
        {"ChineseSimplified", "EN"},
        {"Japanese", "EN"},
        {"", "EN"},
        {"BrazilianPortuguese", "PT"},
    };
    // Codes come out in upper case, which is why a list entry written as "pt" does not match a
    // Portuguese device. Names without a code of their own, such as Japanese, give EN.
    for (const auto& c : cases) EXPECT_EQ(LocaleManager::LanguageCodeFor(c.device), c.code) << c.device;
}

}  // namespace
}  // namespace game
