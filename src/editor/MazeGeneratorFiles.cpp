// The editor's level files: reading a level onto a fresh board and writing the board back, with the
// grade and its message before the write.

#include <string>
#include <vector>

#include "base/ProfileEnums.h"
#include "board/level/LevelParser.h"
#include "board/level/LevelText.h"
#include "editor/EditorLevelText.h"
#include "editor/MazeGenerator.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"
#include "frame/fx/popUpScript.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

// A missing or unreadable file leads quietly to the DefaultLevel resource; a file that reads but
// does not parse gets there too, after a warning with its name and the parser's error. The caller
// therefore sees an error only when the default itself cannot be loaded or parsed.
engine::Result<LevelFile> ReadLevel(const std::filesystem::path& file) {
    if (engine::Files::IsFile(file)) {
        auto text = engine::Files::ReadText(file);
        if (text) {
            auto level = ParseLevelFile(*text);
            if (level) return level;
            engine::Log::Warning(file.filename().string() + ": " + level.error() +
                                 "; the default level opens");
        }
    }
    auto fallback = engine::Resources::LoadText("DefaultLevel");
    if (!fallback) return engine::Fail(fallback.error());
    return ParseLevelFile(*fallback);
}

// The grade words the message and does not stop the save. Any grade besides the three named cases
// gets the "No Solution" text.
const char* GradeMessage(int grade) {
    switch (grade) {
        case editor::kSearchOnly:
            return "Recursive Solutions\nSaved Anyway";
        case editor::kSeveralWays:
            return "Multiple Solutions\nSaved Anyway";
        case editor::kOneWay:
            return "Saved";
        default:
            return "No Solution\nSaved Anyway";
    }
}

}  // namespace

// Loading and saving both build the name here, so they meet at the same file: level 7 gives
// "Level-7.xml".
std::string MazeGenerator::LevelFileName(int level) {
    return "Level-" + std::to_string(level) + ".xml";
}

// levelChange is a step from the current level, not a level number: 0 opens the same level again,
// and at level 1 a step of -1 stays at 1. The order below matters: design and size first, then the
// grid, then what is placed on its cells, because each placing looks its cell up on the new grid.
void MazeGenerator::LoadLevel(int levelChange) {
    const int level = std::max(1, UserProfile::CurrentLevel() + levelChange);
    // The profile's level moves before anything is read, so SaveLevelCoroutine, which asks the
    // profile for the number, writes to the level opened here even if its file did not exist.
    UserProfile::SetCurrentLevel(level, LevelType::Easy);
    rememberedLevel_ = level;
    if (engine::InputField* input = levelInput.get()) input->SetTextWithoutNotify(std::to_string(level));
    CurruntLevelStatus = LevelStatus::NotDefined;

    auto read = ReadLevel(engine::Paths::DataFolder() / LevelFileName(level));
    // With neither the file nor the default to open, a grid is still built from the design and
    // size the editor already holds, and the rest of the load is skipped.
    if (!read) {
        engine::Log::Warning("the editor found no level to open: " + read.error());
        GridGeneratation();
        return;
    }
    const LevelFile& file = *read;
    // A value the file leaves out keeps what the editor had before. A timer of 0 or less counts as
    // left out, so the field keeps its text.
    if (file.MazeType) board.LevelBoardDesign = *file.MazeType;
    if (file.LevelAlgoType) board.LevelAlgoType = *file.LevelAlgoType;
    if (file.Timer && *file.Timer > 0) {
        if (engine::InputField* timer = timerTxt.get())
            timer->SetTextWithoutNotify(std::to_string(*file.Timer));
    }
    if (file.Difficulty) {
        if (engine::Text* text = DifficultyTxt.get()) text->text = DifficultyText(*file.Difficulty);
    }
    fillLevel = file.Fill;
    if (engine::Text* text = fillText.get()) text->text = fillLevel ? "Fill:ON" : "Fill:OFF";
    mazeColumns = file.mazeColumns();
    mazeRows = file.mazeRows();

    // A fresh board: what the last level placed does not carry over.
    board.EnemyCell.clear();
    board.trapList.clear();
    board.BonusCells.clear();
    GridGeneratation();

    // Positions off the grid and repeats are skipped. cellType 1 and membership of MaskedCellsss
    // are set together, since AddOrRemoveThisCell decides from the list whether a tap opens or
    // closes the cell.
    for (GridPos p : file.MaskedCells) {
        Cell* c = board.Find(p);
        if (c == nullptr ||
            std::find(board.MaskedCellsss.begin(), board.MaskedCellsss.end(), c) != board.MaskedCellsss.end())
            continue;
        c->cellType = 1;
        board.MaskedCellsss.push_back(c);
    }
    // Coins are added directly, not through AddOrRemoveCoinOnThisCell, which would take a repeated
    // position off again.
    for (GridPos p : file.BonusCells) {
        Cell* c = board.Find(p);
        if (c != nullptr &&
            std::find(board.BonusCells.begin(), board.BonusCells.end(), c) == board.BonusCells.end())
            board.BonusCells.push_back(c);
    }
    if (file.BonusCellsCount) {
        BonusCoinCount = *file.BonusCellsCount;
        if (BonusCoinCount > 0) {
            if (engine::InputField* input = BonusCoinInputField.get())
                input->SetTextWithoutNotify(std::to_string(BonusCoinCount));
        }
    }
    // PlaceTeleportOnThisCell is a toggle, so the list must start empty or a position already in
    // it would be removed. File order is kept, and it gives the teleports their numbers.
    board.teleportCells.clear();
    for (GridPos p : file.TeleportCells) {
        if (Cell* c = board.Find(p)) PlaceTeleportOnThisCell(*c, true);
    }
    editor::ApplyColumnCodes(board, file.Columns);
    if (file.Ice) {
        // Set to true, not toggled, so a position listed twice stays ice.
        for (GridPos p : *file.Ice) {
            if (Cell* c = board.Find(p)) c->isIce = true;
        }
    }
    // ManageStartAndEndPoint learns from pointerOperation which point to move, so the tool is set
    // before each call. The starts pass false and the end passes true, which lets the solver run
    // once, with the starts already in place.
    if (file.StartPoint) {
        pointerOperation = PointerOperation::StartPointSelect;
        ManageStartAndEndPoint(*file.StartPoint, false);
    }
    if (file.StartPointOpponent) {
        pointerOperation = PointerOperation::StartPointSelect2;
        ManageStartAndEndPoint(*file.StartPointOpponent, false);
    }
    if (file.EndPoint) {
        pointerOperation = PointerOperation::EndPointSelect;
        ManageStartAndEndPoint(*file.EndPoint, true);
    }
    pointerOperation = PointerOperation::None;
    // Enemies and traps are placed by toggles too, so both lists are emptied before their loops.
    board.EnemyCell.clear();
    for (const LevelEnemy& e : file.Enemies) {
        if (Cell* c = board.Find(e.Point)) PlaceEnemyOnThisCell(*c, e.Speed, e.Left, e.Right, e.Up, e.Down);
    }
    board.trapList.clear();
    // Traps need the walls in their final state: PlaceTrapOnThisCell drops a trap whose wall is
    // open or absent at that moment.
    for (const LevelTrap& t : file.Traps) {
        if (Cell* c = board.Find(t.Point))
            PlaceTrapOnThisCell(*c, static_cast<TrapDirection>(t.Dir), t.Speed, t.Delay);
    }
    // Placing enemies and traps changes only the lists; this call draws them.
    RefreshBoardView();
}

void MazeGenerator::SaveLevel() {
    StartCoroutine("SaveLevelCoroutine", SaveLevelCoroutine(false));
}

// Puts the start or the end on a random open cell and returns false if there is none. A board with
// a single open cell gets both points on it, as avoid is dropped only when another cell remains.
// The tool stays selected afterwards, so the caller has to reset pointerOperation.
bool MazeGenerator::PlaceRandomPoint(PointerOperation tool, const Cell* avoid) {
    std::vector<Cell*> open;
    for (Cell* c : board.allCells()) {
        if (c->cellType == 0) open.push_back(c);
    }
    // With two open cells or more, the start and the end drawn at random are two of them.
    if (avoid != nullptr && open.size() >= 2) std::erase(open, avoid);
    if (open.empty()) return false;
    const Cell* picked = open[static_cast<std::size_t>(rand.Range(0, static_cast<int>(open.size())))];
    pointerOperation = tool;
    ManageStartAndEndPoint(picked->gridPos, false);
    return true;
}

// Runs in a fixed order: check for an open cell, move a start or end that cannot be used, grade,
// then write. With saveInstently true the grading and its message are left out and no wait is
// reached; a failed write is still reported.
engine::Routine MazeGenerator::SaveLevelCoroutine(bool saveInstently) {
    const bool openCell = std::any_of(board.allCells().begin(), board.allCells().end(),
                                      [](const Cell* c) { return c->cellType == 0; });
    if (!openCell) {
        pointerOperation = PointerOperation::None;
        // Nowhere to start or end: a file of this board could not be played.
        if (!saveInstently) ShowMessage("No Open Cell\nNot Saved");
        co_return;
    }
    // A start that is off the board or on a closed cell is drawn anew, away from the end. The end
    // is checked second, so it avoids the start as it now stands.
    if (board.Find(board.lastStartPoint) == nullptr || board.Find(board.lastStartPoint)->cellType != 0) {
        PlaceRandomPoint(PointerOperation::StartPointSelect, board.Find(board.lastEndPoint));
        GradeStale();
    }
    if (board.Find(board.lastEndPoint) == nullptr || board.Find(board.lastEndPoint)->cellType != 0) {
        PlaceRandomPoint(PointerOperation::EndPointSelect, board.Find(board.lastStartPoint));
        GradeStale();
    }
    pointerOperation = PointerOperation::None;
    RefreshBoardView();
    if (!saveInstently) {
        // A grade of kOneWay is kept as it is; any other is worked out again. RestartSolver sets
        // MazeResult before it returns, so the message below already has the new grade.
        if (maze.MazeResult != editor::kOneWay) {
            RestartSolver();
            co_await engine::WaitForEndOfFrame{};
        }
        ShowMessage(GradeMessage(maze.MazeResult));
    }
    const std::filesystem::path file =
        engine::Paths::DataFolder() / LevelFileName(UserProfile::CurrentLevel());
    const std::string text = WriteLevelText();
    // Empty text is how WriteLevelText reports failure, which it has already logged; the file on
    // disk is left alone.
    if (text.empty()) co_return;
    if (engine::Status written = engine::Files::WriteAtomic(file, std::string_view(text)); !written) {
        engine::Log::Error("the level was not saved: " + written.error());
        ShowMessage("Not Saved\n" + written.error());
        co_return;
    }
    engine::Log::Info("the editor saved " + file.filename().string());
}

// Timer and difficulty are taken from the widgets, which hold their current values; a missing
// widget leaves the default in EditorLevelValues. The rest comes from the editor's fields and the
// board.
std::string MazeGenerator::WriteLevelText() const {
    auto templateText = engine::Resources::LoadText("LevelTemplate");
    if (!templateText) {
        engine::Log::Error("LevelTemplate: " + templateText.error());
        return {};
    }
    editor::EditorLevelValues values;
    if (const engine::InputField* timer = timerTxt.get()) values.timerText = timer->text();
    if (const engine::Text* difficulty = DifficultyTxt.get()) values.difficultyText = difficulty->text;
    values.fill = fillLevel;
    values.bonusCoinCount = BonusCoinCount;
    values.levelAlgoType = board.LevelAlgoType;
    auto text = editor::WriteEditorLevel(*templateText, board, values);
    if (!text) {
        engine::Log::Error(text.error());
        return {};
    }
    return *text;
}

// lastMessage is kept even when there is no popup to show it. The box is activated last, so it
// opens with the new text already in place.
void MazeGenerator::ShowMessage(const std::string& text) {
    lastMessage = text;
    engine::GameObject* box = popup.get();
    if (!box) return;
    if (auto* script = box->GetComponent<popUpScript>()) script->popupTxt = text;
    if (engine::GameObject* label = box->FindChild("popupTxt")) {
        if (auto* shown = label->GetComponent<engine::Text>()) shown->text = text;
    }
    box->SetActive(true);
}

}  // namespace game
