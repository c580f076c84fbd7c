/*
 * Checks levels from the outside: fixture files are loaded through the board loader, and the
 * command-line tool is run as a separate process. The tool tests write into folders under the
 * system's temporary directory, then judge each run by its exit status and its printed text. In
 * the round trip, generate must come first, because show and solve read the file it wrote. Both
 * tool tests are skipped when the program has not been built.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "BoardTestUtil.h"
#include "engine/codec/Json.h"

namespace game {
namespace {

// A file that cannot be opened gives an empty text and no error, so the failure appears only when
// the text is loaded.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The hand-made levels the board tests draw on; the shipped ones are made and checked by levelpack.
TEST(HandMadeLevels, EveryFixtureLevelLoadsAndHasAWay) {
    int count = 0;
    const std::filesystem::path levels = std::filesystem::path(CORRIDORS_FIXTURES) / "levels";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(levels)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string folder = entry.path().parent_path().filename().string();
        // rfind with position 0 is a prefix test. A file counts if its own folder's name starts
        // with "Levels", or if it is DefaultLevel itself, which lies directly in the lower-case
        // "levels" folder and would otherwise be passed over.
        if (folder.rfind("Levels", 0) != 0 && entry.path().stem() != "DefaultLevel") continue;
        ++count;
        SCOPED_TRACE(entry.path().string());
        auto board = boardtest::Load(ReadText(entry.path()));
        ASSERT_TRUE(board) << board.error();
        EXPECT_FALSE(board->MazeSolutionForThisLevelFix.empty());
    }
    // Without a lower bound, a filter that matched nothing would let the test pass with no level
    // loaded.
    EXPECT_GE(count, 8);
    EXPECT_TRUE(std::filesystem::exists(levels / "DefaultLevel.xml"));
}

// Runs the tool through the shell and replaces the output with everything it printed, error stream
// included. The arguments go in unquoted, so callers quote what needs it. The result is the exit
// status, or -1 if the pipe could not be opened, in which case the output keeps its old text.
int RunTool(const std::string& arguments, std::string& output) {
    const std::string command = std::string(CORRIDORS_BINARY_DIR) + "/tools/mazetool " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    output.clear();
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int status = pclose(pipe);
    return WEXITSTATUS(status);
}

TEST(Mazetool, PlayRefusesADataFolderItCannotUse) {
    if (!std::filesystem::exists(std::string(CORRIDORS_BINARY_DIR) + "/tools/mazetool"))
        GTEST_SKIP() << "not built";
    // This name differs from the other tool test's folder, since each test removes its whole
    // folder at the end.
    const auto dir = std::filesystem::temp_directory_path() / "corridors-mazetool-datadir";
    std::filesystem::create_directories(dir);
    const std::string level = std::string(CORRIDORS_FIXTURES) + "/play/Corridor.xml";
    const std::string file = (dir / "a-file").string();
    std::ofstream(file) << "not a folder";
    std::string out;
    // The quotes reach the shell, so the tool receives an empty argument and not a missing one.
    // The other two are a plain file and a path beneath that file, where no folder can be made.
    for (const std::string& folder : {std::string("''"), file, file + "/inside"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(RunTool("level play " + level + " --moves R --data-dir " + folder, out), 1) << out;
        EXPECT_NE(out.find("data"), std::string::npos) << out;
    }
    std::filesystem::remove_all(dir);
}

TEST(Mazetool, ShowSolveAndGenerateRoundTrip) {
    if (!std::filesystem::exists(std::string(CORRIDORS_BINARY_DIR) + "/tools/mazetool"))
        GTEST_SKIP() << "not built";
    const auto dir = std::filesystem::temp_directory_path() / "corridors-mazetool-test";
    std::filesystem::create_directories(dir);
    std::string out;
    for (const char* design : {"square", "hexa", "triangle", "circle"}) {
        const std::string file = (dir / (std::string(design) + ".xml")).string();
        // A failure here ends the test, because every later command for this design reads the
        // file.
        ASSERT_EQ(RunTool(std::string("level generate --design ") + design +
                              " --columns 6 --rows 5 --seed 3 --out " + file,
                          out),
                  0)
            << out;
        ASSERT_EQ(RunTool("level show " + file, out), 0) << out;
        EXPECT_NE(out.find("\"design\": \"" + std::string(design) + "\""), std::string::npos);
        EXPECT_NE(out.find("\"open\": {"), std::string::npos);
        ASSERT_EQ(RunTool("level solve " + file, out), 0) << out;
        EXPECT_NE(out.find("\"single_solution\": true"), std::string::npos) << out;
    }
    const std::string bad = (dir / "bad.xml").string();
    // This is well-formed XML without an end point, and the message must name what is lacking.
    std::ofstream(bad) << "<L><Maze><Column>1</Column></Maze></L>";
    EXPECT_EQ(RunTool("level show " + bad, out), 1);
    EXPECT_NE(out.find("EndPoint"), std::string::npos) << out;
    EXPECT_NE(RunTool("level show " + (dir / "missing.xml").string(), out), 0);
    EXPECT_NE(RunTool("level generate --design circle --columns 13 --seed 1 --out " + bad, out), 0);
    // Sizes with no room for a separate end are refused, and nothing is written.
    for (const char* size :
         {"--design square --columns 1 --rows 1", "--design triangle --columns 1 --rows 6"}) {
        // The file must still be absent after each refused size, so a run that wrote first and
        // checked later would be caught.
        const std::string none = (dir / "none.xml").string();
        EXPECT_EQ(RunTool(std::string("level generate ") + size + " --seed 1 --out " + none, out), 1) << size;
        EXPECT_NE(out.find("board"), std::string::npos) << out;
        EXPECT_FALSE(std::filesystem::exists(none));
    }
    // What comes out is JSON the engine's codec reads back.
    const std::string square = (dir / "square.xml").string();
    // The refused runs above have overwritten the output, so the level is solved again to get JSON
    // to parse.
    ASSERT_EQ(RunTool("level solve " + square, out), 0) << out;
    auto solved = engine::ParseJson(out);
    ASSERT_TRUE(solved) << solved.error();
    // The length counts cells, not moves: the path includes the start, so a way of four moves has
    // length 5.
    EXPECT_EQ((*solved)["length"], (*solved)["path"].size());
    EXPECT_EQ((*solved)["path"][0], engine::Json::array({1, 1}));
    ASSERT_EQ(RunTool("level show " + square, out), 0) << out;
    auto shown = engine::ParseJson(out);
    ASSERT_TRUE(shown) << shown.error();
    // The square board was generated with 6 columns and 5 rows, hence 30 cells.
    EXPECT_EQ((*shown)["cells"].size(), 30u);
    EXPECT_EQ((*shown)["start"], engine::Json::array({1, 1}));
    // A wrong word inside a command group is named as the subcommand it is.
    EXPECT_EQ(RunTool("level frob", out), 2);
    EXPECT_NE(out.find("unknown subcommand 'frob'"), std::string::npos) << out;
    EXPECT_EQ(out.find("unknown command 'level'"), std::string::npos) << out;
    // The same unknown word at the top level must be called a command; both mistakes exit with 2,
    // apart from the 1 used for a level that fails.
    EXPECT_EQ(RunTool("frob", out), 2);
    EXPECT_NE(out.find("unknown command 'frob'"), std::string::npos) << out;
    // Walled in: no way from start to end.
    std::ofstream(bad) << boardtest::ClosedLevel(3, 3, boardtest::StartEnd("1,1", "3,3"));
    // A level that loads but has no way must still give a failing status, so scripts need not read
    // the output.
    EXPECT_EQ(RunTool("level solve " + bad, out), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
