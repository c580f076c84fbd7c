/*
 * Drives the level, cannon speed and enemy limit panels through typed text, button handlers and
 * opening or closing, and checks the values that end up in the profile and on the board. The level
 * panel reads its text when it is deactivated or stepped. The other two are opened by choosing a
 * tool and then clicking a cell, and that cell decides which cannon or enemy their buttons edit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EditorFixture.h"
#include "editor/CreatorPopup.h"
#include "editor/EnemyValuePopups.h"
#include "editor/TrapValuePopup.h"
#include "engine/core/objects/Templates.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"

namespace game::testing {
namespace {

class EditorPopupsTest : public EditorFixture {};

TEST(CreatorPopupText, TheNumberBeforeTheDashAndTheBonusSuffix) {
    struct Case {
        const char* text;
        int level;  // 0: none
        LevelType type;
    };
    // The exact suffix -b makes a bonus level: 7-bb and 7-h keep the 7 but fall back to Easy. Text
    // without a leading number, and 0, give no level at all.
    const Case cases[] = {{"7-b", 7, LevelType::Bonus}, {"7-h", 7, LevelType::Easy},
                          {"12", 12, LevelType::Easy},  {"7-bb", 7, LevelType::Easy},
                          {"x-b", 0, LevelType::Easy},  {"", 0, LevelType::Easy},
                          {"0", 0, LevelType::Easy}};
    for (const Case& c : cases) {
        const auto level = CreatorPopup::LevelOfText(c.text);
        EXPECT_EQ(level ? level->first : 0, c.level) << c.text;
        if (level) {
            EXPECT_EQ(level->second, c.type) << c.text;
        }
    }
    EXPECT_EQ(engine::Prefs::GetInt("BonusTimer", 30), 30);
}

TEST_F(EditorPopupsTest, TheCreatorPanelCommitsItsLevelTextOnClosingAndSteps) {
    CreatorPopup::RegisterTemplate();
    engine::GameObject* root = engine::Templates::Instantiate("CreatorPopup", nullptr);
    ASSERT_NE(root, nullptr);
    auto* panel = root->GetComponent<CreatorPopup>();
    EXPECT_EQ(std::string(panel->bonustimerTxt->text), "30") << "a fresh install";
    struct Case {
        const char* text;
        int level;
        LevelType type;
    };
    for (const Case& c :
         {Case{"7-b", 7, LevelType::Bonus}, Case{"7-h", 7, LevelType::Easy}, Case{"x", 7, LevelType::Easy}}) {
        // Starting again from 7 Easy keeps the Bonus of the first case from leaking on, and lets
        // the x case show that unreadable text leaves the level as it was.
        UserProfile::SetCurrentLevel(7, LevelType::Easy);
        panel->inputField->SetTextWithoutNotify(c.text);
        root->SetActive(false);
        EXPECT_EQ(UserProfile::CurrentLevel(), c.level) << c.text;
        EXPECT_EQ(UserProfile::CurrentLevelType(), c.type) << c.text;
        root->SetActive(true);
    }
    panel->inputField->SetTextWithoutNotify("7-b");
    panel->Invoke("OnNextButton", 0);
    Step(2);
    EXPECT_EQ(UserProfile::CurrentLevel(), 8);
    EXPECT_EQ(UserProfile::CurrentLevelType(), LevelType::Easy);
    EXPECT_EQ(panel->inputField->text(), "8");
    // The profile stands at 8 here, so a step back from it would show 7. Staying at 1 shows that
    // the step counts from the typed text and stops at level 1.
    panel->inputField->SetTextWithoutNotify("1");
    panel->Invoke("OnPreButton", 0);
    Step(2);
    EXPECT_EQ(panel->inputField->text(), "1");
}

TEST_F(EditorPopupsTest, MinusNeverTakesAValueToZeroAndALimitStopsAtNone) {
    Fresh(BoardDesign::Square, 3, 3);
    Cell& cell = *editor().board.Find(2, 2);
    editor().PlaceTrapOnThisCell(cell, TrapDirection::Up, 1, 1);
    editor().TrapSpeedChange();
    editor().OnCellClicked(cell);
    auto* speed = editor().TrapSpeedPopup->GetComponent<TrapValuePopup>();
    ASSERT_TRUE(editor().TrapSpeedPopup->activeSelf());
    // A step is 0.5, and a result of zero or less becomes 0.5: 0.3 - 0.5 = -0.2 gives 0.5, while
    // 0.7 - 0.5 = 0.2 is kept.
    for (auto [from, to] : {std::pair{1.0f, 0.5f}, {0.5f, 0.5f}, {0.3f, 0.5f}, {0.7f, 0.2f}}) {
        editor().board.trapList[0].speed = from;
        speed->OnMinusPressed(1);
        EXPECT_NEAR(editor().board.trapList[0].speed, to, 1e-5) << from;
    }
    speed->OnPlusPressed(1);
    EXPECT_NEAR(editor().board.trapList[0].speed, 0.7f, 1e-5);
    // A typed entry that is no number gives 0; the panel closed and opened on another cell edits only that.
    speed->upInput->onEndEdit.Invoke("abc");
    EXPECT_EQ(editor().board.trapList[0].speed, 0.0f);
    editor().TrapSpeedPopup->SetActive(false);
    Cell& other = *editor().board.Find(1, 1);
    editor().PlaceTrapOnThisCell(other, TrapDirection::Up, 1, 1);
    editor().OnCellClicked(other);
    speed->upInput->onEndEdit.Invoke("4");
    EXPECT_EQ(editor().board.trapList[0].speed, 0.0f);
    EXPECT_EQ(editor().board.trapList[1].speed, 4.0f);

    editor().PlaceEnemyOnThisCell(cell, 1, 0, -1, -1, -1);
    editor().EnemyLimitChange();
    editor().OnCellClicked(cell);
    auto* limits = editor().EnemyLimitPopup->GetComponent<EnemyLimitPopup>();
    // Argument 4 picks limitLeft. At -1, which stands for no limit, a further minus changes
    // nothing, and plus goes back to 0.
    limits->OnMinusPressed(4);
    EXPECT_EQ(editor().board.EnemyCell[0].limitLeft, -1);
    limits->OnMinusPressed(4);
    EXPECT_EQ(editor().board.EnemyCell[0].limitLeft, -1);
    limits->OnPlusPressed(4);
    EXPECT_EQ(editor().board.EnemyCell[0].limitLeft, 0);
    // The enemy gone while the panel is open: its place names nothing and the buttons do nothing.
    editor().PlaceEnemyOnThisCell(cell, 1, -1, -1, -1, -1);
    limits->OnPlusPressed(4);
    // Placing on the occupied cell took the enemy away, so the place the panel was opened for lies
    // past the end of the empty list.
    EXPECT_TRUE(editor().board.EnemyCell.empty());
}

}  // namespace
}  // namespace game::testing
