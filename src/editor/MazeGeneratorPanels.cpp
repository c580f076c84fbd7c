// The editor's panel buttons, its runs of generation and grading as the designer sees them, and the way
// back to the game.

#include "editor/MazeGenerator.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace game {

namespace {

using engine::GameObject;
using Tool = MazeGenerator::PointerOperation;

// An unset reference is skipped, so a panel absent from the scene does not stop the button that
// switches it.
void Show(const MazeGenerator::ObjectRef& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

void ShowChild(const MazeGenerator::ObjectRef& object, const char* name, bool shown) {
    if (GameObject* o = object.get()) {
        if (GameObject* child = o->FindChild(name)) child->SetActive(shown);
    }
}

}  // namespace

// ---- Generation and grading as shown

int MazeGenerator::NonEmptyRegions() const {
    // CreateMaze turns this count into pauses before the ways are painted; empty regions add no
    // delay.
    int count = 0;
    for (const CellList& region : maze.Dongeons) count += region.empty() ? 0 : 1;
    return count;
}

// The running replay is stopped first because it paints dots onto the cells that are about to
// change. Old markers and dots go before the new run is shown, so none of the previous maze's ways
// stay on the board.
void MazeGenerator::CreateMaze() {
    StopSolveShow();
    editor::CreateMaze(board, maze, rand);
    pointerOperation = PointerOperation::None;
    shownMarkers.clear();
    ClearPathPoints();
    RefreshBoardView();
    ShowSolve(maze.lastSolve, NonEmptyRegions());
}

// Grades the board at once and then only plays the result back. MazeResult is final when this
// returns, whatever the replay is still showing, and SaveLevelCoroutine relies on that. The solver
// is also handed the previous grade, so code that changes the board calls GradeStale first.
void MazeGenerator::RestartSolver() {
    StopSolveShow();
    maze.lastSolve = editor::MazeSolveAlgo(board, maze.MazeResult, rand);
    maze.MazeResult = maze.lastSolve.MazeResult;
    // The followers' walk takes the tool away, so the next tap places nothing by mistake.
    if (maze.lastSolve.playerGrade != editor::kNotGraded ||
        maze.lastSolve.opponentGrade != editor::kNotGraded)
        pointerOperation = PointerOperation::None;
    RefreshBoardView();
    // No region pauses here: the regions were not made anew, so the first way follows after a
    // single kWayPause.
    ShowSolve(maze.lastSolve, 0);
}

void MazeGenerator::StopSolveShow() {
    StopCoroutine("MazeSolveAlgo");
    // A stopped coroutine does not reach its own last line, so the flag has to be lowered here.
    findingPath = false;
}

// Every run goes under the one name, so a new one stops whatever was still being shown.
void MazeGenerator::ShowSolve(editor::EditorSolveRun run, int regionPauses) {
    StopSolveShow();
    // The run is moved into Replay's own parameter, so maze.lastSolve can be overwritten while an
    // earlier run is being shown.
    StartCoroutine("MazeSolveAlgo", Replay(std::move(run), regionPauses));
}

// Waits kRegionPause for each region, then kWayPause before each painting that has colour; a
// clearAll entry wipes the dots without waiting. Two regions and three paintings, one of them a
// clearAll, take two region pauses and two way pauses. findingPath is true only during the
// painting part.
engine::Routine MazeGenerator::Replay(editor::EditorSolveRun run, int regionPauses) {
    for (int i = 0; i < regionPauses; ++i) co_await engine::WaitForSeconds(kRegionPause);
    findingPath = true;
    for (const editor::WayPainting& painting : run.paintings) {
        if (painting.clearAll) {
            shownMarkers.clear();
            ClearPathPoints();
            continue;
        }
        co_await engine::WaitForSeconds(kWayPause);
        // Where two ways share a cell the later colour wins, both in shownMarkers and on the dot.
        for (const Cell* c : painting.cells) {
            shownMarkers[c->index] = painting.colour;
            SetPathPoint(*c, painting.colour);
        }
    }
    findingPath = false;
}

namespace {

engine::Color WayTint(editor::WayColour colour) {
    switch (colour) {
        case editor::WayColour::Red:
            return {1, 0.2f, 0.2f, 1};
        case editor::WayColour::Green:
            return {0.2f, 0.8f, 0.2f, 1};
        case editor::WayColour::Magenta:
            return {0.9f, 0.2f, 0.9f, 1};
        case editor::WayColour::Cyan:
            return {0.2f, 0.8f, 0.9f, 1};
        // Yellow leaves the switch for the last return, which also gives every path a colour.
        case editor::WayColour::Yellow:
            break;
    }
    return {1, 0.85f, 0.1f, 1};
}

}  // namespace

// A cell has one dot: the first call makes it and later calls only change its colour. A cell
// without a root is passed over.
void MazeGenerator::SetPathPoint(const Cell& c, editor::WayColour colour) {
    GameObject* root = CellRoot(c);
    if (!root) return;
    GameObject* dot = root->FindChild("PathPoint");
    if (!dot) {
        dot = &GameObject::Create("PathPoint", root);
        // The dot is 18% of the cell's width, so a cell 100 wide gets a dot of 18.
        const float size = 0.18f * engine::EnsureRectTransform(*root).sizeDelta().x;
        engine::EnsureRectTransform(*dot).SetSizeDelta({size, size});
        // The dot must not catch taps, which are meant for the cell under it.
        dot->AddComponent<engine::Image>().raycastTarget = false;
    }
    dot->GetComponent<engine::Image>()->color = WayTint(colour);
}

// Removes only the drawn dots. shownMarkers is separate, and CreateMaze and Replay empty it beside
// this call.
void MazeGenerator::ClearPathPoints() {
    for (const Cell* c : board.allCells()) {
        GameObject* root = CellRoot(*c);
        if (GameObject* dot = root ? root->FindChild("PathPoint") : nullptr) engine::DestroyImmediate(*dot);
    }
}

// ---- Panels

void MazeGenerator::ExtraPanalOn() {
    Show(MenuPanal, false);
    Show(ExtraPanal, true);
    // The trap button is hidden on a Circle board, for which TrapMenuOn has no group of buttons.
    ShowChild(ExtraPanal, "Trap", board.LevelBoardDesign != BoardDesign::Circle);
}

void MazeGenerator::ExtraPanalOff() {
    Show(MenuPanal, true);
    Show(ExtraPanal, false);
}

void MazeGenerator::NewPanalOn() {
    Show(MenuPanal, false);
    Show(NewPanal, true);
}

void MazeGenerator::NewPanalOff() {
    Show(MenuPanal, true);
    Show(NewPanal, false);
}

// Both ways reset ToggleWallId. While it is not 0, OnCellClicked edits walls and ignores the
// selected tool, so an id left over after closing the panel would block the other tools.
void MazeGenerator::ToggleMenu(bool off) {
    ToggleWallId = 0;
    if (off) {
        Show(MenuPanal, true);
        Show(EditWallPanal, false);
    } else {
        Show(ExtraPanal, false);
        Show(EditWallPanal, true);
    }
}

// The id, 1 to 8, names the side that the next taps open or close; SideOfWallId turns it into a
// Side.
void MazeGenerator::ToggleWall(int wallId) {
    ToggleWallId = wallId;
}

// The tool buttons only record the choice; the work is done in OnCellClicked at the next tap, and
// the tool stays selected for further taps.
void MazeGenerator::AddRemoveCell() {
    pointerOperation = Tool::AddRemoveCell;
}
void MazeGenerator::StartPoint() {
    pointerOperation = Tool::StartPointSelect;
}
void MazeGenerator::EndPoint() {
    pointerOperation = Tool::EndPointSelect;
}
void MazeGenerator::PlaceOpponentClicked() {
    pointerOperation = Tool::StartPointSelect2;
}
void MazeGenerator::BonusCoinOperation() {
    pointerOperation = Tool::BonusCoinPlace;
}
void MazeGenerator::PlaceIceClicked() {
    pointerOperation = Tool::PlaceIce;
}
void MazeGenerator::PlaceTeleportClicked() {
    pointerOperation = Tool::PlaceTeleport;
}

// Opening the panel clears the tool, so a tap made before one of its buttons is pressed places
// nothing.
void MazeGenerator::EnemyPoint() {
    pointerOperation = Tool::None;
    Show(EnemyPanal, true);
    Show(ExtraPanal, false);
}
void MazeGenerator::EnemyPlace() {
    pointerOperation = Tool::EnemySelect;
}
void MazeGenerator::EnemySpeedChange() {
    pointerOperation = Tool::EnemySpeedChange;
}
void MazeGenerator::EnemyLimitChange() {
    pointerOperation = Tool::EnemyLimitChange;
}

// The tints are those EnemyCheckLimits painted over the enemies' areas. Clearing the map does not
// change the cells by itself, hence the redraw.
void MazeGenerator::EnemyDone() {
    pointerOperation = Tool::None;
    maze.tints.clear();
    RefreshBoardView();
    Show(EnemyPanal, false);
    Show(MenuPanal, true);
}

// One group of trap buttons is shown, the one for the board's design, since the directions differ
// from shape to shape.
void MazeGenerator::TrapMenuOn() {
    pointerOperation = Tool::None;
    Show(TrapPanal, true);
    const BoardDesign d = board.LevelBoardDesign;
    ShowChild(TrapPanal, "Square", d == BoardDesign::Square);
    ShowChild(TrapPanal, "Hexa", d == BoardDesign::Hexa);
    ShowChild(TrapPanal, "Triangle", d == BoardDesign::Triangle);
    Show(ExtraPanal, false);
}

void MazeGenerator::TrapMenuOff() {
    pointerOperation = Tool::None;
    Show(TrapPanal, false);
    // All three groups are hidden whatever the design, so none remains if the board has changed
    // shape since the menu was opened.
    for (const char* name : {"Square", "Hexa", "Triangle"}) ShowChild(TrapPanal, name, false);
    Show(MenuPanal, true);
}

void MazeGenerator::TrapSpeedChange() {
    pointerOperation = Tool::TrapSpeedChange;
}
void MazeGenerator::TrapDelayChange() {
    pointerOperation = Tool::TrapDelayChange;
}

void MazeGenerator::BonusMenuOn() {
    pointerOperation = Tool::None;
    Show(BonusPanal, true);
    Show(ExtraPanal, false);
}
void MazeGenerator::BonusMenuOff() {
    pointerOperation = Tool::None;
    Show(BonusPanal, false);
    Show(MenuPanal, true);
}
void MazeGenerator::TimerPannalEnable() {
    pointerOperation = Tool::None;
    Show(TimerPanal, true);
    Show(ExtraPanal, false);
}
// Closing the panel stores nothing: the timer stays in its field, and WriteLevelText reads it
// there on saving.
void MazeGenerator::TimerPannalDisable() {
    pointerOperation = Tool::None;
    Show(TimerPanal, false);
    Show(MenuPanal, true);
}

void MazeGenerator::DifficultyChange() {
    engine::Text* text = DifficultyTxt.get();
    if (!text) return;
    // The comparisons use a copy of the text, so one press moves one step. Compared with the live
    // text, "Easy" would become "Medium", then "Hard", then "Easy" again in a single press. Any
    // other text is left as it is.
    const std::string now = text->text;
    if (now == "Easy") text->text = "Medium";
    if (now == "Medium") text->text = "Hard";
    if (now == "Hard") text->text = "Easy";
}

// The label repeats the wording LoadLevel uses; the value saved is fillLevel, not the text.
void MazeGenerator::FillMenu() {
    fillLevel = !fillLevel;
    if (engine::Text* text = fillText.get()) text->text = fillLevel ? "Fill:ON" : "Fill:OFF";
}

// ---- Leaving

void MazeGenerator::ShowWallSizeSetPopup() {
    // When playing, the level is saved without grading or its message, and LoadLevel(0) then opens
    // the same level number again.
    if (isPlaying) {
        StartCoroutine("SaveLevelCoroutine", SaveLevelCoroutine(true));
        LoadLevel(0);
    }
    Play(false);
}

void MazeGenerator::PlayAfterWallSizeSet(int size) {
    // Size 3 is the sheet without a number: 3 gives "WallSheet", 5 gives "WallSheet5".
    WallSheet = size == 3 ? "WallSheet" : "WallSheet" + std::to_string(size);
    Play(false);
}

}  // namespace game
