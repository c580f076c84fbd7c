// The first drawing of a level picks its one first-play help with the display's real answer on the
// combo-power offer, and the ice's first level explains the ice.

#include <gtest/gtest.h>

#include <string>

#include "HudFixture.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "menus/modes/InfoPopup.h"

namespace game::testing {
namespace {

class FirstPlayHelpFlowTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // A slippery level past the combo power's cap level, its ice not yet explained.
        profile().gameMode = GameModes::SlipperyMode;
        profile().Data()._LastUnlockLevel = 12;
        UserProfile::SetCurrentLevel(4, LevelType::Easy);
        engine::Prefs::SetInt("JoyStickHelpDone", 1);
        helpSink_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
            if (line.starts_with("help ")) helpsAsked.emplace_back(line.substr(0, line.find(' ', 5)));
        });
    }
    void OpenIceLevel() { OpenLevel("../../play/IceStuck.xml"); }

    std::vector<std::string> helpsAsked;

private:
    engine::Subscription helpSink_;
};

TEST_F(FirstPlayHelpFlowTest, TheDisplaysComboHelpTakesTheLevelAndIsAskedForOnce) {
    engine::Prefs::SetInt("ComboPowerHelpDone", 0);
    OpenIceLevel();
    EXPECT_TRUE(display().rewardedPowerVideo->activeSelf());
    EXPECT_EQ(helpsAsked, std::vector<std::string>{"help 5"});
    EXPECT_EQ(Top(), "Gameplay") << "no second help over the combo power's";
    EXPECT_EQ(engine::Prefs::GetInt("SlipperyHelpDone", 0), 0) << "the ice waits for a later level";
}

TEST_F(FirstPlayHelpFlowTest, TheIcesInformationPopupExplainsTheIce) {
    engine::Prefs::SetInt("ComboPowerHelpDone", 1);
    OpenIceLevel();
    EXPECT_TRUE(helpsAsked.empty());
    ASSERT_EQ(Top(), "InfoPopup");
    EXPECT_EQ(engine::Prefs::GetInt("SlipperyHelpDone", 0), 1);
    engine::GameObject* popup = StackManager::Instance()->PeekScreen();
    const InfoPopup* info = popup->GetComponent<InfoPopup>();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->slippery && info->classic);
    EXPECT_TRUE(info->slippery->activeSelf());
    EXPECT_FALSE(info->classic->activeSelf());
    ASSERT_TRUE(info->titleTxt);
    EXPECT_NE(info->titleTxt->text.get().find("SLIPPERY"), std::string::npos) << info->titleTxt->text.get();
}

}  // namespace
}  // namespace game::testing
