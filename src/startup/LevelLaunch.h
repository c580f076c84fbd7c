#pragma once
// Straight onto the board, for maintainers and tests: `--level FILE [--mode NAME]` skips the menus and
// opens the game screen on that level file in that mode; the main menu waits below it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/ProfileEnums.h"
#include "engine/core/Result.h"
#include "engine/core/objects/Component.h"

namespace game {

struct LevelLaunchRequest {
    std::filesystem::path file;
    GameModes mode = GameModes::ClassicMode;
};

class LevelLaunch final : public engine::Component {
public:
    // Takes --level and --mode out of `args`. Nothing when --level is not given; an error when the file
    // cannot be read, the mode is unknown, or --mode comes without --level.
    static engine::Result<std::optional<LevelLaunchRequest>> TakeOptions(std::vector<std::string>& args);
    // A mode by its command-line name: the mode's own name in lower case without "mode" ("classic").
    static std::optional<GameModes> ModeNamed(std::string_view name);
    static std::string ModeName(GameModes mode);
    static std::string Help();

    // Opens the main scene with this request waiting in it.
    static void Start(const LevelLaunchRequest& request);

    LevelLaunchRequest request;
    void Start() override;

private:
    engine::Routine OpenBoard();
};

}  // namespace game
