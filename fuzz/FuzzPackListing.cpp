// A storage listing, one object key a line: the highest pack named above the installed ones, and the
// level names a pack may hold.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "menus/levels/LevelPack.h"
#include "menus/levels/LevelPackInstaller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> keys;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = text.find('\n', from);
        keys.emplace_back(
            text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    for (int last : {-1, 0, 1, 49}) {
        const int found = game::LevelPack::HighestPackAbove(keys, last);
        if (found != 0 && found <= last) __builtin_trap();
    }
    for (const std::string& key : keys) {
        for (int pack : {0, 2, 49}) (void)game::LevelPackInstaller::IsOwnLevelName(key, pack);
    }
    return 0;
}
