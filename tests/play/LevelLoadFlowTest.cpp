/*
 * Loads level files into the gameplay screen and compares the parsed board model with the objects
 * built from it: token, markers, teleporters, bonus coins, ice and walls. Most tests open a
 * fixture through the shared helper; those that must watch a load under way set the file override
 * and spawn the screen themselves. The override, the profile's mode and the theme have to be set
 * before the load starts, because the load reads them. Large boards take several frames, so their
 * tests look at the board both during and after the build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "PlayFixture.h"
#include "board/geometry/BoardGeometry.h"
#include "board/level/LevelWriter.h"
#include "board/solver/LevelGeneration.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "frame/stack/StackManager.h"
#include "online/NetworkManager.h"

namespace game::testing {
namespace {

using engine::GameObject;

class LevelLoadFlowTest : public PlayFixture {};

// A missing object gives a value far from any offset expected here, so it can't be mistaken for a
// board that simply stayed at 0.
float AnchoredX(GameObject* object) {
    return object ? engine::EnsureRectTransform(*object).anchoredPosition().x : -12345.0f;
}

// Looks at direct children only. A child already marked for destruction counts as gone, because it
// can stay in the list for a while after a mark has been cleared.
bool HasChildNamed(GameObject* parent, const std::string& name) {
    if (parent == nullptr) return false;
    for (GameObject* child : parent->children()) {
        if (child->name() == name && !child->destroyRequested()) return true;
    }
    return false;
}

// One fixture carries many features at once, so this test follows the load from the start cell
// through to the released board.
TEST_F(LevelLoadFlowTest, SquareLevelWithAMaskedEdgeColumnTeleportersBonusCellsAndIce) {
    Gameplay& board = OpenLevel(Fixture("SquareMaskedEdge.xml"));
    const MazeBoard& model = board.board;

    // Starts and the token on its cell.
    EXPECT_EQ(model.lastStartPoint, Pos(1, 1));
    EXPECT_EQ(model.lastEndPoint, Pos(4, 4));
    EXPECT_EQ(model.currentSelectedPos, Pos(1, 1));
    EXPECT_EQ(board.move.currentIndicatorPos, Pos(1, 1));
    ASSERT_TRUE(board.indicator);
    EXPECT_EQ(board.indicator->name(), "Indicator");
    EXPECT_EQ(board.indicator->tag(), "0");
    const engine::Vector3 token = board.indicator->transform().position();
    // The token isn't a child looked up under the cell, so its place is checked by comparing world
    // positions, with a small tolerance for rounding.
    const engine::Vector3 start = CellRoot(board, 1, 1)->transform().position();
    EXPECT_NEAR(token.x, start.x, 0.01f);
    EXPECT_NEAR(token.y, start.y, 0.01f);
    ASSERT_TRUE(board.indicatorEnd);
    EXPECT_TRUE(HasChildNamed(CellRoot(board, 4, 4), "fillend"));

    // The fully masked right column moves the board right by half a cell.
    EXPECT_FLOAT_EQ(AnchoredX(board.parentTransform->FindChild("Maze")), 0.5f * board.grid.metrics.cellSizeX);

    // One pair from the first two cells; the third keeps no mark once the editing marks are cleared.
    ASSERT_EQ(model.teleporterList.size(), 1u);
    EXPECT_EQ(model.teleporterList[0].Cell1, Pos(1, 2));
    EXPECT_EQ(model.teleporterList[0].Cell2, Pos(3, 3));
    // Both ends of the pair must show the square artwork and hide the hexagon one, since a
    // teleporter object holds both shapes.
    for (auto [c, r] : {std::pair{1, 2}, std::pair{3, 3}}) {
        GameObject* teleporter = CellRoot(board, c, r)->FindChild("teleporter");
        ASSERT_NE(teleporter, nullptr) << c << "," << r;
        EXPECT_TRUE(teleporter->FindChild("teleport_square")->activeSelf());
        EXPECT_FALSE(teleporter->FindChild("teleport_Hexa")->activeSelf());
    }
    EXPECT_FALSE(HasChildNamed(CellRoot(board, 4, 1), "teleporter"));
    EXPECT_FALSE(HasChildNamed(CellRoot(board, 2, 1), "Enemy")) << "the enemy's editing mark is cleared";
    // Clearing the mark removes only the object; the enemy's cell stays in the model.
    EXPECT_EQ(model.EnemyCell.size(), 1u);

    // Bonus cells topped up to three, never on the start or end, and the bonus HUD.
    EXPECT_TRUE(board.isBonusLevel);
    ASSERT_EQ(board.BonusCoinObjList.size(), 3u);
    // The cell at (2, 2) stays at the front, and the cells added to reach three come after it.
    EXPECT_EQ(model.BonusCells.front(), model.Find(2, 2));
    // The rules are checked cell by cell and not against fixed positions, so the test holds
    // whichever cells were picked to fill up the list.
    for (const Cell* cell : model.BonusCells) {
        EXPECT_NE(cell->gridPos, model.lastStartPoint);
        EXPECT_NE(cell->gridPos, model.lastEndPoint);
        EXPECT_FALSE(cell->IsMasked());
        EXPECT_TRUE(HasChildNamed(board.CellRoot(*cell), "BonusCoin"));
    }
    EXPECT_TRUE(board.CoinButton->activeSelf());
    EXPECT_TRUE(board.SkipButton->activeSelf());
    EXPECT_FALSE(board.ResetBtnObject->activeSelf());

    // Ice: one copy per ice cell under the shown ice root, each with its shine.
    EXPECT_TRUE(model.isIceUsedInLevel);
    // The fixture's enemy may reach the token while the load settles; in a bonus round that hit closes
    // the round as a completion, which puts the ice away.
    EXPECT_TRUE(board.IceRoot->activeSelf() || board.outcome.isLevelCompleted);
    GameObject* ice = board.IceRoot->FindChild("Ice-2-3");
    ASSERT_NE(ice, nullptr);
    EXPECT_NE(ice->FindChild("shine"), nullptr);
    EXPECT_NE(ice->GetComponent<engine::Image>()->sprite, nullptr);

    // The cannon on a standing wall, and its shot.
    ASSERT_EQ(model.trapList.size(), 1u);
    EXPECT_NE(CellRoot(board, 1, 4)->FindChild("TrapArrowUp"), nullptr);
    EXPECT_TRUE(board.shuriken);

    // The solve kept for the level runs from the start to the end.
    ASSERT_FALSE(model.MazeSolutionForThisLevelFix.empty());
    EXPECT_EQ(model.MazeSolutionForThisLevelFix.front(), model.Find(1, 1));
    EXPECT_EQ(model.MazeSolutionForThisLevelFix.back(), model.Find(4, 4));

    // Drawn and released for play; the overlay is gone.
    EXPECT_TRUE(board.levelloaded);
    EXPECT_FALSE(board.LoadingbarCommon->activeSelf());
    EXPECT_TRUE(board.NormalGamePlay->activeSelf());
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The shift is 0.25 of a cell here against 0.5 on the square board. The fixture has no bonus
// round, so the HUD is the reverse of the square test's: reset shown, coins hidden.
TEST_F(LevelLoadFlowTest, HexagonLevelShiftsAQuarterCellForMaskedEvenRowEnds) {
    Gameplay& board = OpenLevel(Fixture("HexaMaskedEdge.xml"));
    const MazeBoard& model = board.board;
    EXPECT_EQ(model.LevelBoardDesign, BoardDesign::Hexa);
    EXPECT_FLOAT_EQ(AnchoredX(board.parentTransform->FindChild("Maze")),
                    0.25f * board.grid.metrics.cellSizeX);
    // The pair must exist before its object is looked up at (3, 2), where the hexagon artwork has
    // to be the active one.
    ASSERT_EQ(model.teleporterList.size(), 1u);
    GameObject* teleporter = CellRoot(board, 3, 2)->FindChild("teleporter");
    ASSERT_NE(teleporter, nullptr);
    EXPECT_TRUE(teleporter->FindChild("teleport_Hexa")->activeSelf());
    EXPECT_FALSE(board.isBonusLevel);
    EXPECT_TRUE(board.ResetBtnObject->activeSelf());
    EXPECT_FALSE(board.CoinButton->activeSelf());
    // The ice copies follow the file's order.
    ASSERT_EQ(board.IceRoot->childCount(), 2);
    EXPECT_EQ(board.IceRoot->GetChild(0)->name(), "Ice-2-2");
    EXPECT_EQ(board.IceRoot->GetChild(1)->name(), "Ice-3-3");
    EXPECT_EQ(model.MazeSolutionForThisLevelFix.back(), model.Find(3, 4));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Pairs a packaged level with the board design its file must produce.
struct DesignCase {
    const char* file;
    BoardDesign design;
};

// Takes the play fixture from one base and the case from the other, so the same checks run once
// per design.
class PackagedDesignTest : public LevelLoadFlowTest, public ::testing::WithParamInterface<DesignCase> {};

// These checks hold for any board design: a token, an end marker, a solution, no warnings and a
// board that isn't shifted.
TEST_P(PackagedDesignTest, LoadsWithTokenAndEndMarkerAndASolve) {
    Gameplay& board = OpenLevel(Asset(GetParam().file));
    EXPECT_EQ(board.board.LevelBoardDesign, GetParam().design);
    EXPECT_TRUE(board.indicator);
    EXPECT_TRUE(board.indicatorEnd);
    EXPECT_TRUE(board.levelloaded);
    EXPECT_FALSE(board.board.MazeSolutionForThisLevelFix.empty());
    // An exact 0 also proves that the maze object exists, since a missing one would give the
    // helper's far-off value.
    EXPECT_EQ(AnchoredX(board.parentTransform->FindChild("Maze")), 0.0f);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// One level for each of the four designs. A new design needs a case here to get the same coverage.
INSTANTIATE_TEST_SUITE_P(Designs, PackagedDesignTest,
                         ::testing::Values(DesignCase{"Levels-Square/Level-1.xml", BoardDesign::Square},
                                           DesignCase{"Levels/Level-31.xml", BoardDesign::Hexa},
                                           DesignCase{"Levels/Level-32.xml", BoardDesign::Triangle},
                                           DesignCase{"Levels/Level-33.xml", BoardDesign::Circle}));

// A file that can't be read must still end in a playable board, with a single warning that names
// both the file and the fallback.
TEST_F(LevelLoadFlowTest, AMalformedFileLoadsTheDefaultLevelWithOneLineAndHidesTheOverlay) {
    // The screen is spawned by hand instead of through OpenLevel, which leaves room to switch the
    // overlay on before time moves.
    Gameplay::levelFileOverride = Fixture("Malformed.xml");
    engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen("Gameplay");
    ASSERT_NE(screen, nullptr);
    Gameplay& board = *screen->GetComponent<Gameplay>();
    // The overlay is turned on here so that finding it off later shows the load itself hid it.
    board.LoadingbarCommon->SetActive(true);
    Advance(2.5);
    // Stops the test if the count is wrong, as the next lines index the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Malformed.xml"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("loading DefaultLevel"), std::string::npos) << warnings[0];
    EXPECT_TRUE(board.levelloaded);
    EXPECT_FALSE(board.LoadingbarCommon->activeSelf());
    EXPECT_GT(board.board.CellCount(), 0u);
}

// The id 57 is replaced by the fallback theme. The background sprite is checked too, because an
// index alone wouldn't show that the theme's artwork was found.
TEST_F(LevelLoadFlowTest, AThemeIdFromOutsideTheListsFallsBackToTheDefaultTheme) {
    profile().playerThemeId = 57;
    Gameplay& board = OpenLevel(Fixture("HexaMaskedEdge.xml"));
    EXPECT_EQ(board.board.BoardThemeIndex, Gameplay::kFallbackThemeId);
    EXPECT_NE(board.BackgroundImg->sprite, nullptr);
}

// The first level leaves three bonus coins, a trap and a shot behind. Loading the hexagon level on
// the same screen must remove them all.
TEST_F(LevelLoadFlowTest, ALoadAfterALoadReplacesTheBoardAndItsMarkers) {
    Gameplay& board = OpenLevel(Fixture("SquareMaskedEdge.xml"));
    // A handle turns false once its object is destroyed, so it can be tested after the reload,
    // where a raw pointer could not.
    engine::Handle<GameObject> oldToken = board.indicator;
    Gameplay::levelFileOverride = Fixture("HexaMaskedEdge.xml");
    board.LoadLevel();
    Advance(0.5);
    EXPECT_FALSE(oldToken);
    EXPECT_EQ(board.board.LevelBoardDesign, BoardDesign::Hexa);
    EXPECT_EQ(board.BonusCoinObjList.size(), 0u);
    EXPECT_EQ(board.board.trapList.size(), 0u);
    EXPECT_FALSE(board.shuriken) << "the old shot went with the old board";
    // An exact count catches leftovers that the checks by name would miss, such as a second token
    // or an old cell container.
    EXPECT_EQ(board.parentTransform->childCount(), 3) << "the cells, the token and the end marker";
}

// A board too large to build in one frame: its cells come over several frames under the loading cover,
// switched off until the last one is made, and the board takes no touch before it is complete.
TEST_F(LevelLoadFlowTest, ALargeBoardIsBuiltOverFramesUnderTheCoverAndOnlyThenPlayed) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "corridors-large-load.xml";
    {
        // Generates a level of 40 by 40 cells, so the test needs no large fixture file.
        const auto level = GenerateFullLevel(BoardDesign::Square, 40, 40, 3);
        ASSERT_TRUE(level);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the board reads the file.
        std::ofstream(file) << WriteLevelFile(*level);
    }
    Gameplay::levelFileOverride = file;
    GameObject* screen = StackManager::Instance()->SpawnUIScreen("Gameplay");
    ASSERT_NE(screen, nullptr);
    Gameplay& board = *screen->GetComponent<Gameplay>();
    // Only one step is taken, to catch the build part-way. A longer wait here could let it finish
    // and leave nothing to observe.
    Step(1);
    // The test means something only while the board exceeds one frame's share of cells. If that
    // limit is raised past this board's size, the test stops here and the level has to grow.
    ASSERT_GT(board.board.CellCount(), Gameplay::cellsPerLoadFrame);
    ASSERT_TRUE(board.boardBuilding());
    EXPECT_FALSE(board.move.isTouchBoard);
    EXPECT_FALSE(board.levelloaded);
    EXPECT_TRUE(profile().CommonLoadingScreen->activeSelf());
    EXPECT_FALSE(board.parentTransform->FindChild("Maze")->activeSelf());
    EXPECT_EQ(board.CellRoot(board.board.lastEndPoint), nullptr) << "the last cells come in a later frame";

    // Now the build may finish. What was off a moment ago must be on: touch, the loaded flag and
    // the maze object.
    Advance(2.5);
    EXPECT_FALSE(board.boardBuilding());
    EXPECT_TRUE(board.levelloaded);
    EXPECT_TRUE(board.move.isTouchBoard);
    EXPECT_TRUE(board.parentTransform->FindChild("Maze")->activeSelf());
    EXPECT_TRUE(board.BoardImage->gameObject().activeSelf());
    // Counts the walls seen standing, so the comparison in the loop can't pass merely because no
    // wall was ever compared.
    int standing = 0;
    for (const Cell* cell : board.board.allCells()) {
        const CellView* view = board.grid.View(*cell);
        ASSERT_TRUE(view && view->cellObject) << cell->gridPos.column() << "," << cell->gridPos.row();
        for (Side side : kAllSides) {
            GameObject* wall = view->walls[SlotIndex(side)].get();
            // A side with no wall in the view or in the model has nothing to compare and is passed
            // over.
            if (wall == nullptr || cell->wall(side) == nullptr) continue;
            // The walls were made while the maze was switched off, so each one's own active flag
            // is compared with the model.
            EXPECT_EQ(wall->activeSelf(), cell->wall(side)->active);
            standing += cell->wall(side)->active ? 1 : 0;
        }
    }
    EXPECT_GT(standing, 0);
    EXPECT_TRUE(HasChildNamed(board.CellRoot(board.board.lastEndPoint), "fillend"));
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    // A load begun while a large board is still being built replaces it: the old build stops.
    Gameplay::levelFileOverride = file;
    board.LoadLevel();
    // The build is already under way when LoadLevel returns, so the next load really does
    // interrupt it without a step in between.
    ASSERT_TRUE(board.boardBuilding());
    Gameplay::levelFileOverride = Fixture("HexaMaskedEdge.xml");
    board.LoadLevel();
    // The small hexagon board is finished within the call. A flag still set here would mean the
    // old build was left running.
    EXPECT_FALSE(board.boardBuilding());
    Advance(2.5);
    EXPECT_EQ(board.board.LevelBoardDesign, BoardDesign::Hexa);
    // Cells added late by the replaced build would push the child count above the model's cell
    // count.
    EXPECT_EQ(board.parentTransform->FindChild("Maze")->childCount(),
              static_cast<int>(board.board.CellCount()));
    EXPECT_TRUE(board.levelloaded);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Covers levels with two starts, where the side this client plays decides which start is its own.
class TwoPlayerLoadTest : public PlayFixture {
protected:
    // The host flag is static and outlives the test, so it is put back for the tests that run
    // afterwards.
    void TearDown() override {
        NetworkManager::SetMasterClient(true);
        PlayFixture::TearDown();
    }
};

// The same file is loaded first as host and then as the other side. The host starts at (1, 1) with
// the opponent at (2, 1), and the second load swaps the two.
TEST_F(TwoPlayerLoadTest, TheHostTakesTheFirstStartAndCountsTheMatchTheOtherSideTheSecond) {
    // The mode is set before opening, since it decides whether an opponent marker is made.
    profile().gameMode = GameModes::MultiplayerMode;
    Gameplay& host = OpenLevel(Fixture("TwoStarts.xml"));
    EXPECT_EQ(host.board.lastStartPoint, Pos(1, 1));
    EXPECT_EQ(host.board.lastStartPoint2, Pos(2, 1));
    EXPECT_EQ(host.opponent.currentOpponentPos, Pos(2, 1));
    EXPECT_EQ(engine::Prefs::GetInt("multiplayer_isPlayFirstTime", 0), 1);
    ASSERT_TRUE(host.indicatorOpponent);
    const engine::Vector3 at = host.indicatorOpponent->transform().position();
    EXPECT_NEAR(at.x, host.CellRoot(Pos(2, 1))->transform().position().x, 0.01f);

    NetworkManager::SetMasterClient(false);
    host.LoadLevel();
    Advance(0.5);
    EXPECT_EQ(host.board.lastStartPoint, Pos(2, 1));
    EXPECT_EQ(host.board.lastStartPoint2, Pos(1, 1));
    // The stored solution begins at this client's own start, so it must follow the swap.
    EXPECT_EQ(host.board.MazeSolutionForThisLevelFix.front(), host.board.Find(2, 1));
    // The count would be 2 if the second load had added to it.
    EXPECT_EQ(engine::Prefs::GetInt("multiplayer_isPlayFirstTime", 0), 1) << "only the host counts";
}

// The AI variant loads the same two starts but places no opponent marker, and the player keeps the
// first start.
TEST_F(TwoPlayerLoadTest, OtherTwoPlayerVariantsMakeNoOpponentMarker) {
    profile().gameMode = GameModes::MultiplayerModeAI;
    Gameplay& board = OpenLevel(Fixture("TwoStarts.xml"));
    EXPECT_FALSE(board.indicatorOpponent);
    EXPECT_EQ(board.board.lastStartPoint, Pos(1, 1));
}

}  // namespace
}  // namespace game::testing
