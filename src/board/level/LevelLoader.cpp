/*
 * Builds a MazeBoard from a parsed LevelFile, or fails with the first reason found. LoadLevelText
 * parses the text and hands the result to LoadLevelBoard, which runs the steps above it one after
 * another on a single local board. The steps share state through that board: masked cells are
 * marked before walls are opened, and end and starts are placed before random bonus cells are
 * picked. ApplyWalls also fills a list of the cells the file describes, and GenerateUnlistedPart
 * carves whatever is not in it. One random source is passed from step to step, so reordering them
 * changes the board a given seed yields.
 */
#include "board/level/LevelLoader.h"

#include <algorithm>
#include <string>

#include "board/geometry/BoardBuilder.h"
#include "board/geometry/BoardPlacement.h"
#include "board/geometry/BoardQueries.h"
#include "board/geometry/HazardRules.h"
#include "board/level/LevelParser.h"
#include "board/level/LevelText.h"
#include "board/solver/MazeGenerator.h"

namespace game {

namespace {

// The point is always written with a comma, whatever separator the element uses: a BonusCells item
// "9-2" off the board gives "<BonusCells>: 9,2 names no cell of the board".
engine::Error NoCell(std::string_view element, GridPos p) {
    return engine::Fail("<" + std::string(element) + ">: " + FormatLevelPoint(p) +
                        " names no cell of the board");
}

// On success the pointer is never null, so the Place functions dereference it after testing the
// result alone.
engine::Result<Cell*> CellNamed(const MazeBoard& board, std::string_view element, GridPos p) {
    Cell* c = board.Find(p);
    if (c == nullptr) return NoCell(element, p);
    return c;
}

// Opens walls from the column codes and appends to listed every cell the file has an item for,
// masked ones included. The file can only remove walls here: a character other than '0', or a code
// shorter than the number of sides, leaves the wall as BuildCells made it.
engine::Status ApplyWalls(MazeBoard& board, const LevelFile& level, CellList& listed) {
    for (std::size_t k = 0; k < level.Columns.size(); ++k) {
        const auto& codes = level.Columns[k];
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // Board positions count from 1 while the vectors count from 0, so the first item of
            // the first column is cell 1,1.
            Cell* cell = board.Find(Pos(static_cast<int>(k) + 1, static_cast<int>(i) + 1));
            if (cell == nullptr)
                return engine::Fail("<Column> " + std::to_string(k + 1) + ": item " + std::to_string(i + 1) +
                                    " names no cell of the board");
            listed.push_back(cell);
            const std::string& code = codes[i];
            for (std::size_t j = 0; j < code.size() && j < kSideCount; ++j) {
                // The character's index is the side number: "0110" switches off the walls of sides
                // 0 and 3 and leaves sides 1 and 2 alone.
                if (code[j] != '0') continue;
                if (WallObject* w = cell->wall(static_cast<Side>(j))) w->SetActive(false);
            }
        }
    }
    // Runs after the codes so that a masked cell ends with no active wall of its own, whatever its
    // item said. It relies on PlaceMaskedCells having filled the list.
    for (Cell* masked : board.MaskedCellsss) {
        masked->cellType = 1;
        for (Side s : kAllSides) {
            if (WallObject* w = masked->wall(s)) w->SetActive(false);
        }
    }
    return engine::Status::Ok();
}

// Generates the maze only in the cells that ApplyWalls did not list, which include those added
// when BuildCells grew the board. The walls given by the file must already be applied.
void GenerateUnlistedPart(MazeBoard& board, const CellList& listed, engine::RandomSource& random) {
    CellSet isListed(board.CellCount());
    for (const Cell* c : listed) isListed.Insert(c);
    // A masked cell is a hole, not a floor: carving through it would leave the cells beyond cut off.
    CellList region;
    for (const auto& c : board.allCells()) {
        if (!isListed.Contains(c) && !c->IsMasked()) region.push_back(c);
    }
    // When the file lists every unmasked cell there is nothing to carve, and the generator gets no
    // region at all rather than an empty one.
    std::vector<CellList> regions;
    if (!region.empty()) regions.push_back(std::move(region));
    // The listed floor cells are passed as gates, separate from the region, and masked ones are
    // left out here too.
    CellList gates;
    for (Cell* c : listed) {
        if (!c->IsMasked()) gates.push_back(c);
    }
    MazeGenerateAlgo(board, std::move(regions), gates, random);
}

// Places the player's and the opponent's start, swapped for the guest of a match. With StartPoint
// 1,1 and StartPointOpponent 5,5 the host starts at 1,1 against 5,5, and the guest at 5,5 against
// 1,1. A start missing from the file is not an error here; LoadLevelBoard checks the player's
// start afterwards.
engine::Status PlaceStarts(MazeBoard& board, const LevelFile& level, bool hostingSide) {
    const std::optional<GridPos> first = level.StartPoint;
    // Without a StartPointOpponent both sides share StartPoint.
    const std::optional<GridPos> second =
        level.StartPointOpponent ? level.StartPointOpponent : level.StartPoint;
    const std::optional<GridPos> own = hostingSide ? first : second;
    const std::optional<GridPos> opponent = hostingSide ? second : first;
    // The error must name the element the point really came from, so the names follow the same
    // swap and the same fallback as the points.
    const char* ownName =
        hostingSide ? "StartPoint" : (level.StartPointOpponent ? "StartPointOpponent" : "StartPoint");
    const char* opponentName =
        hostingSide ? (level.StartPointOpponent ? "StartPointOpponent" : "StartPoint") : "StartPoint";
    if (own) {
        if (board.Find(*own) == nullptr) return NoCell(ownName, *own);
        PlaceStartPoint(board, *own, false);
    }
    if (opponent) {
        if (board.Find(*opponent) == nullptr) return NoCell(opponentName, *opponent);
        PlaceOpponentStartPoint(board, *opponent, false);
    }
    return engine::Status::Ok();
}

// A level that loads but cannot be played is as broken as one that does not load: the token would
// start on a hole, or have nowhere to go.
engine::Status CheckPlayable(const MazeBoard& board) {
    // A position that names no cell counts as not masked, so LoadLevelBoard has to test that the
    // player's start exists before calling this function.
    const auto masked = [&](GridPos p) {
        const Cell* cell = board.Find(p);
        return cell != nullptr && cell->IsMasked();
    };
    if (masked(board.lastEndPoint)) return engine::Fail("<EndPoint>: on a masked cell");
    if (masked(board.lastStartPoint)) return engine::Fail("<StartPoint>: on a masked cell");
    if (board.Find(board.lastStartPoint2) != nullptr && masked(board.lastStartPoint2))
        return engine::Fail("<StartPointOpponent>: on a masked cell");
    if (board.lastStartPoint == board.lastEndPoint)
        return engine::Fail("<StartPoint>: the same cell as the end");
    // The opponent's start is optional, so it is compared with the end only when it names a cell.
    if (board.Find(board.lastStartPoint2) != nullptr && board.lastStartPoint2 == board.lastEndPoint)
        return engine::Fail("<StartPointOpponent>: the same cell as the end");
    return engine::Status::Ok();
}

// Takes the listed bonus cells first, then tops them up at random to BonusCellsCount. It reads the
// end and start positions from the board, so both must be placed before.
engine::Status PlaceBonusCells(MazeBoard& board, const LevelFile& level, engine::RandomSource& random) {
    board.BonusCells.clear();
    for (GridPos p : level.BonusCells) {
        auto cell = CellNamed(board, "BonusCells", p);
        if (!cell) return engine::Fail(cell.error());
        board.BonusCells.push_back(*cell);
    }
    // The count is a total, not an extra: with 2 cells listed and a count of 5, 3 more are drawn.
    // A count at or below the number listed adds nothing and removes nothing.
    const int wanted = level.BonusCellsCount.value_or(0);
    const auto listedCount = static_cast<int>(board.BonusCells.size());
    if (wanted > listedCount) {
        CellSet taken(board.CellCount());
        for (const Cell* c : board.BonusCells) taken.Insert(c);
        CellList candidates;
        for (const auto& c : board.allCells()) {
            if (c->IsMasked() || taken.Contains(c)) continue;
            if (c->gridPos == board.lastEndPoint || c->gridPos == board.lastStartPoint) continue;
            // Marking each candidate as taken keeps a cell from entering the draw twice.
            taken.Insert(c);
            candidates.push_back(c);
        }
        // Shuffling and then taking the front of the list picks distinct cells at random.
        ShuffleGenericList(candidates, random);
        // A small board may have fewer free cells than the file wants; then all of them are used
        // and the total stays below the count.
        const auto add =
            std::min<std::size_t>(static_cast<std::size_t>(wanted - listedCount), candidates.size());
        board.BonusCells.insert(board.BonusCells.end(), candidates.begin(),
                                candidates.begin() + static_cast<long>(add));
    }
    board.isBonusLevel = !board.BonusCells.empty();
    return engine::Status::Ok();
}

// The cells of the design, grown first when a Fill level asks for a larger board.
engine::Status BuildCells(MazeBoard& board, const LevelFile& level, const LevelLoadOptions& options,
                          engine::RandomSource& random) {
    int columns = level.mazeColumns();
    int rows = level.mazeRows();
    if (columns == 0) return engine::Fail("<Column>: the level has no columns");
    // The file's own size is checked before any growth, so an oversized level is refused instead
    // of being cut to the limit below.
    if (engine::Status size = CheckBoardSize(board.LevelBoardDesign, columns, rows); !size)
        return engine::Fail("<Column>: " + size.error());
    if (board.FillLevel && board.LevelBoardDesign != BoardDesign::Circle && options.fillGrowth) {
        // Growth below 1 is ignored, and larger growth stops at the maximum: 6 columns with 3
        // extra become 9, or kMaxColumns if that is lower. ApplyWalls finds no items for the added
        // cells, which leaves them to the generator.
        const auto [extraColumns, extraRows] = options.fillGrowth(board.LevelBoardDesign, columns, rows);
        if (extraColumns >= 1) columns = std::min(kMaxColumns, columns + extraColumns);
        if (extraRows >= 1) rows = std::min(kMaxRows, rows + extraRows);
    }
    if (engine::Status built = BuildBoardCells(board, board.LevelBoardDesign, columns, rows, random); !built)
        return engine::Fail("<Column>: " + built.error());
    return engine::Status::Ok();
}

// The end is the one point that is never carried over or defaulted: a file without it does not
// load.
engine::Status PlaceEnd(MazeBoard& board, const LevelFile& level) {
    if (!level.EndPoint) return engine::Fail("<EndPoint>: missing; the level has no end");
    if (board.Find(*level.EndPoint) == nullptr) return NoCell("EndPoint", *level.EndPoint);
    PlaceEndPoint(board, *level.EndPoint);
    return engine::Status::Ok();
}

// Must run before ApplyWalls and GenerateUnlistedPart, which open the walls of the masked cells
// and keep them out of the generated region.
engine::Status PlaceMaskedCells(MazeBoard& board, const LevelFile& level) {
    for (GridPos p : level.MaskedCells) {
        auto cell = CellNamed(board, "MaskedCells", p);
        if (!cell) return engine::Fail(cell.error());
        board.MaskedCellsss.push_back(*cell);
        (*cell)->cellType = 1;
    }
    return engine::Status::Ok();
}

// The solution as listed: a point naming no cell drops the whole list.
void TakeListedSolution(MazeBoard& board, const LevelFile& level) {
    // Unlike the other point lists, a bad point here does not fail the load.
    for (GridPos p : level.MazeSolution) {
        Cell* cell = board.Find(p);
        if (cell == nullptr) {
            // The points before the bad one have already been added, so they are removed too
            // rather than left as a partial path.
            board.MazeSolution.clear();
            return;
        }
        board.MazeSolution.push_back(cell);
    }
}

engine::Status PlaceTeleporters(MazeBoard& board, const LevelFile& level) {
    for (GridPos p : level.TeleportCells) {
        auto cell = CellNamed(board, "TeleportCells", p);
        if (!cell) return engine::Fail(cell.error());
        PlaceTeleportOnThisCell(board, **cell);
    }
    // Pairing waits until all teleporters of the file are on the board.
    PairTeleporters(board);
    return engine::Status::Ok();
}

engine::Status PlaceEnemies(MazeBoard& board, const LevelFile& level, float speedScale) {
    for (const LevelEnemy& e : level.Enemies) {
        auto cell = CellNamed(board, "Enemy", e.Point);
        if (!cell) return engine::Fail(cell.error());
        // Limits beyond the board mean the board's edge; below -1 they mean no reach on that side.
        const int across = board.mazeColumns;
        // The limits are clamped to the built board, not to the file's column count, because a
        // Fill level may have grown.
        const int along = EnemyRowSpan(board);
        PlaceEnemyOnThisCell(board, **cell, speedScale * e.Speed, ClampEnemyLimit(e.Left, across),
                             ClampEnemyLimit(e.Right, across), ClampEnemyLimit(e.Up, along),
                             ClampEnemyLimit(e.Down, along));
    }
    return engine::Status::Ok();
}

// Only the speed is scaled to the screen; the delay is passed on as the file gives it.
engine::Status PlaceTraps(MazeBoard& board, const LevelFile& level, float speedScale) {
    for (const LevelTrap& t : level.Traps) {
        auto cell = CellNamed(board, "Trap", t.Point);
        if (!cell) return engine::Fail(cell.error());
        // Directions outside the known values place no cannon, like the ones without a wall side.
        const TrapDirection dir =
            (t.Dir >= 0 && t.Dir <= 18) ? static_cast<TrapDirection>(t.Dir) : TrapDirection::NotDefined;
        PlaceTrapOnThisCell(board, **cell, dir, speedScale * t.Speed, t.Delay);
    }
    return engine::Status::Ok();
}

engine::Status PlaceIce(MazeBoard& board, const LevelFile& level) {
    // The flag follows the presence of the element, not the number of cells, so an Ice list
    // without points still sets it.
    board.isIceUsedInLevel = level.Ice.has_value();
    if (!level.Ice) return engine::Status::Ok();
    for (GridPos p : *level.Ice) {
        auto cell = CellNamed(board, "Ice", p);
        if (!cell) return engine::Fail(cell.error());
        (*cell)->isIce = true;
    }
    return engine::Status::Ok();
}

// Solves the finished board from the selected position to the end. The result goes to its own
// field, apart from the solution listed in the file, which stays in MazeSolution.
void SolveFromStart(MazeBoard& board, const LevelLoadOptions& options, engine::RandomSource& random) {
    // The caller's options are copied so that the start and the cell counter can be overridden for
    // this solve alone.
    SolveOptions solve = options.solve;
    solve.ssss = StartPoint::Player;
    solve.TotalMazeCells = nullptr;
    board.MazeSolutionForThisLevelFix =
        MazeSolveAlgo(board, board.Find(board.currentSelectedPos), board.EndCell(), solve, random);
    board.levelSingleSolution = board.SingleSolution;
}

}  // namespace

// Each step returns early on failure, and the board is a local, so the caller gets either a
// complete board or only the reason.
engine::Result<MazeBoard> LoadLevelBoard(const LevelFile& level, const LevelLoadOptions& options,
                                         engine::RandomSource& random) {
    MazeBoard board;
    // Design, algorithm, timer and difficulty fall back to the previous level. Design and Fill
    // must be set before BuildCells, which reads both from the board.
    board.LevelBoardDesign = level.MazeType.value_or(options.previous.design);
    board.LevelAlgoType = level.LevelAlgoType.value_or(options.previous.algoType);
    board.CurruntMazeTimer = level.Timer.value_or(options.previous.timer);
    board.CurruntMazeDifficulty = level.Difficulty.value_or(options.previous.difficulty);
    board.FillLevel = level.Fill;
    board.BoardThemeIndex = options.boardThemeIndex;

    if (engine::Status cells = BuildCells(board, level, options, random); !cells)
        return engine::Fail(cells.error());
    if (engine::Status end = PlaceEnd(board, level); !end) return engine::Fail(end.error());
    if (engine::Status masked = PlaceMaskedCells(board, level); !masked) return engine::Fail(masked.error());
    TakeListedSolution(board, level);
    if (engine::Status teleports = PlaceTeleporters(board, level); !teleports)
        return engine::Fail(teleports.error());

    // Walls, then the generated part of a Fill level.
    CellList listed;
    if (engine::Status walls = ApplyWalls(board, level, listed); !walls) return engine::Fail(walls.error());
    if (board.FillLevel) GenerateUnlistedPart(board, listed, random);

    if (engine::Status starts = PlaceStarts(board, level, options.hostingSide); !starts)
        return engine::Fail(starts.error());
    if (engine::Status bonus = PlaceBonusCells(board, level, random); !bonus)
        return engine::Fail(bonus.error());
    if (engine::Status enemies = PlaceEnemies(board, level, options.speedScale); !enemies)
        return engine::Fail(enemies.error());
    if (engine::Status traps = PlaceTraps(board, level, options.speedScale); !traps)
        return engine::Fail(traps.error());

    // PlaceStarts accepts a file without a start, so its absence is caught here, ahead of
    // CheckPlayable, which assumes a real start cell.
    if (board.Find(board.lastStartPoint) == nullptr)
        return engine::Fail("<StartPoint>: missing; the level has no start");
    if (engine::Status playable = CheckPlayable(board); !playable) return engine::Fail(playable.error());
    if (engine::Status ice = PlaceIce(board, level); !ice) return engine::Fail(ice.error());

    SolveFromStart(board, options, random);
    return board;
}

// A parse error is passed on unchanged, so its text still names the element that was wrong.
engine::Result<MazeBoard> LoadLevelText(std::string_view xmlText, const LevelLoadOptions& options,
                                        engine::RandomSource& random) {
    auto level = ParseLevelFile(xmlText);
    if (!level) return engine::Fail(level.error());
    return LoadLevelBoard(*level, options, random);
}

}  // namespace game
