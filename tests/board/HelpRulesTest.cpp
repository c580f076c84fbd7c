// The in-level help's rules that need no board: the request gate, the done keys an end writes, the
// swipe lesson's steps and the turned board's directions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "board/helps/HelpCatalogue.h"
#include "board/helps/HelpRules.h"
#include "board/helps/SwipeTutorial.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"

namespace game {
namespace {

// The state is filled by position with five bools, so reordering its fields would change the cases
// without a compile error. Each refused row differs from true, true, false, false, false in
// exactly one field, which shows that this field alone is enough to refuse. An empty refusal means
// the help may show.
TEST(HelpRulesTest, GateRefusesEveryCaseButAFreeBoard) {
    struct Case {
        const char* what;
        HelpGateState state;
        bool shows;
    };
    const Case cases[] = {
        {"a free board", {}, true},
        {"helps off", {false, true, false, false, false}, false},
        {"another screen on top", {true, false, false, false, false}, false},
        {"a help showing or already let through", {true, true, true, false, false}, false},
        {"a completed level", {true, true, false, true, false}, false},
        {"a two-player match", {true, true, false, false, true}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpGateRefusal(c.state).empty(), c.shows) << c.what;
}

// The mapping is a quarter turn anticlockwise, diagonals included: up becomes left, and up-right
// becomes left-up. An undefined direction stays undefined instead of being turned into a real one.
TEST(HelpRulesTest, LandscapeMapsEveryDirectionForTheTurnedBoard) {
    const std::pair<Direction, Direction> cases[] = {
        {Direction::Up, Direction::Left},
        {Direction::Right, Direction::Up},
        {Direction::Down, Direction::Right},
        {Direction::Left, Direction::Down},
        {Direction::UpRight, Direction::LeftUp},
        {Direction::RightDown, Direction::UpRight},
        {Direction::DownLeft, Direction::RightDown},
        {Direction::LeftUp, Direction::DownLeft},
        {Direction::NotDefined, Direction::NotDefined},
    };
    for (const auto& [board, screen] : cases)
        EXPECT_EQ(GetDirectionOfLandscape(board), screen) << static_cast<int>(board);
}

// The hidden symbol is the one the other orientation shows at the same step. Step 0 shows right
// and hides up in portrait, and does the reverse in landscape, so turning the screen in the middle
// of a step leaves no old symbol behind.
TEST(HelpRulesTest, SquareLessonStepsSayWhatTheScreenShows) {
    struct Case {
        int step;
        bool portrait;
        const char* text;
        const char* shown;
        const char* hidden;
        Direction taught;
    };
    const Case cases[] = {
        {0, true, "txtSwipeRight", "symbol-right", "symbol-up", Direction::Right},
        {1, true, "txtSwipeDown", "symbol-down", "symbol-right", Direction::Down},
        {2, true, "txtSwipeLeft", "symbol-left", "symbol-down", Direction::Left},
        // The turned board shows the same board directions as up, right and down.
        {0, false, "txtSwipeUp", "symbol-up", "symbol-right", Direction::Right},
        {1, false, "txtSwipeRight", "symbol-right", "symbol-down", Direction::Down},
        {2, false, "txtSwipeDown", "symbol-down", "symbol-left", Direction::Left},
    };
    for (const Case& c : cases) {
        const auto content = SwipeStepFor(c.step, c.portrait);
        ASSERT_TRUE(content) << c.step;
        EXPECT_EQ(content->text, c.text) << c.step << c.portrait;
        EXPECT_EQ(content->shownSymbol, c.shown) << c.step << c.portrait;
        EXPECT_EQ(content->hiddenSymbol, c.hidden) << c.step << c.portrait;
        // The taught direction takes no orientation: it is the board's own direction, and only
        // text and symbols follow the screen.
        EXPECT_EQ(TaughtDirection(c.step), c.taught);
    }
    // Steps run from 0 to 2. Step 3 has no content, which agrees with the stored count of 3 at
    // which a lesson stops.
    for (int outside : {-1, 3, 4}) {
        EXPECT_FALSE(SwipeStepFor(outside, true)) << outside;
        EXPECT_EQ(TaughtDirection(outside), Direction::NotDefined);
    }
}

TEST(HelpRulesTest, HandPosesMirrorOnlyTheTwoLeftLeaningDiagonals) {
    EXPECT_FALSE(SwipePoseFor(Direction::NotDefined)) << "an unknown direction keeps the pose";
    int mirrored = 0;
    // The cast relies on the eight real directions having the values 0 to 7, with the undefined
    // one outside that range.
    for (int d = 0; d < 8; ++d) {
        const auto pose = SwipePoseFor(static_cast<Direction>(d));
        ASSERT_TRUE(pose) << d;
        mirrored += pose->mirrored;
        // The sign and the arrow point the same way: the arrow is drawn pointing down at rest.
        const float apart = std::fmod(std::fabs(pose->arrowRotation - pose->arrowSignRotation), 360.0f);
        // Rotations may differ by whole turns or in sign, so the gap is made positive and reduced
        // modulo 360: 540 apart counts as 180.
        EXPECT_FLOAT_EQ(apart, 180.0f) << d;
    }
    // Two mirrored poses in total, together with the two named below, prove that the other six are
    // not mirrored.
    EXPECT_EQ(mirrored, 2);
    EXPECT_TRUE(SwipePoseFor(Direction::RightDown)->mirrored && SwipePoseFor(Direction::LeftUp)->mirrored);
}

TEST(HelpRulesTest, CatalogueKnowsHowEachHelpEnds) {
    for (int help = kFirstHelp; help <= kLastHelp; ++help) {
        const HelpEntry& e = HelpFor(help);
        EXPECT_EQ(e.number, help);
        // The expected values are written out by help number, so a new or renumbered help has to
        // be added here too. Helps 5, 9, 10, 12 and 14 do not go away on a tap; 1 and 13 go on a
        // tap and also by themselves.
        const bool tapped = help == 1 || help == 2 || help == 3 || help == 4 || help == 6 || help == 7 ||
                            help == 8 || help == 11 || help == 13;
        EXPECT_EQ(e.removeOnTap, tapped) << help;
        EXPECT_EQ(e.autoRemove, help == 1 || help == 13) << help;
        EXPECT_EQ(e.overlayOrder, help == 1 || help == 12 || help == 13 ? 2 : help == 14 ? 4 : 3) << help;
    }
    // Numbers just outside the range give an entry numbered 0 that can still be read, so a caller
    // recognises an unknown help by its number.
    EXPECT_EQ(HelpFor(0).number, 0);
    EXPECT_EQ(HelpFor(15).number, 0);
}

// These tests read and write stored preferences, unlike the plain rule tests above, and so run on
// the app fixture.
class HelpDoneKeysTest : public engine::testing::AppFixture {};

TEST_F(HelpDoneKeysTest, EachEndWritesItsKey) {
    using engine::Prefs;
    // The value -2 stands for a missing key both before and after, which lets a row state that
    // nothing was written, as for helps 13 and 14.
    struct Case {
        int help;
        bool fromback;
        const char* key;
        int before;  // -2: absent
        int after;
    };
    // The two lessons count differently from a missing key: help 9 goes to 0, help 10 to 1. A
    // normal end adds one without a cap, so 3 becomes 4, while the back route stores 3 whatever
    // the count was.
    const Case cases[] = {
        {1, false, "HintPowerHelpDone", -2, 1},
        {4, false, "TeleporterHelpDone", -2, 1},
        {5, false, "ComboPowerHelpDone", -2, 1},
        {6, false, "SlipperyHelpDone", -2, 1},
        {7, false, "TrapHelpDone", -2, 1},
        {8, false, "EnemyHelpDone", -2, 1},
        {11, false, "BonusModeHelpDone", -2, 1},
        {12, false, "JoyStickHelpDone", -2, 1},
        // The lessons count their steps; a skip or the back key ends them at once.
        {9, false, "SquareMazeHelpDone", -2, 0},
        {9, false, "SquareMazeHelpDone", 1, 2},
        {9, true, "SquareMazeHelpDone", 1, 3},
        {9, false, "SquareMazeHelpDone", 3, 4},
        {10, false, "HexaMazeHelpDone", -2, 1},
        {10, true, "HexaMazeHelpDone", 0, 3},
        {14, false, "PlayerInputTypeHelpDone", -2, -2},
        {13, false, "HintPowerHelpDone", -2, -2},
    };
    for (const Case& c : cases) {
        // Several rows share a key, so the value left by an earlier row has to go before this one
        // sets its own start.
        Prefs::DeleteKey(c.key);
        if (c.before != -2) Prefs::SetInt(c.key, c.before);
        StoreHelpDone(c.help, c.fromback);
        EXPECT_EQ(Prefs::HasKey(c.key) ? Prefs::GetInt(c.key, 0) : -2, c.after) << c.help << " " << c.key;
    }
}

TEST_F(HelpDoneKeysTest, LessonsGoOnUntilTheirThirdStep) {
    using engine::Prefs;
    // Lessons 9 and 10 go on while their stored count is below 3, so the 3 written by the back
    // route ends them. Help 4 is not a lesson and does not go on even at 0.
    const std::tuple<int, const char*, int, bool> cases[] = {
        {9, "SquareMazeHelpDone", 0, true},  {9, "SquareMazeHelpDone", 2, true},
        {9, "SquareMazeHelpDone", 3, false}, {10, "HexaMazeHelpDone", 2, true},
        {10, "HexaMazeHelpDone", 3, false},  {4, "TeleporterHelpDone", 0, false},
    };
    for (const auto& [help, key, value, goesOn] : cases) {
        Prefs::SetInt(key, value);
        EXPECT_EQ(SwipeLessonGoesOn(help), goesOn) << help << " at " << value;
    }
}

}  // namespace
}  // namespace game
