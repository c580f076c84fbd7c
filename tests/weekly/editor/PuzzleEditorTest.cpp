// The editor scene's component over temporary levels and images folders: building, hiding, placing
// groups, saving, loading, stepping and converting puzzle files, and the image server's listing page.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/codec/Xml.h"
#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "tests/shared/LoopbackServer.h"
#include "weekly/WeeklyPuzzleFile.h"
#include "weekly/editor/ImageListing.h"
#include "weekly/editor/Manager.h"
#include "weekly/editor/PuzzleEditorFiles.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Fixture with a small editor scene: a root holding the Manager, with a board and a group holder
// beneath it. Tests set the Manager's public fields as if typed or ticked, call its button
// handlers, then read the fields, the scene or the files back.
class PuzzleEditorTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Paths::SetAssetsFolder(CORRIDORS_ASSETS);
        levels_ = dataDir() / "Level-Editor" / "levels";  // a folder whose own path holds "Level-"
        images_ = dataDir() / "images";
        fs::create_directories(levels_);
        fs::create_directories(images_);
        GameObject& root = Make("Editor");
        root.AddComponent<engine::RectTransform>();
        GameObject& board = GameObject::Create("Board", &root);
        board.AddComponent<engine::RectTransform>();
        GameObject& holder = GameObject::Create("GroupHolder", &root);
        holder.AddComponent<engine::RectTransform>();
        // Added once both children exist, so its references can be filled in right away.
        editor_ = &root.AddComponent<Manager>();
        editor_->parentTransform = &board;
        editor_->groupHolderTransform = &holder;
        editor_->pathForLevelsInp = levels_.string();
        editor_->pathForImagesFolderInp = images_.string();
    }

    // Builds a size x size board in colour mode, which needs no picture. A failed ASSERT here
    // leaves only this helper, and the calling test still goes on.
    void BuildColourBoard(int size) {
        editor_->colorHexaTgl = true;
        editor_->gridSizeInp = std::to_string(size);
        editor_->OnGenerateButtonPressed();
        // One frame passes before the board is looked at.
        Step();
        ASSERT_EQ(editor_->listOfPieces.size(), static_cast<std::size_t>(size * size));
    }

    // Pieces are board children named by their id. The result is dereferenced unchecked, so the id
    // must be on the board.
    GameObject& Piece(int id) { return *editor_->parentTransform->FindChild(std::to_string(id)); }

    // The label is a child of the piece and carries the same name. A missing one gives "?", which
    // fails the comparison instead of crashing the test.
    std::string Label(int id) {
        GameObject* label = Piece(id).FindChild(std::to_string(id));
        return label ? std::string(label->GetComponent<engine::Text>()->text.get()) : "?";
    }

    // A file that cannot be read gives an empty text, so a test that some text is absent proves
    // something only next to one that finds text.
    std::string Xml(const fs::path& file) { return engine::Files::ReadText(file).value_or(""); }

    fs::path levels_, images_;
    Manager* editor_ = nullptr;
};

// Hiding three of 81 pieces leaves 78. A press works as a switch: the first hides the piece and
// gives it the chosen obstacle, the second shows it again and clears the obstacle.
TEST_F(PuzzleEditorTest, GenerateBuildsOneBoardAndHidingCountsDown) {
    BuildColourBoard(9);
    EXPECT_EQ(editor_->parentTransform->childCount(), 81);  // one board, not two
    EXPECT_EQ(editor_->previousGridSize, 9);
    editor_->hideOrShowTgl = true;
    editor_->obstacleSelectionTgl = true;
    editor_->currentSelectedObstacleNo = 2;
    for (const int id : {5, 6, 7}) editor_->PressOn(Piece(id), false);
    EXPECT_EQ(editor_->showVisibleHexaCount, "78");
    EXPECT_EQ(editor_->listOfPieces[4]->obstacleId, 2);
    // Green marks a hidden piece that holds obstacle 2; once shown again it is white.
    EXPECT_EQ(engine::Color(Piece(5).GetComponent<engine::Image>()->color), (engine::Color{0, 1, 0, 1}));
    editor_->PressOn(Piece(5), false);  // shown again
    EXPECT_EQ(editor_->listOfPieces[4]->obstacleId, 0);
    EXPECT_EQ(engine::Color(Piece(5).GetComponent<engine::Image>()->color), engine::Color::white());
    // Piece 5 has left the list, while 6 and 7 keep the order in which they were hidden.
    EXPECT_EQ(editor_->hideList, (std::vector<int>{6, 7}));

    // Manual numbering ignores hidden pieces.
    editor_->hideOrShowTgl = false;
    editor_->manualSelectionTgl = true;
    editor_->currentSelectedGroupNo = 4;
    // Piece 6 is still hidden and must keep group 0; piece 8 is visible and takes the 4.
    editor_->PressOn(Piece(6), false);
    editor_->PressOn(Piece(8), false);
    EXPECT_EQ(editor_->listOfPieces[5]->groupId, 0);
    EXPECT_EQ(editor_->listOfPieces[7]->groupId, 4);
    EXPECT_TRUE(editor_->listOfPieces[7]->isManuallySet);
    EXPECT_EQ(Label(8), "4");
}

TEST_F(PuzzleEditorTest, PlacingAGroupNumbersAndFixesItsPieces) {
    BuildColourBoard(5);
    editor_->groupInp = "3";
    // A fixed seed makes the cut repeatable, so Group_3 comes out the same on every run.
    engine::Random::InitState(11);
    editor_->OnGroupSelectionCheck();
    ASSERT_TRUE(editor_->showError.empty()) << editor_->showError;
    // Each group of the cut is expected under the holder as Group_ plus its number.
    GameObject* group = editor_->groupHolderTransform->FindChild("Group_3");
    ASSERT_NE(group, nullptr);
    // Releasing the group places it: the holder's copy is switched off, and the board's pieces
    // take its number as if set by hand.
    editor_->ReleaseOn(*group, false);
    EXPECT_FALSE(group->activeSelf());
    for (const auto& piece : editor_->listOfPieces) {
        if (piece->groupId != 3) continue;
        EXPECT_TRUE(piece->isManuallySet);
        EXPECT_EQ(Label(piece->pieceId), "3");
    }
}

TEST_F(PuzzleEditorTest, SaveThenLoadKeepsTheBoard) {
    BuildColourBoard(9);
    editor_->hideOrShowTgl = true;
    editor_->obstacleSelectionTgl = true;
    editor_->currentSelectedObstacleNo = 3;
    // With hiding and obstacles both on, this hides the last piece and gives it obstacle 3; both
    // must survive the file.
    editor_->PressOn(Piece(81), false);
    editor_->groupInp = "5";
    engine::Random::InitState(5);
    editor_->OnGroupSelectionCheck();
    ASSERT_TRUE(editor_->showError.empty()) << editor_->showError;
    editor_->totalGeneratedGroup = 5;  // as the count field asked, for the file's third number
    editor_->levelNoSelectionInp = "007";
    editor_->OnSaveButtonPressed();
    ASSERT_TRUE(editor_->showError.empty()) << editor_->showError;
    // Saving turns the typed 007 into the number 7, while loading below uses the text as typed and
    // so finds no 007.xml.
    const std::string text = Xml(levels_ / "7.xml");
    // Two grid sizes, then the number of groups.
    EXPECT_NE(text.find("<GridData>9,9,5</GridData>"), std::string::npos);
    EXPECT_EQ(text.find("ImagePath"), std::string::npos);  // colour mode names no picture
    EXPECT_NE(text.find("MatMainTextureOffset=\"0,0\""), std::string::npos);

    // Copied before the reset, because loading fills the same list that these numbers must be
    // compared with.
    std::vector<int> groups;
    for (const auto& piece : editor_->listOfPieces) groups.push_back(piece->groupId);
    editor_->OnResetButtonPressed();
    editor_->levelNoSelectionInp = "007";
    editor_->OnLoadButtonPressed();  // looks for 007.xml
    EXPECT_EQ(editor_->showError, "There is no file available for input level Number");
    editor_->levelNoSelectionInp = "7";
    editor_->OnLoadButtonPressed();
    EXPECT_TRUE(editor_->showError.empty()) << editor_->showError;
    // Fatal, since the checks below index up to 80.
    ASSERT_EQ(editor_->listOfPieces.size(), 81u);
    EXPECT_EQ(editor_->hideList, std::vector<int>{81});
    EXPECT_EQ(editor_->showVisibleHexaCount, "80");
    EXPECT_EQ(editor_->listOfPieces[80]->obstacleId, 3);
    for (std::size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(editor_->listOfPieces[i]->groupId, groups[i]);
}

// Takes a picture board from the editor through the file into the weekly reader, so both sides
// must agree on the format.
TEST_F(PuzzleEditorTest, PictureBoardSavesItsPictureNameAndShowsOnTheWeeklyReader) {
    // A plain 16 x 16 picture, four bytes per pixel.
    engine::Bytes rgba(16 * 16 * 4, 200);
    ASSERT_TRUE(engine::Files::WriteAtomic(images_ / "sea.png", *engine::ImageData(16, 16, rgba).EncodePng()).ok());
    editor_->pathForImageSelectionLocalTgl = true;
    editor_->pathForImagesInp = "sea.png";
    editor_->gridSizeInp = "9";
    editor_->OnGenerateButtonPressed();
    Step();
    ASSERT_EQ(editor_->listOfPieces.size(), 81u);
    ASSERT_TRUE(editor_->selectedImageBg);
    // The tiny picture is stretched to the board's width: 8 * 102 + 136 = 952.
    EXPECT_EQ(editor_->selectedImageBg->width(), 952);
    // Seven groups, matching the seven daily levels the reader must return below.
    editor_->groupInp = "7";
    engine::Random::InitState(21);
    editor_->OnGroupSelectionCheck();
    ASSERT_TRUE(editor_->showError.empty()) << editor_->showError;
    editor_->weeklyLevelTgl = true;
    editor_->levelNoSelectionInp = "3";
    editor_->OnSaveButtonPressed();
    ASSERT_TRUE(editor_->showError.empty()) << editor_->showError;
    EXPECT_NE(Xml(levels_ / "3.xml").find("<ImagePath>sea.png</ImagePath>"), std::string::npos);

    auto week = WeeklyPuzzleFile::Load((levels_ / "3.xml").string());
    ASSERT_TRUE(week.ok()) << week.error();
    ASSERT_EQ(week->weeklyLevelsList.size(), 7u);
    // Both lists are in id order, so equal indexes mean the same piece. The values are compared
    // exactly and must come through the text without loss.
    for (std::size_t i = 0; i < editor_->listOfPieces.size(); ++i) {
        const PieceDetails& saved = *editor_->listOfPieces[i];
        const PieceDetails& read = *week->listOfPieces[i];
        EXPECT_EQ(read.groupId, saved.groupId);
        EXPECT_EQ(read.groupSize, saved.groupSize);
        EXPECT_EQ(read.inGroupPosition, saved.inGroupPosition);
        EXPECT_EQ(read.topRightConnect, saved.topRightConnect);
        EXPECT_EQ(read.matMainTextureOffset, saved.matMainTextureOffset);
    }
}

// Steps between levels 3, 8 and 12, then converts files with the older Level- names.
TEST_F(PuzzleEditorTest, SteppingAndConvertingLevelFiles) {
    for (const char* name : {"3.xml", "8.xml", "12.xml"})
        ASSERT_TRUE(engine::Files::WriteAtomic(levels_ / name, std::string("<Level><Level-Main/></Level>")).ok());
    struct Case {
        int typed;
        bool next;
        int level;  // 0: none
        const char* message;
    };
    // The typed level need not exist: from 5 the next is 8 and the previous 3. Order is by number,
    // since as text 12.xml would come before 3.xml. Past either end there is a message instead of
    // a level.
    for (const Case& c : {Case{5, true, 8, ""}, Case{5, false, 3, ""}, Case{8, true, 12, ""},
                          Case{12, true, 0, "There is no next level available"},
                          Case{3, false, 0, "There is no previous level available"}}) {
        SCOPED_TRACE(c.typed);
        const auto level = PuzzleEditorFiles::NeighbourLevel(levels_, c.typed, c.next);
        if (c.level) {
            // On failure -1 is compared, so the test reports a mismatch instead of reading a
            // missing value.
            EXPECT_EQ(level.value_or(-1), c.level);
        } else {
            EXPECT_EQ(level.error(), c.message);
        }
    }

    const std::string older =
        "<Level><Level-Main><ImagePath>C:\\pictures\\sea.jpg</ImagePath></Level-Main></Level>";
    // Two older files: number 12 is already taken by 12.xml, number 20 is free.
    ASSERT_TRUE(engine::Files::WriteAtomic(levels_ / "Level-12.xml", older).ok());
    ASSERT_TRUE(engine::Files::WriteAtomic(levels_ / "Level-20.xml", older).ok());
    // The conversion still returns true when it has to leave a file alone.
    EXPECT_TRUE(editor_->FunctionForShowContentOnPathForLevel());
    // 12.xml was there already: neither file is touched.
    EXPECT_TRUE(fs::exists(levels_ / "Level-12.xml"));
    EXPECT_EQ(Xml(levels_ / "12.xml"), "<Level><Level-Main/></Level>");
    // 20 is renamed inside its own folder, its picture cut to the file name.
    EXPECT_FALSE(fs::exists(levels_ / "Level-20.xml"));
    EXPECT_NE(Xml(levels_ / "20.xml").find("<ImagePath>sea.jpg</ImagePath>"), std::string::npos);
    // The folder's own path contains Level- as well, so the new name must be cut from the file
    // name only, not from the whole path.
    EXPECT_TRUE(fs::exists(levels_));
}

// Of the five links only sea.jpg stays: notes.txt is no picture, hill.png lies on another host, x
// has no ending, and the script link is no file even though it contains .png.
TEST_F(PuzzleEditorTest, ListingPageKeepsOwnHostPicturesOnly) {
    const std::string page =
        "<html><a href=\"sea.jpg\">sea</a> <a href=\"notes.txt\">notes</a>"
        " <a href=\"http://elsewhere.example/hill.png\">hill</a> <a href='x'>x</a>"
        " <a href=\"javascript:alert('.png')\">bad</a></html>";
    const engine::Bytes png = *engine::ImageData(8, 8, engine::Bytes(8 * 8 * 4, 90)).EncodePng();
    const std::string picture(png.begin(), png.end());
    // Answers with the picture for any path ending in .jpg and with the page for the rest. The
    // handler captures both by reference, so they are declared before the server and outlive it.
    game::testing::LoopbackServer server(
        [&](game::testing::LoopbackServer::Line& line, const game::testing::SeenRequest& request) {
            line.Reply(200, request.path.ends_with(".jpg") ? picture : page);
        });
    editor_->url = server.Url("/pictures/");
    editor_->OnPathForImagesSelectionServerCheck();
    // The request runs on a worker, so the loading sign is already up while no answer has been
    // handled.
    EXPECT_TRUE(editor_->loadingShown);
    ASSERT_TRUE(engine::Http::WaitForWorkers(std::chrono::seconds(5)));
    // Finished workers are not enough; time must also pass in the app before the answer is taken
    // in and the loading sign goes.
    Advance(1.2);
    EXPECT_FALSE(editor_->loadingShown);
    // The relative link is kept as a full address, while the text field shows the bare file name.
    EXPECT_EQ(editor_->allImagesPath, std::vector<std::string>{server.Url("/pictures/") + "sea.jpg"});
    EXPECT_EQ(editor_->pathForImageServerTxt, "sea.jpg");

    // Two builds wait for the same picture; only the newer one puts pieces on the board.
    editor_->gridSizeInp = "4";
    // The size 4 build is overtaken before its picture arrives. If it still added its pieces, the
    // board would hold 41 children instead of 25.
    editor_->OnGenerateButtonPressed();
    editor_->gridSizeInp = "5";
    editor_->OnGenerateButtonPressed();
    ASSERT_TRUE(engine::Http::WaitForWorkers(std::chrono::seconds(5)));
    Step(3);
    EXPECT_TRUE(editor_->showError.empty()) << editor_->showError;
    EXPECT_EQ(editor_->listOfPieces.size(), 25u);
    EXPECT_EQ(editor_->parentTransform->childCount(), 25);
    ASSERT_TRUE(editor_->selectedImageBg);
    // 4 * 102 + 136 = 544; the 4 x 4 board would have given 442.
    EXPECT_EQ(editor_->selectedImageBg->width(), 544);  // resized to the 5 x 5 board
    // Ends the client side while the server still exists.
    engine::Http::Shutdown();

    // Takes the last part of the path. A name of two dots, one with a backslash or an empty one is
    // refused.
    EXPECT_EQ(ImageListing::FileNameOf("http://h/a/sea.jpg").value_or(""), "sea.jpg");
    for (const char* bad : {"http://h/..", "http://h/a\\b.jpg", "http://h/"})
        EXPECT_FALSE(ImageListing::FileNameOf(bad)) << bad;
}

}  // namespace
}  // namespace game
