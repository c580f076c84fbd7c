#include "engine/app/Application.h"

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Paths.h"

namespace engine {

int Application::Run(const AppOptions& options, const Boot& boot) {
    if (!options.dataDir.empty()) Paths::SetDataFolder(options.dataDir);
    if (!options.assetsDir.empty()) Paths::SetAssetsFolder(options.assetsDir);

    PlatformOptions platformOptions;
    platformOptions.headless = options.headless;
    platformOptions.width = options.width;
    platformOptions.height = options.height;
    auto platform = Platform::Create(platformOptions);

    Runtime runtime;
    boot(runtime, *platform);

    using Clock = std::chrono::steady_clock;
    constexpr double frameBudget = 1.0 / 60.0;
    // A fixed step keeps headless runs fast and repeatable; a window follows the real clock.
    const bool fixedStep = platform->headless();
    auto last = Clock::now();
    int frame = 0;
    while (options.frames < 0 || frame < options.frames) {
        if (!platform->PumpEvents()) break;
        double delta = frameBudget;
        if (!fixedStep) {
            const auto now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        runtime.Frame(delta);
        platform->Present();
        ++frame;
        if (runtime.quitRequested()) break;
        if (!fixedStep) {
            const auto spent = std::chrono::duration<double>(Clock::now() - last).count();
            if (spent < frameBudget) std::this_thread::sleep_for(std::chrono::duration<double>(frameBudget - spent));
        } else if (options.frames < 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(frameBudget));
        }
    }
    runtime.Shutdown();
    Log::Info("bye after " + std::to_string(frame) + " frames");
    return 0;
}

}  // namespace engine
