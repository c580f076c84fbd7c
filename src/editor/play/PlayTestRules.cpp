/*
 * Decides how a drag moves the token, without touching the scene or changing the board. A drag
 * becomes an angle, on rings corrected for the cell's place, then one of sixteen sectors, then a
 * direction that depends on the board design. PlanMoveChain follows that direction through
 * corridors, over ice and through teleporters, and returns the steps for the scene code to play.
 * It stops at a junction, a wall, the end cell or a cell already entered.
 */
#include "editor/play/PlayTestRules.h"

#include <array>
#include <cmath>

#include "board/geometry/BoardQueries.h"
#include "board/queries/EditorQueries.h"

namespace game {

// The names stand in the order of the enum's values, so a new value needs its name at the same
// place. Values out of range read as NotDefined.
const char* SwipeDirectionName(SwipeDirection s) {
    static constexpr std::array<const char*, 17> kNames = {
        "Up_Left",       "Up_Right",      "Right_Up",    "Right_Down",    "Down_Left",       "Down_Right",
        "Left_Up",       "Left_Down",     "UpRight_Up",  "UpRight_Right", "RightDown_Right", "RightDown_Down",
        "DownLeft_Down", "DownLeft_Left", "LeftUp_Left", "LeftUp_Up",     "NotDefined"};
    const auto i = static_cast<std::size_t>(s);
    return i < kNames.size() ? kNames[i] : "NotDefined";
}

namespace editor {

namespace {

using D = Direction;

// Where a step through that side lands: ring cells follow their links, the others their grid places
// (hexagon rows shift their diagonal neighbours by the row's parity).
Cell* EnteredCell(const MazeBoard& board, const Cell& here, Side side) {
    if (board.LevelBoardDesign == BoardDesign::Circle) return here.neighbour(side);
    const int c = here.gridPos.column(), r = here.gridPos.row();
    const bool odd = r % 2 != 0;
    switch (side) {
        case Side::U:
            return board.Find(c, r + 1);
        case Side::D:
            return board.Find(c, r - 1);
        case Side::L:
            return board.Find(c - 1, r);
        case Side::R:
            return board.Find(c + 1, r);
        default:
            break;
    }
    // Square and triangle boards have no diagonal steps, so the remaining sides lead nowhere
    // there.
    if (board.LevelBoardDesign != BoardDesign::Hexa) return nullptr;
    switch (side) {
        case Side::UR:
            // Going up-right from column 2 leads to column 2 from odd row 3, but to column 3 from
            // even row 2.
            return odd ? board.Find(c, r + 1) : board.Find(c + 1, r + 1);
        case Side::RD:
            return odd ? board.Find(c, r - 1) : board.Find(c + 1, r - 1);
        case Side::DL:
            return odd ? board.Find(c - 1, r - 1) : board.Find(c, r - 1);
        case Side::LU:
            return odd ? board.Find(c - 1, r + 1) : board.Find(c, r + 1);
        default:
            return nullptr;
    }
}

// The direction the chain goes on in after entering `next` through `entered` while moving in `d`.
Direction NextDirection(const MazeBoard& board, const Cell& left, const Cell& next, Direction d,
                        Side entered) {
    const bool ring = board.LevelBoardDesign == BoardDesign::Circle;
    int open = 0;
    Side only = Side::L;
    for (Side s : kAllSides) {
        // The side just come through is no way on, and a side without a wall object does not exist
        // on this cell.
        if (s == entered || next.wall(s) == nullptr) continue;
        // A ring cell's upper link can be UR or LU, so after a move down the way back is
        // recognised by the cell it leads to, not by the entered side alone.
        if (ring && d == D::Down &&
            ((s == Side::UR && next.CellUR() == &left) || (s == Side::LU && next.CellLU() == &left)))
            continue;
        // After a move up a ring the way back is D, although the opposite of a diagonal side is
        // another diagonal.
        if (ring && (d == D::UpRight || d == D::LeftUp) && s == Side::D) continue;
        if (next.IsOpen(s)) {
            ++open;
            only = s;
        }
    }
    // A single way on is a corridor or a bend, and the token follows it without a new drag.
    if (open == 1) {
        if (ring && only == Side::UR && next.CellUR() == nullptr) return D::LeftUp;
        return DirectionOfSide(only);
    }
    // At a dead end or a junction the token stops, unless it stands on ice.
    if (!next.isIce) return D::NotDefined;
    if (ring && (d == D::UpRight || d == D::LeftUp)) {
        const bool ur = next.IsOpen(Side::UR), lu = next.IsOpen(Side::LU);
        // Sliding up a ring goes on only if exactly one of the two upper sides is open; with both
        // or neither the way is undecided and the token stops.
        if (ur != lu) return ur ? D::UpRight : D::LeftUp;
        return D::NotDefined;
    }
    Side ahead{};
    // On other ice the token slides straight on: moving Right into a crossing it keeps to Right
    // while that side is open, and otherwise stops.
    return SideOfDirection(d, ahead) && next.IsOpen(ahead) ? d : D::NotDefined;
}

// A teleporter works from either end; the first entry that names the position is used.
const Teleporter* TeleporterOf(const MazeBoard& board, GridPos pos) {
    for (const Teleporter& t : board.teleporterList) {
        if (t.Cell1 == pos || t.Cell2 == pos) return &t;
    }
    return nullptr;
}

// After a jump the token goes on only when exactly one cell is joined to the exit.
Direction DirectionOutOfJump(const MazeBoard& board, const Cell& exit) {
    std::vector<Cell*> around;
    editor::GetNeighbours(board, exit, nullptr, nullptr, false, false, around);
    const Cell* joined = nullptr;
    int count = 0;
    for (Cell* n : around) {
        if (IsBlockedCells(board, exit, *n)) continue;
        joined = n;
        ++count;
    }
    return count == 1 ? editor::GetDirectionOfNextCell(exit, *joined) : D::NotDefined;
}

}  // namespace

float DragAngle(float startX, float startY, float endX, float endY) {
    // The difference runs from end to start, and adding 180 turns it round and brings the result
    // into 0 to 360. A drag from (0, 0) to (0, 10) gives -90 + 180 = 90, one to (-10, 0) gives 0 +
    // 180 = 180.
    return std::atan2(startY - endY, startX - endX) * 57.29578f + 180.0f;
}

float RingDragAngle(float angle, float cellAngle, int row) {
    // With cells of 30 degrees, a drag at 90 gives 15 in row 1 and 15 + 90 = 105 in row 4. One
    // correction by 360 is enough as long as the row's turn stays below a full circle.
    float a = cellAngle * 0.5f + (angle - 90.0f + static_cast<float>(row - 1) * cellAngle);
    if (a > 360.0f) a -= 360.0f;
    if (a < 0.0f) a += 360.0f;
    return a;
}

SwipeDirection SwipeSector(float a) {
    struct Range {
        SwipeDirection sector;
        float from, to;
    };
    static constexpr std::array<Range, 15> kRanges = {{
        {SwipeDirection::Up_Right, 67.5f, 90.0f},
        {SwipeDirection::UpRight_Up, 45.0f, 67.5f},
        {SwipeDirection::UpRight_Right, 22.5f, 45.0f},
        {SwipeDirection::Right_Up, 0.0f, 22.5f},
        {SwipeDirection::Right_Down, 337.5f, 360.0f},
        {SwipeDirection::RightDown_Right, 315.0f, 337.5f},
        {SwipeDirection::RightDown_Down, 292.5f, 315.0f},
        {SwipeDirection::Down_Right, 270.0f, 292.5f},
        {SwipeDirection::Down_Left, 247.5f, 270.0f},
        {SwipeDirection::DownLeft_Down, 225.0f, 247.5f},
        {SwipeDirection::DownLeft_Left, 202.5f, 225.0f},
        {SwipeDirection::Left_Down, 180.0f, 202.5f},
        {SwipeDirection::Left_Up, 157.5f, 180.0f},
        {SwipeDirection::LeftUp_Left, 135.0f, 157.5f},
        {SwipeDirection::LeftUp_Up, 112.5f, 135.0f},
    }};
    for (const Range& r : kRanges) {
        // Both bounds are included, so a shared border goes to the earlier entry: 45 is
        // UpRight_Up, not UpRight_Right.
        if (a >= r.from && a <= r.to) return r.sector;
    }
    // Up_Left is tried last, so exactly 90 has already gone to Up_Right and exactly 112.5 to
    // LeftUp_Up. Angles outside 0 to 360 give NotDefined.
    return a >= 90.0f && a <= 112.5f ? SwipeDirection::Up_Left : SwipeDirection::NotDefined;
}

Direction MoveOfSector(SwipeDirection sector, BoardDesign design, const Cell& token) {
    // Columns: square, hexagon, triangle with mixed parity, triangle with the same parity, ring.
    static constexpr std::array<std::array<D, 5>, 16> kMoves = {{
        {D::Up, D::LeftUp, D::Up, D::Left, D::LeftUp},           // Up_Left
        {D::Up, D::UpRight, D::Up, D::Right, D::UpRight},        // Up_Right
        {D::Right, D::Right, D::Right, D::Right, D::Right},      // Right_Up
        {D::Right, D::Right, D::Right, D::Right, D::Right},      // Right_Down
        {D::Down, D::DownLeft, D::Left, D::Down, D::Down},       // Down_Left
        {D::Down, D::RightDown, D::Right, D::Down, D::Down},     // Down_Right
        {D::Left, D::Left, D::Left, D::Left, D::Left},           // Left_Up
        {D::Left, D::Left, D::Left, D::Left, D::Left},           // Left_Down
        {D::Up, D::UpRight, D::Up, D::Right, D::UpRight},        // UpRight_Up
        {D::Right, D::UpRight, D::Right, D::Right, D::Right},    // UpRight_Right
        {D::Right, D::RightDown, D::Right, D::Right, D::Right},  // RightDown_Right
        {D::Down, D::RightDown, D::Right, D::Down, D::Down},     // RightDown_Down
        {D::Down, D::DownLeft, D::Left, D::Down, D::Down},       // DownLeft_Down
        {D::Left, D::DownLeft, D::Left, D::Left, D::Left},       // DownLeft_Left
        {D::Left, D::LeftUp, D::Left, D::Left, D::Left},         // LeftUp_Left
        {D::Up, D::LeftUp, D::Up, D::Left, D::LeftUp},           // LeftUp_Up
    }};
    const auto row = static_cast<std::size_t>(sector);
    // The sector's value is the row number, and NotDefined lies past the last row, so it yields no
    // move.
    if (row >= kMoves.size()) return D::NotDefined;
    std::size_t column = 0;
    switch (design) {
        case BoardDesign::Hexa:
            column = 1;
            break;
        case BoardDesign::Triangle: {
            // Triangles alternate in the way they point: column 2, row 3 has an odd sum and a
            // table column without Down, while column 2, row 2 has an even sum and one without Up.
            const bool mixed = (token.gridPos.column() + token.gridPos.row()) % 2 != 0;
            column = mixed ? 2 : 3;
            break;
        }
        case BoardDesign::Circle:
            column = 4;
            break;
        default:
            break;
    }
    const D move = kMoves[row][column];
    // A ring cell without an up-right link leans the other way.
    if (column == 4 && move == D::UpRight && token.CellUR() == nullptr) return D::LeftUp;
    return move;
}

// Each pass adds a walk and, on a teleporter, a jump to its partner. The start counts as entered,
// so the chain cannot lead back over it.
std::vector<PlayStep> PlanMoveChain(const MazeBoard& board, Direction first, Cell& start) {
    std::vector<PlayStep> steps;
    CellSet entered(board.CellCount());
    entered.Insert(&start);
    Cell* here = &start;
    Direction d = first;
    // Every walk enters a cell not entered before, so the chain is never longer than the board.
    while (d != D::NotDefined && steps.size() <= 2 * board.CellCount() + 2) {
        Side side{};
        // The end cell is tested on the cell being left, so a chain may enter it but never goes on
        // from it.
        if (!SideOfDirection(d, side) || !here->IsOpen(side) || here->gridPos == board.lastEndPoint) break;
        Cell* next = EnteredCell(board, *here, side);
        // Stopping at a cell already entered keeps a closed loop of corridors from running for
        // ever.
        if (next == nullptr || entered.Contains(next)) break;
        const Side in = OppositeSide(side);
        steps.push_back({PlayStep::Kind::Walk, here, next, side, in});
        entered.Insert(next);
        if (const Teleporter* t = TeleporterOf(board, next->gridPos)) {
            Cell* exit = board.Find(t->Cell1 == next->gridPos ? t->Cell2 : t->Cell1);
            // Without a partner cell on the board the chain ends on the teleporter itself.
            if (exit == nullptr) break;
            // The sides are those of the walk before it; MoveChain reads only the target of a
            // jump.
            steps.push_back({PlayStep::Kind::Jump, next, exit, side, in});
            entered.Insert(exit);
            here = exit;
            d = DirectionOutOfJump(board, *exit);
            continue;
        }
        // Has to run before here moves on, because it needs the cell just left to recognise the
        // way back.
        d = NextDirection(board, *here, *next, d, in);
        here = next;
    }
    return steps;
}

}  // namespace editor
}  // namespace game
