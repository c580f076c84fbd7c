#pragma once
// Applies a read level file to a fresh board, in the order the level load follows: design and level values,
// cells, end, masked cells, listed solution, teleporters, walls, generated part, starts, bonus coins,
// enemies, cannons, ice and the level's own solve. The board is returned only when every step succeeded,
// so a bad file never leaves a half-built board behind.

#include <functional>
#include <utility>

#include "board/level/LevelFile.h"
#include "board/model/MazeBoard.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/Random.h"
#include "engine/core/Result.h"

namespace game {

// The values a file may leave out keep those of the level loaded before on the same board.
struct LevelCarryOver {
    BoardDesign design = BoardDesign::Square;
    int algoType = -1;
    int timer = -1;
    MazeDifficulty difficulty = MazeDifficulty::Easy;

    static LevelCarryOver From(const MazeBoard& board) {
        return {board.LevelBoardDesign, board.LevelAlgoType, board.CurruntMazeTimer,
                board.CurruntMazeDifficulty};
    }
};

struct LevelLoadOptions {
    LevelCarryOver previous;
    // Outside a two-player match, and for the match's host, the file's first start is the player's.
    bool hostingSide = true;
    int boardThemeIndex = 0;
    // Enemy and cannon speeds are multiplied by this (cell scale x the board root's scale on screen).
    float speedScale = 1.0f;
    // Extra columns and rows that grow a Fill level to the screen; none when not set.
    std::function<std::pair<int, int>(BoardDesign design, int columns, int rows)> fillGrowth;
    SolveOptions solve;
};

engine::Result<MazeBoard> LoadLevelBoard(const LevelFile& level, const LevelLoadOptions& options,
                                         engine::RandomSource& random);

// Reads and applies in one go: the usual entry for a file's text.
engine::Result<MazeBoard> LoadLevelText(std::string_view xmlText, const LevelLoadOptions& options,
                                        engine::RandomSource& random);

}  // namespace game
