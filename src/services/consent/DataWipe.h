#pragma once
// Empties the game's data folder for a data erasure: every file and folder directly in it goes, except
// the engine's own folders. Only what lies inside the folder is touched: a link is removed as the link
// it is, never followed, so nothing behind it (inside or outside the folder) is deleted.

#include <filesystem>
#include <string_view>

namespace game::data_wipe {

// The engine keeps its own state in these folders of the data folder; the first is matched by its exact
// name, the second by its name in upper case.
inline constexpr std::string_view kEngineDataFolder = "engine";
inline constexpr std::string_view kEngineRuntimeFolder = "RUNTIME";

struct Outcome {
    int removed = 0;  // entries directly in the folder
    int failed = 0;   // entries that could not be removed (each logged once)
};

Outcome WipeDataFolder(const std::filesystem::path& folder);

}  // namespace game::data_wipe
