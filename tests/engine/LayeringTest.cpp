#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path RepositoryRoot() {
    return fs::path(CORRIDORS_FIXTURES).parent_path().parent_path();
}

bool IsSource(const fs::path& path) {
    return path.extension() == ".cpp" || path.extension() == ".h";
}

// The quoted includes of one file, as paths from the repository root: the game's includes are rooted at
// src/, the engine's at the repository.
std::vector<std::string> QuotedIncludes(const fs::path& file) {
    std::vector<std::string> includes;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
        const auto open = line.find('"', hash);
        const auto close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos) continue;
        const auto name = line.substr(open + 1, close - open - 1);
        includes.push_back(name.rfind("engine/", 0) == 0 ? name : "src/" + name);
    }
    return includes;
}

// For every folder of src/ and engine/ that holds folders, the arrows between those folders: which
// folder's files include which other folder's headers, with one include that shows it.
struct FolderLevel {
    std::map<std::string, std::map<std::string, std::string>> arrows;  // from -> to -> example
};

std::map<std::string, FolderLevel> FolderArrows(const fs::path& root) {
    std::map<std::string, FolderLevel> levels;
    for (const char* top : {"src", "engine"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            const auto from = fs::relative(entry.path(), root).generic_string();
            for (const auto& to : QuotedIncludes(entry.path())) {
                // The deepest folder both paths lie under is the level; the arrow joins the two folders
                // just below it, when both paths go on into folders there.
                const auto a = fs::path(from), b = fs::path(to);
                auto ia = a.begin(), ib = b.begin();
                fs::path level;
                while (ia != a.end() && ib != b.end() && *ia == *ib) level /= *ia++, ++ib;
                if (level.empty() || ia == a.end() || ib == b.end()) continue;
                if (std::next(ia) == a.end() || std::next(ib) == b.end())
                    continue;  // a file at the level's top
                levels[level.generic_string()].arrows[ia->string()].emplace(ib->string(), from + " -> " + to);
            }
        }
    }
    return levels;
}

// One cycle among a level's folders, as the includes that make it; empty when the arrows run one way.
std::vector<std::string> FindCycle(const FolderLevel& level) {
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        const auto found = level.arrows.find(folder);
        if (found != level.arrows.end()) {
            for (const auto& [next, example] : found->second) {
                if (state[next] == 1) {
                    auto start = std::find(path.begin(), path.end(), next);
                    for (auto at = start; at != path.end(); ++at) {
                        const auto& to = std::next(at) == path.end() ? next : *std::next(at);
                        cycle.push_back(level.arrows.at(*at).at(to));
                    }
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        }
        path.pop_back();
        state[folder] = 2;
        return false;
    };
    for (const auto& [folder, unused] : level.arrows) {
        if (state[folder] == 0 && visit(folder)) break;
    }
    return cycle;
}

// The game reaches SDL, curl, OpenSSL, pugixml, libzip and nlohmann-json only through engine/.
TEST(LayeringTest, GameCodeIncludesNoThirdPartyHeaders) {
    const auto source = RepositoryRoot() / "src";
    if (!std::filesystem::is_directory(source)) GTEST_SKIP() << "no source tree at " << source;
    const std::vector<std::string> forbidden = {"SDL",   "curl/",     "openssl/", "pugixml",
                                                "zip.h", "zipconf.h", "nlohmann/"};
    std::vector<std::string> offenders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const auto include = line.find("#include");
            if (include == std::string::npos) continue;
            for (const auto& name : forbidden) {
                const auto open = line.find_first_of("<\"", include);
                if (open != std::string::npos && line.compare(open + 1, name.size(), name) == 0) {
                    offenders.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
                }
            }
        }
    }
    EXPECT_TRUE(offenders.empty()) << offenders.front();
}

// Inside every folder of src/ and engine/, the folders below it include each other one way only, so a
// newcomer can read any of them knowing only what lies beneath it.
TEST(LayeringTest, FoldersOfOneLevelIncludeOneWay) {
    const auto root = RepositoryRoot();
    if (!fs::is_directory(root / "src") || !fs::is_directory(root / "engine"))
        GTEST_SKIP() << "no source tree";
    const auto levels = FolderArrows(root);
    for (const auto& [name, level] : levels) {
        const auto cycle = FindCycle(level);
        std::string shown;
        for (const auto& include : cycle) shown += "\n  " + include;
        EXPECT_TRUE(cycle.empty()) << "the folders of " << name << " include each other:" << shown;
    }
    // The levels the game is built on are all looked at.
    for (const char* name : {"src", "src/board", "engine"}) EXPECT_TRUE(levels.count(name)) << name;
}

// A folder's own files stay few enough to take in at a glance; more, and it wants sub-folders.
TEST(LayeringTest, NoFolderHoldsMoreThanThirtySources) {
    const auto root = RepositoryRoot();
    if (!fs::is_directory(root / "src")) GTEST_SKIP() << "no source tree";
    for (const char* top : {"src", "engine"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_directory()) continue;
            int sources = 0;
            for (const auto& file : fs::directory_iterator(entry.path()))
                sources += file.is_regular_file() && IsSource(file.path());
            EXPECT_LE(sources, 30) << fs::relative(entry.path(), root).generic_string();
        }
    }
}

}  // namespace
