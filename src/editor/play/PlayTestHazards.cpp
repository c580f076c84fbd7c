/*
 * An enemy's step is chosen from the board, its allowed cells and its last direction, with no
 * state kept between calls. Open neighbours other than the cell behind come first, and turning
 * back is the last resort, so an enemy reverses only at a dead end.
 */
#include "editor/play/PlayTestHazards.h"

#include "board/geometry/BoardQueries.h"
#include "board/geometry/HazardRules.h"
#include "board/queries/EditorQueries.h"

namespace game::editor {

const std::vector<Direction>& EnemyFirstDirections(BoardDesign design) {
    using D = Direction;
    static const std::vector<D> square = {D::Left, D::Right, D::Up, D::Down};
    static const std::vector<D> hexa = {D::Up,   D::UpRight,  D::Right, D::RightDown,
                                        D::Down, D::DownLeft, D::Left,  D::LeftUp};
    // Plain Up is left out here, because upward steps on a ring go by UpRight or LeftUp.
    static const std::vector<D> ring = {D::UpRight, D::Right, D::Down, D::Left, D::LeftUp};
    switch (design) {
        case BoardDesign::Hexa:
            return hexa;
        case BoardDesign::Circle:
            return ring;
        default:
            return square;
    }
}

Cell* NextEnemyCell(const MazeBoard& board, const Cell& c, const CellDictionary* available,
                    Direction previous, engine::RandomSource& random) {
    // Stays unused when no map is given; the neighbour search then gets null and covers the whole
    // board.
    CellSet inside;
    if (available != nullptr) {
        inside.Reset(board.CellCount());
        for (const auto& [pos, cell] : *available) inside.Insert(cell);
    }
    std::vector<Cell*> around;
    editor::GetNeighbours(board, c, available ? &inside : nullptr, nullptr, false, false, around);
    ShuffleGenericList(around, random);
    Cell* behind = CellBehind(board, c, previous);
    std::vector<Cell*> candidates;
    for (Cell* n : around) {
        // Neighbours can still have a closed wall between them, so each is tested.
        if (n != behind && !IsBlockedCells(board, c, *n)) candidates.push_back(n);
    }
    if (!candidates.empty())
        return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    // Turning back goes only where a step could go: through an open side, inside the area.
    if (behind != nullptr && (available == nullptr || inside.Contains(behind)) &&
        !IsBlockedCells(board, c, *behind))
        return behind;
    // With no cell returned, EnemyWalk ends its loop and the figure stands still.
    return nullptr;
}

}  // namespace game::editor
