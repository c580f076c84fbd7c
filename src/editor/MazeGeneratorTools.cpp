// What a tap on a cell does with each tool, and how the model's state is drawn on the cells.

#include <algorithm>
#include <string>

#include "board/geometry/HazardRules.h"
#include "board/queries/EditorQueries.h"
#include "editor/EnemyValuePopups.h"
#include "editor/MazeGenerator.h"
#include "editor/TrapValuePopup.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using Tool = MazeGenerator::PointerOperation;

// Colours of the markers and tints DrawCell puts on a cell. kNoTint has alpha 0, so an image with
// it stays in place but is not seen.
const Color kStart{1, 0, 0, 1};
const Color kStart2{0, 0, 1, 1};
const Color kEnd{0, 1, 0, 1};
const Color kMagenta{1, 0, 1, 1};
const Color kIce{0, 1, 1, 1};
const Color kNoTint{1, 1, 1, 0};

// Ties a trap direction to the wall it needs and to how its arrow is drawn. The wall serves twice:
// PlaceTrapOnThisCell demands that it be closed, and DrawCell puts the arrow at its middle. angle
// is in degrees about z and is read only when turned is true.
struct CannonPlace {
    TrapDirection dir;
    Side wall;
    bool turned;  // false: the template's own turn
    float angle;
};

// A direction without a row here cannot be placed. The T_ rows are for Triangle boards, where two
// directions may share a wall: T_Up_Left and T_Up_Right both stand on U and differ in their angle.
constexpr CannonPlace kCannonPlaces[] = {
    {TrapDirection::Up, Side::U, true, 180},           {TrapDirection::Right, Side::R, true, 90},
    {TrapDirection::Down, Side::D, false, 0},          {TrapDirection::Left, Side::L, true, -90},
    {TrapDirection::UpRight, Side::UR, true, 135},     {TrapDirection::RightDown, Side::RD, true, 35},
    {TrapDirection::DownLeft, Side::DL, true, -45},    {TrapDirection::LeftUp, Side::LU, true, -135},
    {TrapDirection::T_Left_Right, Side::L, true, -90}, {TrapDirection::T_Right_Left, Side::R, true, 90},
    {TrapDirection::T_Up_Left, Side::U, true, 135},    {TrapDirection::T_Up_Right, Side::U, true, -135},
    {TrapDirection::T_Down_Left, Side::D, true, 35},   {TrapDirection::T_Down_Right, Side::D, true, -45},
};

// Returns nullptr for a direction without a row, such as NotDefined; callers must check for it.
const CannonPlace* CannonPlaceOf(TrapDirection dir) {
    for (const CannonPlace& p : kCannonPlaces) {
        if (p.dir == dir) return &p;
    }
    return nullptr;
}

// Wall-edit ids 1 to 8: Left, Right, Up, Down, UpRight, RightDown, DownLeft, LeftUp.
bool SideOfWallId(int id, Side& side) {
    // The cast works only while Side lists its values in the order of the ids, starting at 0: id 1
    // becomes 0 and id 8 becomes 7. On any other id, side is left untouched.
    if (id < 1 || id > 8) return false;
    side = static_cast<Side>(id - 1);
    return true;
}

// Where a side's middle lies in a cell template, to put a cannon's arrow on that wall.
engine::Vector2 SideMiddle(Side s, float half) {
    // Straight sides lie at the full half; slanted ones at half of it across and three quarters up
    // or down. With half at 42, R is {42, 0} and UR is {21, 31.5}.
    switch (s) {
        case Side::L:
            return {-half, 0};
        case Side::R:
            return {half, 0};
        case Side::U:
            return {0, half};
        case Side::D:
            return {0, -half};
        case Side::UR:
            return {half * 0.5f, half * 0.75f};
        case Side::RD:
            return {half * 0.5f, -half * 0.75f};
        case Side::DL:
            return {-half * 0.5f, -half * 0.75f};
        case Side::LU:
            return {-half * 0.5f, half * 0.75f};
    }
    return {};
}

bool Holds(const std::vector<Cell*>& list, const Cell* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

// The same eight buttons serve each shape, but on a Triangle board six of them mean T_ directions;
// up and down stay the same. PlaceTrapUpRight there gives T_Up_Left, which stands on the U wall,
// not on UR. A tool that is not a trap gives NotDefined, which PlaceTrapOnThisCell turns away.
TrapDirection MazeGenerator::TrapDirectionOfTool(PointerOperation tool) const {
    const bool triangle = board.LevelBoardDesign == BoardDesign::Triangle;
    switch (tool) {
        case Tool::PlaceTrapUp:
            return TrapDirection::Up;
        case Tool::PlaceTrapDown:
            return TrapDirection::Down;
        case Tool::PlaceTrapRight:
            return triangle ? TrapDirection::T_Right_Left : TrapDirection::Right;
        case Tool::PlaceTrapLeft:
            return triangle ? TrapDirection::T_Left_Right : TrapDirection::Left;
        case Tool::PlaceTrapUpRight:
            return triangle ? TrapDirection::T_Up_Left : TrapDirection::UpRight;
        case Tool::PlaceTrapRightDown:
            return triangle ? TrapDirection::T_Down_Left : TrapDirection::RightDown;
        case Tool::PlaceTrapDownLeft:
            return triangle ? TrapDirection::T_Down_Right : TrapDirection::DownLeft;
        case Tool::PlaceTrapLeftUp:
            return triangle ? TrapDirection::T_Up_Right : TrapDirection::LeftUp;
        default:
            return TrapDirection::NotDefined;
    }
}

// Wall editing comes before any tool. Most tools toggle, so a second tap on the same cell undoes
// the first. Changes to points, regions, ice, teleports and closed cells make the grade stale;
// enemies, traps and coins leave it as it was.
void MazeGenerator::OnCellClicked(Cell& Clicked) {
    if (ToggleWallId != 0) {
        // Returns without the redraw at the end, because a wall that changes is redrawn through
        // RestartSolver.
        toggleWallOfCell(Clicked, ToggleWallId);
        return;
    }
    switch (pointerOperation) {
        case Tool::StartPointSelect:
        case Tool::EndPointSelect:
        case Tool::StartPointSelect2:
            // Passing true solves at once, so the designer sees the ways for the point just
            // placed.
            ManageStartAndEndPoint(Clicked.gridPos, true);
            break;
        case Tool::EnemySelect:
            PlaceEnemyOnThisCell(Clicked, 1, -1, -1, -1, -1);
            break;
        case Tool::PlaceDngn:
            editor::PlaceDngnOnThisCell(board, maze, Clicked, rand);
            GradeStale();
            break;
        case Tool::RemoveDngn:
            editor::RemoveDngnFromThisCell(board, maze, Clicked);
            GradeStale();
            break;
        case Tool::EnemySpeedChange:
            ShowValuePopup(EnemySpeedPopup, Clicked);
            break;
        case Tool::EnemyLimitChange:
            ShowValuePopup(EnemyLimitPopup, Clicked);
            break;
        case Tool::PlaceIce:
            PlaceIceOnThisCell(Clicked);
            break;
        case Tool::PlaceTrapUp:
        case Tool::PlaceTrapDown:
        case Tool::PlaceTrapRight:
        case Tool::PlaceTrapLeft:
        case Tool::PlaceTrapUpRight:
        case Tool::PlaceTrapRightDown:
        case Tool::PlaceTrapDownLeft:
        case Tool::PlaceTrapLeftUp:
            // A new trap starts with speed 1 and delay 1. Tapping again with the same tool removes
            // it, while another direction adds a second trap to the cell.
            PlaceTrapOnThisCell(Clicked, TrapDirectionOfTool(pointerOperation), 1, 1);
            break;
        case Tool::TrapSpeedChange:
            ShowValuePopup(TrapSpeedPopup, Clicked);
            break;
        case Tool::TrapDelayChange:
            ShowValuePopup(TrapDelayPopup, Clicked);
            break;
        case Tool::AddRemoveCell:
            AddOrRemoveThisCell(Clicked);
            break;
        case Tool::PlaceTeleport:
            PlaceTeleportOnThisCell(Clicked, false);
            break;
        case Tool::BonusCoinPlace:
            AddOrRemoveCoinOnThisCell(Clicked);
            break;
        default:
            break;
    }
    // The placing methods for enemies, traps, ice, coins, teleports and closed cells change only
    // the model; this shows the result.
    RefreshBoardView();
}

// The popup object decides whether traps or an enemy are looked up. If the cell holds nothing of
// that kind, the panel stays closed.
void MazeGenerator::ShowValuePopup(const ObjectRef& popupObject, const Cell& c) {
    GameObject* panel = popupObject.get();
    if (!panel) return;
    if (popupObject == TrapSpeedPopup || popupObject == TrapDelayPopup) {
        // A cell can hold one trap per direction, so the popup is given them all. The pointers
        // lead into board.trapList itself, not to copies, and a pointer is void once its trap is
        // erased.
        std::vector<Trap*> traps;
        for (Trap& t : board.trapList) {
            if (t.cell == &c) traps.push_back(&t);
        }
        if (traps.empty()) return;
        panel->SetActive(true);
        if (auto* values = panel->GetComponent<TrapValuePopup>()) values->SetupPopup(traps);
        return;
    }
    const auto at = std::find_if(board.EnemyCell.begin(), board.EnemyCell.end(),
                                 [&](const Enemy& e) { return e.cCell == &c; });
    if (at == board.EnemyCell.end()) return;
    // Enemies are passed by their place in the list, not by pointer. The index stops matching if
    // an earlier enemy is removed while the popup is open.
    const int index = static_cast<int>(at - board.EnemyCell.begin());
    panel->SetActive(true);
    // The panel carries one component or the other, so both are tried and the one present is set
    // up.
    if (auto* speed = panel->GetComponent<game::EnemySpeedPopup>()) speed->SetupPopup(index);
    if (auto* limit = panel->GetComponent<game::EnemyLimitPopup>()) limit->SetupPopup(index);
}

// pointerOperation chooses the point; with any other tool selected the call does nothing, not even
// a redraw. A position off the board, or the one already held, leaves both point and grade alone,
// yet showSolution still runs the solver.
void MazeGenerator::ManageStartAndEndPoint(GridPos pos, bool showSolution) {
    GridPos* point = nullptr;
    if (pointerOperation == Tool::StartPointSelect) point = &board.lastStartPoint;
    if (pointerOperation == Tool::StartPointSelect2) point = &board.lastStartPoint2;
    if (pointerOperation == Tool::EndPointSelect) point = &board.lastEndPoint;
    if (point == nullptr) return;
    if (*point != pos && board.Find(pos) != nullptr) {
        *point = pos;
        // Must come before the solver run below, which is given the current grade.
        GradeStale();
    }
    if (showSolution) RestartSolver();
    RefreshBoardView();
}

// Keeps at most one enemy to a cell. If one is there it is removed and the speed and limits passed
// in are not used, so a caller that wants to place one must know the cell is free.
void MazeGenerator::PlaceEnemyOnThisCell(Cell& c, float speed, int limitLeft, int limitRight, int limitUp,
                                         int limitDown) {
    const auto at = std::find_if(board.EnemyCell.begin(), board.EnemyCell.end(),
                                 [&](const Enemy& e) { return e.cCell == &c; });
    if (at != board.EnemyCell.end()) {
        board.EnemyCell.erase(at);
        return;
    }
    Enemy e;
    e.cCell = &c;
    e.speed = speed;
    e.limitLeft = limitLeft;
    e.limitRight = limitRight;
    e.limitUp = limitUp;
    e.limitDown = limitDown;
    board.EnemyCell.push_back(std::move(e));
}

void MazeGenerator::PlaceTrapOnThisCell(Cell& c, TrapDirection dir, float speed, float delay) {
    const auto at = std::find_if(board.trapList.begin(), board.trapList.end(),
                                 [&](const Trap& t) { return t.cell == &c && t.dir == dir; });
    // Removal comes before the wall check, so a trap can still be taken off after its wall has
    // been opened.
    if (at != board.trapList.end()) {
        board.trapList.erase(at);
        return;
    }
    // A cannon stands against a closed wall of the cell; any other is not made.
    const CannonPlace* place = CannonPlaceOf(dir);
    if (place == nullptr) return;
    // The wall is tested only at this moment; a wall opened later does not remove the trap.
    const WallObject* wall = c.wall(place->wall);
    if (wall == nullptr || !wall->active) return;
    board.trapList.push_back(Trap{&c, dir, speed, delay});
}

void MazeGenerator::PlaceTeleportOnThisCell(Cell& c, bool /*levelLoad*/) {
    // Loaded and tapped cells alike are numbered by their place in the list, which pairs them.
    const auto at = std::find(board.teleportCells.begin(), board.teleportCells.end(), c.gridPos);
    if (at != board.teleportCells.end()) {
        // Erasing moves later teleports up by one, which changes their numbers and so their pairs:
        // of four, removing the second makes the third number 2 and the fourth number 3.
        board.teleportCells.erase(at);
    } else {
        board.teleportCells.push_back(c.gridPos);
    }
    GradeStale();
}

void MazeGenerator::PlaceIceOnThisCell(Cell& c) {
    c.isIce = !c.isIce;
    GradeStale();
}

// The list decides which way the toggle goes, and cellType must follow it: 0 is open, 1 is closed.
// A cell holding the start or end may be closed here; the point stays on it until
// SaveLevelCoroutine moves it to an open cell.
void MazeGenerator::AddOrRemoveThisCell(Cell& c) {
    if (Holds(board.MaskedCellsss, &c)) {
        c.cellType = 0;
        std::erase(board.MaskedCellsss, &c);
    } else {
        c.cellType = 1;
        board.MaskedCellsss.push_back(&c);
    }
    GradeStale();
}

// Coins have no bearing on the grade, so it is kept.
void MazeGenerator::AddOrRemoveCoinOnThisCell(Cell& c) {
    if (Holds(board.BonusCells, &c)) {
        std::erase(board.BonusCells, &c);
    } else {
        board.BonusCells.push_back(&c);
    }
}

// A wall between two cells is made of two pieces, one on each side, and both must change or the
// cells would disagree about the passage. A wall lacking a record or either piece is left as it
// is.
void MazeGenerator::toggleWallOfCell(Cell& c, int WallId) {
    Side side{};
    if (!SideOfWallId(WallId, side)) return;
    const Wall* record = editor::WallRecordOfSide(board, c, side);
    if (record == nullptr || record->WallFirstCell == nullptr || record->WallSecondCell == nullptr) return;
    // The first piece decides for both: if it is closed, both open, even if the second was open
    // already. The pieces therefore agree after each toggle.
    const bool close = !record->WallFirstCell->active;
    record->WallFirstCell->SetActive(close);
    record->WallSecondCell->SetActive(close);
    // The old grade belongs to the old walls, so it is dropped before the solver runs again.
    GradeStale();
    RestartSolver();
}

void MazeGenerator::GradeStale() {
    maze.MazeResult = editor::kNotGraded;
}

// Draws a cell from the model alone and can be repeated at will: walls are set afresh, and markers
// and arrows are removed and made again. A cell without a view, or whose view has lost its
// objects, is skipped.
void MazeGenerator::DrawCell(const Cell& c) {
    const auto i = static_cast<std::size_t>(c.index);
    if (i >= views_.size()) return;
    CellView& view = views_[i];
    GameObject* object = view.cellObject.get();
    GameObject* root = view.cellRoot.get();
    if (!object || !root) return;
    for (Side s : kAllSides) {
        if (GameObject* wall = view.walls[SlotIndex(s)].get()) {
            // A side for which the cell has no wall piece is drawn as open.
            const WallObject* piece = c.wall(s);
            wall->SetActive(piece != nullptr && piece->active);
        }
    }
    if (GameObject* close = object->FindChild("close")) close->SetActive(c.cellType == 1);
    // Where the cell has a separate root, its image shows only ice. Otherwise the cell's own image
    // is used, and there an enemy area or region tint shows too, with ice taking precedence over
    // it.
    if (root != object) {
        if (auto* tint = root->GetComponent<engine::Image>()) tint->color = c.isIce ? kIce : kNoTint;
    } else if (auto* tint = object->GetComponent<engine::Image>()) {
        const auto painted = maze.tints.find(c.index);
        tint->color = c.isIce ? kIce
                      : painted != maze.tints.end()
                          ? Color(painted->second.r, painted->second.g, painted->second.b, painted->second.a)
                          : kNoTint;
    }

    // Markers are drawn again from the lists, in a fixed order.
    static const char* const kMarkerNames[] = {"StartPoint", "StartPoint2", "EndPoint", "Enemy",
                                               "teleporter"};
    for (GameObject* child : root->children()) {
        for (const char* name : kMarkerNames) {
            if (child->name() == name) engine::DestroyImmediate(*child);
        }
    }
    for (GameObject* child : object->children()) {
        // Arrows hang on the cell's object and carry the direction in their name, so they are
        // found by the prefix and not by a full name.
        if (child->name().rfind("TrapArrow", 0) == 0) engine::DestroyImmediate(*child);
    }
    if (c.gridPos == board.lastStartPoint) AddMarker(*root, "StartPoint", kStart);
    if (c.gridPos == board.lastStartPoint2) AddMarker(*root, "StartPoint2", kStart2);
    if (c.gridPos == board.lastEndPoint) AddMarker(*root, "EndPoint", kEnd);
    for (const Enemy& e : board.EnemyCell) {
        if (e.cCell == &c) AddMarker(*root, "Enemy", kMagenta);
    }
    // A coin is drawn with the enemy's marker name and colour, so the clearing by name above
    // removes it as well.
    if (Holds(board.BonusCells, &c)) AddMarker(*root, "Enemy", kMagenta);
    const auto teleport = std::find(board.teleportCells.begin(), board.teleportCells.end(), c.gridPos);
    if (teleport != board.teleportCells.end()) {
        if (GameObject* marker = engine::Templates::Instantiate("Prefabs/teleporterEditor", root)) {
            // The new name is one of kMarkerNames; without it the next draw would not find the
            // marker and they would pile up.
            marker->SetName("teleporter");
            if (GameObject* id = marker->FindChild("id")) {
                if (auto* text = id->GetComponent<engine::Text>())
                    text->text = std::to_string(teleport - board.teleportCells.begin() + 1);
            }
        }
    }
    // 0.42 of the width puts arrows just inside the edge: in a cell 100 wide they lie 42 from the
    // middle, where the edge is at 50.
    const float half = engine::EnsureRectTransform(*object).sizeDelta().x * 0.42f;
    for (const Trap& t : board.trapList) {
        if (t.cell != &c) continue;
        const CannonPlace* place = CannonPlaceOf(t.dir);
        GameObject* arrow = engine::Templates::Instantiate("Prefabs/TrapArrow", object);
        if (!arrow || !place) continue;
        arrow->SetName(std::string("TrapArrow") + TrapDirectionName(t.dir));
        engine::EnsureRectTransform(*arrow).SetAnchoredPosition(SideMiddle(place->wall, half));
        // Down keeps the template's own rotation; the other directions replace it with the angle
        // from the table.
        if (place->turned) arrow->transform().localEulerAngles = {0, 0, place->angle};
    }
}

// Paints the area of each enemy that has one in a random colour, starting from an empty map so
// tints of removed enemies do not linger. Where areas overlap, the enemy later in the list wins.
// The tints stay until EnemyDone or the next check clears them.
void MazeGenerator::EnemyCheckLimits() {
    maze.tints.clear();
    for (const Enemy& e : board.EnemyCell) {
        if (!HasEnemyArea(e)) continue;
        const std::vector<Cell*> area = game::GetEnemyArea(board, e);
        if (area.empty()) continue;
        const editor::RegionTint tint{engine::Random::value(), engine::Random::value(),
                                      engine::Random::value(), 0.6f};
        for (const Cell* c : area) {
            // Ice cells get no tint, as DrawCell would show the ice colour over it anyway.
            if (!c->isIce) maze.tints[c->index] = tint;
        }
    }
    RefreshBoardView();
}

}  // namespace game
