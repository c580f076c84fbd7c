// The level-complete popup's mode shortcuts from a real menu: off the level, back to the menu, and then
// exactly what the menu's own button does, its lock popup included.

#include <gtest/gtest.h>

#include "../MenuFixture.h"
#include "base/Constants.h"
#include "board/scene/Gameplay.h"
#include "frame/stack/StackManager.h"
#include "hud/levelend/LevelCompletedPopup.h"

namespace game::testing {
namespace {

class LevelEndShortcutsTest : public MenuFixture {
protected:
    // Classic's first play straight onto the board, finished at once.
    LevelCompletedPopup* FinishFirstClassicLevel() {
        Tap("modeRootP/btnClassicMode");
        Advance(4);
        Gameplay* board = Gameplay::Instance();
        if (!board) return nullptr;
        board->StartCoroutine(board->OnLevelStatusChange(LevelStatus::Completed, LevelFailedType::None));
        Advance(4);
        return LevelCompletedPopup::Instance();
    }
};

TEST_F(LevelEndShortcutsTest, ALockedModesShortcutReachesTheMenuAndShowsItsLock) {
    LevelCompletedPopup* popup = FinishFirstClassicLevel();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Top(), "LevelCompletedPopup");
    popup->OnEnemyButtonPressed();
    Advance(1.5);
    EXPECT_EQ(Top(), "ModeLockedPopup");
    EXPECT_EQ(LevelCompletedPopup::Instance(), nullptr);
    const auto& stack = StackManager::Instance()->GameWindowStack;
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2]->name(), "MainMenu");
}

TEST_F(LevelEndShortcutsTest, TheMainMenuButtonLeavesTheLevelForTheMenuWithoutHidingIt) {
    LevelCompletedPopup* popup = FinishFirstClassicLevel();
    ASSERT_NE(popup, nullptr);
    // Without episodes the level leads straight to the menu: one back operation is all it takes.
    Constants::IsEpisodeAvailable = false;
    popup->OnMainMenuButtonPressed();
    Advance(1.5);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_TRUE(Find("Canvas/MainMenu")->activeSelf());
}

}  // namespace
}  // namespace game::testing
