/*
 * Checks how UI texts, text meshes and pictures take their content from the locale tables and
 * follow a change of language. The main fixture points the asset folder at the locale fixtures and
 * makes the manager before a test builds its widgets. Tests attach a locale component, change the
 * language through the manager and read the result back from the widget's public fields.
 * Components translate when they are enabled and again on a language change, so several tests hide
 * an object, act on it and show it again. A second fixture leaves the manager out.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/localisation/LocaleImage.h"
#include "base/localisation/LocaleManager.h"
#include "base/localisation/LocaleText_uGUI.h"
#include "base/localisation/Locale_FormattedText.h"
#include "base/localisation/LocalizationExtention.h"
#include "base/localisation/ManageFontType.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextMesh.h"

namespace game {
namespace {

using engine::Text;

class LocaleTextTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Set before Instance() makes the manager, so the tables it reads come from the fixtures
        // and not from the game's own assets.
        engine::Paths::SetAssetsFolder(std::string(CORRIDORS_FIXTURES) + "/locale");
        LocaleManager::Instance();
    }

    // A text element showing `authored`, with the component T added while it is inactive when asked.
    Text& MakeText(const std::string& authored, const std::string& name = "Label") {
        engine::GameObject& object = Make(name);
        Text& text = object.AddComponent<Text>();
        text.text = authored;
        return text;
    }
    template <class T>
    T& Attach(Text& text, const std::string& id = {}) {
        engine::GameObject& object = text.gameObject();
        // The component must not be enabled before its id is set: with an empty id, enabling looks
        // for an entry that matches the authored text instead.
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        component.txtID = id;
        object.SetActive(true);
        return component;
    }
    void Change(const char* language) { LocaleManager::Instance().ChangeLocale(language); }
};

TEST_F(LocaleTextTest, TextWithIdKeepsWhatItShowsWhenThereIsNoTranslation) {
    Text& text = MakeText("Authored");
    auto& localised = Attach<LocaleText_uGUI>(text, "txtHello");
    EXPECT_EQ(text.text, "Hello");

    LocalizationExtention::setTextWithID(text, "txtMissing");
    EXPECT_EQ(text.text, "Hello");
    EXPECT_EQ(localised.txtID, "txtHello") << "a failed lookup records nothing";

    LocalizationExtention::setTextWithID(text, "txtBlank");
    EXPECT_EQ(text.text, "") << "@ shows an empty text";
    // Unlike "txtMissing" this id has an entry, so the component's id is replaced even though
    // nothing is shown.
    EXPECT_EQ(LocalizationExtention::GetTextID(text), std::optional<std::string>("txtBlank"));
    // A text without a locale component has no id at all, which is nullopt and not an empty
    // string.
    EXPECT_EQ(LocalizationExtention::GetTextID(MakeText("plain", "Other")), std::nullopt);
}

TEST_F(LocaleTextTest, FormattedTextReplacesOnlyTheGivenKeys) {
    Text& text = MakeText("");
    const TextFormation count("###", "3");
    // The entry holds "###" twice and both are filled, giving "3 coins, 3 left". The null pointer
    // means there is no second pair.
    LocalizationExtention::setFormattedTextWithID(text, "txtCoins", count, nullptr);
    EXPECT_EQ(text.text, "3 coins, 3 left");
    // The second pair may name any piece of the entry, not just a placeholder: here the word
    // "left" becomes "to go".
    const TextFormation left("left", "to go");
    LocalizationExtention::setFormattedTextWithID(text, "txtCoins", count, &left);
    EXPECT_EQ(text.text, "3 coins, 3 to go");
    // "Hello" does not contain "###", so the pair has nothing to replace and the entry is shown
    // unchanged.
    LocalizationExtention::setFormattedTextWithID(text, "txtHello", count, nullptr);
    EXPECT_EQ(text.text, "Hello");
    LocalizationExtention::setFormattedTextWithID(text, "txtBlank", count, nullptr);
    EXPECT_EQ(text.text, "@") << "no empty-text rule here";
}

TEST_F(LocaleTextTest, TextMeshesShowTheBlankMarkAsItStands) {
    engine::TextMesh& mesh = Make("Sign").AddComponent<engine::TextMesh>();
    mesh.text = "Authored";
    LocalizationExtention::setTextWithID(mesh, "txtMissing");
    EXPECT_EQ(mesh.text, "Authored");
    LocalizationExtention::setTextWithID(mesh, "txtBlank");
    EXPECT_EQ(mesh.text, "@");
    Text& ui = MakeText("Authored");
    LocalizationExtention::setTextWithID(ui, "txtBlank");
    EXPECT_EQ(ui.text, "") << "the same entry on a UI text";

    LocalizationExtention::setFormattedTextWithID(mesh, "txtCoins", TextFormation("###", "4"));
    EXPECT_EQ(mesh.text, "4 coins, 4 left");
    // A missing id leaves the last shown text alone; the value 5 does not get into the old "4
    // coins, 4 left".
    LocalizationExtention::setFormattedTextWithID(mesh, "txtMissing", TextFormation("###", "5"));
    EXPECT_EQ(mesh.text, "4 coins, 4 left");
    LocalizationExtention::setText(mesh, "plain");
    EXPECT_EQ(mesh.text, "plain");
}

TEST_F(LocaleTextTest, AuthoredTextsTranslateThemselvesOnEveryLanguageChange) {
    // The capitals differ from the table's "Hello", yet the entry is found; the text then takes
    // the table's spelling.
    Text& known = MakeText("HELLO");
    auto& localised = Attach<LocaleText_uGUI>(known);
    EXPECT_EQ(localised.txtID, "txtHello");
    EXPECT_EQ(known.text, "Hello");

    Text& unknown = MakeText("Made up", "Unknown");
    // No entry matches "Made up", so the id stays empty and the language change has nothing to
    // translate.
    auto& untranslated = Attach<LocaleText_uGUI>(unknown);
    Change("Danish");
    EXPECT_EQ(known.text, "Hej");
    EXPECT_EQ(unknown.text, "Made up");
    EXPECT_EQ(untranslated.txtID, "");

    unknown.text = "Hej";  // now it is a Danish text: the next enable finds its id
    // Assigning the text does not start a lookup; the element has to be enabled again for that.
    unknown.gameObject().SetActive(false);
    unknown.gameObject().SetActive(true);
    EXPECT_EQ(untranslated.txtID, "txtHello");
}

TEST_F(LocaleTextTest, FormattedTextKeepsItsValuesThroughALanguageChange) {
    Text& text = MakeText("");
    Attach<LocaleText_uGUI>(text);
    // The id and the pair are kept on the component, so the change to Danish can read the entry
    // again and refill it: "Level 7" becomes "Bane 7".
    LocalizationExtention::setFormattedTextWithID(text, "txtLevel", TextFormation("###", "7"));
    EXPECT_EQ(text.text, "Level 7");
    Change("Danish");
    EXPECT_EQ(text.text, "Bane 7");

    LocalizationExtention::setTextWithID(text, "txtHello");
    Change("English");
    EXPECT_EQ(text.text, "Hello") << "a plain id forgets the earlier values";
}

TEST_F(LocaleTextTest, HiddenTextsCatchUpWhenShownAgain) {
    Text& text = MakeText("", "Panel");
    Attach<LocaleText_uGUI>(text, "txtHello");
    // An inactive element misses the language change and keeps its English text; enabling it
    // translates into the language that is current by then.
    text.gameObject().SetActive(false);
    Change("Danish");
    EXPECT_EQ(text.text, "Hello");
    text.gameObject().SetActive(true);
    EXPECT_EQ(text.text, "Hej");
}

TEST_F(LocaleTextTest, PlaceholderComponentFormatsOnStartAndOnChanges) {
    Text& text = MakeText("Level ###");
    auto& formatted = Attach<Locale_FormattedText>(text);
    // Set after the element was enabled, so the id is already known but the placeholder is filled
    // only when the component starts, in the first Step().
    formatted.key = "###";
    formatted.value = "12";
    EXPECT_EQ(formatted.txtID, "txtLevel") << "found from the authored text";
    Step();
    EXPECT_EQ(text.text, "Level 12");
    Change("Danish");
    EXPECT_EQ(text.text, "Bane 12");

    // The value comes before the key in this call: "13" replaces "###".
    LocalizationExtention::setTextWithkey(text, "txtLevel", "13", "###");
    EXPECT_EQ(text.text, "Bane 13");
    text.gameObject().SetActive(false);
    LocalizationExtention::setTextWithkey(text, "txtHello", "", "");
    EXPECT_EQ(text.text, "Bane 13") << "a hidden element is only given the new id";
    // A direct call writes the text even though the element is still hidden, using the stored id
    // and the current language, Danish.
    formatted.setText();
    EXPECT_EQ(text.text, "Hej");

    // Given the component instead of the text, the call writes at once even while hidden. That is
    // why the element reads "Bane 14", the Danish form, until it is shown again.
    LocalizationExtention::setTextWithkey(formatted, "txtLevel", "14", "###");
    Change("English");
    EXPECT_EQ(text.text, "Bane 14") << "hidden: not translated";
    text.gameObject().SetActive(true);
    EXPECT_EQ(text.text, "Level 14") << "caught up when shown again";
}

TEST_F(LocaleTextTest, HindiKeepsTheAuthoredFontToGiveItBack) {
    Text& text = MakeText("Hello");
    text.font = "Authored.ttf";
    Attach<LocaleText_uGUI>(text, "txtHello");
    // Switching to Hindi adds the ManageFontType that remembers the font in use before the switch.
    Change("Hindi");
    auto* recorded = text.gameObject().GetComponent<ManageFontType>();
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->originalFont, "Authored.ttf");
    EXPECT_EQ(text.text, "नमस्ते");

    // If the second switch recorded again, Devanagari.ttf would replace the authored font and the
    // return to English would restore the wrong one.
    text.font = "Devanagari.ttf";
    Change("Hindi");
    EXPECT_EQ(recorded->originalFont, "Authored.ttf") << "recorded at the first switch only";
    Change("English");
    EXPECT_EQ(text.font, "Authored.ttf");
}

TEST_F(LocaleTextTest, LocalisedPictureFollowsTheCodeAsWritten) {
    engine::GameObject& object = Make("Title");
    object.SetActive(false);
    auto& image = object.AddComponent<engine::Image>();
    auto& localised = object.AddComponent<LocaleImage>();
    localised.imageID = "title";
    localised.loadFolderName = "Banners";
    // With this flag on, the size of the rect changes with the language: 6 by 3 at first, 4 by 8
    // for Portuguese.
    localised.doOverrideNativeSize = true;
    object.SetActive(true);
    ASSERT_TRUE(image.sprite);
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(object.GetComponent<engine::RectTransform>()->sizeDelta(), engine::Vector2(6, 3));

    Change("Danish");
    EXPECT_FALSE(image.enabled()) << "no Danish picture: hidden, not the English one";
    // A language that has a picture must also switch the image back on, since Danish has just
    // disabled it.
    Change("Portuguese");
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(object.GetComponent<engine::RectTransform>()->sizeDelta(), engine::Vector2(4, 8));
}

TEST_F(LocaleTextTest, PictureWithoutIdIsLeftAsAuthored) {
    engine::GameObject& object = Make("Logo");
    auto& image = object.AddComponent<engine::Image>();
    // The id is left empty, so neither enabling nor the language change may load a sprite or
    // disable the image.
    object.AddComponent<LocaleImage>();
    Change("Danish");
    EXPECT_TRUE(image.enabled());
    EXPECT_FALSE(image.sprite);
}

// Without a language manager there is no table to read; a lookup makes none.
class LocalisationWithoutManagerTest : public engine::testing::AppFixture {};

TEST_F(LocalisationWithoutManagerTest, LookupsGiveTheEmptyText) {
    EXPECT_EQ(LocalizationExtention::GetTextFromID("txtHello"), "");
    // Asked through Exists(), because Instance() would make the manager and spoil the check.
    EXPECT_FALSE(LocaleManager::Exists());
}

}  // namespace
}  // namespace game
