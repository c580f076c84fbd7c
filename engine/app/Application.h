#pragma once
// Runs the game: sets up the folders and the platform, lets the game register and load its scenes,
// then drives the loop in real time until the window closes, the game quits or the frame budget ends.

#include <functional>
#include <string>

#include "engine/app/AppOptions.h"

namespace engine {

class Platform;
class Renderer;
class Runtime;
class ScriptRunner;

class Application {
public:
    using Boot = std::function<void(Runtime&, Platform&)>;
    // Returns the process exit code.
    static int Run(const AppOptions& options, const Boot& boot);

    // Ends the game as a desktop program ends: the loop stops after this frame, the runtime shuts down
    // and the process exits with status 0. A script still running counts as ended by the game.
    static void Quit();
    // True once the game asked to end in the current runtime's run.
    static bool QuitRequested();

private:
    struct FramesRun {
        int frames = 0;
        int exitCode = 0;  // of a screenshot taken or a script that ended on the way
    };
    // Runs frames until the window closes, the game or the script ends, or lastFrame is reached (never
    // when it is negative).
    static FramesRun RunFrames(Runtime& runtime, Platform& platform, const AppOptions& options, int lastFrame,
                               ScriptRunner* script);
    // Writes the screen's pixels as a PNG; the exit code (0 when saved).
    static int SaveScreenshot(Renderer* renderer, const std::string& file);
};

}  // namespace engine
