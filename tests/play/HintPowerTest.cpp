// The hint power on a board: how far a hint reaches, its arrows and the walk, what it costs and gives
// back, the shop without powers and the first-hint toast.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "PlayFixture.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/StackManager.h"
#include "play/hint/HintArrowRules.h"
#include "rewards/PowerShopPopup.h"

namespace game::testing {
namespace {

// The hint fixtures are one row of cells from (1,1) to the end, with a side branch below some of them.
class HintPowerTest : public PlayFixture {
protected:
    // The columns of row 1 whose cell shows a hint arrow.
    std::vector<int> ArrowColumns(Gameplay& board) const {
        // Filled in ascending order with each column at most once, since the inner loop stops at
        // the first visible arrow. An arrow object that exists but is inactive does not count.
        std::vector<int> columns;
        for (int x = 1; x <= board.board.mazeColumns; ++x) {
            engine::GameObject* root = CellRoot(board, x, 1);
            if (root == nullptr) continue;
            for (std::string_view name : hint_arrows::kAllArrowNames) {
                engine::GameObject* arrow = root->FindChild(name);
                if (arrow != nullptr && arrow->activeSelf()) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    }
    // Both ends are included, so Range(2, 7) gives six columns. The result is empty when to is
    // below from.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int x = from; x <= to; ++x) r.push_back(x);
        return r;
    }
    int Hints() { return profile().GetPowerCount(GameDataType::HintPower); }
};

struct ReachCase {
    const char* level;
    int lastColumn;  // where the hint ends and the token stops
    LevelStatus status;
};

// GoogleTest finds this overload by the argument's namespace and prints the level's name for a
// case, not the raw bytes of the struct.
void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.level;
}

class HintReachTest : public HintPowerTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(HintReachTest, AHintShowsTheMinimumThenRunsOnToTheNextJunctionAndWalksThere) {
    const ReachCase& c = GetParam();
    Gameplay& board = OpenLevel(Fixture(c.level));
    // The expected arrows begin at column 2 because the token rests on column 1, which shows none.
    ASSERT_EQ(board.board.currentSelectedPos, Pos(1, 1));
    profile().SetPowerCount(GameDataType::HintPower, 2);

    board.OnHintPower();
    // At 0.9 s all arrows are out, eleven of them in the longest case, and the walk has not begun.
    // A later look would miss those the token has already taken up.
    Advance(0.9);
    EXPECT_EQ(ArrowColumns(board), Range(2, c.lastColumn)) << "every arrow shows before the walk";
    EXPECT_TRUE(board.hints.hintPowerInUse);
    EXPECT_FALSE(board.move.isTouchBoard);

    // Altogether 3.4 s, enough for the longest walk to column 12 and for the shield that lasts a
    // little beyond it.
    Advance(2.5);
    EXPECT_EQ(board.board.currentSelectedPos, Pos(c.lastColumn, 1));
    EXPECT_TRUE(ArrowColumns(board).empty()) << "the token takes the arrows up as it passes";
    EXPECT_EQ(board.outcome.CurruntLevelStatus, c.status);
    EXPECT_EQ(Hints(), 1);
    // Reaching the end cell completes the level, so control returning to the player is checked
    // only where the attempt is still open.
    if (c.status == LevelStatus::NotDefined) {
        EXPECT_FALSE(board.hints.hintPowerInUse);
        EXPECT_TRUE(board.move.isTouchBoard);
        EXPECT_TRUE(board.move.canGamePlayInput);
        EXPECT_FALSE(board.hazards.IndicatorInvincible) << "the shield ends half a second after the walk";
    }
}

INSTANTIATE_TEST_SUITE_P(LengthRule, HintReachTest,
                         ::testing::Values(
                             // 20 cells, the seventh a junction: arrows on cells 2 to 7
                             ReachCase{"HintJunctions.xml", 7, LevelStatus::NotDefined},
                             // the cells after the sixth are a corridor up to the junction at 12
                             ReachCase{"HintCorridor.xml", 12, LevelStatus::NotDefined},
                             // 4 cells: all of it, onto the end cell, which completes the level
                             ReachCase{"HintShort.xml", 4, LevelStatus::Completed}));

// Walks over all cells and, for each one with a visible arrow, looks for the neighbour whose
// midpoint the arrow sits on. That neighbour must show no arrow, since one arrow stands for the
// pair.
TEST_F(HintPowerTest, OnATriangleBoardEachArrowSitsBetweenTwoCellsAndSpeaksForBoth) {
    Gameplay& board = OpenLevel(Asset("Levels/Level-32.xml"));
    ASSERT_EQ(board.board.LevelBoardDesign, BoardDesign::Triangle);
    profile().SetPowerCount(GameDataType::HintPower, 2);
    board.OnHintPower();
    Advance(0.9);
    int arrows = 0;
    for (Cell* c : board.board.allCells()) {
        engine::GameObject* root = board.CellRoot(*c);
        engine::GameObject* arrow = nullptr;
        for (std::string_view name : hint_arrows::kAllArrowNames) {
            engine::GameObject* a = root ? root->FindChild(name) : nullptr;
            if (a != nullptr && a->activeSelf()) arrow = a;
        }
        if (arrow == nullptr) continue;
        ++arrows;
        SCOPED_TRACE(std::to_string(c->gridPos.column()) + "," + std::to_string(c->gridPos.row()));
        const engine::Vector3 at = arrow->transform().position();
        const engine::Vector3 own = root->transform().position();
        bool halfway = false;
        for (Cell* n : c->AdjecentCells) {
            const engine::Vector3 other = board.CellRoot(*n)->transform().position();
            // Both axes must lie within half a unit of the midpoint: with centres at x 100 and 160
            // the arrow belongs at 130.
            halfway = halfway || (std::abs(at.x - (own.x + other.x) / 2) < 0.5f &&
                                  std::abs(at.y - (own.y + other.y) / 2) < 0.5f);
            engine::GameObject* nextRoot = board.CellRoot(*n);
            // Neighbours whose midpoint does not match are passed over. The first match is the
            // cell the arrow points into, and the search ends after checking it.
            if (!halfway) continue;
            for (std::string_view name : hint_arrows::kAllArrowNames) {
                engine::GameObject* a = nextRoot->FindChild(name);
                EXPECT_FALSE(a != nullptr && a->activeSelf())
                    << "the cell it points into has none of its own";
            }
            break;
        }
        EXPECT_TRUE(halfway);
    }
    // Cells without an arrow are skipped above, so a board showing none would pass every other
    // check.
    EXPECT_GT(arrows, 0);
}

TEST_F(HintPowerTest, OnlyAHintThatCostAPowerGivesItBackWhenThereIsNoWay) {
    struct Case {
        const char* starter;
        // A plain function pointer is enough because the lambdas capture nothing and convert to
        // it.
        void (*start)(Gameplay&);
        // Counted from the 2 set before each case. The button spends one and gets it back, 2 - 1 +
        // 1 = 2. The other starters spend nothing, and a refund paid to them as well would read 3.
        int hintsAfter;
    };
    const Case cases[] = {
        {"hint button", [](Gameplay& b) { b.OnHintPower(); }, 2},  // spent one, credited back
        {"combo hint", [](Gameplay& b) { b.StartCoroutine(b.HintPowerMaze(false, false, false, false)); }, 2},
        {"level's initial hint",
         [](Gameplay& b) { b.StartCoroutine(b.HintPowerMaze(false, false, true, false)); }, 2},
        {"tutorial demonstration",
         [](Gameplay& b) { b.StartCoroutine(b.HintPowerMaze(false, false, true, true)); }, 2},
    };
    // One board serves all cases in turn, so each failed hint must leave the flags as the next one
    // needs them.
    Gameplay& board = OpenLevel(Fixture("HintJunctions.xml"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starter);
        profile().SetPowerCount(GameDataType::HintPower, 2);
        // A walled-in cell below the corridor: no way leads from it to the end.
        board.board.currentSelectedPos = Pos(3, 2);
        c.start(board);
        Advance(1.5);
        EXPECT_EQ(Hints(), c.hintsAfter);
        // A hint that finds no way must still hand control back. Any of these three flags left in
        // its hint state would keep the player from going on.
        EXPECT_FALSE(board.hints.hintPowerInUse);
        EXPECT_TRUE(board.move.canGamePlayInput);
        EXPECT_TRUE(board.move.isTouchBoard);
    }
}

TEST_F(HintPowerTest, WithoutPowersTheButtonOpensTheHintShopAndSpendsNothing) {
    Gameplay& board = OpenLevel(Fixture("HintJunctions.xml"));
    profile().SetPowerCount(GameDataType::HintPower, 0);
    board.OnHintPowerButtonPressed();
    EXPECT_FALSE(board.move.canGamePlayInput) << "the button holds the board for its delayed call";
    // Long enough for the button's delayed call to run and put the shop on top of the stack.
    Advance(0.7);
    ASSERT_EQ(StackManager::Instance()->PeekScreenName(), "PowerShopPopup");
    auto* shop = StackManager::Instance()->PeekScreen()->GetComponent<PowerShopPopup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->thisPowerDataType, GameDataType::HintPower);
    EXPECT_EQ(Hints(), 0);
    EXPECT_TRUE(board.move.canGamePlayInput);
    // Neither a walk nor an arrow may follow the press, since it ended in the shop and not in a
    // hint.
    EXPECT_EQ(board.board.currentSelectedPos, Pos(1, 1));
    EXPECT_TRUE(ArrowColumns(board).empty());
}

TEST_F(HintPowerTest, TheHintUsedToastShowsForTheFirstHintOnly) {
    Gameplay& board = OpenLevel(Fixture("HintJunctions.xml"));
    profile().SetPowerCount(GameDataType::HintPower, 3);
    // Counts the toasts among the canvas's direct children at the moment of the call, so the same
    // lambda can show one appearing, leaving and not coming back.
    const auto toasts = [this] {
        int n = 0;
        for (engine::GameObject* child : canvas().children()) n += child->name() == "HintUseToast" ? 1 : 0;
        return n;
    };
    board.OnHintPower();
    EXPECT_EQ(toasts(), 1);
    // Both marks are stored as soon as the first hint starts, while the toast is still on the
    // screen.
    EXPECT_EQ(engine::Prefs::GetInt("HintUseToastShown", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("HintPowerHelpDone", 0), 1);
    Advance(4);
    EXPECT_EQ(toasts(), 0) << "the toast goes by itself";
    board.OnHintPower();
    EXPECT_EQ(toasts(), 0);
    // Three powers less two hints leaves one, so the second hint was used and paid for and merely
    // came without a toast.
    EXPECT_EQ(Hints(), 1);
}

TEST_F(HintPowerTest, TheFirstLevelsShowTheWayFreeOnceTheTokenHasRestedFiveSeconds) {
    Gameplay& board = OpenLevel(Fixture("HintJunctions.xml"));
    // Read before any move, as the free hint is later held against this number.
    const int powers = profile().GetPowerCount(GameDataType::HintPower);
    // Makes one move, steps until the board takes touches again and only then lets the rest run.
    // The rest is thus counted from the moment the token stands still, not from the swipe.
    auto moveAndRest = [&](Direction d, double rest) {
        board.OnEndDragCoroutine(engine::Vector3::zero(), d);
        while (!board.move.isTouchBoard) Step();
        Advance(rest);
    };
    moveAndRest(Direction::Right, 4.8);
    EXPECT_FALSE(board.hints.showenInitialHint);
    EXPECT_TRUE(ArrowColumns(board).empty());
    // A move before the five seconds are up starts the wait again.
    moveAndRest(Direction::Left, 4.8);
    EXPECT_TRUE(ArrowColumns(board).empty());
    // The wait counts from the second stop: 4.8 + 0.4 = 5.2 s is past five. The 4.8 s rested after
    // the first move have no part in it, or the arrows would have shown before this line.
    Advance(0.4);
    EXPECT_TRUE(board.hints.showenInitialHint);
    EXPECT_FALSE(ArrowColumns(board).empty());
    EXPECT_EQ(profile().GetPowerCount(GameDataType::HintPower), powers) << "the free hint costs nothing";
    // The move to the left had brought the token back to (1,1), and the free hint does not walk
    // it.
    EXPECT_EQ(board.board.currentSelectedPos, Pos(1, 1)) << "it shows the way and leaves the token be";
}

TEST_F(HintPowerTest, AFreeHintIsNotOfferedOnceTheFourthLevelIsOpen) {
    // Set before the level is opened, so the board already finds the fourth level unlocked when it
    // decides about the free hint.
    profile().SetLastUnlockLevel(4, GameModes::ClassicMode);
    Gameplay& board = OpenLevel(Fixture("HintJunctions.xml"));
    board.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    while (!board.move.isTouchBoard) Step();
    EXPECT_TRUE(board.hints.showenInitialHint) << "not wanted: marked as done at once";
    // Past the five seconds of rest after which a free hint would have appeared.
    Advance(6);
    EXPECT_TRUE(ArrowColumns(board).empty());
}

}  // namespace
}  // namespace game::testing
