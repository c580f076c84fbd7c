/*
 * Runs the mazetool program in a child process on a level file with a list of moves, then checks
 * the accuracy, player type and status in the JSON it prints. PlayLevel builds the command,
 * collects the output and parses it. The moves are either written out for the small Detour level
 * or derived by MovesAlongTheSolution from the level's own solution. Two runs that name the same
 * data folder share their saved state, which the last test relies on.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "board/geometry/BoardQueries.h"
#include "board/level/LevelLoader.h"
#include "engine/codec/Json.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "play/follow/CorridorFollower.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The default accuracy of -2 marks a run without readable output. It differs from the -1 that
// enemy mode reports, so the two cannot be confused.
struct Result {
    float accuracy = -2;
    std::string playerType;
    std::string status;
};

// Error output is discarded so that only the tool's JSON reaches the parser. Output that does not
// parse returns the default Result, and the caller's checks then fail.
Result PlayLevel(const fs::path& file, const std::string& moves, const std::string& extra = "") {
    const std::string command = std::string(CORRIDORS_BINARY_DIR) + "/tools/mazetool level play '" +
                                file.string() + "' --moves " + moves + " " + extra + " 2>/dev/null";
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer{};
    while (pipe && std::fread(buffer.data(), 1, buffer.size(), pipe.get()) > 0) out += buffer.data();
    Result result;
    const auto json = engine::ParseJson(out);
    if (!json) return result;
    result.accuracy = (*json)["accuracy"].get<float>();
    result.playerType = (*json)["player_type"].get<std::string>();
    result.status = (*json)["status"].get<std::string>();
    return result;
}

fs::path Fixture(const std::string& name) {
    return fs::path(CORRIDORS_FIXTURES) / "play" / name;
}

// At each rest the direction of the solution's next cell; the corridor carries the token on.
std::string MovesAlongTheSolution(const fs::path& file) {
    // A fixed seed makes the board load the same way on each run.
    engine::RandomSource random(1);
    auto text = engine::Files::ReadText(file);
    auto board = LoadLevelText(*text, {}, random);
    EXPECT_TRUE(board.ok());
    const std::vector<Cell*>& way = board->MazeSolutionForThisLevelFix;
    const CorridorFollower follower(*board);
    GridPos at = board->lastStartPoint;
    std::string moves;
    std::size_t index = 0;
    // Ends when the token rests on the solution's last cell. The second condition counts
    // characters, commas included, so a solution of 10 cells stops the loop at 40 characters even
    // if the token only goes back and forth.
    while (index + 1 < way.size() && moves.size() < 4 * way.size()) {
        const Direction d = GetDirectionOfNextCell(*way[index], *way[index + 1]);
        for (Side s : kAllSides) {
            if (DirectionOfSide(s) == d) moves += (moves.empty() ? "" : ",") + std::string(SideName(s));
        }
        std::vector<Cell*> path;
        // Moves at on to where the token comes to rest. The index then jumps to that cell, so
        // cells passed without stopping need no move of their own.
        follower.GetMovePath(d, at, path, false);
        const auto rest = std::find(way.begin(), way.end(), board->Find(at));
        // A token that leaves the solution or does not move ends the list early, with the moves
        // found so far.
        if (rest == way.end() || path.empty()) break;
        index = static_cast<std::size_t>(rest - way.begin());
    }
    return moves;
}

// The corridor (1,1) - (2,1) - (3,1) with a branch up from (2,1) that turns into the dead end (1,2).
TEST(AccuracyPlay, DetoursCostWhatTheTableSays) {
    struct Case {
        const char* moves;
        float accuracy;
    };
    // Each U enters the branch and the R after it comes back out. The first detour costs 5 points
    // and the second another 7, giving 95 and then 88.
    for (const Case& c : {Case{"R,R", 100}, Case{"R,U,R,R", 95}, Case{"R,U,R,U,R,R", 88}}) {
        SCOPED_TRACE(c.moves);
        const Result result = PlayLevel(Fixture("Detour.xml"), c.moves);
        EXPECT_EQ(result.status, "Completed");
        EXPECT_FLOAT_EQ(result.accuracy, c.accuracy);
        EXPECT_EQ(result.playerType, "Intermediate") << "one level is too few to judge";
    }
    EXPECT_FLOAT_EQ(PlayLevel(Fixture("Detour.xml"), "R,R", "--mode enemy").accuracy, -1);
}

TEST(AccuracyPlay, TheSolversWayOnAPackagedOneWayLevelScoresFullMarks) {
    const fs::path file = fs::path(CORRIDORS_GENERATED_ASSETS) / "Levels" / "Level-12.xml";
    ASSERT_TRUE(fs::exists(file));
    const Result result = PlayLevel(file, MovesAlongTheSolution(file));
    EXPECT_EQ(result.status, "Completed");
    EXPECT_FLOAT_EQ(result.accuracy, 100);
}

TEST(AccuracyPlay, AKeptDataFolderCarriesTheAccuracyListToTheNextRun) {
    // The process id keeps test runs going on at the same time in separate folders, and clearing
    // the folder first removes accuracies left by an earlier process with that id.
    const fs::path dir = fs::temp_directory_path() / ("accuracy-play-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string keep = "--data-dir '" + dir.string() + "'";
    EXPECT_EQ(PlayLevel(Fixture("Detour.xml"), "R,R", keep).playerType, "Intermediate");
    // A single level always reads Intermediate here, so Expert shows that the second run also
    // counted the first one's 100.
    EXPECT_EQ(PlayLevel(Fixture("Detour.xml"), "R,U,R,R", keep).playerType, "Expert")
        << "100 and 95 average 97.5";
    EXPECT_TRUE(fs::exists(dir / "prefs.json"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
