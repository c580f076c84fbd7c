#pragma once
// Command-line options of the game binary.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;           // no window even where a display exists
    int frames = -1;                 // run this many frames, then quit (smoke tests); -1: until closed
    std::string dataDir;             // overrides the data folder
    std::string assetsDir;           // overrides the packaged assets folder
    std::string generatedAssetsDir;  // overrides the folder of the levels the build made
    int width = 540;                 // window size in pixels; a phone in portrait by default
    int height = 960;
    std::string screenshot;         // save a PNG of the last frame and quit
    std::string script;             // steps to run against the live game (ScriptRunner)
    std::vector<std::string> rest;  // options the engine does not know, for the game
};

Result<AppOptions> ParseAppOptions(const std::vector<std::string>& args);
std::string AppOptionsHelp(const std::string& program);

}  // namespace engine
