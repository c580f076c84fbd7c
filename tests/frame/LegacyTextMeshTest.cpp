// The older text-mesh localisation set: its own 29 tables, the language and text scales, the device
// language, and wrapping by measured width.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/widgets/Text.h"
#include "frame/localisation/legacy/LocaleManager_Vexmora.h"
#include "frame/localisation/legacy/LocaleText_Vexmora.h"

namespace game {
namespace {

using Locales = LocaleManager_Vexmora::Locales;

class LegacyTextMeshTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The stored language and the launch count decide how the manager starts, so each test
        // begins without either.
        engine::Prefs::DeleteAll();
        LocaleManager_Vexmora::ResetStatics();
    }
    void TearDown() override {
        // The statics go before the base fixture ends, so that instance is not left pointing at an
        // object of this test.
        LocaleManager_Vexmora::ResetStatics();
        AppFixture::TearDown();
    }
    // The first call wakes the manager, which reads the prefs and the device language, so a test
    // has to set those beforehand.
    LocaleManager_Vexmora& Manager() {
        LocaleManager_Vexmora::init();
        return *LocaleManager_Vexmora::instance;
    }
    LocaleText_Vexmora& Mesh(const std::string& id, int fontSize = 40) {
        engine::GameObject& object = Make("Mesh");
        object.SetActive(false);  // as authored: the id is in place before the text wakes
        object.AddComponent<engine::Text>().fontSize = fontSize;
        auto& text = object.AddComponent<LocaleText_Vexmora>();
        text.TxtID = id;
        object.SetActive(true);
        return text;
    }
    // getline drops the line break but keeps the space before it, and a break at the very end adds
    // no empty line.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::stringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(LegacyTextMeshTest, EveryLanguageHasItsOwnTableApartFromTheMainOnes) {
    LocaleManager_Vexmora& manager = Manager();
    EXPECT_EQ(manager.totalLanguage, 29);
    for (int i = 0; i < LocaleManager_Vexmora::kLanguageCount; ++i) {
        const auto locale = static_cast<Locales>(i);
        manager.ChangeLocale(locale);
        EXPECT_TRUE(manager.GetLocaleString("Play").has_value()) << LocaleManager_Vexmora::TablePath(locale);
        // A missing string becomes empty here and fails the search, so this checks both the id and
        // its placeholder.
        EXPECT_TRUE(manager.GetLocaleString("Level").value_or("").find("###") != std::string::npos);
    }
    EXPECT_EQ(LocaleManager_Vexmora::TablePath(Locales::ZHsi), "Locales/Strings-ZHSI");
    manager.ChangeLocale(Locales::EN);
    EXPECT_EQ(manager.GetLocaleString("Play"), "Play");
    EXPECT_FALSE(manager.GetLocaleString("txtYes").has_value());  // the main table's ids are not here
    EXPECT_FALSE(manager.GetLocaleString("").has_value());
}

TEST_F(LegacyTextMeshTest, NextLocaleWrapsAroundAndTheChoiceIsStored) {
    LocaleManager_Vexmora& manager = Manager();
    // MS is the last language in the list, so the next one is EN and the one after that DA.
    manager.ChangeLocale(Locales::MS);
    manager.ChangeToNextLocale();
    EXPECT_EQ(manager.currentLocale, Locales::EN);
    manager.ChangeToNextLocale();
    EXPECT_EQ(manager.currentLocale, Locales::DA);
    EXPECT_EQ(manager.currentLocaleScale, LocaleManager_Vexmora::LocaleTextScales::DA);
    // The choice is stored as the number of the enum value, so a new order of Locales would change
    // what a stored choice means.
    EXPECT_EQ(engine::Prefs::GetInt("LastSelectedLanguage"), static_cast<int>(Locales::DA));
}

TEST_F(LegacyTextMeshTest, DeviceLanguageOnTheFirstWakeOnly) {
    struct Case {
        const char* name;
        Locales locale;
    };
    // A name that matches no language gives EN, while a region in brackets does not prevent a
    // match.
    for (const Case& c : {Case{"Klingon", Locales::EN}, Case{"Portuguese (Brazil)", Locales::PT},
                          Case{"ChineseTraditional", Locales::ZHtr}, Case{"Czech", Locales::CS}}) {
        EXPECT_EQ(LocaleManager_Vexmora::LocaleForLanguageName(c.name), c.locale) << c.name;
    }
    engine::Device::SetLanguage("Finnish");
    EXPECT_EQ(Manager().currentLocale, Locales::FI);
    EXPECT_EQ(engine::Prefs::GetInt("launchCount"), 1);

    // Only the statics are cleared. The launch count of 1 stays in the prefs, so this is a second
    // launch and German is not looked at.
    LocaleManager_Vexmora::ResetStatics();
    engine::Device::SetLanguage("German");
    engine::Prefs::SetInt("LastSelectedLanguage", -1);  // never chosen: English
    EXPECT_EQ(Manager().currentLocale, Locales::EN);
}

TEST_F(LegacyTextMeshTest, FontSizeFollowsTheLanguageScaleThenTheTextsFactor) {
    LocaleManager_Vexmora& manager = Manager();
    manager.ChangeLocale(Locales::RU);
    LocaleText_Vexmora& text = Mesh("Continue");
    // A new text is given one frame before it is read; the language change further down shows at
    // once.
    Step();
    engine::Text& mesh = *text.GetComponent<engine::Text>();
    EXPECT_EQ(mesh.text, "Продолжить");
    EXPECT_EQ(mesh.fontSize, 27);  // 40 x 80 % = 32, x 0.85 = 27.2
    manager.ChangeLocale(Locales::EN);
    EXPECT_EQ(mesh.text, "Continue");
    EXPECT_EQ(mesh.fontSize, 40);

    text.SetLocaleFormattedTextID("Level", "###", "7", 0);
    EXPECT_EQ(mesh.text, "Level 7");
    // An unknown id empties the text and does not leave the old one standing.
    text.SetLocaleTextID("NoSuchId", 0);
    EXPECT_EQ(mesh.text, "");
    text.SetLocaleFormattedString("Score ###", "###", "12", "", 0);
    EXPECT_EQ(mesh.text, "Score 12");
}

TEST_F(LegacyTextMeshTest, WrappingBreaksAtTheWidthButNeverBeforeTheFirstWord) {
    // The number counts words per line, and 0 means no wrapping.
    EXPECT_EQ(LocaleManager_Vexmora::WrapBySpace("one two three", 2), "one two\nthree");
    EXPECT_EQ(LocaleManager_Vexmora::WrapBySpace("one two three", 0), "one two three");

    Manager();
    LocaleText_Vexmora& text = Mesh("", 30);
    Step();
    engine::Text& mesh = *text.GetComponent<engine::Text>();
    mesh.text = "Extraordinarily";
    mesh.horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    // The limit is measured from the text itself, so the test does not depend on the metrics of a
    // font.
    const float oneWord = mesh.preferredWidth();

    text.SetLocaleStringWithWrap("Extraordinarily long words wrap here");
    EXPECT_EQ(mesh.text, "Extraordinarily long words wrap here");  // no width: no wrapping
    text.TextWrapWidth = oneWord / 2;
    text.WrapText();
    const std::vector<std::string> lines = Lines(mesh.text);
    // Five words on five lines, because half the width of the first word leaves no room for two of
    // them together.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Extraordinarily ");  // too wide alone, and still on the first line
    // A word is written with a space after it, and the last one keeps its space too.
    EXPECT_EQ(mesh.text.get().back(), ' ');

    text.SetLocaleString("aa bb cc dd", "", oneWord);
    // Lines returns its own copies and is called once, so the loop body can reuse the mesh to
    // measure each line. One unit of slack is allowed.
    for (const std::string& line : Lines(mesh.text)) {
        mesh.text = line;
        EXPECT_LE(mesh.preferredWidth(), oneWord + 1) << line;
    }
}

}  // namespace
}  // namespace game
