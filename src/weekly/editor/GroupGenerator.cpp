/*
 * Splits the visible pieces into random connected groups, trying again until a split passes or the
 * attempts run out. Generate resets the board, TryOnce picks a size for each group and judges the
 * outcome, and SubGroupGenerate grows one group from the lowest waiting piece. They share
 * `visibleList`, the ids still waiting, and `groupDisplayNumber`, the next free number. Groups the
 * author set by hand keep their pieces and numbers. The bevels come last, because they need the
 * final groups.
 */
#include "weekly/editor/GroupGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "weekly/editor/GroupBevel.h"

namespace game {

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void Remove(std::vector<int>& list, int value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

bool GroupGenerator::Fixed(int groupNo) const {
    return Contains(groupManuallySelected, groupNo);
}

GroupGenerationResult GroupGenerator::Generate(PieceList& pieces, const std::vector<int>& hideList, int col,
                                               int numberOfGroup, engine::RandomSource& random) {
    GroupGenerationResult result;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        result.attempts = attempt;
        // Each attempt starts from the board as the author left it.
        visibleList.clear();
        for (const auto& piece : pieces) {
            const bool hidden = Contains(hideList, piece->pieceId);
            if (!hidden && !piece->isManuallySet) visibleList.push_back(piece->pieceId);
            // The Fixed test keeps each hand-set number in the list once, however many pieces
            // carry it and however many attempts are made.
            if (piece->isManuallySet && piece->groupId > 0 && !Fixed(piece->groupId))
                groupManuallySelected.push_back(piece->groupId);
        }
        // SubGroupGenerate takes the front as its starting piece. Lowest id first means that the
        // pieces to its left and above have had their turn, so it may join their group.
        std::sort(visibleList.begin(), visibleList.end());
        for (const auto& piece : pieces) {
            piece->isVisible = !Contains(hideList, piece->pieceId);
            // SetBevelEffect can only clear edge flags, so those cleared for an earlier split must
            // be restored here.
            piece->topConnect = piece->bottomConnect = piece->topLeftConnect = piece->bottomLeftConnect =
                piece->topRightConnect = piece->bottomRightConnect = true;
            if (!piece->isManuallySet) piece->groupId = 0;
        }
        groupDisplayNumber = 1;
        while (Fixed(groupDisplayNumber)) ++groupDisplayNumber;
        int total = 0;
        if (TryOnce(pieces, hideList, col, numberOfGroup, random, total) == Attempt::StartOver) continue;
        // Numbers can run past the count when hand-set ones are skipped: 3 groups with one of them
        // numbered 7 give 7, so that its bevel is done too. Numbers without pieces change nothing.
        int highest = total;
        for (const auto& piece : pieces) highest = std::max(highest, piece->groupId);
        for (int g = 1; g <= highest; ++g) GroupBevel::SetBevelEffect(pieces, g);
        result.done = true;
        result.totalNoOfGroup = highest;
        return result;
    }
    // After the last failed attempt the pieces keep whatever group numbers that attempt gave them.
    result.message = kGaveUp;
    return result;
}

GroupGenerator::Attempt GroupGenerator::TryOnce(PieceList& pieces, const std::vector<int>& hideList, int col,
                                                int numberOfGroup, engine::RandomSource& random,
                                                int& totalNoOfGroup) {
    totalNoOfGroup = 0;
    int previousDisplayNo = 0;
    for (int i = 0; i < numberOfGroup; ++i) {
        int remaining = 0;
        for (const auto& piece : pieces)
            if (piece->isVisible && piece->groupId == 0) ++remaining;
        if (Fixed(i + 1)) {
            // That number belongs to a fixed group; new numbers already step past fixed ones.
            ++totalNoOfGroup;
            continue;
        }
        // Sizes follow what is left, so an early large group makes later ones smaller. For 20
        // pieces and 4 groups the average is 5: a spread of 2 gives a lower bound of 3, while a
        // spread of 4 would reach 1 and is dropped to 0, where it stays for the following groups.
        const int average = remaining / (numberOfGroup - i);
        if (average - rangeOffset <= 1) rangeOffset = 0;
        int size = random.Range(average - rangeOffset, average + rangeOffset + 1);
        // The last group asks for everything left, so rounding in the averages strands no pieces.
        if (i == numberOfGroup - 1) size = remaining;
        if (i == 0) lastFirstSize = size;
        if (size >= 1 && !visibleList.empty()) {
            if (!SubGroupGenerate(pieces, hideList, col, size, random)) return Attempt::StartOver;
            // The number moves on only when a new group was made. If it is 2 after the first group
            // and still 2 after the second call, those pieces joined a neighbour and no group is
            // counted.
            if (groupDisplayNumber != previousDisplayNo) {
                ++totalNoOfGroup;
                previousDisplayNo = groupDisplayNumber;
            }
        }
    }
    // Pieces that no group could reach form extra groups. Each call removes at least the front
    // piece, so the loop ends.
    while (!visibleList.empty()) {
        ++totalNoOfGroup;
        if (!Fixed(groupDisplayNumber)) {
            if (!SubGroupGenerate(pieces, hideList, col, static_cast<int>(visibleList.size()), random))
                return Attempt::StartOver;
        } else {
            ++groupDisplayNumber;
        }
    }
    // One group beyond the request is tolerated: asked for 4, a count of 5 passes and 6 starts
    // over.
    if (totalNoOfGroup > numberOfGroup + 1) return Attempt::StartOver;
    int singles = 0;
    for (int g = 1; g <= totalNoOfGroup; ++g) {
        int carriers = 0;
        for (const auto& piece : pieces)
            if (piece->groupId == g) ++carriers;
        // A single group of one piece is accepted; the second one rejects the split.
        if (carriers == 1 && ++singles == 2) return Attempt::StartOver;
    }
    return Attempt::Passed;
}

// Grows one group from the lowest waiting piece inside a window around it; false when the group came
// out too small and has no grouped neighbour to join, so the attempt must start over.
bool GroupGenerator::SubGroupGenerate(PieceList& pieces, const std::vector<int>& hideList, int col,
                                      int numberOfInGroupElements, engine::RandomSource& random) {
    const int wanted = numberOfInGroupElements;
    std::vector<int> connectedList;
    int stopCounter = 0;
    // The starting piece leaves the waiting list at once and is offered separately below, so the
    // shuffle cannot put another piece before it.
    const int firstLetter = visibleList.front();
    visibleList.erase(visibleList.begin());
    const PieceDetails* first = GroupBevel::PieceById(pieces, firstLetter);
    if (!first) return false;
    const int firstRow = first->rowId, firstCol = first->colId;
    // The window's side is the first whole number whose square exceeds the wanted size, 3 for 5
    // pieces and 4 for 9, at times one more for variety. This keeps groups compact.
    int offset = 1;
    while (offset * offset <= wanted) ++offset;
    if (random.Range(0, 2) == 0) ++offset;
    const int rowOffset = offset, colOffset = offset;

    const auto inWindow = [&](const PieceDetails& p) {
        // No upper row needs a test, since waiting pieces have higher ids than the first. At the
        // board's side columns the window opens inwards; elsewhere it is centred, so offsets 2 and
        // 3 both give three columns.
        if (p.rowId >= firstRow + rowOffset) return false;
        if (firstCol == 0) return p.colId < colOffset;
        if (firstCol == col - 1) return p.colId > firstCol - colOffset;
        const int half = colOffset / 2;
        return p.colId >= firstCol - half && p.colId <= firstCol + half;
    };
    // Only direct neighbours in the same row or column count; a piece one row and one column away
    // does not connect by itself.
    const auto touches = [&](const PieceDetails& p) {
        for (const int id : connectedList) {
            const PieceDetails* t = GroupBevel::PieceById(pieces, id);
            if (!t) continue;
            if (t->rowId == p.rowId && std::abs(t->colId - p.colId) == 1) return true;
            if (t->colId == p.colId && std::abs(t->rowId - p.rowId) == 1) return true;
        }
        return false;
    };
    const auto take = [&](int id) {
        connectedList.push_back(id);
        Remove(visibleList, id);
        stopCounter = 0;
    };

    bool closeNow = false;
    while (static_cast<int>(connectedList.size()) < wanted && !closeNow) {
        std::vector<std::pair<float, int>> keyed;
        // Random keys give a new order each round, and the stable sort keeps equal keys in id
        // order.
        for (const int id : visibleList) keyed.emplace_back(random.Value(), id);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int> candidates;
        if (connectedList.empty()) candidates.push_back(firstLetter);
        for (const auto& [key, id] : keyed) candidates.push_back(id);
        // Nothing left to try, or tried too often without a touching piece: the group is what it is.
        if (candidates.empty() || stopCounter > 3 * static_cast<int>(candidates.size())) break;
        bool lastOutside = false;
        for (const int id : candidates) {
            if (static_cast<int>(connectedList.size()) >= wanted) break;
            const PieceDetails* p = GroupBevel::PieceById(pieces, id);
            if (!p) continue;
            if (!inWindow(*p)) {
                lastOutside = true;
                continue;
            }
            lastOutside = false;
            if (Contains(hideList, id) || Contains(connectedList, id)) continue;
            if (connectedList.empty()) {
                take(id);
                break;
            }
            if (touches(*p)) take(id);
            ++stopCounter;
        }
        // A round that ends outside the window counts as a failed try too, so a group with no
        // reachable piece still gets to the limit and stops.
        if (lastOutside) ++stopCounter;
        if (connectedList.empty()) closeNow = true;  // the first piece itself could not be taken
    }

    const int count = static_cast<int>(connectedList.size());
    // With a spread of 2 a group may fall 6 short: of 10 wanted, 4 pieces stand as a group and 3
    // do not. With a spread of 0 any shortfall counts.
    if (wanted - count > 3 * rangeOffset) {
        // Too small: the pieces join the group of the first piece's left neighbour, or the one above.
        const PieceDetails* host =
            GroupBevel::PieceById(pieces, firstCol >= 1 ? firstLetter - 1 : firstLetter - col);
        // A first piece in the top left corner has no such neighbour: its id minus the column
        // count is below 1, which finds nothing and ends the attempt.
        if (!host || host->groupId <= 0 || !host->isVisible) return false;
        for (const int id : connectedList)
            if (PieceDetails* p = GroupBevel::PieceById(pieces, id)) p->groupId = host->groupId;
        // The group number is left unused here, which is how TryOnce can tell a join from a new
        // group.
        return true;
    }
    for (const int id : connectedList)
        if (PieceDetails* p = GroupBevel::PieceById(pieces, id)) p->groupId = groupDisplayNumber;
    // Steps past hand-set numbers: after 2, with 3 and 4 fixed, the next group is 5.
    ++groupDisplayNumber;
    while (Fixed(groupDisplayNumber)) ++groupDisplayNumber;
    return true;
}

}  // namespace game
