/*
 * Computes the layout of a hexagon picture board from its arguments alone; only LinkNeighbours and
 * SetDayBox write, and they write into the pieces they are given. Rows count downwards while y
 * grows upwards, and alternate columns sit half a piece apart. BorderLines reads the links
 * LinkNeighbours stored, so linking has to come first. BoardScale takes a frame such as BoardFrame
 * returns, and PreviewScale a box such as SetDayBox leaves in groupSize.
 */
#include "weekly/PuzzleGeometry.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Both ends count as inside: with the bound 15, an index of 15 is still searched for.
bool Within(int value, int bound) {
    return value >= 0 && value <= bound;
}

}  // namespace

PieceDetails* PuzzleGeometry::PieceAt(const PieceList& pieces, int row, int col) {
    for (const auto& piece : pieces)
        if (piece->rowId == row && piece->colId == col) return piece.get();
    return nullptr;
}

// A searched neighbour that does not exist is stored as null and also pushed into
// _AllAdjacentBlocks, so readers of that list must test its entries. A second run over the same
// pieces would append the links again.
void PuzzleGeometry::LinkNeighbours(PieceList& pieces, int totalRowCount, int totalColumnCount) {
    const PieceDetails* first = PieceAt(pieces, 0, 0);
    const PieceDetails* second = PieceAt(pieces, 0, 1);
    // Even columns lower than odd ones, or (the editor's layout and a single column) higher.
    const bool evenLower = first && second && first->originalPosition.y < second->originalPosition.y;
    for (const auto& owned : pieces) {
        PieceDetails& p = *owned;
        const int r = p.rowId, c = p.colId;
        // Row steps to the side neighbours; exactly one of the two is 1. With even columns lower,
        // row 3, column 2 finds its lower neighbours in row 4 and its upper ones in row 3; column
        // 1 finds them in rows 3 and 2.
        const int lower = evenLower ? (c + 1) % 2 : c % 2;
        const int upper = evenLower ? c % 2 : (c + 1) % 2;
        if (Within(r + lower, totalRowCount)) {
            if (Within(c - 1, totalColumnCount))
                p.initLeftDownAdjacentBlock(PieceAt(pieces, r + lower, c - 1));
            if (Within(c + 1, totalColumnCount))
                p.initRightDownAdjacentBlock(PieceAt(pieces, r + lower, c + 1));
        }
        if (Within(r - upper, totalRowCount)) {
            if (Within(c - 1, totalColumnCount))
                p.initLeftUpperAdjacentBlock(PieceAt(pieces, r - upper, c - 1));
            if (Within(c + 1, totalColumnCount))
                p.initRightUpperAdjacentBlock(PieceAt(pieces, r - upper, c + 1));
        }
        // The row count is the search bound, not the grid's own: the last row of an 8-row grid
        // takes the final branch and gets a null down link.
        if (r == 0) {
            p.initDownAdjacentBlock(PieceAt(pieces, 1, c));
        } else if (r == totalRowCount - 1) {
            p.initUpAdjacentBlock(PieceAt(pieces, r - 1, c));
        } else {
            if (r + 1 <= totalRowCount - 1) p.initDownAdjacentBlock(PieceAt(pieces, r + 1, c));
            p.initUpAdjacentBlock(PieceAt(pieces, r - 1, c));
        }
    }
}

// Columns overlap by a quarter piece, so each adds three quarters. With the defaults, 7 x 7 gives
// 34 * 22 + 68 = 816 by 60 * 15 + 120 = 1020.
engine::Vector2 PuzzleGeometry::BoardFrame(int rows, int cols, const BoardConstants& c) {
    const int x = (c.width / 4) * (3 * cols + 1) + c.width / 2;
    const int y = (c.height / 2) * (2 * rows + c.frameRowExtra) + c.height;
    return {static_cast<float>(x), static_cast<float>(y)};
}

// The tighter axis decides: 816 x 1020 gives min(538 / 816, 470 / 1020), about 0.46. An empty
// frame gives 1 instead of a division by zero.
float PuzzleGeometry::BoardScale(engine::Vector2 frame, const BoardConstants& c) {
    if (frame.x <= 0 || frame.y <= 0) return 1;
    return std::min((c.fitArea.x - c.offsetX) / frame.x, (c.fitArea.y - c.offsetY) / frame.y);
}

engine::Vector2 PuzzleGeometry::PieceShift(int rows, float scale, const BoardConstants& c) {
    if (rows % 2 != 0) return {0, -c.offsetY * scale};
    return {c.offsetX * scale, -c.offsetY - c.offsetY * scale};
}

engine::Vector2 PuzzleGeometry::OriginalPosition(int row, int col, int rows, int cols,
                                                 const BoardConstants& c) {
    // In a 7 x 7 grid, row 3, column 3 lies at (0, 60) and column 2 beside it at (-102, 0). An odd
    // negative d leaves -1, so the parity test compares with 0.
    const int d = col - cols / 2;
    const int level = rows / 2 - row;
    const float y = static_cast<float>(c.height * level) + (d % 2 == 0 ? c.height / 2.0f : 0.0f);
    return {c.offsetX * static_cast<float>(d), y};
}

TextureWindow PuzzleGeometry::WindowOf(engine::Vector2 p, int rows, int cols, const BoardConstants& c) {
    const int w = (c.width / 4) * (3 * cols + 1);
    const int h = (c.height / 2) * (2 * rows + 1);
    // These corrections put the lowest, leftmost window at offset 0 for odd and even counts alike.
    // With 7 columns, column 0 has x = -306 and -306 + 374 - 68 = 0; with 6 columns, -306 + 323 -
    // 17 = 0.
    const float a = cols % 2 != 0 ? c.width / 2.0f : c.width / 8.0f;
    const float b = rows % 2 != 0 ? c.height * 0.75f : c.height * 1.25f;
    const float wf = static_cast<float>(w), hf = static_cast<float>(h);
    return {{static_cast<float>(c.width) / wf, static_cast<float>(c.height) / hf},
            {(p.x + static_cast<float>(w / 2) - a) / wf, (p.y + static_cast<float>(h / 2) - b) / hf}};
}

std::array<bool, kPieceEdges> PuzzleGeometry::BorderLines(const PieceDetails& piece) {
    const auto open = [](const PieceDetails* link) { return link == nullptr || !link->isVisible; };
    return {open(piece._LeftDownAdjacentBlock),  open(piece._LeftUpperAdjacentBlock),
            open(piece._RightDownAdjacentBlock), open(piece._RightUpperAdjacentBlock),
            open(piece._UpAdjacentBlock),        open(piece._DownAdjacentBlock)};
}

void PuzzleGeometry::SetDayBox(std::span<PieceDetails* const> dayList, const BoardConstants& c) {
    if (dayList.empty()) return;
    // The starting bounds expect centres within 1136 of the origin on both axes.
    float minX = 1136, minY = 1136, maxX = -1136, maxY = -1136;
    for (const PieceDetails* piece : dayList) {
        minX = std::min(minX, piece->originalPosition.x);
        maxX = std::max(maxX, piece->originalPosition.x);
        minY = std::min(minY, piece->originalPosition.y);
        maxY = std::max(maxY, piece->originalPosition.y);
    }
    // The extremes are piece centres, so one whole piece is added: centres at x = -102 and 0 give
    // a width of 238.
    const engine::Vector2 size{std::fabs(maxX - minX) + static_cast<float>(c.width),
                               std::fabs(maxY - minY) + static_cast<float>(c.height)};
    const engine::Vector2 centre{(minX + maxX) / 2, (minY + maxY) / 2};
    for (PieceDetails* piece : dayList) {
        piece->groupSize = size;
        piece->inGroupPosition = piece->originalPosition - centre;
    }
}

float PuzzleGeometry::PreviewScale(engine::Vector2 groupSize, engine::Vector2 room) {
    if (groupSize.x <= 0 || groupSize.y <= 0) return 1;
    return std::min(room.x / groupSize.x, room.y / groupSize.y);
}

}  // namespace game
