#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <cctype>
#include <set>
#include "PlayFixture.h"
#include "board/geometry/BoardQueries.h"
#include "board/level/LevelLoader.h"
#include "engine/codec/Json.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "play/follow/CorridorFollower.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr int kSeed = 12345;

std::string Run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    return out;
}

std::vector<Direction> FewestMoves(const MazeBoard& board) {
    const CorridorFollower follower(board);
    std::vector<int> from(board.CellCount(), -2);
    std::vector<Direction> by(board.CellCount(), Direction::NotDefined);
    std::vector<Cell*> queue{board.Find(board.lastStartPoint)};
    from[queue[0]->index] = -1;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        Cell* c = queue[head];
        if (c->gridPos == board.lastEndPoint) break;
        for (Side s : kAllSides) {
            GridPos at = c->gridPos;
            std::vector<Cell*> path;
            follower.GetMovePath(DirectionOfSide(s), at, path, false);
            Cell* rest = board.Find(at);
            if (path.empty() || from[rest->index] != -2) continue;
            from[rest->index] = c->index;
            by[rest->index] = DirectionOfSide(s);
            queue.push_back(rest);
        }
    }
    std::vector<Direction> moves;
    const Cell* end = board.Find(board.lastEndPoint);
    if (end == nullptr || from[end->index] == -2) return moves;
    for (int at = end->index; from[at] != -1; at = from[at]) moves.push_back(by[at]);
    std::reverse(moves.begin(), moves.end());
    return moves;
}

std::string SideNameOf(Direction d) {
    for (Side s : kAllSides) {
        if (DirectionOfSide(s) == d) return SideName(s);
    }
    return "?";
}

// The moves a player makes to walk the solver's way: at each rest, the direction of the next cell of the
// way; the corridor carries the token on to the next junction. Where the way is not one a token can
// walk (the solver's followers step off a teleporter cell the token would jump from), the fewest moves
// that reach the end instead.
std::vector<Direction> MovesAlongSolution(const MazeBoard& board) {
    const std::vector<Cell*>& way = board.MazeSolutionForThisLevelFix;
    std::vector<Direction> moves;
    const CorridorFollower follower(board);
    GridPos at = board.lastStartPoint;
    std::size_t index = 0;
    while (index + 1 < way.size() && moves.size() < way.size()) {
        Cell* here = way[index];
        Cell* next = way[index + 1];
        if (board.TeleportMatch(*here) == next) {
            ++index;
            continue;
        }
        const Direction d = GetDirectionOfNextCell(*here, *next);
        moves.push_back(d);
        std::vector<Cell*> path;
        follower.GetMovePath(d, at, path, false);
        const auto rest = std::find(way.begin() + static_cast<long>(index), way.end(), board.Find(at));
        if (rest == way.end() || path.empty()) break;
        index = static_cast<std::size_t>(rest - way.begin());
    }
    if (at == board.lastEndPoint) return moves;
    return FewestMoves(board);
}

struct Played {
    std::string status;
    std::vector<GridPos> visited;
    GridPos rest;
    int movesApplied = 0;
};

Played Play(const fs::path& file, const std::vector<Direction>& moves, int seed = 1) {
    std::string list;
    for (Direction d : moves) list += (list.empty() ? "" : ",") + SideNameOf(d);
    const std::string tool = std::string(CORRIDORS_BINARY_DIR) + "/tools/mazetool";
    std::string command = tool + " level play '" + file.string() + "'";
    if (!list.empty()) command += " --moves " + list;
    command += " --seed " + std::to_string(seed);
    const auto json = engine::ParseJson(Run(command + " 2>/dev/null"));
    Played played;
    if (!json) return played;
    played.status = (*json)["status"].get<std::string>();
    played.movesApplied = (*json)["moves_applied"].get<int>();
    played.rest = Pos((*json)["rest"][0].get<int>(), (*json)["rest"][1].get<int>());
    for (const auto& p : (*json)["visited"]) played.visited.push_back(Pos(p[0].get<int>(), p[1].get<int>()));
    return played;
}

std::string RawPlay(const fs::path& file, const std::string& moves, int seed, const std::string& extra = {}) {
    const std::string tool = std::string(CORRIDORS_BINARY_DIR) + "/tools/mazetool";
    return Run(tool + " level play '" + file.string() + "' --moves '" + moves + "' --seed " +
               std::to_string(seed) + " " + extra + " 2>/dev/null");
}

bool OpenStep(const MazeBoard& board, const Cell& from, const Cell& to) {
    if (board.TeleportMatch(from) == &to) return true;
    for (Side s : kAllSides) {
        if (from.neighbour(s) == &to && from.IsOpen(s)) return true;
    }
    return false;
}

// The sample levels of the fixtures, a few packaged levels of each single-player series (the first
// three, a hard and a bonus one), and the small fixtures of this suite.
std::vector<fs::path> Levels() {
    std::vector<fs::path> files;
    const fs::path samples = fs::path(CORRIDORS_FIXTURES) / "levels";
    for (const auto& entry : fs::recursive_directory_iterator(samples)) {
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    const fs::path packaged(CORRIDORS_GENERATED_ASSETS);
    for (const char* series : {"Levels", "Levels-Enemy", "Levels-Slippery", "Levels-Trap", "Levels-Hard"}) {
        const fs::path folder = packaged / series;
        if (!fs::is_directory(folder)) continue;
        for (const char* name :
             {"Level-1.xml", "Level-2.xml", "Level-3.xml", "Level-10-h.xml", "Level-105-b.xml"}) {
            if (fs::is_regular_file(folder / name)) files.push_back(folder / name);
        }
    }
    // Further along, where the boards are larger and the features have come in: classic up to its last
    // level, a slippery level well into the ice, and enemy, trap and hard levels whose hazards may end
    // the walk first.
    for (const char* level : {"Levels/Level-50-h.xml", "Levels/Level-150-h.xml", "Levels/Level-200-h.xml",
                              "Levels-Slippery/Level-30-h.xml", "Levels-Enemy/Level-60-h.xml",
                              "Levels-Trap/Level-90-h.xml", "Levels-Hard/Level-100-h.xml"}) {
        if (fs::is_regular_file(packaged / level)) files.push_back(packaged / level);
    }
    files.push_back(fs::path(CORRIDORS_FIXTURES) / "play" / "Corridor.xml");
    files.push_back(fs::path(CORRIDORS_FIXTURES) / "play" / "TeleportCorridor.xml");
    std::sort(files.begin(), files.end());
    return files;
}

class LevelPlay : public testing::PlayFixture, public ::testing::WithParamInterface<fs::path> {};

// The level is opened here first, so the moves come from the board the component builds (Fill levels
// grow to the screen and generate with the seeded source, which mazetool seeds the same way).
TEST_P(LevelPlay, WalkingTheSolversWayReachesTheEnd) {
    const fs::path& file = GetParam();
    engine::Random::InitState(kSeed);
    Gameplay& g = OpenLevel(file);
    const MazeBoard& board = g.board;
    ASSERT_FALSE(board.MazeSolutionForThisLevelFix.empty());
    const std::vector<Direction> moves = MovesAlongSolution(board);
    std::string names;
    for (Direction d : moves) names += SideNameOf(d) + " ";
    SCOPED_TRACE(names);
    const Played played = Play(file, moves, kSeed);
    // An enemy or a shot may end the walk on the way.
    if (played.status == "Failed" && (!board.EnemyCell.empty() || !board.trapList.empty())) return;
    EXPECT_EQ(played.rest, board.lastEndPoint);
    EXPECT_EQ(played.movesApplied, static_cast<int>(moves.size()));
    // A bonus round ends at its chest; every other level is completed.
    if (!g.isBonusLevel) {
        EXPECT_EQ(played.status, "Completed");
    }
    const Cell* at = board.Find(board.lastStartPoint);
    for (GridPos p : played.visited) {
        const Cell* next = board.Find(p);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(OpenStep(board, *at, *next)) << "(" << at->gridPos.column() << "," << at->gridPos.row()
                                                 << ") to (" << p.column() << "," << p.row() << ")";
        at = next;
    }
}

INSTANTIATE_TEST_SUITE_P(SamplesAndFixtures, LevelPlay, ::testing::ValuesIn(Levels()),
                         [](const ::testing::TestParamInfo<fs::path>& level) {
                             const bool packaged =
                                 level.param.string().starts_with(CORRIDORS_GENERATED_ASSETS);
                             std::string name = std::string(packaged ? "packaged_" : "") +
                                                level.param.parent_path().filename().string() + "_" +
                                                level.param.stem().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST(LevelPlaySet, CoversEveryDesign) {
    std::set<BoardDesign> designs;
    for (const fs::path& file : Levels()) {
        const auto text = engine::Files::ReadText(file);
        ASSERT_TRUE(text);
        engine::RandomSource random(1);
        if (auto board = LoadLevelText(*text, LevelLoadOptions{}, random))
            designs.insert(board->LevelBoardDesign);
    }
    EXPECT_EQ(designs.size(), 4u);
}

TEST(LevelPlay, RefusedMovesAreSkipped) {
    const fs::path corridor = fs::path(CORRIDORS_FIXTURES) / "play" / "Corridor.xml";
    const Played played = Play(corridor, {Direction::Left, Direction::Up, Direction::Right});
    EXPECT_EQ(played.status, "Completed");
    EXPECT_EQ(played.movesApplied, 1);
    EXPECT_EQ(played.visited, (std::vector{Pos(2, 1), Pos(3, 1)}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Hazards run in level play too, drawn from the seed: a seed repeats its run exactly.
TEST(HazardLevelPlay, TheSameSeedPlaysTheSameAndACannonsLineFails) {
    const fs::path levels = fs::path(CORRIDORS_FIXTURES) / "levels";
    for (const char* file : {"Levels-Enemy/Level-1.xml", "Levels-Trap/Level-1.xml"}) {
        const std::string first = RawPlay(levels / file, "R,U,L", 7);
        EXPECT_FALSE(first.empty()) << file;
        EXPECT_EQ(first, RawPlay(levels / file, "R,U,L", 7)) << file;
    }
    // The token starts in the line of the cannon's fire and stays there.
    const fs::path line = fs::path(CORRIDORS_FIXTURES) / "play" / "CannonLine.xml";
    const auto waited = engine::ParseJson(RawPlay(line, "", 3, "--wait 10"));
    ASSERT_TRUE(waited);
    EXPECT_EQ((*waited)["status"].get<std::string>(), "Failed");
    EXPECT_EQ((*waited)["failed_type"].get<std::string>(), "Trap");
    EXPECT_EQ(RawPlay(line, "", 3, "--wait 10"), RawPlay(line, "", 3, "--wait 10"));
}

}  // namespace
}  // namespace game
