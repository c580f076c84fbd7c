#pragma once
// The level editor's scene component. The board itself is the plain maze model (cells, walls and
// placements in `board`, the regions and the grade in `maze`); this shell lays the model out as cell
// objects under "Maze", turns taps and panel buttons into edits of the model, reads and writes the
// level files and shows the solver's runs. The scene objects only mirror the model: after each edit
// the cells' walls and markers are drawn again from it.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/model/LevelStatus.h"
#include "board/model/MazeBoard.h"
#include "board/solver/EditorGrading.h"
#include "board/solver/EditorMaze.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/EventHandlers.h"

namespace engine {
class InputField;
class Text;
struct PointerEventData;
}  // namespace engine

namespace game {

class MazeGenerator final : public engine::Component,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;
    using CellDictionary = std::unordered_map<GridPos, Cell*, GridPosHash>;

    enum class PointerOperation : int {
        None = 0,
        EndPointSelect = 1,
        StartPointSelect = 2,
        EnemySelect = 3,
        PlaceDngn = 4,
        RemoveDngn = 5,
        EnemySpeedChange = 6,
        EnemyLimitChange = 7,
        PlaceIce = 8,
        PlaceTrapUp = 9,
        PlaceTrapDown = 10,
        PlaceTrapRight = 11,
        PlaceTrapLeft = 12,
        PlaceTrapUpRight = 13,
        PlaceTrapRightDown = 14,
        PlaceTrapDownLeft = 15,
        PlaceTrapLeftUp = 16,
        TrapSpeedChange = 17,
        TrapDelayChange = 18,
        AddRemoveCell = 19,
        PlaceTTrapLeftToUp = 20,
        PlaceTTrapLeftToDown = 21,
        PlaceTTrapRightToUp = 22,
        PlaceTTrapRightToDown = 23,
        PlaceTeleport = 24,
        StartPointSelect2 = 25,
        BonusCoinPlace = 26,
    };

    // The editor of the scene; null outside the editor scene.
    static MazeGenerator* Instance() { return instance_.get(); }

    // ---- Counts and entries (the board as built keeps its own counts in `board`)
    int mazeRows = 0;
    int mazeColumns = 0;
    int BonusCoinCount = 0;
    int dngnRows = 0;
    int dngnColmns = 0;
    engine::Handle<engine::InputField> BonusCoinInputField, rowInput, colInput, levelInput, rowInputDngn,
        colInputDngn, timerTxt;

    // ---- Scene objects
    ObjectRef popup, ToastPopup;
    ObjectRef TrapSpeedPopup, TrapDelayPopup, EnemySpeedPopup, EnemyLimitPopup;
    ObjectRef GridSelectionPopup, WallSizePopup;
    ObjectRef MenuPanal, EditWallPanal, DngnPanal, EnemyPanal, TrapPanal, BonusPanal, ExtraPanal, NewPanal,
        TimerPanal;
    engine::Handle<engine::Text> fillText, DifficultyTxt;
    ObjectRef mazeParent;

    // ---- State
    engine::RandomSource rand;  // seeded from the clock
    MazeBoard board;
    editor::EditorMaze maze;
    float cellSize = 0;
    PointerOperation pointerOperation = PointerOperation::None;
    bool isTouch = false;
    bool isPlaying = false;
    int ToggleWallId = 0;
    bool fillLevel = false;
    LevelStatus CurruntLevelStatus = LevelStatus::NotDefined;
    // The outcome of the last test run, kept past the reload that clears the one above (tests, logs).
    LevelStatus lastTestOutcome = LevelStatus::NotDefined;
    std::string WallSheet = "WallSheet";
    int reloads = 0;
    // The way markers on show: cell index to colour.
    std::map<int, editor::WayColour> shownMarkers;
    bool findingPath = false;  // the "Finding Path.." notice is up
    // The text of the last save's message.
    std::string lastMessage;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Board construction
    void GridSelection();
    void GridGeneratation();
    void UpdateGrid();
    void CreateLayout(bool updateLayout);
    void DeleteMaze();
    Cell* GetCellByDirection(const Cell& c, Direction d) const;
    int GetMazeRow(int ring) const;
    static float GetCircleElementRotation(int ring);
    // The object of a cell: "column-row" under "Maze".
    engine::GameObject* CellObject(const Cell& c) const;
    engine::GameObject* CellRoot(const Cell& c) const;

    // ---- Level files
    void LoadLevel(int levelChange);
    void SaveLevel();
    engine::Routine SaveLevelCoroutine(bool saveInstently);
    // The editor's file for a level: "Level-N.xml" in the data folder.
    static std::string LevelFileName(int level);

    // ---- Generation and grading
    void CreateMaze();
    void RestartSolver();

    // ---- Taps on cells
    void OnCellClicked(Cell& Clicked);
    void ManageStartAndEndPoint(GridPos pos, bool showSolution);
    void PlaceEnemyOnThisCell(Cell& c, float speed, int limitLeft, int limitRight, int limitUp,
                              int limitDown);
    void PlaceTrapOnThisCell(Cell& c, TrapDirection dir, float speed, float delay);
    void PlaceTeleportOnThisCell(Cell& c, bool levelLoad);
    void PlaceIceOnThisCell(Cell& c);
    void AddOrRemoveThisCell(Cell& c);
    void AddOrRemoveCoinOnThisCell(Cell& c);
    void toggleWallOfCell(Cell& c, int WallId);
    // The cannon direction a cannon tool places on this board's design; NotDefined for other tools.
    TrapDirection TrapDirectionOfTool(PointerOperation tool) const;

    // ---- Panel buttons
    void ExtraPanalOn();
    void ExtraPanalOff();
    void NewPanalOn();
    void NewPanalOff();
    void ToggleMenu(bool off);
    void ToggleWall(int wallId);
    void AddRemoveCell();
    void StartPoint();
    void EndPoint();
    void PlaceOpponentClicked();
    void BonusCoinOperation();
    void PlaceIceClicked();
    void PlaceTeleportClicked();
    void EnemyPoint();
    void EnemyPlace();
    void EnemySpeedChange();
    void EnemyLimitChange();
    void EnemyCheckLimits();
    void EnemyDone();
    void TrapMenuOn();
    void TrapMenuOff();
    void SelectTool(PointerOperation tool) { pointerOperation = tool; }
    void TrapSpeedChange();
    void TrapDelayChange();
    void BonusMenuOn();
    void BonusMenuOff();
    void TimerPannalEnable();
    void TimerPannalDisable();
    void DifficultyChange();
    void FillMenu();

    // ---- Leaving for the game
    void ShowWallSizeSetPopup();
    void PlayAfterWallSizeSet(int size);
    // Back to the game's start-up; the argument is not used.
    void Play(bool playInNightMode);

    // ---- Test run on the edited board
    engine::Vector2 initialPos;
    ObjectRef indicator;  // the token "IndicatorEditor"
    ObjectRef shuriken;   // the cannon shot every cannon copies
    // Sets isPlaying, makes the token on the start cell and sets every enemy and cannon going; false when
    // the board has no start and end cell to test between.
    bool StartPlayTest();
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    engine::Routine OnEndDragCoroutine(engine::Vector2 endPosition, bool dragging);
    // The move family: one step in the direction, then on through the corridor.
    engine::Routine MoveUp() { return MoveChain(Direction::Up); }
    engine::Routine MoveDown() { return MoveChain(Direction::Down); }
    engine::Routine MoveLeft() { return MoveChain(Direction::Left); }
    engine::Routine MoveRight() { return MoveChain(Direction::Right); }
    engine::Routine MoveUpRight() { return MoveChain(Direction::UpRight); }
    engine::Routine MoveRightDown() { return MoveChain(Direction::RightDown); }
    engine::Routine MoveDownLeft() { return MoveChain(Direction::DownLeft); }
    engine::Routine MoveLeftUp() { return MoveChain(Direction::LeftUp); }
    engine::Routine MoveChain(Direction d);
    // A move chain is on its way: drags that end meanwhile are left alone.
    bool IsMoving() const { return moving_; }

    // Cells inside the enemy's walk limits; none when it has no limit.
    std::optional<std::vector<Cell*>> GetEnemyArea(const Enemy& e) const;
    // An enemy walking from cell to cell inside availableCell (the board when it is null) until the test
    // run ends; its first step makes its figure "Enemy".
    engine::Routine EnemyWalk(Cell* c, std::shared_ptr<const CellDictionary> availableCell, float speed,
                              Direction dir, ObjectRef enemyObj);
    // A cannon firing at the first closed wall down its line, shot after shot, until the test run ends.
    engine::Routine TrapLoop(Trap trap, engine::Vector3 lastPos, ObjectRef trapShuriken);

    // The first outcome of a test run counts; the editor then reloads its level.
    void OnLevelStatusChange(LevelStatus ls);

    // Draws the cells' walls, masks, tints and markers again from the model.
    void RefreshBoardView();

    // ---- Wall drawings of square boards from the wall sheet (the editor itself shows wall objects)
    // The cell's own drawing "Pattern" from WallSheet, or with forCorners its corner pieces.
    void PatternDesign(int x, int y, bool forCorners);
    // The masked cell's drawings become masks, each with its shadow beside it.
    void MaskPatternDesign(int x, int y);

private:
    struct CellView {
        ObjectRef cellObject;
        ObjectRef cellRoot;
        std::array<ObjectRef, kSideCount> walls;
        std::array<ObjectRef, kSideCount> lines;  // the token's trail pieces, hidden until it passes
    };

    static constexpr float kRegionPause = 1.0f;
    static constexpr float kWayPause = 0.1f;

    int NonEmptyRegions() const;
    void ShowSolve(editor::EditorSolveRun run, int regionPauses);
    engine::Routine Replay(editor::EditorSolveRun run, int regionPauses);
    void StopSolveShow();
    // The coloured dot of a way found on a cell, and all of them taken away.
    void SetPathPoint(const Cell& c, editor::WayColour colour);
    void ClearPathPoints();
    // The grade no longer tells of the board as it stands.
    void GradeStale();

    void BuildCellObjects();
    void DrawCell(const Cell& c);
    void AddMarker(engine::GameObject& parent, const char* name, engine::Color colour);
    void ShowMessage(const std::string& text);
    void ShowValuePopup(const ObjectRef& popupObject, const Cell& c);
    bool PlaceRandomPoint(PointerOperation tool, const Cell* avoid);
    std::string WriteLevelText() const;
    Cell* CellAtPos(GridPos p) const { return board.Find(p); }

    // The test run's figures, shots and token go, and every enemy and cannon loop of it stops.
    void StopPlayTest();
    engine::GameObject* TrailOf(const Cell& c, Side s) const;
    void ToggleTrail(const Cell& c, Side s);
    float HazardWorldSpeed(float speed) const;
    bool RunLasts(int run) const { return isPlaying && run == playRun_; }

    std::vector<CellView> views_;  // by cell index
    int playRun_ = 0;
    int endedRun_ = -1;  // the run whose outcome reloaded the level
    bool moving_ = false;
    std::vector<Cell*> newCells_;  // what the last layout pass added
    std::vector<std::pair<engine::InputField*, int>> inputListeners_;
    int rememberedLevel_ = 1;
    static inline engine::Handle<MazeGenerator> instance_;
};

}  // namespace game
