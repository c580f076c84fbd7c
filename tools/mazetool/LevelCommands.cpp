/*
 * Inspects a level file, or generates a new one from a seed. The inspecting commands load the file
 * into a MazeBoard through one shared step, which checks the argument count, reads, parses and
 * picks the exit code on failure; they then print JSON to stdout. Generation loads nothing: it
 * gathers its flags, checks them, builds the board and writes the file last. Random draws start
 * from a fixed or given seed, so that a run can be repeated.
 */
#include "tools/mazetool/LevelCommands.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "board/geometry/BoardGeometry.h"
#include "board/geometry/BoardQueries.h"
#include "board/level/LevelLoader.h"
#include "board/level/LevelParser.h"
#include "board/level/LevelText.h"
#include "board/level/LevelWriter.h"
#include "board/solver/EditorGrading.h"
#include "board/solver/LevelGeneration.h"
#include "board/solver/MazeSolver.h"
#include "engine/codec/Json.h"
#include "engine/codec/Numbers.h"
#include "engine/core/Random.h"

namespace mazetool {

namespace {

using game::Cell;
using game::GridPos;
using game::MazeBoard;

// Level files are small; anything far larger is not one.
constexpr std::streamsize kMaxLevelBytes = 8 * 1024 * 1024;

// Binary mode keeps the bytes as they are on disk. When the size check fails, text is already
// filled, so callers must go by the return value. A file of exactly the limit still passes.
bool ReadFile(const std::string& path, std::string& text, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot open " + path;
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    if (static_cast<std::streamsize>(text.size()) > kMaxLevelBytes) {
        reason = path + " is too large to be a level file";
        return false;
    }
    return true;
}

// Hands back exit code 1, so that a caller can report and leave in one statement.
int Failure(const std::string& reason) {
    std::fprintf(stderr, "mazetool: %s\n", reason.c_str());
    return 1;
}

// Whole numbers stay integers in the output; anything else keeps the shortest text that reads back as the
// same float, so 0.1 prints as 0.1 rather than as the double nearest to the float.
engine::Json Number(float v) {
    // The order of the tests matters for the cast: NaN fails the equality and infinity fails the
    // bound, so neither reaches the integer conversion. 3.0 becomes 3, while 2.5 goes on to the
    // text route.
    if (std::floor(v) == v && std::fabs(v) < 1e9f) return static_cast<std::int64_t>(v);
    const auto exact = engine::Numbers::ParseDouble(engine::Numbers::Format(v));
    // Plain widening is the fallback for a text that does not parse back.
    return exact ? *exact : static_cast<double>(v);
}

engine::Json Point(GridPos p) {
    return engine::Json::array({Number(p.x), Number(p.y)});
}

// A position without a cell on the board prints as null, so a reader never takes it for a real
// place.
engine::Json PointOrNull(const MazeBoard& board, GridPos p) {
    return board.Find(p) ? Point(p) : engine::Json(nullptr);
}

// The switch has no default, so compilers can warn when a new difficulty lacks a name; the return
// after it serves values outside the enumerators.
const char* DifficultyName(game::MazeDifficulty d) {
    switch (d) {
        case game::MazeDifficulty::Easy:
            return "Easy";
        case game::MazeDifficulty::Medium:
            return "Medium";
        case game::MazeDifficulty::Hard:
            return "Hard";
        case game::MazeDifficulty::MediumPlus:
            return "MediumPlus";
    }
    return "Easy";
}

// These keys are the words that --design accepts in RunLevelGenerate, so a change here belongs
// there too.
const char* DesignKey(game::BoardDesign d) {
    switch (d) {
        case game::BoardDesign::Square:
            return "square";
        case game::BoardDesign::Hexa:
            return "hexa";
        case game::BoardDesign::Triangle:
            return "triangle";
        case game::BoardDesign::Circle:
            return "circle";
    }
    return "square";
}

// Copies the board's state into a JSON value that no longer refers to the board. Bonus, enemy and
// trap entries are followed through their cell pointers unchecked, so each must point at a cell.
engine::Json BoardJson(const MazeBoard& board) {
    engine::Json out = engine::Json::object();
    out["design"] = DesignKey(board.LevelBoardDesign);
    out["columns"] = board.mazeColumns;
    out["rows"] = board.mazeRows;
    out["timer"] = board.CurruntMazeTimer;
    out["difficulty"] = DifficultyName(board.CurruntMazeDifficulty);
    out["fill"] = board.FillLevel;
    out["algo"] = board.LevelAlgoType;
    out["start"] = PointOrNull(board, board.lastStartPoint);
    out["start_opponent"] = PointOrNull(board, board.lastStartPoint2);
    out["end"] = PointOrNull(board, board.lastEndPoint);
    engine::Json teleporters = engine::Json::array();
    for (const game::Teleporter& t : board.teleporterList)
        teleporters.push_back(engine::Json::array({Point(t.Cell1), Point(t.Cell2)}));
    out["teleporters"] = std::move(teleporters);
    engine::Json bonus = engine::Json::array();
    for (const Cell* c : board.BonusCells) bonus.push_back(Point(c->gridPos));
    out["bonus"] = std::move(bonus);
    engine::Json enemies = engine::Json::array();
    for (const game::Enemy& e : board.EnemyCell) {
        enemies.push_back({{"pos", Point(e.cCell->gridPos)},
                           {"speed", Number(e.speed)},
                           {"left", e.limitLeft},
                           {"right", e.limitRight},
                           {"up", e.limitUp},
                           {"down", e.limitDown}});
    }
    out["enemies"] = std::move(enemies);
    engine::Json traps = engine::Json::array();
    for (const game::Trap& t : board.trapList) {
        traps.push_back({{"pos", Point(t.cell->gridPos)},
                         {"dir", game::TrapDirectionName(t.dir)},
                         {"speed", Number(t.speed)},
                         {"delay", Number(t.delay)}});
    }
    out["traps"] = std::move(traps);
    engine::Json cells = engine::Json::array();
    for (const auto& c : board.allCells()) {
        engine::Json open = engine::Json::object();
        for (game::Side s : game::kAllSides) {
            const Cell* n = c->neighbour(s);
            // A side is listed when it is both open and has a cell behind it, so an opening at the
            // board's edge is left out. The value is the neighbour's position, which spares
            // readers the geometry of each design.
            if (c->IsOpen(s) && n != nullptr) open[game::SideName(s)] = Point(n->gridPos);
        }
        cells.push_back({{"pos", Point(c->gridPos)},
                         {"masked", c->IsMasked()},
                         {"ice", c->isIce},
                         {"open", std::move(open)}});
    }
    out["cells"] = std::move(cells);
    return out;
}

void PrintJson(const engine::Json& value) {
    std::fputs((engine::DumpJson(value, 2) + "\n").c_str(), stdout);
}

// On false the message is already printed and exitCode is set: 2 for a wrong argument count, 1 for
// a file that cannot be read or loaded. On true exitCode is untouched. The board is replaced only
// on success.
bool LoadBoard(const Args& args, const char* usage, MazeBoard& board, int& exitCode) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: mazetool %s\n", usage);
        exitCode = 2;
        return false;
    }
    std::string text;
    std::string reason;
    if (!ReadFile(args[0], text, reason)) {
        exitCode = Failure(reason);
        return false;
    }
    // A fixed seed keeps whatever the loader draws the same from run to run.
    engine::RandomSource random(1);
    auto loaded = game::LoadLevelText(text, game::LevelLoadOptions{}, random);
    if (!loaded) {
        exitCode = Failure(args[0] + ": " + loaded.error());
        return false;
    }
    board = std::move(*loaded);
    return true;
}

}  // namespace

int RunLevelShow(const Args& args) {
    MazeBoard board;
    int exitCode = 0;
    if (!LoadBoard(args, "level show FILE", board, exitCode)) return exitCode;
    PrintJson(BoardJson(board));
    return 0;
}

int RunLevelSolve(const Args& args) {
    MazeBoard board;
    int exitCode = 0;
    if (!LoadBoard(args, "level solve FILE", board, exitCode)) return exitCode;
    // The way is not computed here; loading left it on the board. It is a reference into the
    // board, which must stay alive until the output is built.
    const auto& path = board.MazeSolutionForThisLevelFix;
    if (path.empty()) return Failure(args[0] + ": no way leads from the start to the end");
    engine::Json way = engine::Json::array();
    for (const Cell* c : path) way.push_back(Point(c->gridPos));
    engine::Json out = engine::Json::object();
    out["path"] = std::move(way);
    // This counts cells, not steps: a way of 5 cells gives 5, with 4 steps between them.
    out["length"] = path.size();
    out["single_solution"] = board.levelSingleSolution;
    out["junctions"] = game::GetRemainingMoves(path);
    PrintJson(out);
    return 0;
}

int RunLevelGrade(const Args& args) {
    MazeBoard board;
    int exitCode = 0;
    if (!LoadBoard(args, "level grade FILE", board, exitCode)) return exitCode;
    // A fresh source, so the grades do not depend on how many draws the loader made.
    engine::RandomSource random(1);
    game::editor::StartGrades grades = game::editor::GradeEveryStart(board, random);
    // The game seats the opponent on the player's start when the file names none: no start of its own.
    std::string text;
    std::string reason;
    bool ownOpponent = false;
    // The file is read a second time because the parsed form still tells whether it names an
    // opponent start. If this read or parse fails, the opponent counts as having none and prints
    // as null.
    if (ReadFile(args[0], text, reason)) {
        const auto parsed = game::ParseLevelFile(text);
        ownOpponent = parsed && parsed->StartPointOpponent.has_value();
    }
    if (!ownOpponent) grades.opponent = game::editor::kNotGraded;
    // Turns the marker for "not graded" into null, so it cannot be mistaken for a grade.
    const auto grade = [](int g) {
        return g == game::editor::kNotGraded ? engine::Json(nullptr) : engine::Json(g);
    };
    engine::Json out = engine::Json::object();
    out["player"] = grade(grades.player);
    out["opponent"] = grade(grades.opponent);
    PrintJson(out);
    return 0;
}

// Flags may come in any order, and the last of a repeated flag wins. Requirements are checked
// after the loop, once everything is known.
int RunLevelGenerate(const Args& args) {
    std::string design;
    std::string out;
    std::optional<int> columns;
    std::optional<int> rows;
    std::optional<int> seed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Each flag takes the next argument whatever it looks like: "--out --seed 5" uses "--seed"
        // as the file name, then stops at 5 for want of a value.
        if (i + 1 >= args.size()) return Failure("missing value after " + flag);
        const std::string& value = args[++i];
        if (flag == "--design") {
            design = value;
        } else if (flag == "--columns") {
            // Text that is not a number leaves the optional empty, so it meets the same message
            // below as an absent flag.
            columns = game::ParseLevelInt(value);
        } else if (flag == "--rows") {
            rows = game::ParseLevelInt(value);
        } else if (flag == "--seed") {
            seed = game::ParseLevelInt(value);
        } else if (flag == "--out") {
            out = value;
        } else {
            return Failure("unknown option " + flag);
        }
    }
    game::BoardDesign boardDesign{};
    if (design == "square") {
        boardDesign = game::BoardDesign::Square;
    } else if (design == "hexa") {
        boardDesign = game::BoardDesign::Hexa;
    } else if (design == "triangle") {
        boardDesign = game::BoardDesign::Triangle;
    } else if (design == "circle") {
        boardDesign = game::BoardDesign::Circle;
    } else {
        return Failure("--design must be square, hexa, triangle or circle");
    }
    if (!columns) return Failure("--columns needs a whole number");
    // A circle can do without --rows and then gets 1; a given 3 stays 3. The default must come
    // before the check on the next line.
    if (boardDesign == game::BoardDesign::Circle) rows = rows.value_or(1);
    if (!rows) return Failure("--rows needs a whole number");
    // Negative seeds are refused before the cast below, which would turn -1 into 4294967295.
    if (!seed || *seed < 0) return Failure("--seed needs a whole number of 0 or more");
    if (out.empty()) return Failure("--out needs a file name");
    auto board = game::GenerateFullLevel(boardDesign, *columns, *rows, static_cast<std::uint32_t>(*seed));
    if (!board) return Failure(board.error());
    // Opened only after generation has succeeded, because truncation would otherwise empty an
    // existing file for nothing.
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << game::WriteLevelFile(*board);
    // Closing first flushes the buffer, so the test below also catches late write errors, along
    // with a file that never opened.
    file.close();
    if (!file) return Failure("cannot write " + out);
    return 0;
}

}  // namespace mazetool
