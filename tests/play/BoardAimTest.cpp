// Everything that points at a neighbouring cell agrees with where that cell is drawn: on every design and
// every cell of a few levels, a swipe aimed at an open neighbour (within 15 degrees) takes it, a key takes
// it in either orientation, and the tap-to-move markers, the arrow pad's arrows and the hint arrows point
// at it (within 10 degrees). Ring boards are where they used to disagree, most of all near the centre.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayFixture.h"
#include "base/AudioManager.h"
#include "board/geometry/BoardGeometry.h"
#include "board/geometry/BoardQueries.h"
#include "hud/GamePlayAssistPopupNew.h"
#include "play/completion/PossibleMoves.h"
#include "play/hint/HintArrowRules.h"
#include "play/input/ArrowKeys.h"
#include "play/input/DragDirection.h"

namespace game::testing {
namespace {

struct AimCase {
    const char* name;
    const char* file;
    bool packaged;  // from the build's generated levels, else a test fixture
};

float Bearing(engine::Vector3 from, engine::Vector3 to) {
    return NormalisedAngle(
        static_cast<float>(std::atan2(to.y - from.y, to.x - from.x) * 180.0 / 3.14159265358979323846));
}

class BoardAimTest : public PlayFixture, public ::testing::WithParamInterface<AimCase> {
protected:
    Gameplay& Open() {
        const AimCase& c = GetParam();
        const std::filesystem::path file =
            c.packaged ? std::filesystem::path(CORRIDORS_GENERATED_ASSETS) / c.file : Fixture(c.file);
        Gameplay& g = OpenLevel(file);
        EXPECT_TRUE(g.levelloaded) << file;
        return g;
    }
    // Each open side of each cell, with where its neighbour lies on the screen.
    template <class Visit>
    static void ForEachOpenSide(Gameplay& g, Visit visit) {
        for (Cell* c : g.board.allCells()) {
            engine::GameObject* from = g.CellRoot(*c);
            if (from == nullptr || c->IsMasked()) continue;
            for (Side s : kAllSides) {
                Cell* n = c->neighbour(s);
                if (n == nullptr || !c->IsOpen(s) || g.CellRoot(*n) == nullptr) continue;
                visit(*c, s, *n,
                      Bearing(from->transform().position(), g.CellRoot(*n)->transform().position()));
            }
        }
    }
    static float BoardTurn(Gameplay& g) { return g.parentTransform->transform().localEulerAngles.z; }
};

TEST_P(BoardAimTest, ASwipeAimedAtAnOpenNeighbourTakesIt) {
    Gameplay& g = Open();
    const BoardDesign design = g.board.LevelBoardDesign;
    int checked = 0;
    ForEachOpenSide(g, [&](const Cell& c, Side s, const Cell&, float onScreen) {
        // As the board stands, and as if turned a quarter for landscape.
        for (float turn : {BoardTurn(g), BoardTurn(g) + 90.0f}) {
            const float aim = onScreen + (turn - BoardTurn(g));
            for (float off : {-15.0f, -10.0f, -5.0f, 0.0f, 5.0f, 10.0f, 15.0f}) {
                const float rad = (aim + off) * 3.14159265f / 180.0f;
                const engine::Vector2 press{300, 500};
                const engine::Vector2 to{press.x + 40 * std::cos(rad), press.y + 40 * std::sin(rad)};
                const float angle = AngleForCell(design, c.gridPos, DragAngle(press, to, turn));
                ASSERT_EQ(DirectionForDrag(design, c, angle), DirectionOfSide(s))
                    << "cell " << c.gridPos.column() << "," << c.gridPos.row() << " side " << SideName(s)
                    << " aimed " << off << " off, board turned " << turn;
                ++checked;
            }
        }
    });
    EXPECT_GT(checked, 0);
}

TEST_P(BoardAimTest, EveryOpenSideHasAKeyInBothOrientations) {
    Gameplay& g = Open();
    ForEachOpenSide(g, [&](const Cell& c, Side s, const Cell&, float onScreen) {
        for (float turn : {0.0f, 90.0f}) {
            bool reached = false;
            for (const KeyOnScreen& key : BoardKeys()) {
                const Direction d = DirectionForScreenAngle(g.board.LevelBoardDesign, c, key.screenAngle,
                                                            turn, g.board.BoardThemeIndex);
                if (d == DirectionOfSide(s)) {
                    reached = true;
                    // A key takes a side that lies its way on the screen.
                    EXPECT_LE(AngleBetween(key.screenAngle, onScreen + turn - BoardTurn(g)), 60.01f);
                }
            }
            EXPECT_TRUE(reached) << "cell " << c.gridPos.column() << "," << c.gridPos.row() << " side "
                                 << SideName(s) << ", board turned " << turn;
        }
    });
}

TEST_P(BoardAimTest, MarkersAndPadArrowsPointAtTheirCells) {
    Gameplay& g = Open();
    AudioManager::SetJoyStickStatus(true);
    Step();
    ASSERT_TRUE(g.gpapn);
    const bool triangle = g.board.LevelBoardDesign == BoardDesign::Triangle;
    int markers = 0;
    for (Cell* c : g.board.allCells()) {
        if (c->IsMasked() || g.CellRoot(*c) == nullptr) continue;
        g.board.currentSelectedPos = c->gridPos;
        g.ShowPossiblePath(nullptr, false);
        Step();  // the last cell's markers go at the frame's end
        const engine::Vector3 from = g.CellRoot(*c)->transform().position();
        for (engine::GameObject* marker : g.EnemyPathRoot->children()) {
            const auto d = PossibleMoves::DirectionOfMarker(marker->name());
            if (!d) continue;
            Side s{};
            ASSERT_TRUE(SideOfDirection(*d, s));
            const Cell* n = c->neighbour(s);
            ASSERT_NE(n, nullptr);
            const engine::Vector3 to = g.CellRoot(*n)->transform().position();
            const std::string where = "cell " + std::to_string(c->gridPos.column()) + "," +
                                      std::to_string(c->gridPos.row()) + " marker " + marker->name();
            // The art points left when not turned.
            const float off = AngleBetween(marker->transform().rotationZ() + 180.0f,
                                           Bearing(marker->transform().position(), to));
            // A straight marker on a triangle board leans half a right angle towards the way on.
            if (triangle && off > 10.0f) {
                EXPECT_NEAR(off, 45.0f, 10.0f) << where;
            } else {
                EXPECT_LE(off, 10.0f) << where;
            }
            ++markers;

            engine::GameObject* arrow = g.gpapn->JoyStickDirectionObj[static_cast<std::size_t>(*d)].get();
            ASSERT_NE(arrow, nullptr);
            EXPECT_TRUE(arrow->activeSelf()) << where;
            // The pad's arrow stands, from the pad's middle, the way its marker points.
            const float padWay =
                Bearing(arrow->parent()->transform().position(), arrow->transform().position());
            EXPECT_LE(AngleBetween(padWay, marker->transform().rotationZ() + 180.0f), 1.0f) << where;
            if (!triangle) {
                EXPECT_LE(AngleBetween(padWay, Bearing(from, to)), 10.0f) << where << " on the pad";
            }
        }
    }
    EXPECT_GT(markers, 0);
    AudioManager::SetJoyStickStatus(false);
}

TEST_P(BoardAimTest, HintArrowsPointAlongTheWay) {
    Gameplay& g = Open();
    const std::string_view name = hint_arrows::ArrowName(hint_arrows::ColorOfTheme(g.board.BoardThemeIndex));
    ForEachOpenSide(g, [&](Cell& c, Side s, Cell& n, float onScreen) {
        // From c on to n: the arrow on c (on triangle boards between the two) shows the way to n.
        g.setArrowPath({&c, &c, &n}, true, false);
        engine::GameObject* arrow = g.CellRoot(c)->FindChild(name);
        ASSERT_NE(arrow, nullptr);
        EXPECT_LE(AngleBetween(arrow->transform().rotationZ() + 180.0f, onScreen), 10.0f)
            << "cell " << c.gridPos.column() << "," << c.gridPos.row() << " towards " << SideName(s);
        g.removeArrowForHintFromAllBoard();
    });
}

INSTANTIATE_TEST_SUITE_P(Designs, BoardAimTest,
                         ::testing::Values(AimCase{"square", "Levels/Level-9.xml", true},
                                           AimCase{"hexa", "Levels/Level-26.xml", true},
                                           AimCase{"triangle", "Levels/Level-32.xml", true},
                                           AimCase{"ring3", "Levels/Level-63.xml", true},
                                           AimCase{"ring5", "Levels/Level-195.xml", true},
                                           AimCase{"ring12", "Ring12.xml", false}),
                         [](const ::testing::TestParamInfo<AimCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace game::testing
