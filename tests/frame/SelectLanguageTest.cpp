// The language screen: which rows it lists and in which order, the check mark, what a tap changes, and
// the previous/next switcher.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "base/localisation/LocaleManager.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "frame/localisation/LanguageChangeHandler.h"
#include "frame/localisation/SelectLanguage.h"

namespace game::testing {
namespace {

// Opens the language screen on a canvas built here and follows a tap to its effects: the row's
// button changes the locale through LocaleManager, which announces it, stores the name under
// CurrentLanguage and moves the check mark. Rows are read straight from the object tree, where
// sibling order is list order and the object name is the language. The fixture counts
// announcements, so a test can tell a change that was ignored from one that ran again with the
// same language. Preferences are erased at the start, because the stored language decides what the
// screen shows on top.
class SelectLanguageTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Has to come before the two keys below, which it would erase. It also drops a language
        // stored by an earlier test.
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("DefaultLanguage", 1);  // the device language was applied on an earlier run
        engine::Prefs::SetInt("GDPRPopup", 1);        // and consent was given then, so the menu asks nothing
        canvas().AddComponent<engine::RectTransform>();
        canvas().AddComponent<engine::Canvas>();
        auto& scaler = canvas().AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {640, 1136};
        scaler.matchWidthOrHeight = 1;
        canvas().AddComponent<engine::GraphicRaycaster>();
        engine::UiSystem::Get().backgroundColor = engine::Color::FromRgba8(52, 84, 120);
        SelectLanguage::RegisterTemplate();
        changes_ = LocaleManager::OnLocaleChangedEvent.Subscribe([this](const Locale&) { ++changes; });
        LanguageChangeHandler::removeOnWake = true;
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, and the event is static. Left subscribed,
        // it would count into a destroyed object at the next locale change.
        changes_.Reset();
        // One test switches this static off; it is put back here so that the setting does not
        // outlive it.
        LanguageChangeHandler::removeOnWake = true;
        FrameFixture::TearDown();
    }

    LocaleManager& locales() { return LocaleManager::Instance(); }
    // Every shipped language is offered; a list entry that is not stands in for one withdrawn.
    void WithdrawHindi() {
        // The entry stays in the list and just loses its flag, so its name can still be the stored
        // current language while no row is offered for it.
        for (Locale& locale : locales().locales) {
            if (locale.languageName == "Hindi") locale.isAvailable = false;
        }
    }
    SelectLanguage& Open() {
        // Called for its effect alone: the locale manager exists before the screen asks it for the
        // languages.
        locales();
        engine::GameObject* screen = stack().SpawnUIScreen("SelectLanguage");
        EXPECT_NE(screen, nullptr);
        Step();
        return *screen->GetComponent<SelectLanguage>();
    }
    // Find gives null when the screen is not open, and the result is used without a check, so
    // Open() has to come first.
    engine::GameObject& Rows() { return *Find(kRows); }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (int i = 0; i < Rows().childCount(); ++i) names.push_back(Rows().GetChild(i)->name());
        return names;
    }
    // Returns a list and not one name, so that no mark at all, or two at once, shows up as a
    // failure.
    std::vector<std::string> CheckedRows() {
        std::vector<std::string> names;
        for (int i = 0; i < Rows().childCount(); ++i) {
            engine::GameObject* row = Rows().GetChild(i);
            if (row->FindChild("Toggle")->GetComponent<engine::Toggle>()->isOn())
                names.push_back(row->name());
        }
        return names;
    }
    // Presses the button directly, so a row scrolled out of sight can be tapped too. The input
    // gate still applies. The row must exist.
    void Tap(const std::string& row) {
        Find(std::string(kRows) + "/" + row)->GetComponent<engine::Button>()->Press();
    }

    static constexpr const char* kRows = "Canvas/SelectLanguage/MainContent/Scroll View/Content";
    int changes = 0;

private:
    engine::Subscription changes_;
};

TEST_F(SelectLanguageTest, ListsTheOfferedLanguagesWithEnglishOnTop) {
    Open();
    const std::vector<std::string> names = RowNames();
    // Hindi is among the 14, as nothing has been withdrawn here.
    EXPECT_EQ(names.size(), 14u);
    EXPECT_EQ(names.front(), "English");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Hindi"), 1);
    for (int i = 0; i < Rows().childCount(); ++i) {
        engine::GameObject* row = Rows().GetChild(i);
        for (const char* child : {"Image-icon", "Text-LangName", "Toggle", "imgLine"})
            EXPECT_NE(row->FindChild(child), nullptr) << row->name() << " " << child;
    }
    EXPECT_EQ(CheckedRows(), std::vector<std::string>{"English"});
    EXPECT_EQ(Find(std::string(kRows) + "/German/Text-LangName")->GetComponent<engine::Text>()->text,
              "Deutsch");
    // The last row of the list as built has no separator under it.
    EXPECT_FALSE(Find(std::string(kRows) + "/Hindi/imgLine")->activeSelf());
    // The list is filled while its scroll view is still hidden; Find reaches the rows all the
    // same. It is shown within the next 0.15 seconds.
    EXPECT_FALSE(Find("Canvas/SelectLanguage/MainContent/Scroll View")->activeSelf());
    Advance(0.15);
    EXPECT_TRUE(Find("Canvas/SelectLanguage/MainContent/Scroll View")->activeSelf());
}

TEST_F(SelectLanguageTest, TheCurrentLanguageGoesAboveEnglishOnlyOnce) {
    // The language is changed before the screen opens because the order is settled when the rows
    // are built: the current one first, then English, then the rest.
    locales().ChangeLocale("German");
    Open();
    std::vector<std::string> names = RowNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "German");
    EXPECT_EQ(names[1], "English");
    EXPECT_EQ(CheckedRows(), std::vector<std::string>{"German"});

    // A tap does nothing while input is blocked, so the screen gets its opening time first.
    Advance(0.8);
    Tap("French");
    EXPECT_EQ(CheckedRows(), std::vector<std::string>{"French"});
    EXPECT_EQ(RowNames()[0], "German");  // later changes only move the check mark
    EXPECT_EQ(engine::Prefs::GetString("CurrentLanguage"), "French");
    EXPECT_EQ(engine::Prefs::GetInt("systemLanguageOnLaunch"), 1);
}

// Hindi is stored as current but no longer offered. It gets no row, so there is nothing to place
// above English or to mark, and English must not be checked in its place.
TEST_F(SelectLanguageTest, AnUnofferedCurrentLanguageMarksNoRow) {
    WithdrawHindi();
    engine::Prefs::SetString("CurrentLanguage", "Hindi");
    Open();
    EXPECT_TRUE(CheckedRows().empty());
    EXPECT_EQ(RowNames().front(), "English");
}

TEST_F(SelectLanguageTest, TapsWhileInputIsBlockedDoNothing) {
    Open();
    Advance(0.8);
    InputController::Instance().DisableInputForDelay(1);
    // Read after the screen has opened, so that an announcement made during opening is not taken
    // for the tap's.
    const int before = changes;
    Tap("Swedish");
    EXPECT_EQ(changes, before);
    // Asks whether the key exists, not for its value: an ignored tap must leave nothing written,
    // not even a 0.
    EXPECT_FALSE(engine::Prefs::HasKey("systemLanguageOnLaunch"));

    WaitGate();
    Advance(0.5);
    Tap("English");  // the current one still reloads and re-translates
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(engine::Prefs::GetInt("systemLanguageOnLaunch"), 1);
}

TEST_F(SelectLanguageTest, CloseButtonPopsTheScreen) {
    // A menu is placed underneath, so that closing the language screen has something to return to.
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    Open();
    Advance(0.8);
    Find("Canvas/SelectLanguage/MainContent/btn-close")->GetComponent<engine::Button>()->Press();
    Advance(0.7);
    EXPECT_EQ(stack().PeekScreenName(), "MainMenu");
}

TEST_F(SelectLanguageTest, SwitcherRemovesItselfButCyclesTheOfferedLanguages) {
    engine::GameObject& removed = Make("Switcher");
    removed.AddComponent<LanguageChangeHandler>();
    // While removeOnWake is set, the handler removes its whole object, and one frame is enough for
    // it to be gone.
    Step();
    EXPECT_EQ(Find("Switcher"), nullptr);

    // Switched off before the component is added, because the flag decides on waking whether the
    // object stays.
    LanguageChangeHandler::removeOnWake = false;
    auto& handler = Make("Switcher2").AddComponent<LanguageChangeHandler>();
    locales().ChangeLocale("Hindi");
    // Hindi is the last offered language and English the first, so next wraps round to the start
    // and previous wraps back to the end.
    handler.OnNextButtonPressed(nullptr);
    EXPECT_EQ(engine::Prefs::GetString("CurrentLanguage"), "English");
    handler.OnPreviousButtonPressed(nullptr);
    EXPECT_EQ(engine::Prefs::GetString("CurrentLanguage"), "Hindi");
    WithdrawHindi();
    engine::Prefs::SetString("CurrentLanguage", "Hindi");
    const int before = changes;
    // The current language is no longer offered, so there is no place in the cycle to step from:
    // nothing changes and nothing is announced.
    handler.OnNextButtonPressed(nullptr);
    EXPECT_EQ(changes, before);
}

TEST_F(SelectLanguageTest, Screenshots) {
    // Set before opening, so this first set shows the screen as built in Russian, in four window
    // shapes.
    locales().ChangeLocale("Russian");
    Open();
    Advance(1.0);
    struct Shape {
        int w, h;
        const char* tag;
    };
    for (const Shape& shape : {Shape{540, 960, "540x960"}, Shape{960, 540, "960x540"},
                               Shape{1080, 1920, "1080x1920"}, Shape{1920, 1080, "1920x1080"}}) {
        EXPECT_TRUE(SaveScreenshot(
            std::string(CORRIDORS_BINARY_DIR) + "/screenshots/SelectLanguage-" + shape.tag + ".png", shape.w,
            shape.h));
    }
    // Here the language changes under the open screen, so these pictures show its texts replaced
    // in place. The rows keep the order they were built in, and the language in the file name
    // keeps the pictures apart from the first set.
    for (const char* language : {"German", "Vietnamese", "Turkish"}) {
        locales().ChangeLocale(language);
        EXPECT_TRUE(SaveScreenshot(
            std::string(CORRIDORS_BINARY_DIR) + "/screenshots/SelectLanguage-" + language + "-540x960.png",
            540, 960));
    }
}

}  // namespace
}  // namespace game::testing
