// The hexagon picture board built from the packaged 9 x 9 week with three days won, in both layouts;
// its pictures are kept in the build folder for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Image.h"
#include "menus/categories/StoredPicture.h"
#include "tests/profile/ProfileFixture.h"
#include "weekly/HexaPictureBoard.h"
#include "weekly/WeeklySchedule.h"

namespace game {
namespace {

using engine::GameObject;

// Stages one board that draws into two layouts at once, so a test can look up the same piece in
// the portrait and in the landscape copy. SetUp builds the scene without a puzzle; a test then
// loads one, through BuildWeek or by its own call to LoadPuzzle.
class HexaPictureBoardTest : public testing::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        engine::Paths::SetAssetsFolder(CORRIDORS_ASSETS);
        engine::UiSystem::Get().backgroundColor = engine::Color::FromRgba8(40, 52, 78);
        GameObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {640, 1136};
        scaler.matchWidthOrHeight = 1;
        portrait_ = &Layout(canvas, "Portrait", {0.5f, 0.62f}, {0.5f, 0.16f});
        landscape_ = &Layout(canvas, "Landscape", {0.32f, 0.5f}, {0.78f, 0.5f});
        // The board sits on an object of its own and reaches the layouts only through the two
        // parent pointers, so both must be set before pieces are generated.
        board_ = &Make("WeeklyBoard").AddComponent<HexaPictureBoard>();
        board_->parentTransform_P = portrait_->FindChild("Board");
        board_->parentTransform_L = landscape_->FindChild("Board");
        board_->MakeDefaultArt(board_->gameObject());
    }

    // A full-screen layout with the board parent and the day's preview holder at the given anchors.
    static GameObject& Layout(GameObject& canvas, const char* name, engine::Vector2 board,
                              engine::Vector2 preview) {
        GameObject& root = GameObject::Create(name, &canvas);
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        // The child names matter: SetUp, BuildWeek and the tests find these objects again by
        // "Board" and "SmallGrid".
        for (const auto& [child, anchor] : {std::pair{"Board", board}, std::pair{"SmallGrid", preview}}) {
            GameObject& object = GameObject::Create(child, &root);
            object.AddComponent<engine::RectTransform>().SetAnchors(anchor, anchor);
        }
        GameObject& panel = GameObject::Create("PreviewPanel", &root);
        panel.AddComponent<engine::RectTransform>().SetAnchors(preview, preview);
        panel.GetComponent<engine::RectTransform>()->SetSizeDelta({170, 170});
        auto& image = panel.AddComponent<engine::Image>();
        image.sprite = engine::ShapeSprites::RoundedRect(64, 64, 16);
        image.type = engine::Image::Type::Sliced;
        image.color = engine::Color(1, 1, 1, 0.18f);
        // The panel is created last but belongs behind the preview. Siblings draw in order, so it
        // has to come first.
        panel.SetAsFirstSibling();
        return root;
    }

    // The week of the packaged puzzle with days 1 to 3 won and day 4 on show.
    void BuildWeek() {
        // The saved state must be in place before ReadFlags below. There is one flag per day,
        // joined by underscores, with 1 for a won day.
        engine::Prefs::SetString("TotalWeeklyPuzzlePlayed", "1_1_1_0_0_0_0");
        engine::Prefs::SetInt("LastPlayedWeeklyPuzzle", 3);
        // ASSERT needs a function that returns void, and on failure it leaves only this helper.
        // Loading comes first because it fills the pieces and the currRow and currCol used further
        // down.
        ASSERT_TRUE(board_->LoadPuzzle("WeeklyLevel/1/1"));
        auto picture = engine::Resources::LoadImage("WeeklyLevel/1/1");
        ASSERT_TRUE(picture.ok()) << picture.error();
        // The picture must be set before the pieces are generated, since the fills of won pieces
        // take their texture from it.
        board_->selectedImageBg = stored_picture::FromImage("1", *picture);
        // The list built here is what SetGroupInSmallGrid draws, so it has to exist before the two
        // preview calls.
        board_->BuildOneDayList(WeeklySchedule::PickDay(WeeklySchedule::ReadFlags(), 3, true));
        board_->GenerateGroupAndGrid(board_->currRow, board_->currCol);
        board_->SetGroupInSmallGrid(*portrait_->FindChild("SmallGrid"));
        board_->SetGroupInSmallGrid(*landscape_->FindChild("SmallGrid"));
    }

    static std::filesystem::path Shot(const std::string& name) {
        return std::filesystem::path(CORRIDORS_BINARY_DIR) / "screenshots" / (name + ".png");
    }

    // The fixture only points at these scene objects; SetUp fills all three before each test body
    // runs.
    GameObject* portrait_ = nullptr;
    GameObject* landscape_ = nullptr;
    HexaPictureBoard* board_ = nullptr;
};

TEST_F(HexaPictureBoardTest, WonDaysShowThePictureAndTheRestArePlainHexagons) {
    BuildWeek();
    GameObject& boardP = *portrait_->FindChild("Board");
    GameObject& boardL = *landscape_->FindChild("Board");
    // The frame of a 9 x 9 board is 1260 high and is fitted into 470, and 470 / 1260 = 0.373016.
    EXPECT_NEAR(board_->parentTransformScale, 0.373016, 1e-6);
    EXPECT_EQ(boardP.childCount(), 81);
    EXPECT_EQ(boardL.childCount(), 81);

    int filled = 0;
    for (const auto& owned : board_->listOfPieces) {
        const PieceDetails& piece = *owned;
        // Each copy is named after its piece id, which is how the portrait and landscape objects
        // of one piece are paired.
        const std::string name = std::to_string(piece.pieceId);
        GameObject* copyP = boardP.FindChild(name);
        GameObject* copyL = boardL.FindChild(name);
        ASSERT_NE(copyP, nullptr) << name;
        ASSERT_NE(copyL, nullptr) << name;
        // With two copies on screen, the piece itself keeps the portrait one.
        EXPECT_EQ(piece.blockTransform.get(), copyP);
        ASSERT_TRUE(piece.Photoshop_Overlay);
        EXPECT_FALSE(piece.Photoshop_Overlay->activeSelf());
        // Every piece moves by the odd-row shift.
        const auto* rect = copyP->GetComponent<engine::RectTransform>();
        // The shift is scaled but the original position is not: 60 * 0.373016 = 22.381, so piece 1
        // goes from 540 to about 517.619.
        EXPECT_NEAR(rect->anchoredPosition().y, piece.originalPosition.y - 60 * 0.373016f, 1e-3) << name;

        // Groups 1 to 6 are taken as those the three won days reveal. A piece in such a group
        // holds a fill child that bears the piece's own name again.
        const bool won = piece.groupId >= 1 && piece.groupId <= 6;
        GameObject* fillP = copyP->FindChild(name);
        GameObject* fillL = copyL->FindChild(name);
        EXPECT_EQ(fillP != nullptr, won) << name;
        EXPECT_EQ(fillL != nullptr, won) << name;
        if (!fillP || !fillL) continue;
        ++filled;
        // Both copies must share one material object, not two equal ones, so a change to it shows
        // in both layouts.
        const auto material = fillP->GetComponent<engine::Image>()->material.get();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material, fillL->GetComponent<engine::Image>()->material.get());
        EXPECT_EQ(material->GetTexture("_MainTex"), board_->selectedImageBg->texture());
        EXPECT_EQ(material->GetTextureOffset("_MainTex").x, piece.matMainTextureOffset.x);
        // Edges inside the group carry no bevel; edges to other groups keep it.
        EXPECT_EQ(material->GetFloat("_Top", 1) != 0, piece.topConnect) << name;
        EXPECT_EQ(material->GetFloat("_BottomRight", 1) != 0, piece.bottomRightConnect) << name;
        // The hint border belongs to the portrait fill alone.
        EXPECT_NE(fillP->FindChild("Border_Hint"), nullptr);
        EXPECT_EQ(fillL->FindChild("Border_Hint"), nullptr);
    }
    // Without this check, a board with no fills at all would skip the material checks above
    // unnoticed.
    EXPECT_GT(filled, 0);

    // The top-left piece shows its top line; a piece in the middle none.
    EXPECT_TRUE(boardP.FindChild("1/Border/Line_Top")->activeSelf());
    EXPECT_TRUE(boardL.FindChild("1/Border/Line_Top")->activeSelf());
    EXPECT_FALSE(boardP.FindChild("1/Border/Line_Bottom")->activeSelf());
    // With ids counted row by row from 1, piece 41 is row 4, column 4 (4 * 9 + 4 + 1), so it has
    // neighbours on all six sides.
    for (const char* line :
         {"Line_LeftDown", "Line_LeftUP", "Line_RightDown", "Line_RightUp", "Line_Top", "Line_Bottom"})
        EXPECT_FALSE(boardP.FindChild(std::string("41/Border/") + line)->activeSelf()) << line;

    // Day 4's two groups are one box in the preview.
    GameObject& preview = *portrait_->FindChild("SmallGrid");
    ASSERT_FALSE(board_->oneDayList.empty());
    EXPECT_EQ(preview.childCount(), static_cast<int>(board_->oneDayList.size()));
    // Building the day's list leaves its pieces with a single group id and a common box size,
    // which is why the first piece can stand for the others here.
    const int first = board_->oneDayList.front()->groupId;
    for (const PieceDetails* piece : board_->oneDayList) EXPECT_EQ(piece->groupId, first);
    EXPECT_FLOAT_EQ(engine::Vector3(preview.transform().localScale).x,
                    PuzzleGeometry::PreviewScale(board_->oneDayList.front()->groupSize));

    // Only one layout may be active for each picture, or both would be drawn over each other.
    portrait_->SetActive(true);
    landscape_->SetActive(false);
    EXPECT_TRUE(SaveScreenshot(Shot("weekly-board-portrait-1080x1920"), 1080, 1920));
    portrait_->SetActive(false);
    landscape_->SetActive(true);
    EXPECT_TRUE(SaveScreenshot(Shot("weekly-board-landscape-1920x1080"), 1920, 1080));
}

// The file is well-formed XML, but its one piece lacks nearly all its attributes, so the refusal
// comes from the puzzle reader and not from the XML parser.
TEST_F(HexaPictureBoardTest, AFileThatFailsDrawsNothing) {
    const std::filesystem::path bad = dataDir() / "bad.xml";
    ASSERT_TRUE(
        engine::Files::WriteAtomic(bad, "<Level><Level-Main><BlockData BlockId=\"1\"/></Level-Main></Level>")
            .ok());
    // Clearing the log first ties the "not read" message to this load.
    ClearLog();
    EXPECT_FALSE(board_->LoadPuzzle(bad.string()));
    EXPECT_TRUE(board_->listOfPieces.empty());
    EXPECT_TRUE(Logged("not read"));
    // Generating after a failed load must be harmless: with no pieces in the list, the board
    // parent stays empty.
    board_->GenerateGroupAndGrid(board_->currRow, board_->currCol);
    EXPECT_EQ(portrait_->FindChild("Board")->childCount(), 0);
}

}  // namespace
}  // namespace game
