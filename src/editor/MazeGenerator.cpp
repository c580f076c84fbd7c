/*
 * Turns the editor's board model into tappable scene objects and rebuilds them whenever the layout
 * changes. The entries only store the wanted counts; a new grid or an update then runs
 * CreateLayout, which stores the laid-out model in `board` and builds the cell objects from it.
 * `views_` is looked up by cell index, so it has to be refilled with each new layout and emptied
 * with the old one. An update keeps the board, generates a maze in the cells it added and shows
 * the solve. Taps find their cell by grid position and go on to OnCellClicked.
 */
#include "editor/MazeGenerator.h"

#include <algorithm>
#include <string>

#include "base/ProfileEnums.h"
#include "board/geometry/CellTemplateNames.h"
#include "board/level/LevelText.h"
#include "board/scene/CellTemplates.h"
#include "board/scene/ShapeGraphic.h"
#include "editor/EditorBoardBuild.h"
#include "editor/EditorPlacement.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::GameObject;

// Typed counts: a whole number, anything else 0.
int ParseCount(const std::string& text) {
    return ParseLevelInt(text).value_or(0);
}

// The shared cell templates are drawn larger than the editor's pitch of 48.
float TemplateScale(BoardDesign design) {
    switch (design) {
        case BoardDesign::Hexa:
            return editor::kEditorCellSize / 360.0f;
        case BoardDesign::Circle:
            return 1.0f;
        default:
            return editor::kEditorCellSize / 208.0f;
    }
}

// A hidden trail piece from the middle of a square cell to the middle of each side.
void AddTrailPieces(GameObject& cell, std::array<engine::Handle<GameObject>, kSideCount>& lines) {
    // Half the cell's width is the distance from the middle to a side, so a cell 208 wide gets its
    // left end at (-104, 0).
    const float h = engine::EnsureRectTransform(cell).sizeDelta().x / 2.0f;
    const std::pair<Side, engine::Vector2> ends[] = {
        {Side::L, {-h, 0}}, {Side::R, {h, 0}}, {Side::U, {0, h}}, {Side::D, {0, -h}}};
    for (const auto& [side, end] : ends) {
        // A piece the template already brought is kept, so no side gets two.
        if (lines[SlotIndex(side)]) continue;
        GameObject& line = GameObject::Create(std::string("line") + SideName(side), &cell);
        engine::EnsureRectTransform(line).SetSizeDelta({14, 14});
        auto& bar = line.AddComponent<ShapeGraphic>();
        bar.color = engine::Color(0.98f, 0.62f, 0.16f, 1.0f);
        bar.raycastTarget = false;
        bar.SetBar({0, 0}, end, 14);
        line.SetActive(false);
        lines[SlotIndex(side)] = &line;
    }
}

void SetText(engine::InputField* field, const std::string& text) {
    if (field) field->SetTextWithoutNotify(text);
}

}  // namespace

// The first editor to wake becomes the shared instance and a later one leaves it in place. The
// cell templates are registered here because BuildCellObjects instantiates them by name.
void MazeGenerator::Awake() {
    if (!instance_) instance_ = this;
    RegisterCellTemplates();
}

void MazeGenerator::OnDestroy() {
    // Only the editor that holds the shared handle clears it, so another one going away leaves the
    // first reachable.
    if (instance_.get() == this) instance_.Reset();
}

// Hooks the entries and keeps each listener's id, which OnDisable needs to take it off again.
// Stored counts do not touch the board until the next layout.
void MazeGenerator::OnEnable() {
    rememberedLevel_ = UserProfile::CurrentLevel();
    const auto listen = [this](const engine::Handle<engine::InputField>& field,
                               std::function<void(int)> store, bool alsoEmpty) {
        engine::InputField* input = field.get();
        if (!input) return;
        const int id = input->onEndEdit.AddListener([store, alsoEmpty](const std::string& text) {
            if (!text.empty()) store(ParseCount(text));
            // An emptied entry reports -1 only where alsoEmpty is set, as for the level; the count
            // entries keep their last value.
            if (text.empty() && alsoEmpty) store(-1);
        });
        inputListeners_.emplace_back(input, id);
    };
    listen(
        BonusCoinInputField, [this](int v) { BonusCoinCount = v; }, false);
    listen(
        rowInput, [this](int v) { mazeRows = v; }, false);
    // The dungeon counts are held twice, here and in `maze`, and both must change together.
    listen(
        rowInputDngn, [this](int v) { maze.dngnRows = dngnRows = v; }, false);
    listen(
        colInput, [this](int v) { mazeColumns = v; }, false);
    listen(
        colInputDngn, [this](int v) { maze.dngnColmns = dngnColmns = v; }, false);
    listen(
        levelInput,
        [this](int v) {
            // A text that is no level number keeps the level as it is.
            if (v > 0) rememberedLevel_ = v;
            // Typing 7 stores level 7. Typing "abc" arrives as 0 and an empty text as -1, and both
            // store the remembered level again.
            UserProfile::SetCurrentLevel(rememberedLevel_, LevelType::Easy);
        },
        true);
}

void MazeGenerator::OnDisable() {
    for (auto& [input, id] : inputListeners_) {
        if (input) input->onEndEdit.RemoveListener(id);
    }
    inputListeners_.clear();
}

void MazeGenerator::Start() {
    LoadLevel(0);
}

void MazeGenerator::GridSelection() {
    if (GameObject* chooser = GridSelectionPopup.get()) chooser->SetActive(true);
}

// Starts over with a new board. A count of zero or less becomes 5, and the counts used are written
// back to the entries before the layout is made.
void MazeGenerator::GridGeneratation() {
    pointerOperation = PointerOperation::None;
    if (mazeColumns <= 0) mazeColumns = 5;
    if (mazeRows <= 0) mazeRows = 5;
    SetText(colInput.get(), std::to_string(mazeColumns));
    SetText(rowInput.get(), std::to_string(mazeRows));
    if (UserProfile::CurrentLevel() == 1) SetText(levelInput.get(), "1");
    if (board.LevelBoardDesign == BoardDesign::Circle) {
        const std::string larger = std::to_string(std::max(mazeColumns, mazeRows));
        SetText(colInput.get(), larger);
        SetText(rowInput.get(), larger);
    }
    CreateLayout(false);
}

// Grows the existing board instead of replacing it. The layout has to come first, because it fills
// newCells_, from which the one region for the generator is gathered.
void MazeGenerator::UpdateGrid() {
    CreateLayout(true);
    maze.Dongeons.clear();
    CellList fresh;
    for (Cell* c : board.allCells()) {
        // Only cells of type 0 that the last layout added are taken. Walking the board rather than
        // newCells_ keeps the region in board order.
        if (c->cellType == 0 && std::find(newCells_.begin(), newCells_.end(), c) != newCells_.end())
            fresh.push_back(c);
    }
    maze.Dongeons.push_back(std::move(fresh));
    editor::MazeGenerateAlgo(board, maze, true, rand);
    // Markers of the earlier solve go before the redraw, so that the new run starts on a board
    // without them.
    shownMarkers.clear();
    ClearPathPoints();
    RefreshBoardView();
    ShowSolve(maze.lastSolve, NonEmptyRegions());
}

// Lays the model out and builds its objects. With updateLayout false the old maze and its regions
// are deleted first; with true the "Maze" object stays and only its children are replaced.
void MazeGenerator::CreateLayout(bool updateLayout) {
    StopSolveShow();
    const BoardDesign design = board.LevelBoardDesign;
    if (!updateLayout) DeleteMaze();
    GameObject* maze3d = mazeParent.get();
    // Reached after DeleteMaze, which resets the handle, or when no parent was ever set.
    if (!maze3d) {
        GameObject& made = GameObject::Create("Maze", &gameObject());
        engine::EnsureRectTransform(made);
        mazeParent = &made;
        maze3d = &made;
    }
    auto& rect = engine::EnsureRectTransform(*maze3d);
    const float scale = editor::MazeScale(design, mazeColumns, mazeRows);
    if (design == BoardDesign::Circle) {
        // The scale is judged on the counts as asked; more than 12 rings are then built as 12.
        mazeColumns = std::min(mazeColumns, editor::kEditorMaxRings);
    } else {
        cellSize = editor::kEditorCellSize;
    }
    rect.localScale = {scale, scale, 1};
    rect.SetAnchoredPosition(editor::MazeAnchoredPosition(design));

    // The layout takes the current board as input, so its result is held apart and moved into
    // `board` only afterwards.
    editor::EditorLayout laid = editor::LayOutBoard(board, design, mazeColumns, mazeRows, updateLayout, rand);
    newCells_ = std::move(laid.newCells);
    board = std::move(laid.board);
    // Tints and the last solve belong to the former layout and are dropped in both modes.
    maze.tints.clear();
    maze.lastSolve = {};
    if (!updateLayout) maze.Dongeons.clear();
    // Needs the new board in place, since the objects, their indices and their positions are all
    // read from it.
    BuildCellObjects();
    RefreshBoardView();
}

// Stops the solve show and the test run before their objects are destroyed, then resets the start
// and end points, the tool and the play flags. The cells in `board` stay until a layout replaces
// them.
void MazeGenerator::DeleteMaze() {
    StopSolveShow();
    StopPlayTest();
    if (GameObject* old = mazeParent.get()) engine::DestroyImmediate(*old);
    // The empty handle is what makes CreateLayout create a new parent.
    mazeParent = {};
    views_.clear();
    maze.Dongeons.clear();
    board.lastStartPoint = kNoPos;
    board.lastStartPoint2 = kNoPos;
    board.lastEndPoint = kNoPos;
    pointerOperation = PointerOperation::None;
    isTouch = false;
    isPlaying = false;
    board.currentSelectedPos = {};
}

Cell* MazeGenerator::GetCellByDirection(const Cell& c, Direction d) const {
    Side s{};
    // A direction that matches no side gives null instead of a neighbour.
    if (!SideOfDirection(d, s)) return nullptr;
    return c.neighbour(s);
}

int MazeGenerator::GetMazeRow(int ring) const {
    return editor::GetMazeRow(board.LevelBoardDesign, board.mazeRows, ring);
}

float MazeGenerator::GetCircleElementRotation(int ring) {
    return editor::GetCircleElementRotation(ring);
}

GameObject* MazeGenerator::CellObject(const Cell& c) const {
    const auto i = static_cast<std::size_t>(c.index);
    // A negative index turns into a huge unsigned value and fails this test too, so it gives null
    // like any index past the end.
    return i < views_.size() ? views_[i].cellObject.get() : nullptr;
}

GameObject* MazeGenerator::CellRoot(const Cell& c) const {
    const auto i = static_cast<std::size_t>(c.index);
    return i < views_.size() ? views_[i].cellRoot.get() : nullptr;
}

// Destroys the old cell objects and makes new ones from the model, filling one view per cell.
// Without a parent it does nothing and leaves the views as they are.
void MazeGenerator::BuildCellObjects() {
    GameObject* parent = mazeParent.get();
    if (!parent) return;
    for (GameObject* child : parent->children()) engine::DestroyImmediate(*child);
    // Sized for the whole board up front, so a cell whose template is not found keeps an empty
    // view and the other indices still fit.
    views_.assign(board.CellCount(), {});
    const BoardDesign design = board.LevelBoardDesign;
    // Spawn points come column by column, the order the cells were made in.
    const std::vector<editor::CellSpawn> spawns =
        editor::CellSpawnPoints(design, board.mazeColumns, board.mazeRows);
    const float templateScale = TemplateScale(design);
    for (Cell* c : board.allCells()) {
        std::string prefab = "cellPrefab";
        if (design == BoardDesign::Hexa) prefab = "cellPrefabHexa";
        // Triangles alternate by parity: column 2, row 2 sums to 4 and points up, while column 2,
        // row 3 sums to 5 and points down.
        if (design == BoardDesign::Triangle)
            prefab = (c->gridPos.column() + c->gridPos.row()) % 2 == 0 ? "cellPrefabTriangleUp"
                                                                       : "cellPrefabTriangleDown";
        // In a circle the column is the ring, and each ring has its own template: ring 3 uses
        // "cellPrefabCircle3".
        if (design == BoardDesign::Circle) prefab = "cellPrefabCircle" + std::to_string(c->gridPos.column());
        GameObject* object = engine::Templates::Instantiate(prefab, parent);
        if (!object) continue;
        object->SetName(std::to_string(c->gridPos.column()) + "-" + std::to_string(c->gridPos.row()));
        auto& rect = engine::EnsureRectTransform(*object);
        rect.localScale = {templateScale, templateScale, 1};
        CellView& view = views_[static_cast<std::size_t>(c->index)];
        view.cellObject = object;
        view.cellRoot = object;
        GameObject* tapTarget = object;
        if (design == BoardDesign::Circle) {
            // Circle cells are placed by turning, not by a spawn point. Row 1 gets 360 degrees,
            // which is no turn; with a step of 30 degrees, row 4 gets 360 - 3 * 30 = 270.
            const float turn = 360.0f - static_cast<float>(c->gridPos.row() - 1) *
                                            GetCircleElementRotation(c->gridPos.column());
            object->transform().localEulerAngles = {0, 0, turn};
            // When the template has a "center" child, that child becomes the cell's root and takes
            // the taps, while the outer object carries the turn.
            if (GameObject* center = object->FindChild("center")) {
                view.cellRoot = center;
                tapTarget = center;
            }
            if (GameObject* bg = object->FindChild("bg")) bg->SetActive(false);
        } else if (static_cast<std::size_t>(c->index) < spawns.size()) {
            rect.SetAnchoredPosition(spawns[static_cast<std::size_t>(c->index)].spawn);
        }
        for (Side s : kAllSides) {
            // A side without a wall name on this design leaves its slot empty.
            if (const char* name = WallChildName(design, s))
                view.walls[SlotIndex(s)] = object->FindChild(name);
            view.lines[SlotIndex(s)] = object->FindChild(std::string("line") + SideName(s));
        }
        // Square cells bring no trail of their own: the test run's pieces run from the middle to each side.
        if (design == BoardDesign::Square) AddTrailPieces(*object, view.lines);
        // The hole's cover, shown while the cell is masked.
        GameObject& close = GameObject::Create("close", object);
        engine::EnsureRectTransform(close).SetSizeDelta(engine::EnsureRectTransform(*object).sizeDelta());
        auto& cover = close.AddComponent<engine::Image>();
        cover.color = engine::Color(0.1f, 0.1f, 0.12f, 0.85f);
        // The cover must not catch taps, or a masked cell could not be tapped through it.
        cover.raycastTarget = false;
        close.SetActive(false);
        // Taps land on the cell's floor.
        auto& target = tapTarget->GetComponent<engine::Image>() ? *tapTarget->GetComponent<engine::Image>()
                                                                : tapTarget->AddComponent<engine::Image>();
        // An image on the cell object itself is made fully transparent and serves only to catch
        // taps; a circle's center keeps its colour.
        if (tapTarget == object) target.color = engine::Color(1, 1, 1, 0);
        target.raycastTarget = true;
        // The position is captured instead of the Cell pointer, because the board is replaced by
        // later layouts; the cell is looked up again at the tap.
        const GridPos pos = c->gridPos;
        engine::Handle<MazeGenerator> self(this);
        tapTarget->AddComponent<engine::Button>().onClick.AddListener([self, pos] {
            // The handle turns empty once the editor is gone, and a tap arriving after that is
            // ignored.
            if (!self) return;
            if (Cell* tapped = self->board.Find(pos)) self->OnCellClicked(*tapped);
        });
    }
}

void MazeGenerator::RefreshBoardView() {
    for (const Cell* c : board.allCells()) DrawCell(*c);
}

// Adds a plain coloured square that lets taps pass through to the cell beneath.
void MazeGenerator::AddMarker(GameObject& parent, const char* name, engine::Color colour) {
    GameObject& marker = GameObject::Create(name, &parent);
    // The size makes up for the template's scale: on a square board 30 / (48/208) * 0.5 = 65,
    // which shows as 15 under a parent scaled by 48/208. Circle templates are not scaled down, so
    // 30 is used as it is.
    const float size = board.LevelBoardDesign == BoardDesign::Circle
                           ? 30.0f
                           : 30.0f / TemplateScale(board.LevelBoardDesign) * 0.5f;
    engine::EnsureRectTransform(marker).SetSizeDelta({size, size});
    auto& image = marker.AddComponent<engine::Image>();
    image.color = colour;
    image.raycastTarget = false;
}

}  // namespace game
