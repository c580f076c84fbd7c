/*
 * Tests the rules that decide whether the board takes input, on plain state values with no scene
 * behind them. A press is held to more than a move: both are refused by a shut gate, but only a
 * press also waits for the level to be loaded. The other tests cover dragging during a tutorial
 * help and the count of visits among the same few cells.
 */
#include <gtest/gtest.h>

#include "play/input/MoveGate.h"
#include "play/movement/VisitCounter.h"

namespace game {
namespace {

// Sets only what must be true for the board to be open; the other fields keep their defaults,
// which the first check below shows to be open as well.
MoveGateState Open() {
    MoveGateState s;
    s.levelloaded = true;
    s.canInput = true;
    s.isTouchBoard = true;
    return s;
}

TEST(MoveGate, EveryGateClosesTheBoard) {
    EXPECT_TRUE(PressAccepted(Open()));
    const std::pair<const char*, void (*)(MoveGateState&)> closers[] = {
        {"input gate shut", [](MoveGateState& s) { s.canInput = false; }},
        {"level complete", [](MoveGateState& s) { s.isLevelCompleted = true; }},
        {"rescue offered", [](MoveGateState& s) { s.isRescueCalled = true; }},
        {"a move animating", [](MoveGateState& s) { s.isTouchBoard = false; }},
        {"attempt over", [](MoveGateState& s) { s.statusNotDefined = false; }},
        {"token on the end cell", [](MoveGateState& s) { s.onEndCell = true; }},
    };
    for (const auto& [name, close] : closers) {
        // Every closer starts from a fresh open state, so a refusal comes from that one alone.
        MoveGateState s = Open();
        close(s);
        EXPECT_FALSE(MoveAccepted(s)) << name;
        EXPECT_FALSE(PressAccepted(s)) << name;
    }
    MoveGateState intro = Open();
    intro.levelloaded = false;
    EXPECT_FALSE(PressAccepted(intro));
    EXPECT_TRUE(MoveAccepted(intro)) << "the arrow pad does not wait for the intro";
    MoveGateState bonus = Open();
    bonus.onEndCell = true;
    bonus.isBonusLevel = true;
    EXPECT_TRUE(PressAccepted(bonus));
}

TEST(MoveGate, TutorialHelpsThatLeaveTheBoardFree) {
    EXPECT_TRUE(DragAllowedByHelp(false, 4, -1));
    for (int help : {1, 10, 13}) EXPECT_TRUE(DragAllowedByHelp(true, help, -1)) << help;
    EXPECT_FALSE(DragAllowedByHelp(true, 9, -1));
    EXPECT_TRUE(DragAllowedByHelp(true, 9, 0));
    for (int help : {2, 4, 11, 12}) EXPECT_FALSE(DragAllowedByHelp(true, help, 0)) << help;
}

TEST(VisitCounter, ThreeCellsInTurnCountUp) {
    Cell a, b, c, d;
    int counter = 0;
    std::vector<Cell*> last;
    for (Cell* t : {&a, &b, &c}) CountVisit(counter, last, t);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(last.size(), 3u);
    // The first three visits only filled the list. Each of these four finds its cell there and
    // adds one, hence 4.
    for (Cell* t : {&a, &b, &c, &a}) CountVisit(counter, last, t);
    EXPECT_EQ(counter, 4);
    // A fourth cell starts over with an empty list.
    CountVisit(counter, last, &d);
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(last.empty());
}

}  // namespace
}  // namespace game
