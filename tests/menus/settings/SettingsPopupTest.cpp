// The settings popup from the menu's button: the switches and how they move, which rows show and in
// what order, the copied id and its toast, the social login's result and a change of language.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../MenuFixture.h"
#include "base/AudioManager.h"
#include "base/localisation/LocaleManager.h"
#include "cloud/AWSManager.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/VibrationController.h"
#include "menus/settings/SettingsPopup.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "base/Constants.h"
#include "services/social/FacebookManager.h"
#include "services/consent/GDPRController.h"

namespace game::testing {
namespace {

// Ends in a slash so that a row's name can be appended directly.
constexpr const char* kColumn = "Canvas/SettingsPopup/MainContent/Scroll View/Content/";

class SettingsPopupTest : public MenuFixture {
protected:
    // Goes through the menu's own button instead of spawning the popup, so the one-second wait has
    // to cover the button's delay as well as the opening.
    SettingsPopup& Open() {
        Tap("btnSettings");
        Advance(1);
        EXPECT_EQ(Top(), "SettingsPopup");
        SettingsPopup* popup = SettingsPopup::Instance();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    engine::GameObject* Row(const std::string& name) const { return Find(kColumn + name); }
    // The knob's position shows the switch's state: +kKnobX is on and -kKnobX is off. The row must
    // exist, since the lookup result is used unchecked.
    float KnobX(const std::string& row) const {
        return Row(row)
            ->FindChild("btnOn/btnOn_sliced")
            ->GetComponent<engine::RectTransform>()
            ->anchoredPosition()
            .x;
    }
    // The highlight fades along with the knob: 1 when the switch is on, 0 when it is off.
    float HighlightAlpha(const std::string& row) const {
        return Row(row)->FindChild("btnOn/btnEnable_sliced")->GetComponent<engine::Image>()->alpha();
    }
};

// Only a stored 1 counts as on. A 5 therefore shows as off, the first tap writes 1 and the second
// writes 0, so the odd value is gone after one tap.
TEST_F(SettingsPopupTest, AnEmojiValueOtherThanOneShowsOffAndATapStoresOne) {
    engine::Prefs::SetInt(SettingsPopup::kEmojiKey, 5);
    SettingsPopup& popup = Open();
    EXPECT_FLOAT_EQ(KnobX("Emoji"), -SettingsPopup::kKnobX);
    EXPECT_EQ(Row("Emoji")->FindChild("btnOn/btnOn_sliced")->GetComponent<engine::Image>()->sprite.get(),
              popup.offBadge);
    Tap(std::string(kColumn) + "Emoji");
    EXPECT_EQ(engine::Prefs::GetInt(SettingsPopup::kEmojiKey, -1), 1);
    Advance(1.1);
    Tap(std::string(kColumn) + "Emoji");
    EXPECT_EQ(engine::Prefs::GetInt(SettingsPopup::kEmojiKey, -1), 0);
}

TEST_F(SettingsPopupTest, OpeningSetsTheSwitchesAtOnceAndATapMovesThemOverAShortTime) {
    // One switch starts on and the other off, so both resting positions are checked in the same
    // opening.
    AudioManager::SetMusicStatus(true);
    AudioManager::SetSoundStatus(false);
    // Open() is not used here because its one-second wait would hide a knob sliding into place.
    Tap("btnSettings");
    // The menu's button opens the popup after its short delay.
    for (int frame = 0; frame < 30 && !Row("Music"); ++frame) Step();
    // Row gives null until the popup exists, and the helpers below use the row directly, so the
    // test stops here if it never appeared.
    ASSERT_NE(Row("Music"), nullptr);
    Step();
    // Already in place on the popup's first frames: nothing slides in.
    EXPECT_FLOAT_EQ(KnobX("Music"), SettingsPopup::kKnobX);
    EXPECT_FLOAT_EQ(HighlightAlpha("Music"), 1);
    EXPECT_FLOAT_EQ(KnobX("Sound"), -SettingsPopup::kKnobX);
    EXPECT_FLOAT_EQ(HighlightAlpha("Sound"), 0);
    Advance(1);

    Tap(std::string(kColumn) + "Music");
    EXPECT_FALSE(AudioManager::MusicStatus) << "the music switch flips at the tap";
    // The knob must still be between its ends 0.075 seconds after the tap and at rest by 0.175
    // seconds, which bounds the length of the slide from both sides.
    Advance(0.075);
    EXPECT_GT(KnobX("Music"), -SettingsPopup::kKnobX);
    EXPECT_LT(KnobX("Music"), SettingsPopup::kKnobX);
    Advance(0.1);
    EXPECT_FLOAT_EQ(KnobX("Music"), -SettingsPopup::kKnobX);
    EXPECT_FLOAT_EQ(HighlightAlpha("Music"), 0);

    Advance(1);
    // Sound started off, so this tap turns it on. Right after the tap the flag still holds its old
    // value, unlike the music flag above.
    Tap(std::string(kColumn) + "Sound");
    EXPECT_FALSE(AudioManager::SoundStatus) << "the sound switch waits for its click";
    Advance(0.25);
    EXPECT_TRUE(AudioManager::SoundStatus);
}

// The first case shows every optional row except logout and the Apple button; each later case
// changes one input from it, so a failure points at a single condition.
TEST_F(SettingsPopupTest, RowsFollowTheirConditions) {
    const struct {
        const char* name;
        int joystickInGame;
        bool vibrator;
        int multiplayer;
        bool loggedIn;
    } cases[] = {
        {"everything", 1, true, 1, false},   {"no arrow pad in game", 0, true, 1, false},
        {"no vibrator", 1, false, 1, false}, {"two-player mode off", 1, true, 0, false},
        {"logged in", 1, true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once and will call TearDown after the body.
        // Tearing down first and then setting up keeps the calls paired and gives each case a
        // fresh menu.
        TearDown();
        SetUp();
        // These inputs are set after the fresh SetUp and before Open, so the popup finds them in
        // place when it decides which rows to show.
        RemoteConfig::instance()->remoteConfigData.joystick_in_game = c.joystickInGame;
        RemoteConfig::instance()->remoteConfigData.fb_login_reward = 250;
        engine::Device::SetHasVibrator(c.vibrator);
        VibrationController::Instance().isSupportVibation = c.vibrator;
        engine::Prefs::SetInt(SettingsPopup::kMultiplayerKey, c.multiplayer);
        // The login row shows once the player's cloud row exists.
        Constants::IsFacebookAvailable = true;
        if (c.loggedIn) {
            FacebookManager::Instance()->InitFacebook();
            FacebookManager::Instance()->Login();
            Advance(FacebookManager::kProfileReadBlockSeconds + 0.1);  // the profile read blocks taps
        }
        Open();
        EXPECT_EQ(Row("JoyStick")->activeSelf(), c.joystickInGame == 1);
        EXPECT_EQ(Row("Vibration")->activeSelf(), c.vibrator);
        EXPECT_EQ(Row("Emoji")->activeSelf(), c.multiplayer != 0);
        EXPECT_EQ(Row("Profile")->activeSelf(), c.multiplayer != 0);
        // Exactly one of the two login rows is active in each case, while the Apple button stays
        // hidden in all of them.
        EXPECT_EQ(Row("settingObj/fbButton/fbLogin")->activeSelf(), !c.loggedIn);
        EXPECT_EQ(Row("settingObj/fbButton/fbLogout")->activeSelf(), c.loggedIn);
        EXPECT_FALSE(Row("settingObj/AppleSignInButton")->activeSelf());
        EXPECT_EQ(MenuFixture::TextAt(Row("settingObj/fbButton/fbLogin/facebookCoinIcon/100_text")), "250");
    }
}

// Sibling indexes count from 0. In a column of 12 rows Legal is at 11, and the ads row is at 10
// when personalised ads are on or at 5, with five rows before it, when they are off.
TEST_F(SettingsPopupTest, TheConsentRowsGoLastOrFifthByThePersonalisedAdsChoice) {
    for (const bool personalised : {true, false}) {
        SCOPED_TRACE(personalised ? "personalised ads on" : "personalised ads off");
        TearDown();
        SetUp();
        GDPRController::UserGDPR_Data.ads_personalized_status = personalised;
        Open();
        // Cuts the trailing slash off kColumn to name the column itself, whose children give the
        // row count.
        engine::GameObject* column = Find(std::string(kColumn).substr(0, std::string(kColumn).size() - 1));
        const int count = static_cast<int>(column->children().size());
        EXPECT_EQ(Row("Legal")->GetSiblingIndex(), count - 1);
        EXPECT_EQ(Row("AdsPersonalize")->GetSiblingIndex(), personalised ? count - 2 : 5);
    }
    // The consent data is static and the loop leaves it at false, so it is put back for the tests
    // that follow.
    GDPRController::UserGDPR_Data.ads_personalized_status = true;
}

TEST_F(SettingsPopupTest, TwoCopiesLeaveOneToastAndTheClipboardHoldsTheShownId) {
    AWSManager::SetUniqueId("ap-southeast-1:0f1e2d3c-4b5a-6978-8695-a4b3c2d1e0f9");
    SettingsPopup& popup = Open();
    // The popup shows its own form of the id, so the label and the clipboard are both compared
    // with that form and not with the id set above.
    const std::string shown = SettingsPopup::DisplayedUniqueId();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(popup.txtUID->text.get(), "User Id : " + shown);
    popup.OnCopyButtonPressed();
    Advance(0.8);
    popup.OnCopyButtonPressed();
    Advance(0.3);
    int toasts = 0;
    // Each comparison adds 1 for a child named CustomToast and 0 for the others. The second copy
    // comes 0.8 seconds after the first, and a toast left over from the first would make the sum
    // 2.
    for (engine::GameObject* child : popup.gameObject().children()) toasts += child->name() == "CustomToast";
    EXPECT_EQ(toasts, 1);
    EXPECT_EQ(engine::Device::ClipboardText(), shown);
}

TEST_F(SettingsPopupTest, TheLoginResultFreesTheRotationAndSwapsTheRows) {
    SettingsPopup& popup = Open();
    UserProfile& profile = Profile();
    popup.OnFacebookButtonPressed();
    // The flag goes up at the press, before any answer arrives, and the login result has to clear
    // it again.
    EXPECT_TRUE(profile.isNativePopupOpens());
    Advance(0.3);  // the stand-in network answers at once
    EXPECT_FALSE(profile.isNativePopupOpens());
    EXPECT_FALSE(Row("settingObj/fbButton/fbLogin")->activeSelf());
    EXPECT_TRUE(Row("settingObj/fbButton/fbLogout")->activeSelf());
}

TEST_F(SettingsPopupTest, AChangeOfLanguageTranslatesTheOpenPopup) {
    SettingsPopup& popup = Open();
    LocaleManager::Instance().ChangeLocale("Spanish");
    Step(2);
    EXPECT_EQ(MenuFixture::TextAt(Find("Canvas/SettingsPopup/MainContent/Text-Title")), "Ajustes");
    // A search with rfind from position 0 can match only at the very start, so a result of 0 means
    // the label begins with the Spanish prefix.
    EXPECT_EQ(popup.txtUID->text.get().rfind("ID de usuario : ", 0), 0u) << popup.txtUID->text.get();
    EXPECT_EQ(popup.txtAppVersion->text.get(), "Versión " + engine::Device::Version());
    EXPECT_EQ(popup.LanguageTxt->text.get(), LocaleManager::Instance().currentLocale->languageTitle);
}

TEST_F(SettingsPopupTest, MoreGamesOpensTheMakersPageFromItsSetting) {
    SettingsPopup& popup = Open();
    // The variable is set with the popup already open and removed after the press, so the address
    // has to be read when the button is used. The last argument replaces a value the environment
    // may already hold.
    setenv("CORRIDORS_DEVELOPER_PAGE_URL", "https://games.example.org/corridors-makers", 1);
    popup.OnMoreGamesButtonPressed();
    Advance(0.3);
    unsetenv("CORRIDORS_DEVELOPER_PAGE_URL");
    EXPECT_EQ(engine::Device::LastOpenedURL(), "https://games.example.org/corridors-makers");
}

}  // namespace
}  // namespace game::testing
