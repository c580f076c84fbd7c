// Group generation with fixed seeds on the editor's board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "weekly/editor/EditorBoard.h"
#include "weekly/editor/GroupBevel.h"
#include "weekly/editor/GroupGenerator.h"

namespace game {
namespace {

// Neighbours in a row or in a column; diagonal pieces do not count. This is stricter than the
// bevel, which can also join pieces of the next row and column.
bool Touch(const PieceDetails& a, const PieceDetails& b) {
    return (a.rowId == b.rowId && std::abs(a.colId - b.colId) == 1) ||
           (a.colId == b.colId && std::abs(a.rowId - b.rowId) == 1);
}

// Every group of the board is one patch of touching pieces.
bool Connected(const PieceList& pieces, int group) {
    // Collects the group's visible pieces, then spreads from the first one over touching members.
    // The group is connected when the spread reaches them all.
    std::vector<const PieceDetails*> members;
    for (const auto& p : pieces)
        if (p->groupId == group && p->isVisible) members.push_back(p.get());
    // A group without visible pieces counts as connected, and front() below needs at least one
    // member.
    if (members.empty()) return true;
    std::set<const PieceDetails*> reached{members.front()};
    std::vector<const PieceDetails*> todo{members.front()};
    while (!todo.empty()) {
        const PieceDetails* at = todo.back();
        todo.pop_back();
        for (const PieceDetails* m : members)
            if (!reached.count(m) && Touch(*at, *m)) {
                // Marked when queued, so a piece enters the list once and the loop ends.
                reached.insert(m);
                todo.push_back(m);
            }
    }
    return reached.size() == members.size();
}

// 81 pieces in 3 groups average 27, and the first size must stay within 2 of that, from 25 to 29.
TEST(GroupGeneratorTest, FirstSizeIsDrawnAroundTheAverage) {
    std::set<int> sizes;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Every seed gets an untouched board and a new generator, so no groups carry over.
        PieceList pieces = EditorBoard::CreatePieces(9, 9, true);
        GroupGenerator generator;
        engine::RandomSource random(seed);
        const auto result = generator.Generate(pieces, {}, 9, 3, random);
        ASSERT_TRUE(result.done) << seed;
        sizes.insert(generator.lastFirstSize);
    }
    EXPECT_GE(*sizes.begin(), 25);
    EXPECT_LE(*sizes.rbegin(), 29);
    // More than one size over 40 seeds shows that the size is really drawn, not fixed at the
    // average.
    EXPECT_GT(sizes.size(), 1u);
}

TEST(GroupGeneratorTest, EveryVisiblePieceEndsInOneConnectedGroup) {
    // The four corners and the centre of the 9 x 9 board.
    const std::vector<int> hidden = {1, 9, 41, 73, 81};
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        PieceList pieces = EditorBoard::CreatePieces(9, 9, true);
        GroupGenerator generator;
        engine::Random::InitState(seed);
        // Runs through 3 to 12 groups: seed 9 asks for 12 and seed 10 for 3 again.
        const int asked = 3 + static_cast<int>(seed % 10);
        const auto result = generator.Generate(pieces, hidden, 9, asked, engine::Random::Shared());
        ASSERT_TRUE(result.done) << result.message;
        std::map<int, int> sizes;
        for (const auto& p : pieces) {
            const bool isHidden = std::find(hidden.begin(), hidden.end(), p->pieceId) != hidden.end();
            EXPECT_EQ(p->isVisible, !isHidden);
            if (!isHidden) {
                EXPECT_GT(p->groupId, 0) << p->pieceId;
                ++sizes[p->groupId];
            }
        }
        // The cut may end with one group more than asked.
        EXPECT_LE(static_cast<int>(sizes.size()), asked + 1);
        int singles = 0;
        for (const auto& [group, size] : sizes) {
            EXPECT_TRUE(Connected(pieces, group)) << group;
            // Adds 1 for a group of a single piece; at most one such group is accepted.
            singles += size == 1;
        }
        EXPECT_LE(singles, 1);
    }
}

TEST(GroupGeneratorTest, FixedGroupsKeepTheirNumbers) {
    PieceList pieces = EditorBoard::CreatePieces(9, 9, true);
    // Three neighbours in the middle row: indexes 39 to 41 are row 4, columns 3 to 5.
    for (const int id : {40, 41, 42}) {
        pieces[static_cast<std::size_t>(id - 1)]->groupId = 2;
        pieces[static_cast<std::size_t>(id - 1)]->isManuallySet = true;
    }
    GroupGenerator generator;
    engine::RandomSource random(7);
    const auto result = generator.Generate(pieces, {}, 9, 4, random);
    ASSERT_TRUE(result.done) << result.message;
    for (const auto& p : pieces) {
        const bool fixed = p->pieceId >= 40 && p->pieceId <= 42;
        // Checks both directions: the fixed pieces keep group 2, and no other piece is given that
        // number.
        EXPECT_EQ(p->groupId == 2, fixed) << p->pieceId;
    }
    EXPECT_EQ(generator.groupManuallySelected, std::vector<int>{2});
}

TEST(GroupGeneratorTest, ABoardThatCannotBeCutGivesUpWithAStatusLine) {
    // Isolated single pieces: every cut has more single-piece groups than allowed.
    PieceList pieces = EditorBoard::CreatePieces(5, 5, true);
    std::vector<int> hidden;
    // Hides every piece with an odd row or column. The 9 left on the 5 x 5 board have no neighbour
    // in their row or column.
    for (const auto& p : pieces)
        if ((p->rowId % 2) || (p->colId % 2)) hidden.push_back(p->pieceId);
    GroupGenerator generator;
    engine::RandomSource random(3);
    const auto result = generator.Generate(pieces, hidden, 5, 3, random);
    EXPECT_FALSE(result.done);
    // Failure is reported only after the full number of attempts, so the search has an end.
    EXPECT_EQ(result.attempts, GroupGenerator::kMaxAttempts);
    EXPECT_EQ(result.message, GroupGenerator::kGaveUp);
}

}  // namespace
}  // namespace game
