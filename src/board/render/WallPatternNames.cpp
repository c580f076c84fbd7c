/*
 * Turns the walls of a square board's cell into a name, and that name into one drawing of the
 * sheet with its turn and mirror. PatternDesignName writes the name from the cell and its
 * neighbours; GenericLineSprite parses it back and tries the drawings under eight placements until
 * one gives the same walls and line ends. What a mark's letters mean depends on the number of
 * walls, so PatternDesignName and ParseName must change together. CornerPieces lists the marks a
 * corner piece replaces, in the form RemoveCornerParts takes.
 */
#include "board/render/WallPatternNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "board/model/Cell.h"
#include "board/model/MazeBoard.h"
#include "engine/core/objects/Transform.h"

namespace game {

namespace {

// The four straight sides clockwise from up, so a quarter turn is a step in this order.
enum Edge { kU = 0, kR = 1, kD = 2, kL = 3 };
constexpr std::array<char, 4> kEdgeLetter = {'U', 'R', 'D', 'L'};
constexpr std::array<Side, 4> kEdgeSide = {Side::U, Side::R, Side::D, Side::L};

// A wall line ending at the cell: the wall, and which of its two ends.
using Mark = std::pair<int, int>;

// Walls are indexed by Edge. A mark (kR, kU) says that the line along the right wall stops at its
// upper end.
struct Pattern {
    std::array<bool, 4> walls{};
    std::vector<Mark> marks;  // kept sorted so patterns compare by content
};

// Sorts copies, since marks come in the order of a name or of a placed drawing and that order
// carries no meaning.
bool SamePattern(Pattern a, Pattern b) {
    std::sort(a.marks.begin(), a.marks.end());
    std::sort(b.marks.begin(), b.marks.end());
    return a.walls == b.walls && a.marks == b.marks;
}

std::optional<int> EdgeOf(char letter) {
    for (int e = 0; e < 4; ++e) {
        if (kEdgeLetter[static_cast<std::size_t>(e)] == letter) return e;
    }
    return std::nullopt;
}

int Opposite(int edge) {
    return (edge + 2) % 4;
}

// Mirroring first, then the turn, the way a transform's scale and rotation act on the drawing.
struct Placement {
    float rotation;
    float scaleX;
    float scaleY;
};
// The eight ways a square can lie on itself. GenericLineSprite takes the first that fits, so plain
// turns, listed first, win over mirrored forms where a symmetric pattern fits several.
constexpr std::array<Placement, 8> kPlacements = {
    {{0, 1, 1}, {90, 1, 1}, {-90, 1, 1}, {180, 1, 1}, {0, -1, 1}, {0, 1, -1}, {90, -1, 1}, {-90, -1, 1}}};

// At 90 the right wall goes to (1 + 3) % 4 = 0, the top; with scaleX -1 it first becomes the left
// wall and lands on (3 + 3) % 4 = 2, the bottom. A rotation other than 90, -90 and 180 counts as
// no turn.
int Place(int edge, const Placement& p) {
    if (p.scaleX < 0 && (edge == kL || edge == kR)) edge = Opposite(edge);
    if (p.scaleY < 0 && (edge == kU || edge == kD)) edge = Opposite(edge);
    // Counter-clockwise is a step back in the clockwise order.
    const int steps = p.rotation == 90 ? 3 : p.rotation == -90 ? 1 : p.rotation == 180 ? 2 : 0;
    return (edge + steps) % 4;
}

// Both halves of a mark move with the walls: One_C1's (kR, kU) turned by 90 becomes (kU, kL).
Pattern Placed(const Pattern& pattern, const Placement& p) {
    Pattern out;
    for (int e = 0; e < 4; ++e) {
        if (pattern.walls[static_cast<std::size_t>(e)])
            out.walls[static_cast<std::size_t>(Place(e, p))] = true;
    }
    for (const Mark& m : pattern.marks) out.marks.emplace_back(Place(m.first, p), Place(m.second, p));
    return out;
}

Pattern Walls(std::initializer_list<int> walls, std::initializer_list<Mark> marks = {}) {
    Pattern p;
    for (int w : walls) p.walls[static_cast<std::size_t>(w)] = true;
    p.marks.assign(marks);
    return p;
}

struct Drawing {
    const char* name;
    Pattern pattern;
};

// Each drawing of the sheet as it is drawn upright.
const std::vector<Drawing>& Drawings() {
    // These sixteen cover 80 names: 16 with one wall, 16 corners, 32 corridors and 16 with three
    // walls. A corridor with two marks needs three drawings, because the marks may share a wall,
    // share an end or sit diagonally, and no placement turns one case into another.
    static const std::vector<Drawing> drawings = {
        {"One", Walls({kR})},
        {"One_C1", Walls({kR}, {{kR, kU}})},
        {"One_C2", Walls({kR}, {{kR, kU}, {kR, kD}})},
        {"Two", Walls({kU, kR})},
        {"Two_C1", Walls({kU, kR}, {{kU, kL}})},
        {"Two_C2", Walls({kU, kR}, {{kU, kL}, {kR, kD}})},
        {"Two_P", Walls({kL, kR})},
        {"Two_P_C1", Walls({kL, kR}, {{kL, kU}})},
        {"Two_P_O_C2", Walls({kL, kR}, {{kL, kU}, {kL, kD}})},
        {"Two_P_T_C2", Walls({kL, kR}, {{kL, kU}, {kR, kU}})},
        {"Two_P_T_C_C2", Walls({kL, kR}, {{kL, kU}, {kR, kD}})},
        {"Two_P_C3", Walls({kL, kR}, {{kL, kU}, {kL, kD}, {kR, kU}})},
        {"Two_P_C4", Walls({kL, kR}, {{kL, kU}, {kL, kD}, {kR, kU}, {kR, kD}})},
        {"Three", Walls({kU, kR, kD})},
        {"Three_C1", Walls({kU, kR, kD}, {{kU, kL}})},
        {"Three_C2", Walls({kU, kR, kD}, {{kU, kL}, {kD, kL}})},
    };
    return drawings;
}

// The parts are views into the caller's text and must not outlive it. Text without an underscore
// comes back as one part.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find('_');
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// Reads a cell's own name back into walls and line ends; none for anything that is not one of them.
std::optional<Pattern> ParseName(std::string_view name) {
    const std::vector<std::string_view> parts = Split(name);
    if (parts.size() < 2) return std::nullopt;
    const std::string_view count = parts[0], sides = parts[1];
    Pattern p;
    std::optional<int> open;
    if (count == "One" || count == "Two") {
        if (sides.size() != (count == "One" ? 1u : 2u)) return std::nullopt;
        for (char c : sides) {
            const auto e = EdgeOf(c);
            if (!e || p.walls[static_cast<std::size_t>(*e)]) return std::nullopt;
            p.walls[static_cast<std::size_t>(*e)] = true;
        }
    } else if (count == "Three") {
        // With three walls the letter names the open side, not a closed one: Three_L closes U, R
        // and D.
        open = sides.size() == 1 ? EdgeOf(sides[0]) : std::nullopt;
        if (!open) return std::nullopt;
        p.walls.fill(true);
        p.walls[static_cast<std::size_t>(*open)] = false;
    } else {
        return std::nullopt;
    }
    const bool corridor = count == "Two" && Opposite(*EdgeOf(sides[0])) == *EdgeOf(sides[1]);
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const std::string_view mark = parts[i];
        if (mark.size() < 2 || mark[0] != 'C') return std::nullopt;
        const auto first = EdgeOf(mark[1]);
        if (!first) return std::nullopt;
        Mark m;
        if (count == "One") {
            // The mark names the end of the one wall.
            const int wall = *EdgeOf(sides[0]);
            // The letter is the end here, not the wall: One_U_CL gives (kU, kL).
            m = {wall, *first};
        } else if (corridor) {
            if (mark.size() != 3) return std::nullopt;
            const auto end = EdgeOf(mark[2]);
            if (!end) return std::nullopt;
            // Either wall of a corridor can stop at both ends, so the mark spells out wall and
            // end: CLU is (kL, kU).
            m = {*first, *end};
        } else if (count == "Two") {
            // A corner's wall ends away from the other wall.
            const int wallA = *EdgeOf(sides[0]), wallB = *EdgeOf(sides[1]);
            if (*first != wallA && *first != wallB) return std::nullopt;
            // Two_UR_CU gives (kU, kL): the top wall meets the right one, so its free end is on
            // the left.
            m = {*first, Opposite(*first == wallA ? wallB : wallA)};
        } else {
            m = {*first, *open};
        }
        if (mark.size() != (corridor ? 3u : 2u)) return std::nullopt;
        // A line runs along a closed wall towards one of the two edges beside it. A mark on an
        // open side, or one pointing at its own wall or the facing one, makes the name invalid, as
        // in Two_LR_CLR.
        if (!p.walls[static_cast<std::size_t>(m.first)] || m.first == m.second ||
            Opposite(m.first) == m.second)
            return std::nullopt;
        if (std::find(p.marks.begin(), p.marks.end(), m) != p.marks.end()) return std::nullopt;
        p.marks.push_back(m);
    }
    return p;
}

bool Closed(const Cell& cell, int edge) {
    return !cell.IsOpen(kEdgeSide[static_cast<std::size_t>(edge)]);
}

// The neighbour exists and has that wall open: the line along it ends at this cell.
bool LineEnds(const Cell& cell, int towards, int wall) {
    // Without a neighbour on that side there is no mark, so the board's edge adds none.
    const Cell* n = cell.neighbour(kEdgeSide[static_cast<std::size_t>(towards)]);
    return n && n->IsOpen(kEdgeSide[static_cast<std::size_t>(wall)]);
}

std::string Letter(int edge) {
    return std::string(1, kEdgeLetter[static_cast<std::size_t>(edge)]);
}

}  // namespace

// Marks are added in a fixed order, so one pattern gives one name. A cell closed just at the top,
// whose left neighbour alone is open at the top, is One_U_CL.
std::string PatternDesignName(const Cell& cell) {
    std::array<bool, 4> closed{};
    int count = 0;
    for (int e = 0; e < 4; ++e) count += (closed[static_cast<std::size_t>(e)] = Closed(cell, e)) ? 1 : 0;
    if (count == 0) return "";
    if (count == 4) return "Square";
    auto isClosed = [&](int e) { return closed[static_cast<std::size_t>(e)]; };
    std::string name;
    if (count == 1) {
        const int wall = static_cast<int>(std::find(closed.begin(), closed.end(), true) - closed.begin());
        name = "One_" + Letter(wall);
        // Along a horizontal wall the ends are left and right, along a vertical one up and down.
        const bool horizontal = wall == kU || wall == kD;
        for (int end : horizontal ? std::array<int, 2>{kL, kR} : std::array<int, 2>{kU, kD})
            if (LineEnds(cell, end, wall)) name += "_C" + Letter(end);
        return name;
    }
    // Both marks look through the open side, the one place where these walls can end, so a mark
    // needs to name the wall alone.
    if (count == 3) {
        const int open = static_cast<int>(std::find(closed.begin(), closed.end(), false) - closed.begin());
        name = "Three_" + Letter(open);
        const bool horizontal = open == kL || open == kR;
        for (int wall : horizontal ? std::array<int, 2>{kU, kD} : std::array<int, 2>{kL, kR})
            if (LineEnds(cell, open, wall)) name += "_C" + Letter(wall);
        return name;
    }
    if (isClosed(kL) && isClosed(kR)) {
        name = "Two_LR";
        for (int wall : {kL, kR})
            for (int end : {kU, kD})
                if (LineEnds(cell, end, wall)) name += "_C" + Letter(wall) + Letter(end);
        return name;
    }
    if (isClosed(kU) && isClosed(kD)) {
        name = "Two_UD";
        for (int wall : {kU, kD})
            for (int end : {kL, kR})
                if (LineEnds(cell, end, wall)) name += "_C" + Letter(wall) + Letter(end);
        return name;
    }
    // Corners, each mark naming the wall whose far end stops here, in the order of the corner's name.
    struct Corner {
        const char* name;
        int first, second;  // the walls in the name's order
    };
    static constexpr std::array<Corner, 4> kCorners = {
        {{"Two_DL", kD, kL}, {"Two_LU", kL, kU}, {"Two_UR", kU, kR}, {"Two_RD", kR, kD}}};
    static constexpr std::array<std::array<int, 2>, 4> kMarkOrder = {
        {{kD, kL}, {kL, kU}, {kU, kR}, {kR, kD}}};
    for (std::size_t i = 0; i < kCorners.size(); ++i) {
        const Corner& c = kCorners[i];
        if (!isClosed(c.first) || !isClosed(c.second)) continue;
        name = c.name;
        for (int wall : kMarkOrder[i]) {
            const int other = wall == c.first ? c.second : c.first;
            // The free end of a corner's wall is away from the other wall, as ParseName also
            // assumes: in Two_DL the bottom wall is followed to the right.
            if (LineEnds(cell, Opposite(other), wall)) name += "_C" + Letter(wall);
        }
        return name;
    }
    return name;
}

// One_U_CL parses to wall kU with mark (kU, kL). Drawings without exactly one mark are passed
// over; One_C1 does not fit upright, but at 90 its mark (kR, kU) becomes (kU, kL), so the answer
// is One_C1 turned by 90.
LinePatternSprite GenericLineSprite(std::string_view nameOfSprite) {
    LinePatternSprite out{std::string(nameOfSprite)};
    const std::optional<Pattern> wanted = ParseName(nameOfSprite);
    if (!wanted) return out;
    for (const Drawing& drawing : Drawings()) {
        if (drawing.pattern.marks.size() != wanted->marks.size()) continue;
        for (const Placement& p : kPlacements) {
            if (!SamePattern(Placed(drawing.pattern, p), *wanted)) continue;
            return {drawing.name, p.rotation, p.scaleX, p.scaleY};
        }
    }
    return out;
}

std::vector<CornerPiece> CornerPieces(const MazeBoard& board, const Cell& cell) {
    struct Corner {
        const char* name;
        int dx, dy;
        Side diagonalOpen[2];
        Side ownClosed[2];
        float x, y, rotation;
        std::array<const char*, 4> fromVertical, fromHorizontal;
    };
    // Positive dy is up, and 48 is half of the 96-wide cell, which puts a piece on the cell's
    // corner. The lists hold both the two-letter marks of corridors and the one-letter marks of
    // other names, since the cell beside may have either.
    static constexpr std::array<Corner, 4> kCorners = {{
        {"topRightCorner",
         1,
         1,
         {Side::L, Side::D},
         {Side::U, Side::R},
         48,
         48,
         180,
         {"CRD", "CDR", "CD", "CR"},
         {"CLU", "CUL", "CL", "CU"}},
        {"rightDownCorner",
         1,
         -1,
         {Side::L, Side::U},
         {Side::R, Side::D},
         48,
         -48,
         90,
         {"CRU", "CUR", "CU", "CR"},
         {"CLD", "CDL", "CL", "CD"}},
        {"downLeftCorner",
         -1,
         -1,
         {Side::R, Side::U},
         {Side::D, Side::L},
         -48,
         -48,
         0,
         {"CLU", "CUL", "CU", "CL"},
         {"CRD", "CDR", "CR", "CD"}},
        {"leftTopCorner",
         -1,
         1,
         {Side::R, Side::D},
         {Side::L, Side::U},
         -48,
         48,
         -90,
         {"CLD", "CDL", "CD", "CL"},
         {"CRU", "CUR", "CR", "CU"}},
    }};
    std::vector<CornerPiece> pieces;
    const int x = cell.gridPos.column(), y = cell.gridPos.row();
    for (const Corner& c : kCorners) {
        const Cell* diagonal = board.Find(x + c.dx, y + c.dy);
        if (diagonal == nullptr || diagonal->cellType != 0) continue;
        if (!diagonal->IsOpen(c.diagonalOpen[0]) || !diagonal->IsOpen(c.diagonalOpen[1])) continue;
        const bool closedCorner = !cell.IsOpen(c.ownClosed[0]) && !cell.IsOpen(c.ownClosed[1]);
        // A masked cell gets the piece whatever its own walls are.
        if (!closedCorner && cell.cellType != 1) continue;
        // Positions and mark lists pair up by index. For the top-right corner of cell (2, 3) they
        // are (2, 4), which drops the marks at its lower right, then (3, 3), which drops those at
        // its upper left.
        pieces.push_back({c.name,
                          c.x,
                          c.y,
                          c.rotation,
                          {Pos(x, y + c.dy), Pos(x + c.dx, y)},
                          {c.fromVertical, c.fromHorizontal}});
    }
    return pieces;
}

// Compares whole parts, so CD alone does not remove CDR. Two_UD_CUL_CDR without CRD, CDR, CD and
// CR becomes Two_UD_CUL.
std::string RemoveCornerParts(std::string_view name, const std::array<const char*, 4>& parts) {
    std::string out;
    for (std::string_view part : Split(name)) {
        if (std::find(parts.begin(), parts.end(), part) != parts.end()) continue;
        if (!out.empty()) out += '_';
        out += part;
    }
    return out;
}

std::optional<std::pair<float, float>> PatternShadowOffset(float rotation, float scaleX, float scaleY) {
    // Adding 360 lifts negative turns and the outer fmod folds 360 back to 0: -90 gives 270, -360
    // gives 0. Multiples of 90 are exact as floats, so the comparisons hold.
    const float turn = std::fmod(std::fmod(rotation, 360.0f) + 360.0f, 360.0f);
    if (turn == 0) return std::pair{0.0f, scaleY > 0 ? -0.05f : 0.05f};
    if (turn == 90) return std::pair{scaleX > 0 ? -0.05f : 0.05f, 0.0f};
    if (turn == 180) return std::pair{0.0f, scaleY > 0 ? 0.05f : -0.05f};
    if (turn == 270) return std::pair{0.05f, 0.0f};
    return std::nullopt;
}

std::pair<float, float> CornerShadowOffset(std::string_view pieceName) {
    // Each offset allows for the turn CornerPieces gives the piece: (-0.05, 0) turned by
    // rightDownCorner's 90 degrees is (0, -0.05), straight down, and the other three come out the
    // same.
    if (pieceName == "topRightCorner") return {0.0f, 0.05f};
    if (pieceName == "rightDownCorner") return {-0.05f, 0.0f};
    if (pieceName == "leftTopCorner") return {0.05f, 0.0f};
    if (pieceName == "downLeftCorner") return {0.0f, -0.05f};
    return {0.0f, 0.0f};
}

std::string GetGenericLineSpriteName(std::string_view nameOfSprite, engine::Transform& cellPattern) {
    const LinePatternSprite sprite = GenericLineSprite(nameOfSprite);
    // Scale and turn are written for an unmapped name too, as 1, 1 and 0, so a reused transform
    // keeps no old placement.
    cellPattern.localScale = {sprite.scaleX, sprite.scaleY, 1};
    cellPattern.localEulerAngles = {0, 0, sprite.rotation};
    return sprite.name;
}

}  // namespace game
