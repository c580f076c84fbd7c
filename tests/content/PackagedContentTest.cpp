/*
 * Checks the packaged levels from outside, through the file system and the exit codes of the
 * levelpack program. The first test counts what lies in the generated asset folders and packs. The
 * second builds three small sets into a temporary folder, two with the same seed and one with
 * another, compares them as maps from relative path to bytes, and then damages one set to see
 * verify fail. That damage must come last, since the comparisons need the trees as they were
 * built.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file under root by its relative path.
std::map<std::string, std::string> Tree(const fs::path& root) {
    // Relative paths as keys let trees under different roots compare equal; directories themselves
    // are left out.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = ReadBytes(entry.path());
    }
    return files;
}

// The arguments go to the shell unquoted, so a path with a space would be split. Both output
// streams are discarded, and the exit code is the whole result.
int RunLevelpack(const std::string& arguments) {
    const std::string command =
        std::string(CORRIDORS_BINARY_DIR) + "/tools/levelpack " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status on POSIX, from which the macro takes the exit code, 0 to
    // 255.
    return WEXITSTATUS(status);
}

// The level numbers a folder serves, whatever their kind.
std::set<int> Numbers(const fs::path& folder) {
    // A set, so Level-7 and Level-7-h count once as 7.
    std::set<int> numbers;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        // Bonus and joystick files reuse numbers of the normal series and would blur the count.
        if (name.rfind("Level-", 0) != 0 || name.find("-b") != std::string::npos ||
            name.find("Joystick") != std::string::npos)
            continue;
        // The prefix is six characters long, and stoi stops at the first character that is not a
        // digit, so 10-h gives 10. A name with no digit there would throw.
        numbers.insert(std::stoi(name.substr(6)));
    }
    return numbers;
}

TEST(PackagedContent, EveryFolderHoldsItsFullCount) {
    const fs::path root(CORRIDORS_GENERATED_ASSETS);
    const std::pair<const char*, int> folders[] = {{"Levels", 200},
                                                   {"Levels-Square", 30},
                                                   {"Levels-Enemy", 100},
                                                   {"Levels-Slippery", 100},
                                                   {"Levels-Trap", 100},
                                                   {"Levels-Hard", 100},
                                                   {"Levels-Multiplayer", 195},
                                                   {"Levels-Multiplayer2", 105},
                                                   {"Levels-MultiplayerAI", 10}};
    for (const auto& [folder, count] : folders) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(fs::is_directory(root / folder));
        const std::set<int> numbers = Numbers(root / folder);
        EXPECT_EQ(static_cast<int>(numbers.size()), count);
        // As many distinct numbers as the highest one means no gaps when counting from 1: 30
        // numbers with 30 on top must be 1 to 30.
        EXPECT_EQ(*numbers.rbegin(), count);
    }
    int slots = 0;
    for (const char* prefix : {"Levels-", "Levels-Enemy-", "Levels-Slippery-", "Levels-Trap-"}) {
        for (int band : {10, 20, 30, 40, 50, 65, 80, 95, 110}) {
            const fs::path slot = root / (prefix + std::to_string(band));
            ASSERT_TRUE(fs::is_directory(slot)) << slot;
            EXPECT_TRUE(fs::exists(slot / "Level-1.xml") && fs::exists(slot / "Level-1-h.xml")) << slot;
            ++slots;
        }
    }
    // Four prefixes with nine bands each make 36 folders.
    EXPECT_EQ(slots, 36);
    for (const char* file :
         {"DefaultLevel.xml", "Levels/Level-1-Joystick.xml", "Levels/Level-12-Joystick.xml",
          "Levels/Level-10-h.xml", "Levels/Level-5-b.xml", "Levels-Hard/Level-50-h.xml"})
        EXPECT_TRUE(fs::exists(root / file)) << file;
    const fs::path packs(CORRIDORS_LEVEL_PACKS);
    for (const char* pack : {"Levels/Classic/2.zip", "Levels/Enemy/1.zip", "Levels/Slippery/1.zip",
                             "Levels/Trap/1.zip", "Levels/Hard/1.zip"})
        EXPECT_TRUE(fs::exists(packs / pack)) << pack;
}

TEST(PackagedContent, TheSameSeedGivesTheSameBytesAndAnotherSeedOtherLevels) {
    if (!fs::exists(std::string(CORRIDORS_BINARY_DIR) + "/tools/levelpack")) GTEST_SKIP() << "not built";
    const fs::path dir = fs::temp_directory_path() / "corridors-levelpack-test";
    // Clears what a run that stopped at an assertion left behind, since the removal at the end is
    // then not reached.
    fs::remove_all(dir);
    // Three folders and one pack per mode keep the three builds small.
    const std::string only = " --only Levels-Trap,Levels-Square,Levels-Multiplayer2 --packs-per-mode 1";
    for (const auto& [name, seed] : {std::pair{"a", 7}, {"b", 7}, {"c", 8}}) {
        const fs::path out = dir / name;
        ASSERT_EQ(RunLevelpack("build --seed " + std::to_string(seed) + " --out " +
                               (out / "assets").string() + " --packs " + (out / "packs").string() + only),
                  0);
    }
    const auto a = Tree(dir / "a");
    const auto b = Tree(dir / "b");
    const auto c = Tree(dir / "c");
    // Trap gives 100 files, Square 30 and Multiplayer2 105, with one more file besides: 236 in
    // all.
    EXPECT_EQ(a.size(), 100u + 30u + 105u + 1u);
    EXPECT_TRUE(a == b);
    // Equal sizes are required before the paths of one tree are looked up in the other, where at
    // throws on a missing path.
    ASSERT_EQ(a.size(), c.size());
    int same = 0;
    for (const auto& [path, bytes] : a) same += c.at(path) == bytes ? 1 : 0;
    // Up to four files may match by chance across the two seeds.
    EXPECT_LT(same, 5);
    EXPECT_EQ(RunLevelpack("verify " + (dir / "a" / "assets" / "Levels-Trap").string()), 0);
    // A file that breaks a rule fails the check.
    std::ofstream(dir / "a" / "assets" / "Levels-Trap" / "Level-3.xml")
        << "<Level><Maze><Column>1</Column></Maze></Level>";
    // The stream above is a temporary that closes at the end of its statement, so the broken level
    // is fully on disk before verify reads it.
    EXPECT_EQ(RunLevelpack("verify " + (dir / "a" / "assets" / "Levels-Trap").string()), 1);
    fs::remove(dir / "a" / "assets" / "Levels-Trap" / "Level-4.xml");
    EXPECT_EQ(RunLevelpack("verify " + (dir / "a" / "assets" / "Levels-Trap").string()), 1);
    // An unknown command has its own exit code, 2, apart from the 1 for levels that fail.
    EXPECT_EQ(RunLevelpack("frob"), 2);
    fs::remove_all(dir);
}

}  // namespace
