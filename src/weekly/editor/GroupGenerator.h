#pragma once
// Cuts the visible pieces the author has not fixed into a requested number of random groups of
// touching pieces of about equal size. A result with more groups than asked plus one, or with two or
// more single-piece groups, is cut again, and so is an attempt whose too-small group has nowhere to
// go; after kMaxAttempts attempts it gives up with a status line. Groups placed or numbered by hand
// keep their numbers. Every draw goes through the one random source it is given.

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "weekly/PieceDetails.h"

namespace game {

struct GroupGenerationResult {
    bool done = false;
    int totalNoOfGroup = 0;
    int attempts = 0;
    std::string message;  // why it gave up; empty when done
};

class GroupGenerator {
public:
    static constexpr int kMaxAttempts = 200;
    static constexpr const char* kGaveUp =
        "Could not cut the visible pieces into these groups, please change the board or the count";

    // Generator state that lives as long as the editor scene.
    std::vector<int> groupManuallySelected;
    int rangeOffset = 2;
    int groupDisplayNumber = 1;

    // Groups every visible unfixed piece of `pieces` (piece id k at element k - 1), `col` columns.
    GroupGenerationResult Generate(PieceList& pieces, const std::vector<int>& hideList, int col,
                                   int numberOfGroup, engine::RandomSource& random);

    // Sizes drawn for the first group of an attempt, kept for tests and logs.
    int lastFirstSize = 0;

private:
    enum class Attempt { Passed, StartOver };
    Attempt TryOnce(PieceList& pieces, const std::vector<int>& hideList, int col, int numberOfGroup,
                    engine::RandomSource& random, int& totalNoOfGroup);
    bool SubGroupGenerate(PieceList& pieces, const std::vector<int>& hideList, int col,
                          int numberOfInGroupElements, engine::RandomSource& random);
    bool Fixed(int groupNo) const;

    std::vector<int> visibleList;
};

}  // namespace game
