/*
 * Opens boards through the Gameplay screen on a software renderer and checks when their pictures
 * are drawn, kept, shown and dropped, and how long the screen orientation stays locked meanwhile.
 * SetUp installs a counting renderer as the main one; Open then loads a level and advances time
 * past the first drawing, and Turn, OnThemeChanged or LoadLevel start further ones. Tests compare
 * passes() around a step, so pictures that are reused show as an unchanged count. The renderer,
 * the theme in the profile and the detector's lock carry over from step to step within a test, so
 * the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "PlayFixture.h"
#include "board/level/LevelWriter.h"
#include "board/render/BoardThemes.h"
#include "board/solver/LevelGeneration.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/RawImage.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {
namespace {

// The software renderer, counting what is drawn into render textures: each pass draws twice (its
// intermediate and its final).
class CountingRenderer final : public engine::Renderer {
public:
    explicit CountingRenderer(engine::Vector2Int size) : inner_(engine::CreateSoftwareRenderer(size)) {}
    // Rises once per BeginTexture and is not reset, so a test that opens several boards has to
    // compare differences.
    int textureDrawings = 0;
    // The division rounds down: after five texture openings this gives 2, so a pass whose final
    // has not been begun is not counted yet.
    int passes() const { return textureDrawings / 2; }

    engine::Vector2Int targetSize() const override { return inner_->targetSize(); }
    engine::Vector2Int screenSize() const override { return inner_->screenSize(); }
    void Clear(engine::Color color) override { inner_->Clear(color); }
    void DrawMesh(const engine::Mesh& mesh, const engine::Bitmap* texture,
                  const std::optional<engine::Rect>& clip) override {
        inner_->DrawMesh(mesh, texture, clip);
    }
    void DrawMeshBlended(const engine::Mesh& mesh, const engine::Bitmap* texture, engine::BlendMode blend,
                         const std::optional<engine::Rect>& clip) override {
        inner_->DrawMeshBlended(mesh, texture, blend, clip);
    }
    const engine::Mesh* SourceGeometry(const engine::Bitmap& texture) const override {
        return inner_->SourceGeometry(texture);
    }
    void SetView(engine::Rect world) override { inner_->SetView(world); }
    // The count goes up when a texture is opened, so a drawing that is stopped later still leaves
    // what it had begun in the total.
    void BeginTexture(engine::RenderTexture& texture) override {
        ++textureDrawings;
        inner_->BeginTexture(texture);
    }
    void EndTexture() override { inner_->EndTexture(); }
    engine::Result<engine::Bitmap> ReadScreen() override { return inner_->ReadScreen(); }
    void ResizeScreen(engine::Vector2Int size) override { inner_->ResizeScreen(size); }
    // Answered here without asking the wrapped renderer, unlike the other overrides.
    bool headless() const override { return true; }
    void Present() override { inner_->Present(); }

private:
    // Owned here. The drawing itself is forwarded to it, so the pictures hold real pixels that
    // tests can read and compare.
    std::unique_ptr<engine::Renderer> inner_;
};

class BoardDrawingTest : public testing::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Higher than wide, so the first drawing of a board counts as the portrait one in the
        // tests that turn it.
        renderer_ = std::make_unique<CountingRenderer>(engine::Vector2Int{540, 960});
        // The engine gets only a raw pointer; renderer_ keeps the ownership and must live as long
        // as the pointer is set.
        engine::Renderer::SetMain(renderer_.get());
        // A device that turns, with consent given, so the drawing's lock and release show.
        engine::Prefs::SetInt("GDPRPopup", 1);
        detector().SetGameOrientation(GameOrientation::AutoRotation);
        // A known starting theme, so that the later switches to 3, 6 or 11 are real changes.
        profile().playerThemeId = 0;
    }
    // The main pointer is cleared before the base class tears down and before renderer_ dies with
    // the fixture, so it cannot dangle.
    void TearDown() override {
        engine::Renderer::SetMain(nullptr);
        PlayFixture::TearDown();
    }

    static OrientationDetector& detector() { return OrientationDetector::Instance(); }
    int passes() const { return renderer_->passes(); }

    // Opens the level and follows the first drawing to its end.
    Gameplay& Open(const char* fixtureOrAsset, bool asset = false) {
        // The override is static and has to be set before the screen is spawned, because the board
        // loads its level from it on opening. It stays in force until another test step replaces
        // it.
        Gameplay::levelFileOverride = asset ? Asset(fixtureOrAsset) : Fixture(fixtureOrAsset);
        engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen("Gameplay");
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a reference.
        EXPECT_NE(screen, nullptr);
        Gameplay& board = *screen->GetComponent<Gameplay>();
        // A short step lands inside the drawing, where the lock must already be held. The 3
        // seconds after it cover the rest of the drawing, the reveal and the delayed release of
        // the lock.
        Advance(0.05);
        EXPECT_TRUE(detector().isHardLocked) << "the drawing holds the screen still";
        Advance(3);
        return board;
    }

    // The detector's field and the handler's argument get the same orientation, so code reading
    // either one agrees. The handler is called directly, and the wait lets the drawing and the
    // release of the lock finish before the caller checks anything.
    void Turn(Gameplay& board, ScreenOrientation to) {
        detector().currentOrientation = to;
        board.OnOrientationChangedMaze(to);
        Advance(3);
    }

    std::unique_ptr<CountingRenderer> renderer_;
};

TEST_F(BoardDrawingTest, ASquareBoardDrawsWallsAndBackgroundAndShowsThemOverItsArea) {
    Gameplay& board = Open("SquareMaskedEdge.xml");
    // One pass for the walls and one for the floors, which is four texture openings. A ring board
    // adds a third pass for its outline.
    EXPECT_EQ(passes(), 2);
    ASSERT_TRUE(board.BoardImage && board.BoardImageBG && board.BoardImageOL);
    EXPECT_TRUE(board.BoardImage->gameObject().activeSelf());
    EXPECT_TRUE(board.BoardImageBG->gameObject().activeSelf());
    EXPECT_FALSE(board.BoardImageOL->gameObject().activeSelf()) << "no outline off ring boards";
    // Crisp: the pictures have the board area's own pixel size.
    const engine::Rect area = engine::EnsureRectTransform(*board.MainContent).worldRect();
    ASSERT_NE(board.BoardImage->texture, nullptr);
    // The cast drops the fraction: an area 500.7 wide would call for a texture of 500 pixels.
    EXPECT_EQ(board.BoardImage->texture->width(), static_cast<int>(area.width));
    EXPECT_EQ(board.BoardImage->texture->height(), static_cast<int>(area.height));
    // And they lie over that area on a scaled canvas, so the walls meet the cells under them.
    for (engine::RawImage* image : {board.BoardImage.get(), board.BoardImageBG.get()}) {
        const engine::Rect shown = image->rectTransform().worldRect();
        // One unit of tolerance allows for the fraction lost when the picture was sized in whole
        // pixels.
        EXPECT_NEAR(shown.width, area.width, 1);
        EXPECT_NEAR(shown.height, area.height, 1);
        EXPECT_NEAR(shown.x, area.x, 1);
        EXPECT_NEAR(shown.y, area.y, 1);
    }
    EXPECT_FALSE(board.grid.cellBG()->activeSelf()) << "the picture stands in for the floors";
    EXPECT_FALSE(board.LoadingbarCommon->activeSelf());
    EXPECT_FALSE(detector().isHardLocked);
    EXPECT_TRUE(board.levelloaded);
    EXPECT_TRUE(board.indicator->activeSelf());
    EXPECT_EQ(board.painter.textures().Count(), 2) << "the two finals; the intermediates are gone";
}

// A board too large for one frame is built over several with its images off under the cover; its pictures
// must come out as those of the same board built at once.
TEST_F(BoardDrawingTest, ABoardBuiltOverFramesDrawsTheSamePicturesAsOneBuiltAtOnce) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "corridors-sliced-drawing.xml";
    {
        const auto level = GenerateFullLevel(BoardDesign::Square, 36, 36, 5);
        ASSERT_TRUE(level);
        // The temporary stream is closed at the end of this statement, so the whole level is on
        // disk before the board reads it.
        std::ofstream(file) << WriteLevelFile(*level);
    }
    // The slice size is static and outlives this test. The destructor puts the old value back even
    // when an ASSERT leaves the test early.
    struct Restore {
        std::size_t kept = Gameplay::cellsPerLoadFrame;
        ~Restore() { Gameplay::cellsPerLoadFrame = kept; }
    } restore;
    // 1,048,576 cells a frame is far more than a 36 by 36 board needs, so this first build is not
    // split.
    Gameplay::cellsPerLoadFrame = 1u << 20;
    Gameplay& board = Open(file.string().c_str(), true);
    ASSERT_TRUE(board.levelloaded);
    ASSERT_TRUE(board.BoardImage->texture && board.BoardImageBG->texture);
    // Copied by value, so the reference pixels survive the second load whatever becomes of the
    // first textures.
    const std::vector<engine::Rgba8> walls = board.BoardImage->texture->pixels();
    const std::vector<engine::Rgba8> floors = board.BoardImageBG->texture->pixels();
    // Counts fully opaque pixels. Without the two checks below, a pair of blank pictures would
    // compare as equal and the test would prove nothing.
    const auto opaque = [](const std::vector<engine::Rgba8>& pixels) {
        return std::count_if(pixels.begin(), pixels.end(), [](engine::Rgba8 p) { return p.a == 255; });
    };
    ASSERT_GT(opaque(walls), 0);
    ASSERT_GT(opaque(floors), static_cast<long>(floors.size() / 4));

    // Well below the 1296 cells of a 36 by 36 board, so the second build needs several frames;
    // boardBuilding() being true right after LoadLevel confirms it.
    Gameplay::cellsPerLoadFrame = 300;
    Gameplay::levelFileOverride = file;
    board.LoadLevel();
    ASSERT_TRUE(board.boardBuilding());
    Advance(4);
    ASSERT_FALSE(board.boardBuilding());
    ASSERT_TRUE(board.levelloaded);
    // Each pixel must match exactly, with no tolerance. A failure reports only the label, not the
    // contents of the pictures.
    EXPECT_TRUE(board.BoardImage->texture->pixels() == walls) << "the walls";
    EXPECT_TRUE(board.BoardImageBG->texture->pixels() == floors) << "the floors";
    std::filesystem::remove(file);
}

TEST_F(BoardDrawingTest, RingBoardsAlsoDrawTheOutlineWithNoWidthOnThemesTenAndEleven) {
    struct Case {
        int theme;
        bool outlineWidth;
    } cases[] = {{0, true}, {10, false}, {11, false}, {6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        profile().playerThemeId = c.theme;
        // The renderer's count runs on over all four boards, so each case measures from its own
        // start.
        const int before = passes();
        Gameplay& board = Open("Levels/Level-33.xml", true);
        // Walls, floors and outline. Themes 10 and 11 still draw the outline pass and show its
        // image; only the width is zero.
        EXPECT_EQ(passes() - before, 3);
        EXPECT_TRUE(board.BoardImageOL->gameObject().activeSelf());
        EXPECT_EQ(board.painter.lastOutlineWidth() > 0, c.outlineWidth);
        // The board is closed and given half a second to go, so the next case opens on an empty
        // stack.
        StackManager::Instance()->DeSpawnUIScreen();
        Advance(0.5);
    }
}

TEST_F(BoardDrawingTest, TurningBackShowsTheKeptPicturesAndANewThemeDrawsEverythingAnew) {
    Gameplay& board = Open("SquareMaskedEdge.xml");
    // Kept to compare by identity: the same texture coming back later means the picture was
    // reused, which equal pixels alone would not show.
    const auto portraitWalls = board.BoardImage->texture;
    ASSERT_EQ(passes(), 2);

    Turn(board, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(passes(), 4) << "landscape draws its own";
    EXPECT_NE(board.BoardImage->texture, portraitWalls);
    EXPECT_FALSE(board.LoadingbarCommon->activeSelf());
    EXPECT_FALSE(detector().isHardLocked);

    Turn(board, ScreenOrientation::Portrait);
    EXPECT_EQ(passes(), 4) << "portrait's pictures are shown again, not drawn";
    EXPECT_EQ(board.BoardImage->texture, portraitWalls);

    // Closing the shop without a new choice leaves the board alone.
    board.OnThemeChanged();
    Advance(3);
    EXPECT_EQ(passes(), 4);

    profile().playerThemeId = 6;
    board.OnThemeChanged();
    Advance(3);
    EXPECT_EQ(passes(), 6) << "the new theme in portrait";
    EXPECT_EQ(board.GetColorForTheme(), ThemeAccentColor(6));
    // Landscape had pictures from before the theme change, but they belong to theme 0. They must
    // not be shown again, so this turn costs two more passes, from 6 to 8.
    Turn(board, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(passes(), 8) << "and in landscape when first shown";
}

TEST_F(BoardDrawingTest, ANewThemeRecolorsTheEnemyAreas) {
    Gameplay& board = Open("EnemyCorridor.xml");
    std::vector<engine::Graphic*> markers;
    for (engine::GameObject* child : board.EnemyPathRoot->children()) {
        // Other children of the root are passed over; a marker counts only if it has a child "dot"
        // that carries a Graphic.
        if (child->name().find("EnemyPath-") == std::string::npos) continue;
        engine::GameObject* dot = child->FindChild("dot");
        if (auto* graphic = dot ? dot->GetComponent<engine::Graphic>() : nullptr) markers.push_back(graphic);
    }
    // With no markers the loops below would check nothing and the test would pass on an empty
    // list.
    ASSERT_FALSE(markers.empty());
    // Red is set by hand, so the black expected below can only come from the recoloring.
    for (engine::Graphic* marker : markers) marker->color = engine::Color(1, 0, 0, 1);
    profile().playerThemeId = 11;
    board.OnThemeChanged();
    Advance(3);
    for (engine::Graphic* marker : markers) {
        EXPECT_EQ(marker->color.r, 0.0f);
        EXPECT_EQ(marker->color.g, 0.0f);
        EXPECT_EQ(marker->color.b, 0.0f);
    }
}

TEST_F(BoardDrawingTest, TheOrientationIsReleasedASecondAfterTheRevealOrAtOnceInALiveMatch) {
    Gameplay& board = Open("SquareMaskedEdge.xml");
    // Turning there and back leaves finished pictures for both orientations, so the turns measured
    // below do not have to draw.
    Turn(board, ScreenOrientation::LandscapeLeft);
    Turn(board, ScreenOrientation::Portrait);
    // A re-layout with kept pictures reveals within a few frames; the lock stays for a second more.
    detector().currentOrientation = ScreenOrientation::LandscapeLeft;
    board.OnOrientationChangedMaze(ScreenOrientation::LandscapeLeft);
    // Long enough for the reveal but shorter than the second that follows it, so the lock must
    // still be held. The next wait brings the total to 1.5 seconds, past the release.
    Advance(0.75);
    EXPECT_TRUE(board.indicator->activeSelf()) << "revealed";
    EXPECT_TRUE(detector().isHardLocked);
    Advance(0.75);
    EXPECT_FALSE(detector().isHardLocked);

    // The same kind of turn with kept pictures, now in a match. Half a second is less than the
    // usual delay, so a free screen here shows that the delay was skipped.
    profile().gameMode = GameModes::MultiplayerMode;
    detector().currentOrientation = ScreenOrientation::Portrait;
    board.OnOrientationChangedMaze(ScreenOrientation::Portrait);
    Advance(0.5);
    EXPECT_TRUE(board.indicator->activeSelf());
    EXPECT_FALSE(detector().isHardLocked) << "at once in a live match";
}

TEST_F(BoardDrawingTest, ADrawingCutShortByAnotherEndsOnceWithTheOverlayDownAndTheScreenFree) {
    Gameplay& board = Open("SquareMaskedEdge.xml");
    const int before = passes();
    // Put up by hand, so that finding it down at the end shows the last drawing took it away.
    board.LoadingbarCommon->SetActive(true);
    detector().currentOrientation = ScreenOrientation::LandscapeLeft;
    board.OnOrientationChangedMaze(ScreenOrientation::LandscapeLeft);
    // Short enough that the landscape drawing is under way but not finished when the next one
    // replaces it.
    Advance(0.05);
    // A new theme in the middle of the landscape drawing.
    profile().playerThemeId = 3;
    board.OnThemeChanged();
    Advance(0.05);
    // And a new board in the middle of that one.
    Gameplay::levelFileOverride = Fixture("HexaMaskedEdge.xml");
    board.LoadLevel();
    Advance(3);
    EXPECT_FALSE(board.LoadingbarCommon->activeSelf());
    EXPECT_FALSE(detector().isHardLocked);
    EXPECT_FALSE(board.isDrawing());
    EXPECT_TRUE(board.BoardImage->gameObject().activeSelf());
    EXPECT_EQ(board.painter.textures().Count(), 2) << "only the new board's finals remain";
    // Landscape, new theme and new board at two passes each. It is an upper bound, because a
    // drawing that is cut short may have made fewer.
    EXPECT_LE(passes() - before, 2 + 2 + 2) << "each drawing drew at most its own passes";
}

TEST_F(BoardDrawingTest, ClosingTheBoardMidDrawingReleasesTheScreen) {
    // Spawned directly, since Open would wait until the drawing is over.
    Gameplay::levelFileOverride = Fixture("SquareMaskedEdge.xml");
    StackManager::Instance()->SpawnUIScreen("Gameplay");
    Advance(0.2);
    // If the lock were not held at this point, the check after closing would pass without showing
    // a release.
    ASSERT_TRUE(detector().isHardLocked);
    StackManager::Instance()->DeSpawnUIScreen();
    Advance(0.5);
    EXPECT_FALSE(detector().isHardLocked);
}

}  // namespace
}  // namespace game
