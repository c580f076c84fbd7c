#pragma once
// The editor's steps without its scene, for the packaged weeks: build a square board over a picture,
// cut it into groups from a seed, spread the groups over the seven days and save the puzzle file
// with its picture resized to the board, as the editor would.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace game {

struct WeekRequest {
    std::filesystem::path picture;  // PNG or JPEG
    int gridSize = 9;
    int groups = 14;
    std::uint32_t seed = 1;
    int week = 1;
    std::filesystem::path out;  // the week's folder: <week>.xml and <week>.png go there
};

struct WeekMade {
    std::uint32_t seed = 0;  // the seed whose cut gave exactly the groups asked for
    int groups = 0;
};

class WeekMaker {
public:
    WeekMaker() = delete;
    static constexpr int kSeedsTried = 100;
    [[nodiscard]] static engine::Result<WeekMade> Make(const WeekRequest& request);
};

}  // namespace game
