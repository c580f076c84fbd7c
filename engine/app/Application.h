#pragma once
// Runs the game: sets up the folders and the platform, lets the game register and load its scenes,
// then drives the loop in real time until the window closes, the game quits or the frame budget ends.

#include <functional>

#include "engine/app/AppOptions.h"

namespace engine {

class Platform;
class Runtime;

class Application {
public:
    using Boot = std::function<void(Runtime&, Platform&)>;
    // Returns the process exit code.
    static int Run(const AppOptions& options, const Boot& boot);
};

}  // namespace engine
