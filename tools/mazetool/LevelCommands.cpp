#include "tools/mazetool/LevelCommands.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "board/geometry/BoardGeometry.h"
#include "board/geometry/BoardQueries.h"
#include "board/solver/LevelGeneration.h"
#include "board/level/LevelLoader.h"
#include "board/level/LevelText.h"
#include "board/level/LevelWriter.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/Random.h"

namespace mazetool {

namespace {

using game::Cell;
using game::GridPos;
using game::MazeBoard;

// Level files are small; anything far larger is not one.
constexpr std::streamsize kMaxLevelBytes = 8 * 1024 * 1024;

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

int Failure(const std::string& reason) {
    std::fprintf(stderr, "mazetool: %s\n", reason.c_str());
    return 1;
}

std::string Point(GridPos p) {
    return "[" + game::FormatLevelNumber(p.x) + ", " + game::FormatLevelNumber(p.y) + "]";
}

std::string PointOrNull(const MazeBoard& board, GridPos p) {
    return board.Find(p) ? Point(p) : "null";
}

std::string Number(float v) {
    return game::FormatLevelNumber(v);
}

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

std::string BoardJson(const MazeBoard& board) {
    std::string out = "{\n";
    out += "  \"design\": \"" + std::string(DesignKey(board.LevelBoardDesign)) + "\",\n";
    out += "  \"columns\": " + std::to_string(board.mazeColumns) + ",\n";
    out += "  \"rows\": " + std::to_string(board.mazeRows) + ",\n";
    out += "  \"timer\": " + std::to_string(board.CurruntMazeTimer) + ",\n";
    out += "  \"difficulty\": \"" + std::string(DifficultyName(board.CurruntMazeDifficulty)) + "\",\n";
    out += "  \"fill\": " + std::string(board.FillLevel ? "true" : "false") + ",\n";
    out += "  \"algo\": " + std::to_string(board.LevelAlgoType) + ",\n";
    out += "  \"start\": " + PointOrNull(board, board.lastStartPoint) + ",\n";
    out += "  \"start_opponent\": " + PointOrNull(board, board.lastStartPoint2) + ",\n";
    out += "  \"end\": " + PointOrNull(board, board.lastEndPoint) + ",\n";
    out += "  \"teleporters\": [";
    for (std::size_t i = 0; i < board.teleporterList.size(); ++i) {
        out += (i ? ", " : "") + std::string("[") + Point(board.teleporterList[i].Cell1) + ", " +
               Point(board.teleporterList[i].Cell2) + "]";
    }
    out += "],\n  \"bonus\": [";
    for (std::size_t i = 0; i < board.BonusCells.size(); ++i)
        out += (i ? ", " : "") + Point(board.BonusCells[i]->gridPos);
    out += "],\n  \"enemies\": [";
    for (std::size_t i = 0; i < board.EnemyCell.size(); ++i) {
        const game::Enemy& e = board.EnemyCell[i];
        out += std::string(i ? ", " : "") + "{\"pos\": " + Point(e.cCell->gridPos) +
               ", \"speed\": " + Number(e.speed) + ", \"left\": " + std::to_string(e.limitLeft) +
               ", \"right\": " + std::to_string(e.limitRight) + ", \"up\": " + std::to_string(e.limitUp) +
               ", \"down\": " + std::to_string(e.limitDown) + "}";
    }
    out += "],\n  \"traps\": [";
    for (std::size_t i = 0; i < board.trapList.size(); ++i) {
        const game::Trap& t = board.trapList[i];
        out += std::string(i ? ", " : "") + "{\"pos\": " + Point(t.cell->gridPos) + ", \"dir\": \"" +
               game::TrapDirectionName(t.dir) + "\", \"speed\": " + Number(t.speed) +
               ", \"delay\": " + Number(t.delay) + "}";
    }
    out += "],\n  \"cells\": [\n";
    bool firstCell = true;
    for (const auto& c : board.allCells()) {
        out += firstCell ? "    " : ",\n    ";
        firstCell = false;
        out += "{\"pos\": " + Point(c->gridPos) + ", \"masked\": " + (c->IsMasked() ? "true" : "false") +
               ", \"ice\": " + (c->isIce ? "true" : "false") + ", \"open\": {";
        bool firstSide = true;
        for (game::Side s : game::kAllSides) {
            const Cell* n = c->neighbour(s);
            if (!c->IsOpen(s) || n == nullptr) continue;
            out += std::string(firstSide ? "" : ", ") + "\"" + game::SideName(s) + "\": " + Point(n->gridPos);
            firstSide = false;
        }
        out += "}}";
    }
    out += "\n  ]\n}\n";
    return out;
}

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
    std::fputs(BoardJson(board).c_str(), stdout);
    return 0;
}

int RunLevelSolve(const Args& args) {
    MazeBoard board;
    int exitCode = 0;
    if (!LoadBoard(args, "level solve FILE", board, exitCode)) return exitCode;
    const auto& path = board.MazeSolutionForThisLevelFix;
    if (path.empty()) return Failure(args[0] + ": no way leads from the start to the end");
    std::string out = "{\n  \"path\": [";
    for (std::size_t i = 0; i < path.size(); ++i) out += (i ? ", " : "") + Point(path[i]->gridPos);
    out += "],\n  \"length\": " + std::to_string(path.size()) + ",\n";
    out += "  \"single_solution\": " + std::string(board.levelSingleSolution ? "true" : "false") + ",\n";
    out += "  \"junctions\": " + std::to_string(game::GetRemainingMoves(path)) + "\n}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

int RunLevelGenerate(const Args& args) {
    std::string design;
    std::string out;
    std::optional<int> columns;
    std::optional<int> rows;
    std::optional<int> seed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) return Failure("missing value after " + flag);
        const std::string& value = args[++i];
        if (flag == "--design") {
            design = value;
        } else if (flag == "--columns") {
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
    if (boardDesign == game::BoardDesign::Circle) rows = rows.value_or(1);
    if (!rows) return Failure("--rows needs a whole number");
    if (!seed || *seed < 0) return Failure("--seed needs a whole number of 0 or more");
    if (out.empty()) return Failure("--out needs a file name");
    auto board = game::GenerateFullLevel(boardDesign, *columns, *rows, static_cast<std::uint32_t>(*seed));
    if (!board) return Failure(board.error());
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << game::WriteLevelFile(*board);
    file.close();
    if (!file) return Failure("cannot write " + out);
    return 0;
}

}  // namespace mazetool
