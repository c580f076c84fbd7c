/*
 * Builds real boards from level files into a small UI scene and checks the resulting objects,
 * their scale and position in both orientations, and the pixels they produce. The fixture creates
 * the parents that the grid hangs its objects on and hands them over through screen_; CreateLayout
 * then fills them from a board, and ApplyOrientation rescales and moves the roots together. Two
 * tests go on to draw: one renders the UI to the screen, the other runs the painter's wall pass
 * into a texture. Because screen_ and grid_ are shared within a test, laying out a second board
 * also checks that the first is cleared away.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BoardTestUtil.h"
#include "board/geometry/BoardGrid.h"
#include "board/level/LevelLoader.h"
#include "board/render/BoardPainter.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/RawImage.h"

namespace game {
namespace {

using engine::GameObject;

class BoardGridTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // A fixed portrait size makes the expected scales and positions repeatable. It is a global
        // setting, so TearDown resets it for the tests that follow.
        engine::Screen::SetSize(1080, 1920);
        GameObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::EnsureRectTransform(canvas).SetSizeDelta({1080, 1920});
        GameObject& screen = GameObject::Create("Gameplay", &canvas);
        engine::EnsureRectTransform(screen).SetSizeDelta({1080, 1920});
        GameObject& panel = GameObject::Create("mainGridPanel", &screen);
        engine::EnsureRectTransform(panel);
        GameObject& board = GameObject::Create("Board", &screen);
        // The board root has no size of its own, so cell positions below are measured from a
        // single point.
        engine::EnsureRectTransform(board).SetSizeDelta({0, 0});
        GameObject& ice = GameObject::Create("IceRoot", &screen);
        engine::EnsureRectTransform(ice);
        GameObject& enemyPath = GameObject::Create("EnemyPathRoot", &screen);
        engine::EnsureRectTransform(enemyPath);
        screen_.parentTransform = &board;
        screen_.mainGridPanel = &panel;
        screen_.IceRoot = &ice;
        screen_.EnemyPathRoot = &enemyPath;
    }

    MazeBoard LoadFile(const std::string& relative) {
        // Paths are relative to the fixtures' levels folder, so "Levels/Level-32.xml" is read from
        // levels/Levels. A file that cannot be opened gives an empty text, which then goes to the
        // loader.
        std::ifstream in(std::string(CORRIDORS_FIXTURES) + "/levels/" + relative);
        std::ostringstream text;
        text << in.rdbuf();
        auto board = boardtest::Load(text.str());
        EXPECT_TRUE(board) << board.error();
        return std::move(*board);
    }

    void TearDown() override {
        engine::Screen::Reset();
        AppFixture::TearDown();
    }

    BoardScreen screen_;
    BoardGrid grid_;
};

TEST_F(BoardGridTest, LaysOutEveryCellWithItsAuxiliaryObjects) {
    MazeBoard board = LoadFile("DefaultLevel.xml");
    grid_.CreateLayout(board, screen_);
    GameObject* cellBG = Find("Canvas/Gameplay/CELLBG");
    ASSERT_NE(cellBG, nullptr);
    // The three backgrounds take the first sibling places, ahead of the panel, the board and the
    // ice and enemy path roots that SetUp created before them.
    EXPECT_EQ(cellBG->GetSiblingIndex(), 0);
    EXPECT_EQ(Find("Canvas/Gameplay/BORDERBG")->GetSiblingIndex(), 1);
    EXPECT_EQ(Find("Canvas/Gameplay/CORNERBG")->GetSiblingIndex(), 2);
    GameObject* maze = Find("Canvas/Gameplay/Board/Maze");
    ASSERT_NE(maze, nullptr);
    EXPECT_EQ(maze->layer(), 5);
    EXPECT_TRUE(maze->CompareTag("RenderTexture"));
    // One child per cell in both parents: the maze holds the cell objects and the background holds
    // their floors, matched by the same "3-5" style of name.
    EXPECT_EQ(static_cast<std::size_t>(maze->childCount()), board.CellCount());
    EXPECT_EQ(static_cast<std::size_t>(cellBG->childCount()), board.CellCount());
    ASSERT_NE(Find("Canvas/Gameplay/Board/Maze/3-5"), nullptr);
    EXPECT_NE(cellBG->FindChild("3-5"), nullptr);

    // Cell (1, 1) of a 5 x 6 square board sits at (-416, -520).
    const auto first =
        engine::EnsureRectTransform(*Find("Canvas/Gameplay/Board/Maze/1-1")).anchoredPosition();
    // Cells are 208 wide and the board is centred on the root. With 5 columns the first centre
    // lies (5 - 1) / 2 * 208 = 416 to the left, and with 6 rows it lies (6 - 1) / 2 * 208 = 520
    // down.
    EXPECT_FLOAT_EQ(first.x, -416.0f);
    EXPECT_FLOAT_EQ(first.y, -520.0f);

    // Every wall object shows exactly what the model has standing.
    for (const Cell* cell : board.allCells()) {
        const CellView* view = grid_.View(*cell);
        ASSERT_NE(view, nullptr);
        for (Side s : kAllSides) {
            const WallObject* piece = cell->wall(s);
            GameObject* wall = view->walls[SlotIndex(s)].get();
            // A side without a wall in the model must have no object, and a wall that is switched
            // off must have an inactive one. The assertion also guards the read of piece->active
            // below.
            ASSERT_EQ(piece != nullptr, wall != nullptr) << SideName(s);
            if (wall) {
                EXPECT_EQ(wall->activeSelf(), piece->active);
            }
        }
    }

    // Scale and position per orientation, followed by the background and the ice root.
    auto& root = engine::EnsureRectTransform(*screen_.parentTransform);
    EXPECT_FLOAT_EQ(root.localScale.x, grid_.scales.portrait);
    EXPECT_FLOAT_EQ(root.anchoredPosition().y, 94.0f);
    EXPECT_FLOAT_EQ(engine::EnsureRectTransform(*screen_.IceRoot).localScale.x, grid_.scales.portrait);
    grid_.ApplyOrientation(true);
    EXPECT_FLOAT_EQ(root.localScale.x, grid_.scales.landscape);
    EXPECT_FLOAT_EQ(engine::EnsureRectTransform(*cellBG).localScale.x, grid_.scales.landscape);
    EXPECT_FLOAT_EQ(grid_.PlayerSpeed, 0.07f);

    // A second layout replaces the first.
    grid_.CreateLayout(board, screen_);
    // No Step runs after the second CreateLayout, so the old objects must have left the hierarchy
    // by the time it returns. The count of 7 is the four objects from SetUp plus the three
    // backgrounds.
    EXPECT_EQ(screen_.parentTransform->childCount(), 1);
    EXPECT_EQ(Find("Canvas/Gameplay")->childCount(), 7);
}

TEST_F(BoardGridTest, EveryRootThatFollowsTheBoardTakesTheCurrentOrientation) {
    MazeBoard board = LoadFile("Levels/Level-32.xml");
    grid_.CreateLayout(board, screen_);
    auto& root = engine::EnsureRectTransform(*screen_.parentTransform);
    // Going to landscape, back and to landscape again shows that each call sets the values afresh;
    // a scale multiplied onto the previous one would drift and fail on the later turns.
    for (bool landscape : {true, false, true}) {
        grid_.ApplyOrientation(landscape);
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        const float scale = landscape ? grid_.scales.landscape : grid_.scales.portrait;
        const LocalPoint at = landscape ? grid_.positions.landscape : grid_.positions.portrait;
        ASSERT_FLOAT_EQ(root.localScale.x, scale);
        for (GameObject* follower : {grid_.cellBG(), screen_.IceRoot, screen_.EnemyPathRoot}) {
            auto& rt = engine::EnsureRectTransform(*follower);
            EXPECT_FLOAT_EQ(rt.localScale.x, scale) << follower->name();
            EXPECT_FLOAT_EQ(rt.anchoredPosition().x, at.x) << follower->name();
            EXPECT_FLOAT_EQ(rt.anchoredPosition().y, at.y) << follower->name();
        }
    }
    // If both orientations had the same scale, the loop above could not tell whether
    // ApplyOrientation had switched anything.
    ASSERT_NE(grid_.scales.landscape, grid_.scales.portrait);
}

TEST_F(BoardGridTest, AMaskedCellShowsNoFloor) {
    auto loaded = boardtest::Load(
        boardtest::ClosedLevel(3, 3, boardtest::StartEnd("1,1", "3,3") + "<MaskedCells>2,2</MaskedCells>"));
    ASSERT_TRUE(loaded) << loaded.error();
    grid_.CreateLayout(*loaded, screen_);
    for (const Cell* cell : loaded->allCells()) {
        // The floor object exists for the masked cell as well and is only inactive, so here eight
        // of the nine floors are active and the one at 2,2 is not.
        GameObject* floor = grid_.View(*cell)->bg.get();
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floor->parent(), grid_.cellBG());
        EXPECT_EQ(floor->activeSelf(), !cell->IsMasked());
    }
}

TEST_F(BoardGridTest, CircleBoardsTurnTheirCellsAndHoldMarkersInTheCentre) {
    MazeBoard board = LoadFile("Levels/Level-33.xml");
    grid_.CreateLayout(board, screen_);
    ASSERT_NE(Find("Canvas/Gameplay/Board/Maze/CenterDot"), nullptr);
    GameObject* cell = Find("Canvas/Gameplay/Board/Maze/3-2");
    ASSERT_NE(cell, nullptr);
    // The angle is kept in the range 0 to 360, so 330 is a turn of -30 degrees.
    EXPECT_FLOAT_EQ(cell->transform().localEulerAngles.z, 330.0f);
    const CellView* view = grid_.View(*board.Find(3, 2));
    ASSERT_NE(view, nullptr);
    // Things placed on the cell belong under its "center" child, not directly under the turned
    // cell object.
    EXPECT_EQ(view->cellRoot.get(), cell->FindChild("center"));
    EXPECT_NE(view->walls[SlotIndex(Side::UR)].get(), nullptr);  // "Up2" on ring 3
    EXPECT_EQ(grid_.View(*board.Find(1, 1))->walls[SlotIndex(Side::D)].get(), nullptr);
}

TEST_F(BoardGridTest, TrianglesAndHexagonsDrawWallsOnScreen) {
    for (const char* file : {"Levels/Level-31.xml", "Levels/Level-32.xml", "Levels/Level-34-h.xml"}) {
        MazeBoard board = LoadFile(file);
        grid_.CreateLayout(board, screen_);
        auto renderer = engine::CreateSoftwareRenderer({1080, 1920});
        // The renderer has to be the main one before the canvases are updated and drawn.
        engine::Renderer::SetMain(renderer.get());
        engine::Canvas::ForceUpdateCanvases();
        engine::UiSystem::Get().Draw(*renderer);
        auto pixels = renderer->ReadScreen();
        // The renderer dies at the end of this loop pass, so the global pointer is cleared first,
        // ahead of the assertion that can leave the test early.
        engine::Renderer::SetMain(nullptr);
        ASSERT_TRUE(pixels) << pixels.error();
        // Drops the folder, so "Levels/Level-31.xml" is saved as board-Level-31.xml.png. The
        // picture is only an aid for looking at the result, and a failed save does not fail the
        // test.
        const std::string name = std::string(file).substr(std::string(file).find('/') + 1);
        (void)pixels->SavePng(std::string(CORRIDORS_BINARY_DIR) + "/board-" + name + ".png");
        // Wall colour shows up somewhere in the middle band of the screen.
        int wallPixels = 0;
        for (int y = 600; y < 1320; ++y) {
            for (int x = 0; x < 1080; ++x) {
                const engine::Color c = pixels->At(x, y).ToColor();
                // Accepts a dark blue. The lower bound on blue keeps black out and the upper bound
                // keeps brighter blues out.
                if (c.r < 0.25f && c.g < 0.25f && c.b > 0.2f && c.b < 0.35f) ++wallPixels;
            }
        }
        EXPECT_GT(wallPixels, 500) << file;
    }
}

// Every graphic of the maze's tagged objects, inactive ones included.
std::vector<engine::Graphic*> WallImages(GameObject& maze) {
    std::vector<engine::Graphic*> found;
    for (GameObject* child : maze.children()) {
        if (child->CompareTag("RenderTexture")) {
            for (auto* graphic : child->GetComponents<engine::Graphic>()) found.push_back(graphic);
        }
        // The search also goes down through untagged children, so a tagged object below an
        // untagged one is still found. The object passed in is not tested itself.
        const auto below = WallImages(*child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

TEST_F(BoardGridTest, TheWallPassDrawsWallsTheScreenNeverShowsOfEveryNewBoard) {
    auto renderer = engine::CreateSoftwareRenderer({1080, 1920});
    engine::Renderer::SetMain(renderer.get());
    GameObject& content = GameObject::Create("MainContent", Find("Canvas/Gameplay"));
    engine::EnsureRectTransform(content).SetSizeDelta({1080, 1920});
    GameObject& shown = GameObject::Create("BoardImage", &content);
    engine::EnsureRectTransform(shown);
    auto& image = shown.AddComponent<engine::RawImage>();
    // One painter serves both boards, so the second file checks that a new board is drawn after an
    // earlier one.
    BoardPainter painter;
    for (const char* file : {"Levels/Level-31.xml", "Levels/Level-32.xml"}) {
        MazeBoard board = LoadFile(file);
        grid_.CreateLayout(board, screen_);
        GameObject& maze = *grid_.mazeParent();
        // A wall hidden while the board is drawn must not show on screen once it comes back.
        GameObject& hidden = *maze.GetChild(0)->GetChild(1);
        // Hidden before the pass, this object is inactive while the walls are drawn, yet its
        // graphic must be switched off along with the others.
        hidden.SetActive(false);
        Step();
        BoardPassScene scene;
        scene.parentTransform = screen_.parentTransform;
        scene.mainGridPanel = screen_.mainGridPanel;
        scene.MainContent = &content;
        scene.BoardImage = &image;
        scene.totalMazeHeight = scene.totalMazeHeightL = grid_.extents.totalMazeHeight;
        painter.textures().ReleaseAll();
        painter.DrawPassNow(BoardPass::Walls, scene);

        const auto images = WallImages(maze);
        // Without this lower bound, an empty list would let the loop below pass without checking
        // anything.
        ASSERT_GT(images.size(), 100u) << file;
        for (const engine::Graphic* graphic : images) EXPECT_FALSE(graphic->enabled()) << file;
        ASSERT_TRUE(image.texture) << file;
        int drawn = 0;
        // Counts the pixels with any opacity. The graphics being off is not enough; the walls must
        // really have arrived in the texture.
        for (const engine::Rgba8& p : image.texture->pixels()) drawn += p.a > 0 ? 1 : 0;
        EXPECT_GT(drawn, 10000) << file;
        hidden.SetActive(true);
        Step();
        // Making the object active again must not turn its graphic back on, or the wall would
        // appear on screen in addition to the texture.
        EXPECT_FALSE(hidden.GetComponent<engine::Graphic>()->enabled()) << file;
    }
    engine::Renderer::SetMain(nullptr);
}

}  // namespace
}  // namespace game
