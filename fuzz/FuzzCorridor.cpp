// A level file read and loaded as the board does, then followed along corridors in the directions the
// input's last bytes name: refused or played, never a fault or an endless walk.

#include <cstdint>
#include <string_view>
#include <vector>

#include "board/level/LevelLoader.h"
#include "engine/core/Random.h"
#include "play/follow/CorridorFollower.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The text up to the first NUL is the level; the bytes after it are the moves.
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t split = all.find('\0');
    const std::string_view level = all.substr(0, split);
    const std::string_view moves =
        split == std::string_view::npos ? std::string_view() : all.substr(split + 1);
    engine::RandomSource random(7);
    auto board = game::LoadLevelText(level, game::LevelLoadOptions{}, random);
    if (!board) return 0;
    const game::CorridorFollower follower(*board);
    game::GridPos at = board->lastStartPoint;
    std::vector<game::Cell*> path;
    for (std::size_t i = 0; i < moves.size() && i < 64; ++i) {
        const auto direction = static_cast<game::Direction>(static_cast<unsigned char>(moves[i]) % 9);
        follower.GetMovePath(direction, at, path, false);
        if (board->Find(at) == nullptr) __builtin_trap();
    }
    return 0;
}
