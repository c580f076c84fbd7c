#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "board/level/LevelLoader.h"
#include "board/render/WallPatternNames.h"
#include "engine/render/sprites/SpriteMask.h"
#include "engine/storage/Files.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sprites/SpriteLoader.h"

namespace game::testing {
namespace {

using engine::GameObject;

class EditorWallSpritesTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        SpriteLoader::ResetStatics();
        editor().WallSheet = "WallSheet1";
    }
    // A closed square board with the listed walls taken down on both of their cells.
    void Board(int columns, int rows, std::initializer_list<std::tuple<int, int, int>> open) {
        Fresh(BoardDesign::Square, columns, rows);
        for (const auto& [x, y, wallId] : open) editor().toggleWallOfCell(*editor().board.Find(x, y), wallId);
    }
    GameObject* Pattern(int x, int y) { return CellObject(x, y)->FindChild("Pattern"); }
    std::string Original(int x, int y) {
        return Pattern(x, y)->FindChild("OriginalName")->GetComponent<engine::Text>()->text;
    }
    engine::Image& PatternImage(int x, int y) { return *Pattern(x, y)->GetComponent<engine::Image>(); }
};

constexpr int L = 1, R = 2, U = 3, D = 4;

TEST_F(EditorWallSpritesTest, ACellIsDrawnWithTheSheetsDrawingForItsName) {
    // The middle of a 3 x 3 board closed only on the right; above it the right wall is open, below closed.
    Board(3, 3, {{2, 2, L}, {2, 2, U}, {2, 2, D}, {2, 3, R}});
    editor().PatternDesign(2, 2, false);
    EXPECT_EQ(Original(2, 2), "One_R_CU");
    engine::Image& image = PatternImage(2, 2);
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->name(), "One_C1");
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(Pattern(2, 2)->transform().localEulerAngles.z, 0);
    EXPECT_EQ(Pattern(2, 2)->transform().localScale.y, 1);
    // The drawing replaces the cell's own wall bars.
    EXPECT_FALSE(CellObject(2, 2)->FindChild("Right")->GetComponent<engine::Graphic>()->enabled());

    // Closed left and right, with the four neighbouring side walls open.
    Board(3, 3, {{2, 2, U}, {2, 2, D}, {2, 3, L}, {2, 3, R}, {2, 1, L}, {2, 1, R}});
    editor().PatternDesign(2, 2, false);
    EXPECT_EQ(Original(2, 2), "Two_LR_CLU_CLD_CRU_CRD");
    EXPECT_EQ(PatternImage(2, 2).sprite->name(), "Two_P_C4");

    // No closed wall: no name, no drawing, and the wall bars stay.
    Board(3, 3, {{2, 2, L}, {2, 2, R}, {2, 2, U}, {2, 2, D}});
    editor().PatternDesign(2, 2, false);
    EXPECT_EQ(Original(2, 2), "");
    EXPECT_FALSE(PatternImage(2, 2).sprite);
    EXPECT_FALSE(PatternImage(2, 2).enabled());
    EXPECT_TRUE(CellObject(2, 2)->FindChild("Left")->GetComponent<engine::Graphic>()->enabled());
}

TEST_F(EditorWallSpritesTest, CornerPiecesFillDiagonalMeetingsAndShortenTheCellsBeside) {
    // (1, 1) closed up and right; (2, 2) open left and down, so the corner between them needs a piece.
    Board(2, 2, {{1, 2, R}, {2, 1, U}});
    for (int x = 1; x <= 2; ++x)
        for (int y = 1; y <= 2; ++y) editor().PatternDesign(x, y, false);
    const std::string above = Original(1, 2), right = Original(2, 1);
    editor().PatternDesign(1, 1, true);
    GameObject* corner = CellObject(1, 1)->FindChild("topRightCorner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetComponent<engine::Image>()->sprite->name(), "Corner");
    EXPECT_EQ(corner->transform().localEulerAngles.z, 180);
    EXPECT_NE(corner->FindChild("PatternShadow"), nullptr);
    EXPECT_EQ(above, "Three_R_CD");
    EXPECT_EQ(right, "Three_U_CL");
    EXPECT_EQ(Original(1, 2), "Three_R");
    EXPECT_EQ(Original(2, 1), "Three_U");
    // Only that corner: the others have no diagonal cell.
    EXPECT_EQ(CornerPieces(editor().board, *editor().board.Find(1, 1)).size(), 1u);
    EXPECT_EQ(RemoveCornerParts("Two_UD_CUL_CDR", {"CUL", "CL", "", ""}), "Two_UD_CDR");
}

TEST_F(EditorWallSpritesTest, AMaskedCellsDrawingsBecomeMasksWithTheirShadows) {
    const struct {
        float rotation, scaleX, scaleY;
        float x, y;
    } cases[] = {
        {0, 1, 1, 0, -0.05f},  {0, 1, -1, 0, 0.05f},    {90, 1, 1, -0.05f, 0}, {90, -1, 1, 0.05f, 0},
        {180, 1, 1, 0, 0.05f}, {180, 1, -1, 0, -0.05f}, {270, 1, 1, 0.05f, 0}, {-90, -1, -1, 0.05f, 0},
    };
    for (const auto& c : cases) {
        const auto offset = PatternShadowOffset(c.rotation, c.scaleX, c.scaleY);
        ASSERT_TRUE(offset) << c.rotation;
        EXPECT_FLOAT_EQ(offset->first, c.x) << c.rotation;
        EXPECT_FLOAT_EQ(offset->second, c.y) << c.rotation;
    }
    EXPECT_FALSE(PatternShadowOffset(45, 1, 1));

    // A cell closed only below is drawn turned by -90, that is 270: its shadow goes to the right.
    Board(3, 3, {{2, 2, L}, {2, 2, R}, {2, 2, U}});
    editor().PatternDesign(2, 2, false);
    ASSERT_EQ(Original(2, 2).rfind("One_D", 0), 0u);
    editor().MaskPatternDesign(2, 2);
    GameObject* pattern = Pattern(2, 2);
    EXPECT_FALSE(pattern->GetComponent<engine::Image>()->enabled());
    auto* mask = pattern->GetComponent<engine::SpriteMask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->enabled());
    EXPECT_EQ(mask->sprite, pattern->GetComponent<engine::Image>()->sprite);
    GameObject* shadow = pattern->FindChild("PatternShadow");
    EXPECT_TRUE(shadow->GetComponent<engine::SpriteMask>()->enabled());
    EXPECT_FLOAT_EQ(shadow->transform().localPosition.x, 5);
    EXPECT_FLOAT_EQ(shadow->transform().localPosition.y, 0);
    // The mask covers where the drawing is solid: the wall along the side, not the open middle.
    EXPECT_FALSE(mask->Covers({0.5f, 0.5f}));
    EXPECT_TRUE(mask->Covers({0.5f, 0.97f}) || mask->Covers({0.97f, 0.5f}) || mask->Covers({0.03f, 0.5f}) ||
                mask->Covers({0.5f, 0.03f}));
}

TEST_F(EditorWallSpritesTest, EveryWallSizeHasItsSheet) {
    for (int size : {1, 2, 3}) {
        editor().WallSheet = size == 3 ? "WallSheet" : "WallSheet" + std::to_string(size);
        for (const char* drawing : {"One", "Two_P_T_C_C2", "Three_C2", "Corner"})
            EXPECT_NE(SpriteLoader::GetSpriteFromSheet(editor().WallSheet, drawing), nullptr)
                << editor().WallSheet << " " << drawing;
    }
}

TEST_F(EditorWallSpritesTest, TheEditorAndTheBoardNameEveryCellAlike) {
    auto text = engine::Files::ReadText(std::filesystem::path(CORRIDORS_FIXTURES) / "play" / "Detour.xml");
    ASSERT_TRUE(text);
    ASSERT_TRUE(engine::Files::WriteAtomic(dataDir() / MazeGenerator::LevelFileName(1), *text));
    editor().LoadLevel(0);
    engine::RandomSource random(1);
    auto played = LoadLevelText(*text, {}, random);
    ASSERT_TRUE(played) << played.error();
    ASSERT_EQ(played->CellCount(), editor().board.CellCount());
    for (const Cell* c : played->allCells()) {
        const Cell* edited = editor().board.Find(c->gridPos);
        ASSERT_NE(edited, nullptr);
        EXPECT_EQ(PatternDesignName(*edited), PatternDesignName(*c)) << c->gridPos.x << "," << c->gridPos.y;
    }
}

}  // namespace
}  // namespace game::testing
