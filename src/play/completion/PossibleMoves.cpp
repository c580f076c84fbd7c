/*
 * Chooses the neighbours of a cell that deserve a tap marker and works out how each marker is
 * turned. Choose filters the neighbour list through havePathAheadForTwoSteps, which applies
 * havePathAhead first to the neighbour and then to the cells behind it. The marker's name carries
 * its direction, and DirectionOfMarker reads it back. Nothing is kept between calls: the answer
 * rests on the board and the MarkerQuery passed in.
 */
#include "play/completion/PossibleMoves.h"

#include "board/geometry/BoardGeometry.h"
#include "board/geometry/BoardQueries.h"

namespace game {

namespace {

// GameplayHintPower.cpp finds markers to destroy by this same text, written out there, so the two
// must change together.
constexpr const char* kMarkerPrefix = "PossibleMove";

bool IsBonusCoin(const Cell& c, const MarkerQuery& query) {
    // An empty hook means no coin; calling an empty std::function would throw.
    return query.hasBonusCoin && query.hasBonusCoin(c);
}

float Tilt(bool plus, bool minus) {
    if (plus == minus) return 0;
    return plus ? 45.0f : -45.0f;
}

}  // namespace

bool PossibleMoves::havePathAhead(const MazeBoard& board, const Cell& nc, const MarkerQuery& query) {
    if (PossibleWaysCount(nc) > 1 || &nc == board.EndCell() || board.IsTeleporterCell(nc)) return true;
    return query.bonusLevel && IsBonusCoin(nc, query);
}

bool PossibleMoves::havePathAheadForTwoSteps(const MazeBoard& board, const Cell& nc, const Cell& c,
                                             const MarkerQuery& query) {
    // A coin is enough here whatever bonusLevel says, whereas havePathAhead looks at coins only on
    // bonus levels.
    if (&nc == board.EndCell() || IsBonusCoin(nc, query)) return true;
    if (!havePathAhead(board, nc, query)) return false;
    for (const Cell* way : PossibleWaysForCell(nc)) {
        // The way back to c must not vouch for nc, or a pocket beside a junction would pass
        // because of the junction itself.
        if (way == &c) continue;
        if (way == board.EndCell() || havePathAhead(board, *way, query)) return true;
    }
    return false;
}

std::vector<MarkerSpot> PossibleMoves::Choose(const MazeBoard& board, const Cell& c,
                                              const MarkerQuery& query) {
    std::vector<MarkerSpot> spots;
    const Cell* partner = board.TeleportMatch(c);
    for (Cell* nc : GetNeighbours(board, c, nullptr, nullptr, true)) {
        // The teleporter partner of c gets no marker even when it is among the neighbours; without
        // a partner the pointer is null and excludes nothing.
        if (IsBlockedCells(board, *nc, c) || nc == partner || !havePathAheadForTwoSteps(board, *nc, c, query))
            continue;
        MarkerSpot spot;
        spot.nc = nc;
        spot.d = GetDirectionOfNextCell(c, *nc);
        // The cell the token came from still gets a spot, but an inactive one, so its direction
        // stays available by name.
        spot.active = nc != query.cameFrom && !query.onlyInJoyStick;
        spot.name = std::string(kMarkerPrefix) + DirectionName(spot.d);
        spots.push_back(std::move(spot));
    }
    return spots;
}

std::optional<Direction> PossibleMoves::DirectionOfMarker(std::string_view name) {
    for (Direction d : {Direction::Up, Direction::Right, Direction::Down, Direction::Left, Direction::UpRight,
                        Direction::RightDown, Direction::DownLeft, Direction::LeftUp}) {
        // Rebuilding each name exactly as Choose does keeps the two in step without parsing.
        if (name == std::string(kMarkerPrefix) + DirectionName(d)) return d;
    }
    return std::nullopt;
}

float PossibleMoves::Rotation(BoardDesign design, Direction d, const Cell& nc) {
    float angle = 0;
    switch (d) {
        case Direction::Up:
            angle = 270;
            break;
        case Direction::Right:
            angle = 180;
            break;
        case Direction::Down:
            angle = 90;
            break;
        case Direction::Left:
            angle = 0;
            break;
        // Only hexagon cells have diagonal sides, and their neighbours lie 60 degrees off the row.
        case Direction::UpRight:
            angle = 240;
            break;
        case Direction::RightDown:
            angle = 120;
            break;
        case Direction::DownLeft:
            angle = 60;
            break;
        case Direction::LeftUp:
            angle = 300;
            break;
        case Direction::NotDefined:
            break;
    }
    if (design != BoardDesign::Triangle) return angle;
    // A straight marker on a triangle board leans towards the one lateral side that leads on.
    switch (d) {
        case Direction::Up:
            // Going up with only L open gives 270 + 45 = 315, with only R open 225; with both or
            // neither open the marker stays at 270.
            return angle + Tilt(nc.IsOpen(Side::L), nc.IsOpen(Side::R));
        case Direction::Right:
            return angle + Tilt(nc.IsOpen(Side::U), nc.IsOpen(Side::D));
        case Direction::Down:
            return angle + Tilt(nc.IsOpen(Side::R), nc.IsOpen(Side::L));
        case Direction::Left:
            return angle + Tilt(nc.IsOpen(Side::D), nc.IsOpen(Side::U));
        default:
            return angle;
    }
}

float PossibleMoves::CircleRotation(const Cell& c, const Cell& nc) {
    // The marker art points left at no turn.
    return CellBearing(BoardDesign::Circle, c.gridPos, nc.gridPos) - 180.0f;
}

}  // namespace game
