#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The game reaches SDL, curl, OpenSSL, pugixml, libzip and nlohmann-json only through engine/.
TEST(LayeringTest, GameCodeIncludesNoThirdPartyHeaders) {
    const auto source = std::filesystem::path(CORRIDORS_FIXTURES).parent_path().parent_path() / "src";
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

}  // namespace
