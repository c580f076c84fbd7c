/*
 * Works out which piece edges lie inside a group and how large the group's box is. One pass over
 * the group's visible pieces clears the edge flags on both sides of each contact and gathers the
 * extremes, which a second pass turns into a box size and in-box positions. Flags are only ever
 * cleared here, so the caller must set them to true beforehand, as GroupGenerator::Generate does.
 */
#include "weekly/editor/GroupBevel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

namespace {

PieceDetails* FindInGroup(const PieceList& pieces, int groupId, int row, int col) {
    for (const auto& piece : pieces)
        if (piece->groupId == groupId && piece->rowId == row && piece->colId == col) return piece.get();
    return nullptr;
}

}  // namespace

PieceDetails* GroupBevel::PieceById(const PieceList& pieces, int id) {
    // On a freshly created board id 14 is found at index 13 at once. The id is compared as well,
    // so a list in another order falls through to the search; an unknown id gives null.
    if (id >= 1 && id <= static_cast<int>(pieces.size())) {
        PieceDetails* atPlace = pieces[static_cast<std::size_t>(id - 1)].get();
        if (atPlace->pieceId == id) return atPlace;
    }
    for (const auto& piece : pieces)
        if (piece->pieceId == id) return piece.get();
    return nullptr;
}

void GroupBevel::SetBevelEffect(PieceList& pieces, int groupNo, const BoardConstants& c) {
    std::vector<PieceDetails*> group;
    for (const auto& piece : pieces)
        if (piece->groupId == groupNo && piece->isVisible) group.push_back(piece.get());
    // The extremes start reversed so that the first piece replaces them, which holds for positions
    // between -1136 and 1136.
    float minX = 1136, minY = 1136, maxX = -1136, maxY = -1136;
    // The vertical gap below which pieces in neighbouring columns count as touching. With a height
    // of 80 the limit is 79: a half-piece gap of 40 passes, one of 120 does not.
    const float touching = static_cast<float>(c.height) - 1;
    for (PieceDetails* p : group) {
        minX = std::min(minX, p->originalPosition.x);
        maxX = std::max(maxX, p->originalPosition.x);
        minY = std::min(minY, p->originalPosition.y);
        maxY = std::max(maxY, p->originalPosition.y);
        const float py = p->originalPosition.y;
        if (PieceDetails* n = FindInGroup(pieces, groupNo, p->rowId - 1, p->colId)) {
            n->bottomConnect = false;
            p->topConnect = false;
        }
        if (PieceDetails* n = FindInGroup(pieces, groupNo, p->rowId + 1, p->colId)) {
            n->topConnect = false;
            p->bottomConnect = false;
        }
        // A neighbour column: the lower of the two pieces meets the other along its upper edge.
        const auto side = [&](PieceDetails* n, bool right) {
            // Larger y is higher. If p is lower and n stands to its right, p loses its top right
            // edge and n its bottom left.
            const bool pLower = py < n->originalPosition.y;
            if (right) {
                (pLower ? n->bottomLeftConnect : n->topLeftConnect) = false;
                (pLower ? p->topRightConnect : p->bottomRightConnect) = false;
            } else {
                (pLower ? n->bottomRightConnect : n->topRightConnect) = false;
                (pLower ? p->topLeftConnect : p->bottomLeftConnect) = false;
            }
        };
        for (const bool right : {true, false}) {
            const int col = p->colId + (right ? 1 : -1);
            if (PieceDetails* n = FindInGroup(pieces, groupNo, p->rowId, col)) side(n, right);
            // Only the same row and the next are tried: a contact with the row above is found when
            // that piece has its own turn.
            if (PieceDetails* n = FindInGroup(pieces, groupNo, p->rowId + 1, col);
                n && std::fabs(py - n->originalPosition.y) < touching)
                side(n, right);
        }
    }
    if (group.empty()) return;
    // Positions are piece centres, so one whole piece is added: centres 0 to 120 with a width of
    // 80 give 200. A single piece gets its own size and position (0, 0).
    const engine::Vector2 size{std::fabs(maxX - minX) + static_cast<float>(c.width),
                               std::fabs(maxY - minY) + static_cast<float>(c.height)};
    const engine::Vector2 centre{(minX + maxX) / 2, (minY + maxY) / 2};
    for (PieceDetails* p : group) {
        p->groupSize = size;
        p->inGroupPosition = p->originalPosition - centre;
    }
}

}  // namespace game
