// The support form over the settings popup against an in-memory cloud: a request is confirmed only once
// it is stored, a refused one keeps what was typed, and without a connection nothing is sent.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../MenuFixture.h"
#include "base/localisation/LocaleManager.h"
#include "cloud/AWSManager.h"
#include "cloud/DataBaseManager.h"
#include "cloud/IpAddressManager.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/net/cloud/FakeCloud.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "frame/stack/StackManager.h"
#include "menus/support/FeedBackPopup.h"
#include "menus/support/SupportPopup.h"
#include "menus/support/SupportTypeList.h"

namespace game::testing {
namespace {

using engine::cloud::DbValue;

// Puts the menu on an in-memory cloud that the tests can inspect and make fail, with helpers that
// open, fill and send the support form.
class SupportPopupTest : public MenuFixture {
protected:
    void SetUp() override {
        cloud_ = std::make_shared<engine::cloud::FakeCloud>();
        cloud_->AddTable(DataBaseManager::TABLE_UserProfile, "UniqueId");
        cloud_->AddTable(DataBaseManager::TABLE_Constants, "ConstantName");
        cloud_->AddTable(DataBaseManager::TABLE_SupportData, "RegisterDate");
        cloud_->AddTable(DataBaseManager::TABLE_FeedbackData, "RegisterDate");
        // The hook is assigned before MenuFixture::SetUp so that the cloud, the user type and the
        // id are ready for the menu's start.
        beforeStart = [this] {
            AWSManager::UseCloud(cloud_);
            IpAddressManager::gameUserType = GameUserType::Live;
            AWSManager::SetUniqueId("us-west-2:5b2d1c3e-9a7f-4e61-b0d2-3c4b5a697887");
        };
        MenuFixture::SetUp();
    }
    // The menu goes down first, while its cloud is still there. The cloud, storage and user type
    // are static state, so they are reset to keep them from reaching the next test.
    void TearDown() override {
        MenuFixture::TearDown();
        AWSManager::UseCloud(nullptr);
        AWSManager::SetStorage(nullptr);
        IpAddressManager::gameUserType = GameUserType::NotDefined;
    }

    // The settings popup is opened underneath first, so a support form that closes leaves
    // SettingsPopup on top, which the tests check for.
    SupportPopup& OpenForm() {
        StackManager::Instance()->SpawnUIScreen("SettingsPopup", false, true);
        Advance(1);
        StackManager::Instance()->SpawnUIScreen("SupportPopup", false, true);
        Advance(1);
        EXPECT_EQ(Top(), "SupportPopup");
        return *Find("Canvas/SupportPopup")->GetComponent<SupportPopup>();
    }
    // Typing as the keyboard does: into the focused field, through its filter.
    static void Type(engine::InputField& field, const std::string& text) {
        field.ActivateInputField();
        field.OnTextInput(text);
    }
    // Type 0 does not satisfy the send rule, so the tests choose 1 or 2. The step at the end gives
    // the form a frame to update its send button.
    void Fill(SupportPopup& form, const std::string& email, const std::string& message, int type) {
        Type(*form.EmailText, email);
        Type(*form.MessageText, message);
        form.dropdown->Choose(type);
        Step();
    }
    // The handler is called directly, which would work even with a disabled button, so the button
    // is checked first. A failed ASSERT here leaves this helper, not the calling test.
    void Send(SupportPopup& form) {
        ASSERT_TRUE(form.SendButton->interactable);
        form.OnSendButtonPressed();
        Advance(1);
    }

    // Shared with AWSManager, so the rows read here are those the form wrote, and failWrites takes
    // effect on its next write.
    std::shared_ptr<engine::cloud::FakeCloud> cloud_;
};

// The address is stored without its surrounding spaces, but the message keeps its trailing one.
// The type is stored as the label of entry 2, not as a number.
TEST_F(SupportPopupTest, AStoredRequestClosesTheFormWithTheNotice) {
    SupportPopup& form = OpenForm();
    EXPECT_TRUE(form.EmailText->isFocused()) << "the address takes the focus";
    EXPECT_FALSE(form.SendButton->interactable);
    Fill(form, "  player@example.com ", "Stuck on level 12 ", 2);
    Send(form);
    const auto& rows = cloud_->Rows(DataBaseManager::TABLE_SupportData);
    // Stops the test before rows[0] is read from an empty table.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Email"), DbValue::Text("player@example.com"));
    EXPECT_EQ(rows[0].at("Comment"), DbValue::Text("Stuck on level 12 ")) << "the message as typed";
    EXPECT_EQ(rows[0].at("QueryType"), DbValue::Text("Coins and purchases"));
    EXPECT_EQ(Top(), "SettingsPopup");
    EXPECT_NE(Find("Canvas/Support_Notification"), nullptr);
}

// The language changes before the form opens, and entry 1 is then stored under its German label.
TEST_F(SupportPopupTest, TheTypeGoesInTheLanguageShown) {
    LocaleManager::Instance().ChangeLocale("German");
    Step();
    SupportPopup& form = OpenForm();
    Fill(form, "player@example.com", "Hilfe", 1);
    Send(form);
    const auto& rows = cloud_->Rows(DataBaseManager::TABLE_SupportData);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("QueryType"), DbValue::Text("Level und Spiel"));
}

TEST_F(SupportPopupTest, ARefusedRequestKeepsTheTextAndSaysItWasNotSent) {
    SupportPopup& form = OpenForm();
    Fill(form, "player@example.com", "Lost my coins", 2);
    cloud_->failWrites = true;
    Send(form);
    EXPECT_EQ(Top(), "SupportPopup");
    EXPECT_EQ(Find("Canvas/Support_Notification"), nullptr);
    EXPECT_TRUE(form.NotSent->activeSelf());
    EXPECT_EQ(form.EmailText->text(), "player@example.com");
    EXPECT_EQ(form.MessageText->text(), "Lost my coins");
    EXPECT_TRUE(form.SendButton->interactable) << "a second try is one tap";

    // Nothing is typed again: the text kept from the refused attempt is enough for the second one
    // to be stored and close the form.
    cloud_->failWrites = false;
    Send(form);
    EXPECT_EQ(Top(), "SettingsPopup");
}

TEST_F(SupportPopupTest, OfflineOpensTheNoConnectionNoticeAndSendsNothing) {
    SupportPopup& form = OpenForm();
    Fill(form, "player@example.com", "Help", 1);
    // The connection drops only after the form is filled in, so it is the send itself that has to
    // notice.
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    Send(form);
    EXPECT_EQ(Top(), "ConnectionLostPopup");
    EXPECT_TRUE(cloud_->Rows(DataBaseManager::TABLE_SupportData).empty());
}

TEST_F(SupportPopupTest, TheFieldsRefuseEmojiAndCombiningMarks) {
    SupportPopup& form = OpenForm();
    Type(*form.MessageText,
         "Hi \xF0\x9F\x98\x80 cafe\xCC\x81 caf\xC3\xA9");  // an emoji, e + combining acute, é
    // The emoji disappears but the spaces on both sides of it stay, which leaves two in a row. The
    // combining accent is dropped and its plain e kept, while the é typed as one character passes.
    EXPECT_EQ(form.MessageText->text(), "Hi  cafe caf\xC3\xA9");
}

// This form is opened straight over the menu, so MainMenu is on top once it closes.
TEST_F(SupportPopupTest, FeedbackNeedsANameAndAMessageButNoAddress) {
    StackManager::Instance()->SpawnUIScreen("FeedBackPopup", false, true);
    Advance(1);
    auto& form = *Find("Canvas/FeedBackPopup")->GetComponent<FeedBackPopup>();
    EXPECT_TRUE(form.SubmissionText->isFocused());
    Type(*form.SubmissionText, "More levels please");
    // The name is still empty, so this first send has to be held back and the form stays open.
    form.OnSendButtonPressed();
    Advance(1.5);
    EXPECT_EQ(Top(), "FeedBackPopup");
    EXPECT_TRUE(form.NameFailed->activeSelf());
    EXPECT_FALSE(form.EmailFailed->activeSelf()) << "a missing address stops nothing";
    Type(*form.NameText, "Sam");
    // Typing a name removes the notice at once, without a frame in between and before another
    // send.
    EXPECT_FALSE(form.NameFailed->activeSelf());
    form.OnSendButtonPressed();
    Advance(1.5);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_EQ(engine::Prefs::GetInt(FeedBackPopup::kGivenKey, 0), 1);
    EXPECT_TRUE(cloud_->Rows(DataBaseManager::TABLE_FeedbackData).empty()) << "nothing is uploaded";
}

}  // namespace
}  // namespace game::testing
