/*
 * Builds the visible objects for a board and keeps them in step with its cells. BeginLayout clears
 * the old board, makes the holders, fits scales and positions and sizes the view table; BuildCells
 * then adds cells, in one go or in portions; FinishLayout completes the rest, recentres and syncs
 * the walls. The view table is indexed by cell index and serves later wall updates and lookups.
 * Wall state flows one way, from the board's cells to the objects. Outside a started build,
 * BuildCells and FinishLayout do nothing.
 */
#include "board/geometry/BoardGrid.h"

#include <algorithm>
#include <string>

#include "board/geometry/CellTemplateNames.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

using engine::GameObject;

std::string CellName(GridPos p) {
    return std::to_string(p.column()) + "-" + std::to_string(p.row());
}

engine::RectTransform& Rt(GameObject& o) {
    return engine::EnsureRectTransform(o);
}

// The images of the tagged objects in a cell (itself included) switched off, as the wall pass leaves them:
// they show only through its picture.
void SwitchOffWallImages(GameObject& object) {
    for (GameObject* child : object.children()) SwitchOffWallImages(*child);
    if (!object.CompareTag(kWallPassTag)) return;
    // The first component is the transform.
    const auto& components = object.components();
    for (std::size_t i = 1; i < components.size(); ++i) {
        if (components[i]->uiRole() == engine::UiRole::Graphic)
            static_cast<engine::Graphic*>(components[i].get())->SetEnabled(false);
    }
}

ScreenAreas AreasFor(const BoardScreen& screen) {
    return ComputeScreenAreas(screen.mainContentSize.x, screen.mainContentSize.y,
                              screen.referenceResolution.x, screen.referenceResolution.y, screen.extraTall);
}

}  // namespace

std::pair<int, int> BoardGrid::FillGrowthFor(const BoardScreen& screen, BoardDesign design, int columns,
                                             int rows, int boardThemeIndex) {
    return FillGrowth(design, CellMetricsFor(design, boardThemeIndex), columns, rows, AreasFor(screen));
}

// The three background holders hang under the grid panel's parent, not under the board, so they
// are destroyed by themselves. The ice and enemy-path roots come from the screen, so only the
// handles to them are reset. parentTransform_ is kept.
void BoardGrid::Clear() {
    if (GameObject* bg = cellBG_.get()) engine::DestroyImmediate(*bg);
    if (GameObject* b = borderBG_.get()) engine::DestroyImmediate(*b);
    if (GameObject* c = cornerBG_.get()) engine::DestroyImmediate(*c);
    if (GameObject* parent = parentTransform_.get()) {
        for (GameObject* child : parent->children()) engine::DestroyImmediate(*child);
    }
    cellBG_ = {};
    borderBG_ = {};
    cornerBG_ = {};
    mazeParent_ = {};
    iceRoot_ = {};
    enemyPathRoot_ = {};
    views_.clear();
    nextCell_ = 0;
    building_ = false;
    holdersOff_ = false;
}

GameObject& BoardGrid::Auxiliary(GameObject& parent, const char* name, int siblingIndex) {
    GameObject& object = GameObject::Create(name, &parent);
    Rt(object);
    object.SetSiblingIndex(siblingIndex);
    return object;
}

// Does nothing when either object is missing, so empty handles may be passed. Only position, size,
// scale and turn are copied; anchors and pivot are left to the target.
void BoardGrid::CopyPlacement(GameObject* target) const {
    GameObject* source = parentTransform_.get();
    if (target == nullptr || source == nullptr) return;
    engine::RectTransform& from = Rt(*source);
    engine::RectTransform& to = Rt(*target);
    to.SetAnchoredPosition(from.anchoredPosition());
    to.SetSizeDelta(from.sizeDelta());
    to.localScale = from.localScale;
    to.localEulerAngles = from.localEulerAngles;
}

void BoardGrid::CopyPlacementToFollowers() const {
    for (GameObject* follower :
         {cellBG_.get(), borderBG_.get(), cornerBG_.get(), iceRoot_.get(), enemyPathRoot_.get()})
        CopyPlacement(follower);
}

void BoardGrid::CreateLayout(const MazeBoard& board, const BoardScreen& screen) {
    BeginLayout(board, screen, false);
    BuildCells(board, board.CellCount());
    FinishLayout(board, screen);
}

void BoardGrid::BeginLayout(const MazeBoard& board, const BoardScreen& screen, bool holdersOff) {
    // Clear empties whatever parentTransform_ points to, so the new parent has to be in place
    // before the call.
    parentTransform_ = screen.parentTransform;
    Clear();
    parentTransform_ = screen.parentTransform;
    boardThemeIndex_ = board.BoardThemeIndex;
    nextCell_ = 0;
    building_ = false;
    holdersOff_ = false;
    if (EnsureCellTemplates) EnsureCellTemplates();
    // Without a parent building_ stays false, so BuildCells reports done at once and FinishLayout
    // returns without touching anything.
    if (screen.parentTransform == nullptr) return;

    GameObject* panelParent = screen.mainGridPanel ? screen.mainGridPanel->parent() : nullptr;
    if (panelParent != nullptr) {
        cellBG_ = &Auxiliary(*panelParent, "CELLBG", 0);
        borderBG_ = &Auxiliary(*panelParent, "BORDERBG", 1);
        cornerBG_ = &Auxiliary(*panelParent, "CORNERBG", 2);
    }
    GameObject& maze = GameObject::Create("Maze", screen.parentTransform);
    Rt(maze);
    maze.SetLayer(5);
    maze.SetTag(kWallPassTag);
    mazeParent_ = &maze;
    iceRoot_ = screen.IceRoot;
    enemyPathRoot_ = screen.EnemyPathRoot;
    building_ = true;
    holdersOff_ = holdersOff;
    // Covered holders are off during the build; ShowNextHolder turns them on, one per call.
    if (holdersOff_) {
        for (GameObject* holder : {mazeParent_.get(), cellBG_.get(), borderBG_.get(), cornerBG_.get()})
            if (holder != nullptr) holder->SetActive(false);
    }

    // Fit: sizes, margins, scales and positions for both orientations.
    metrics = CellMetricsFor(board.LevelBoardDesign, board.BoardThemeIndex);
    // Fit reads metrics, so they are set first; ApplyOrientation below in turn needs the scales
    // and positions that Fit stores.
    Fit(board, screen);

    // The followers take the board's placement before the cells hand them their backgrounds.
    ApplyOrientation(false);

    // One empty view per cell, made before the cells are generated: the generators write to this
    // table by cell.index, which must lie below CellCount.
    views_.assign(board.CellCount(), CellView{});
    if (board.LevelBoardDesign == BoardDesign::Circle) GenerateCellCirculer(board, nullptr);
}

// Builds at most count more cells and returns true once none are left. nextCell_ carries the place
// between calls: 100 cells at 40 a call stop at 40, 80 and 100, and the third call returns true.
// The board's cell list must stay unchanged until the build is finished.
bool BoardGrid::BuildCells(const MazeBoard& board, std::size_t count) {
    if (!building_) return true;
    const BoardDesign design = board.LevelBoardDesign;
    const auto& cells = board.allCells();
    const std::size_t end = std::min(cells.size(), nextCell_ + count);
    for (; nextCell_ < end; ++nextCell_) {
        const Cell* cell = cells[nextCell_];
        if (design == BoardDesign::Circle) {
            GenerateCellCirculer(board, cell);
        } else {
            GenerateCell(board, *cell,
                         CellLocalPosition(design, metrics, board.mazeColumns, board.mazeRows,
                                           cell->gridPos.column(), cell->gridPos.row()));
        }
    }
    return nextCell_ >= cells.size();
}

void BoardGrid::FinishLayout(const MazeBoard& board, const BoardScreen& screen) {
    if (!building_) return;
    BuildCells(board, board.CellCount());
    // Cleared before the shift, so a second call returns at the top and the board is not shifted
    // twice.
    building_ = false;
    // A fully masked edge column would leave the visible board off-centre.
    if (const float shift = RecentringShift(board, metrics); shift != 0) {
        // The children move rather than the holders, because ApplyOrientation sets the holders'
        // own positions and would wipe out the shift. Floors need their own pass since they have
        // left their cells. Fit gives the same shift to DrawnReach.
        for (GameObject* holder : {screen.parentTransform, cellBG_.get()}) {
            if (holder == nullptr) continue;
            for (GameObject* child : holder->children()) {
                engine::RectTransform& rt = Rt(*child);
                const engine::Vector2 at = rt.anchoredPosition();
                rt.SetAnchoredPosition({at.x + shift, at.y});
            }
        }
    }
    // Walls may have changed since a cell was built in an earlier portion, so the whole board is
    // synced again.
    SyncWalls(board);
    PlayerSpeed = 0.07f;
}

// Returns true when nothing is left to uncover. Each call turns on the first holder still off and
// returns false, so four holders take four calls and the fifth returns true. During a build it
// returns false and shows nothing; without a cover it is true at once.
bool BoardGrid::ShowNextHolder() {
    if (!holdersOff_ || building_) return !building_;
    for (GameObject* holder : {mazeParent_.get(), cellBG_.get(), borderBG_.get(), cornerBG_.get()}) {
        if (holder == nullptr || holder->activeSelf()) continue;
        holder->SetActive(true);
        return false;
    }
    holdersOff_ = false;
    return true;
}

// Works out scales and positions for both orientations and returns whether one of them changed. It
// moves nothing: after a true result ApplyOrientation has to run for the change to show. metrics
// must already match the board's design and theme.
bool BoardGrid::Fit(const MazeBoard& board, const BoardScreen& screen) {
    const BoardDesign design = board.LevelBoardDesign;
    const int columns = board.mazeColumns;
    const int rows = board.mazeRows;
    const BoardScales oldScales = scales;
    const BoardPositions oldPositions = positions;
    extents = RawExtents(design, metrics, columns, rows);
    AddMargins(extents, design, metrics, screen.creator);
    const ScreenAreas areas = AreasFor(screen);
    scales = FitScales(design, extents, areas, rows, screen.multiplayer, screen.creator);
    positions = BoardPositionsFor(design, columns, screen.creator);
    // The margins above are the board's own; the HUD's controls and the safe area come on top of them.
    reach = DrawnReach(design, metrics, columns, rows, RecentringShift(board, metrics));
    KeepInside(scales.portrait, positions.portrait, reach, false,
               FreeAreaFor(areas.Wp, areas.Hp, screen.reserveP), screen.rootOffsetP);
    KeepInside(scales.landscape, positions.landscape, reach, !screen.creator,
               FreeAreaFor(areas.Wl, areas.Hl, screen.reserveL), screen.rootOffsetL);
    return scales.portrait != oldScales.portrait || scales.landscape != oldScales.landscape ||
           positions.portrait.x != oldPositions.portrait.x ||
           positions.portrait.y != oldPositions.portrait.y ||
           positions.landscape.x != oldPositions.landscape.x ||
           positions.landscape.y != oldPositions.landscape.y;
}

void BoardGrid::ApplyOrientation(bool landscape) {
    GameObject* root = parentTransform_.get();
    if (root == nullptr) return;
    engine::RectTransform& rt = Rt(*root);
    const float s = landscape ? scales.landscape : scales.portrait;
    const LocalPoint p = landscape ? positions.landscape : positions.portrait;
    rt.localScale = {s, s, 1};
    rt.SetAnchoredPosition({p.x, p.y});
    // The ice and enemy-path roots draw over the board, so they turn with it like the backgrounds.
    CopyPlacementToFollowers();
}

// Sorts a cell's loose parts into the shared holders by name, testing border first, then corner or
// outer, then an exact bg. If the holders were not made, the parts stay in the cell. The cell name
// goes into the new name so that parts of different cells can be told apart.
void BoardGrid::MoveBackgroundChildren(GameObject& cellObject, CellView& view) {
    const std::string cellName = cellObject.name();
    const float cellTurn = cellObject.transform().localEulerAngles.z;
    for (GameObject* child : cellObject.children()) {
        const std::string& name = child->name();
        if (name.find("border") != std::string::npos && borderBG_) {
            child->SetName(name + "-" + cellName);
            child->transform().SetParent(&borderBG_->transform(), true);
        } else if ((name.find("corner") != std::string::npos || name.find("outer") != std::string::npos) &&
                   cornerBG_) {
            child->SetName(name + "-" + cellName);
            child->transform().SetParent(&cornerBG_->transform(), true);
        } else if (name == "bg" && cellBG_) {
            child->SetName(cellName);
            // Once moved, the floor is no longer a child of the cell; this handle is how
            // SyncCellWalls reaches it to hide it.
            view.bg = child;
            // Read before the change of parent, which may rewrite the local angles. A ring cell
            // turned by 330 with an unturned floor gives the floor 330.
            const float ownTurn = child->transform().localEulerAngles.z;
            child->transform().SetParent(&cellBG_->transform(), true);
            // The background root carries the board's own turn; the cell's turn stays with its floor.
            child->transform().localEulerAngles = {0, 0, cellTurn + ownTurn};
        }
    }
}

// view.cellObject must be set before this call. It runs before MoveBackgroundChildren, so floors
// and edges still in the cell are tagged too and take the tag along to their holders.
void BoardGrid::RecordWalls(const MazeBoard& board, const Cell& cell, CellView& view) {
    GameObject& object = *view.cellObject;
    const bool circle = board.LevelBoardDesign == BoardDesign::Circle;
    // The wall pass draws only tagged objects: the cell and its walls, not its markers or trail.
    object.SetTag(kWallPassTag);
    for (GameObject* child : object.children()) {
        const std::string& name = child->name();
        if (name != "center" && name.rfind("line", 0) != 0) child->SetTag(kWallPassTag);
    }
    for (Side s : kAllSides) {
        // Sides without a wall piece keep an empty handle, which SyncCellWalls passes over.
        if (!cell.wall(s)) continue;
        const char* name = WallChildName(board.LevelBoardDesign, s);
        if (name != nullptr) view.walls[SlotIndex(s)] = object.FindChild(name);
        if (!circle) view.lines[SlotIndex(s)] = object.FindChild(std::string("line") + SideName(s));
    }
}

void BoardGrid::GenerateCell(const MazeBoard& board, const Cell& cell, LocalPoint pos) {
    GameObject* object = engine::Templates::Instantiate(
        CellTemplateName(board.LevelBoardDesign, cell.gridPos, boardThemeIndex_), mazeParent_.get());
    // With no template object the view stays empty and the rest of the board is still built.
    if (object == nullptr) return;
    object->SetName(CellName(cell.gridPos));
    Rt(*object).SetAnchoredPosition({pos.x, pos.y});
    CellView& view = views_[static_cast<std::size_t>(cell.index)];
    view.cellObject = object;
    view.cellRoot = object;
    RecordWalls(board, cell, view);
    MoveBackgroundChildren(*object, view);
    // The walls are set before the cell shows, so showing it is the only change the cell makes. Under the
    // cover, what stayed in the cell (its floor and edges have moved to their holders) is drawn only by the
    // wall pass from the start.
    SyncCellWalls(cell, view);
    if (holdersOff_) SwitchOffWallImages(*object);
    object->SetActive(true);
}

void BoardGrid::GenerateCellCirculer(const MazeBoard& board, const Cell* cell) {
    if (cell == nullptr) {
        GameObject* dot = engine::Templates::Instantiate(kCircleDotTemplate, mazeParent_.get());
        if (dot == nullptr) return;
        dot->SetName("CenterDot");
        dot->SetTag(kWallPassTag);
        const float size = (boardThemeIndex_ == 10 || boardThemeIndex_ == 11) ? 6.0f : 11.0f;
        Rt(*dot).SetSizeDelta({size, size});
        Rt(*dot).SetAnchoredPosition({0, -size / 2.0f});
        return;
    }
    GameObject* object = engine::Templates::Instantiate(
        CellTemplateName(board.LevelBoardDesign, cell->gridPos, boardThemeIndex_), mazeParent_.get());
    if (object == nullptr) return;
    object->SetName(CellName(cell->gridPos));
    // A ring cell is placed by its turn alone. The turn is set before MoveBackgroundChildren,
    // which reads it to pass it on to the floor.
    Rt(*object).localEulerAngles = {0, 0, CircleCellRotation(cell->gridPos)};
    CellView& view = views_[static_cast<std::size_t>(cell->index)];
    view.cellObject = object;
    GameObject* center = object->FindChild("center");
    view.cellRoot = center != nullptr ? center : object;
    RecordWalls(board, *cell, view);
    MoveBackgroundChildren(*object, view);
    SyncCellWalls(*cell, view);
    if (holdersOff_) SwitchOffWallImages(*object);
    object->SetActive(true);
}

// Cells beyond the view table are skipped, so a call after Clear, when the table is empty, does
// nothing.
void BoardGrid::SyncWalls(const MazeBoard& board) {
    for (const Cell* cell : board.allCells()) {
        const auto index = static_cast<std::size_t>(cell->index);
        if (index < views_.size()) SyncCellWalls(*cell, views_[index]);
    }
}

void BoardGrid::SyncCellWalls(const Cell& cell, CellView& view) {
    for (Side s : kAllSides) {
        GameObject* wall = view.walls[SlotIndex(s)].get();
        const WallObject* piece = cell.wall(s);
        if (wall != nullptr && piece != nullptr) wall->SetActive(piece->active);
    }
    // A masked cell is a hole: its floor is not drawn either.
    if (GameObject* bg = view.bg.get()) bg->SetActive(!cell.IsMasked());
}

const CellView* BoardGrid::View(const Cell& c) const {
    // A negative index turns into a huge unsigned value and fails the bound, so it gives null like
    // an index past the end. The pointer is good only until the next Clear or BeginLayout.
    const auto index = static_cast<std::size_t>(c.index);
    return index < views_.size() ? &views_[index] : nullptr;
}

}  // namespace game
