// The creator build's level steppers: forward and back through a mode's levels, bonus levels included.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "PlayFixture.h"
#include "base/Constants.h"
#include "board/scene/Gameplay.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"
#include "profile/UserProfile.h"

namespace game::testing {
namespace {

using LevelAt = std::pair<int, LevelType>;

class LevelSteppingTest : public PlayFixture {
protected:
    // The number alone can't tell level 5 from the bonus level that follows it, so the type goes
    // with it: {5, Easy} and {5, Bonus} are two different stops.
    LevelAt Now() const { return {UserProfile::CurrentLevel(), UserProfile::CurrentLevelType()}; }
};

// The packaged classic levels carry a bonus level after level 5.
TEST_F(LevelSteppingTest, ForwardAndBackPassThroughTheBonusLevelBetween) {
    profile().gameMode = GameModes::ClassicMode;
    // The steppers count from this stored level, not from the file opened below: Level-31 is on
    // the board, yet the first step forward lands on the bonus level after 5.
    UserProfile::SetCurrentLevel(5, LevelType::Easy);
    Gameplay& board = OpenLevel(Asset("Levels/Level-31.xml"));
    ASSERT_TRUE(profile().HaveBonusLevelBeforeThis(6));

    std::vector<LevelAt> seen;
    // Two steps forward and two back retrace the same way: 5 Easy, 5 Bonus, 6 Easy, 5 Bonus, 5
    // Easy.
    for (void (Gameplay::*step)() : {&Gameplay::LevelCompleteEditor, &Gameplay::LevelCompleteEditor,
                                     &Gameplay::PreviousLeveEditor, &Gameplay::PreviousLeveEditor}) {
        (board.*step)();
        // Each step gets 2.5 s to play out before the stored level is read and the next step
        // begins.
        Advance(2.5);
        seen.push_back(Now());
    }
    EXPECT_EQ(seen,
              (std::vector<LevelAt>{
                  {5, LevelType::Bonus}, {6, LevelType::Easy}, {5, LevelType::Bonus}, {5, LevelType::Easy}}));
    EXPECT_NE(board.levelNoText->text.get().find('5'), std::string::npos) << board.levelNoText->text.get();
    UserProfile::SetCurrentLevel(1, LevelType::Easy);
}

TEST_F(LevelSteppingTest, BackFromTheFirstLevelStaysThere) {
    profile().gameMode = GameModes::ClassicMode;
    UserProfile::SetCurrentLevel(1, LevelType::Easy);
    Gameplay& board = OpenLevel(Asset("Levels/Level-31.xml"));
    board.PreviousLeveEditor();
    EXPECT_EQ(Now(), (LevelAt{1, LevelType::Easy}));
}

TEST_F(LevelSteppingTest, TheSteppersAreOnTheBoardOnlyInTheCreatorBuild) {
    Gameplay& board = OpenLevel(Asset("Levels/Level-31.xml"));
    EXPECT_EQ(board.gameObject().FindChild("CreatorLevelStepper"), nullptr);
    // The flag is raised between two openings of the same file, so it is the only difference
    // between the boards compared.
    Constants::isCreator = true;
    Gameplay& creatorBoard = OpenLevel(Asset("Levels/Level-31.xml"));
    EXPECT_NE(creatorBoard.gameObject().FindChild("CreatorLevelStepper/btnNextLevel"), nullptr);
}

}  // namespace
}  // namespace game::testing
