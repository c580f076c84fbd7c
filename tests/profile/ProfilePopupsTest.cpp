// The profile screen and the difficulty toast: totals and ratio, the name field and what saving takes,
// the notification, and the toast's life.

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "profile/NickName.h"
#include "profile/popups/DifficultyChangeToast.h"
#include "profile/popups/EditProfilePopup.h"

namespace game::testing {
namespace {

class ProfilePopupsTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        EditProfilePopup::RegisterTemplate();
        DifficultyChangeToast::RegisterTemplate();
        RegisterStub("CustomizeShopPopup");
        profile_ = &MakeProfile();
        profile_->MainCanvas = &canvas();
    }
    void TearDown() override {
        // The hook is static and a test stores a lambda in it that refers to its own local
        // variable. Left in place, it would outlive that variable and reach the next test.
        EditProfilePopup::SelectShopTab = nullptr;
        PopupFixture::TearDown();
    }
    UserProfileData& record() { return profile_->Data(); }
    // Spawns the popup by its registered name, so RegisterTemplate must have run, as SetUp does.
    // The single step gives the new screen a frame before a test looks at its fields.
    EditProfilePopup& Open() {
        engine::GameObject* screen = stack().SpawnUIScreen("EditProfilePopup");
        EXPECT_NE(screen, nullptr);
        Step();
        return *screen->GetComponent<EditProfilePopup>();
    }
    engine::InputField& Field() {
        return *Find(std::string(kContent) + "InputField")->GetComponent<engine::InputField>();
    }
    bool SaveEnabled() {
        return Find(std::string(kContent) + "btn-save")->GetComponent<engine::Button>()->interactable;
    }

    // Ends with a slash so that a child's name can be appended directly to make a full path for
    // Find.
    static constexpr const char* kContent = "Canvas/EditProfilePopup/MainContent/";
    UserProfile* profile_ = nullptr;
};

TEST(WinRatioTest, WholePercentOfDecisiveGames) {
    struct Case {
        int won, lost;
        const char* text;
    };
    // The ratio is won / (won + lost): 3 and 1 give 3/4, so 75%, and 1 and 2 give 33.3, shown as
    // 33%. With no decisive game the divisor would be zero, and the text must still be 0%.
    for (const Case& c :
         {Case{3, 1, "75%"}, Case{1, 2, "33%"}, Case{0, 0, "0%"}, Case{0, 4, "0%"}, Case{2, 0, "100%"}}) {
        EXPECT_EQ(EditProfilePopup::WinRatioText(c.won, c.lost), c.text) << c.won << "-" << c.lost;
    }
}

TEST(NickNameTest, TypedNamesAreCleanedAndCapped) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The cap is twenty characters, not twenty bytes: the Cyrillic name keeps 18 two-byte letters
    // and 2 hyphens, which is 38 bytes. Invalid bytes and control characters are dropped while the
    // text around them stays. Some literals are split in two because a hex escape would otherwise
    // swallow a following letter such as b as one more digit.
    for (const Case& c : {Case{"Bob", "Bob"}, Case{"  Bob  ", "Bob"},
                          Case{"Bo\x01"
                               "b\n",
                               "Bob"},
                          Case{"   ", ""}, Case{"\t\r", ""}, Case{"Jörg Ærø", "Jörg Ærø"},
                          Case{"a\xff"
                               "b",
                               "ab"},
                          Case{"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnopqrst"},
                          Case{"Мария-Александровна-Петрова", "Мария-Александровна-"},
                          // Overlong, surrogate, past U+10FFFF, U+FFFE: none is a character XML holds.
                          Case{"A\xC0\x81"
                               "B\xE0\x80\x80"
                               "C",
                               "ABC"},
                          Case{"A\xED\xA0\x80"
                               "B",
                               "AB"},
                          Case{"A\xF4\x90\x80\x80"
                               "B",
                               "AB"},
                          Case{"A\xEF\xBF\xBE"
                               "B",
                               "AB"},
                          Case{"\xF0\x9F\x98\x80"
                               "x",
                               "\xF0\x9F\x98\x80"
                               "x"}}) {
        EXPECT_EQ(NickName::Clean(c.typed), c.kept) << c.typed;
    }
}

TEST_F(ProfilePopupsTest, TemplateBuildsAndShowsTheTotals) {
    // Games adds up all three, 3 + 1 + 2 = 6, while the ratio leaves the ties out: 3 / (3 + 1) is
    // 75%.
    record()._TotalMultiplayerWon = 3;
    record()._TotalMultiplayerLost = 1;
    record()._TotalMultiplayerTied = 2;
    Open();
    for (const char* child :
         {"Text-Title", "btn-close", "Avatar", "btn-changeAvatar", "InputField", "btn-clear",
          "btn-save/txt-send", "Totals/Games/Text-Value", "WinRatio/Text-Value"}) {
        EXPECT_NE(Find(std::string(kContent) + child), nullptr) << child;
    }
    EXPECT_EQ(TextOf(std::string(kContent) + "Totals/Games/Text-Value"), "6");
    EXPECT_EQ(TextOf(std::string(kContent) + "Totals/Won/Text-Value"), "3");
    EXPECT_EQ(TextOf(std::string(kContent) + "Totals/Tied/Text-Value"), "2");
    EXPECT_EQ(TextOf(std::string(kContent) + "WinRatio/Text-Value"), "75%");
    // Nothing has been typed yet, so saving is off and the button is drawn at an alpha of 0.2.
    EXPECT_FALSE(SaveEnabled());
    const auto* image = Find(std::string(kContent) + "btn-save")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->color.a, 0.2f);
}

TEST_F(ProfilePopupsTest, NameFieldFallsBackToTheUserNameAndFollowsTyping) {
    // A stored nickname of "NA" counts as none, so the field must show the user name instead.
    record()._UserNickName = "NA";
    record()._UserName = "Guest4711";
    EditProfilePopup& popup = Open();
    EXPECT_EQ(Field().text(), "Guest4711");

    // Typing alone switches the save button, on for text and off for an empty field. The popup's
    // nickName changes only with the end-edit event, which is why the test raises that event by
    // hand further down.
    Field().SetText("Bob");
    EXPECT_TRUE(SaveEnabled());
    EXPECT_TRUE(popup.nickName.empty());  // taken only when the edit ends
    Field().SetText("");
    EXPECT_FALSE(SaveEnabled());

    Field().SetText("Bob");
    Field().onEndEdit.Invoke("Bob");
    EXPECT_EQ(popup.nickName, "Bob");
    EXPECT_TRUE(SaveEnabled());
    const auto* label = Find(std::string(kContent) + "btn-save/txt-send")->GetComponent<engine::Text>();
    EXPECT_EQ(label->color, engine::Color::FromRgba8(104, 60, 5));

    WaitGate();
    // Clearing must undo both halves of the state, the text in the field and the name already
    // taken, or a later save could still store "Bob".
    Press(std::string(kContent) + "btn-clear");
    Advance(0.3);
    EXPECT_EQ(Field().text(), "");
    EXPECT_TRUE(popup.nickName.empty());
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(ProfilePopupsTest, SavingTakesTheCleanedNameClosesAndNotifies) {
    Open();
    // The name carries outer spaces and a control character, so the stored "Robin" shows that
    // cleaning happened on the way. Both calls are needed: SetText fills the field, and the
    // end-edit event hands the name to the popup.
    Field().SetText("  Robin\x07 ");
    Field().onEndEdit.Invoke("  Robin\x07 ");
    Press(std::string(kContent) + "btn-save");
    // The times follow the sequence: by 0.3 seconds the name is stored and the notification is up,
    // by 0.8 the popup is gone, and by 2.8 the notification is gone too.
    Advance(0.3);
    EXPECT_EQ(record()._UserNickName, "Robin");
    EXPECT_NE(Find("Canvas/Profile_Notification"), nullptr);
    Advance(0.5);
    EXPECT_EQ(Find("Canvas/EditProfilePopup"), nullptr);
    Advance(2.0);
    EXPECT_EQ(Find("Canvas/Profile_Notification"), nullptr);  // it removes itself
}

TEST_F(ProfilePopupsTest, ANameWithNothingPrintableIsRefusedAndNotReportedAsSaved) {
    record()._UserNickName = "Kim";
    Open();
    // A space, a tab and a space clean down to an empty name. The save must then leave "Kim" in
    // the record, show no notification and keep the popup on top with its button off.
    Field().SetText(" \t ");
    Field().onEndEdit.Invoke(" \t ");
    Press(std::string(kContent) + "btn-save");
    Advance(0.5);
    EXPECT_EQ(record()._UserNickName, "Kim");
    EXPECT_EQ(Find("Canvas/Profile_Notification"), nullptr);
    EXPECT_EQ(stack().PeekScreenName(), "EditProfilePopup");
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(ProfilePopupsTest, OnlyAnAvatarChangedWhileOpenNotifies) {
    Open();
    EXPECT_EQ(Find("Canvas/Profile_Notification"), nullptr);
    UserProfile::OnAvatarChangedEvent.Invoke();  // the same picture: nothing new
    EXPECT_EQ(Find("Canvas/Profile_Notification"), nullptr);
    // The event alone is not enough. The notification appears only once the picture differs from
    // the one the profile had when the popup opened.
    profile_->playerAvatarImage = "Avatar_3";
    UserProfile::OnAvatarChangedEvent.Invoke();
    EXPECT_NE(Find("Canvas/Profile_Notification"), nullptr);
}

TEST_F(ProfilePopupsTest, ChangeAvatarOpensTheShopOnTheAvatarTab) {
    // Starts at none, so the final check fails if the hook is never called. The shop itself is the
    // stub registered in SetUp, since only its name on the stack matters here.
    Origin asked = Origin::none;
    EditProfilePopup::SelectShopTab = [&](engine::GameObject&, Origin tab) { asked = tab; };
    Open();
    Press(std::string(kContent) + "btn-changeAvatar");
    Advance(0.3);
    EXPECT_EQ(stack().PeekScreenName(), "CustomizeShopPopup");
    EXPECT_EQ(asked, Origin::profile);
}

TEST_F(ProfilePopupsTest, DifficultyToastShowsTheNewClassOnlyWithTheDebugSwitch) {
    // The first change happens with the debug switch off and must show nothing. The second comes
    // after it is turned on, and the toast names the class the player has after that step.
    record()._PlayerType = 2;
    record().IncreasePlayerType();
    EXPECT_EQ(Find("Canvas/DifficultyChangeToast"), nullptr);

    Constants::difficultyGUI = true;
    record().DecreasePlayerType();
    Step();
    ASSERT_NE(Find("Canvas/DifficultyChangeToast"), nullptr);
    EXPECT_EQ(TextOf("Canvas/DifficultyChangeToast/Banner/Text-Message"), "PLAYER : Intermediate");
    // The extra 0.2 seconds leaves room for the toast to remove itself after its show time.
    Advance(DifficultyChangeToast::kShowSeconds + 0.2);
    EXPECT_EQ(Find("Canvas/DifficultyChangeToast"), nullptr);
}

TEST_F(ProfilePopupsTest, Screenshots) {
    record()._UserNickName = "Alexandra";
    record()._TotalMultiplayerWon = 12;
    record()._TotalMultiplayerLost = 5;
    record()._TotalMultiplayerTied = 3;
    Open();
    Advance(1.0);
    // Six languages in four shapes give 24 pictures, each named after its language and size.
    ShootAllShapes("EditProfilePopup",
                   {"English", "German", "Russian", "Vietnamese", "Portuguese", "Danish"});
    Constants::difficultyGUI = true;
    // Shown directly, without a change of the player's class, so the picture does not depend on
    // the record.
    DifficultyChangeToast::Show(&canvas(), PlayerType::Expert);
    Step();
    EXPECT_TRUE(SaveScreenshot(ShotPath("DifficultyChangeToast-540x960"), 540, 960));
}

}  // namespace
}  // namespace game::testing
