#include "engine/app/Application.h"

#include <chrono>
#include <optional>
#include <thread>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Paths.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// The run (by its runtime's serial) in which the game asked to end; 0 for none.
unsigned long quitRun = 0;
}  // namespace

void Application::Quit() {
    Runtime& runtime = Runtime::Current();
    quitRun = runtime.serial();
    runtime.RequestQuit();
}

bool Application::QuitRequested() {
    return quitRun != 0 && quitRun == Runtime::Current().serial();
}

namespace {

using FrameClock = std::chrono::steady_clock;
constexpr double kFrameBudget = 1.0 / 60.0;

void UseFolders(const AppOptions& options) {
    if (!options.dataDir.empty()) Paths::SetDataFolder(options.dataDir);
    if (!options.assetsDir.empty()) Paths::SetAssetsFolder(options.assetsDir);
    if (!options.generatedAssetsDir.empty()) Paths::SetGeneratedAssetsFolder(options.generatedAssetsDir);
}

PlatformOptions PlatformOptionsOf(const AppOptions& options) {
    PlatformOptions platformOptions;
    platformOptions.headless = options.headless;
    platformOptions.width = options.width;
    platformOptions.height = options.height;
    return platformOptions;
}

void SleepRestOfFrame(FrameClock::time_point since) {
    const auto spent = std::chrono::duration<double>(FrameClock::now() - since).count();
    if (spent < kFrameBudget)
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrameBudget - spent));
}

}  // namespace

int Application::Run(const AppOptions& options, const Boot& boot) {
    UseFolders(options);
    auto platform = Platform::Create(PlatformOptionsOf(options));

    std::optional<ScriptRunner> script;
    if (!options.script.empty()) {
        auto loaded = ScriptRunner::Load(options.script);
        if (!loaded) {
            Log::Error(loaded.error());
            return 2;
        }
        script.emplace(std::move(*loaded));
    }

    Runtime runtime;
    Renderer::SetMain(platform->renderer());
    // The frame is drawn (at least cleared) even before the game has made a canvas.
    UiSystem::Get();
    boot(runtime, *platform);

    // A screenshot is taken of the last frame of --frames, or of a frame late enough for the first screen
    // to have been laid out and drawn.
    constexpr int kScreenshotFrame = 10;
    const bool screenshot = !options.screenshot.empty();
    const int lastFrame = screenshot && options.frames < 0 ? kScreenshotFrame : options.frames;
    const FramesRun run = RunFrames(runtime, *platform, options, lastFrame, script ? &*script : nullptr);
    const int frame = run.frames;
    int exitCode = run.exitCode;
    if (script && !script->finished()) {
        Log::Error("script " + options.script + " did not finish within " + std::to_string(frame) +
                   " frames");
        exitCode = 1;
    }
    if (screenshot && frame < lastFrame) exitCode = SaveScreenshot(platform->renderer(), options.screenshot);
    runtime.Shutdown();
    Renderer::SetMain(nullptr);
    Log::Info("bye after " + std::to_string(frame) + " frames");
    return exitCode;
}

Application::FramesRun Application::RunFrames(Runtime& runtime, Platform& platform, const AppOptions& options,
                                              int lastFrame, ScriptRunner* script) {
    const bool screenshot = !options.screenshot.empty();
    int exitCode = 0;
    // A fixed step keeps headless runs fast and repeatable; a window follows the real clock.
    const bool fixedStep = platform.headless();
    auto last = FrameClock::now();
    int frame = 0;
    while (lastFrame < 0 || frame < lastFrame) {
        const auto frameStart = FrameClock::now();
        if (!platform.PumpEvents()) break;
        double delta = kFrameBudget;
        if (!fixedStep) {
            const auto now = FrameClock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        runtime.Frame(delta);
        ++frame;
        if (script && QuitRequested() && !script->finished()) script->EndedByGame();
        if (screenshot && frame == lastFrame)
            exitCode = SaveScreenshot(platform.renderer(), options.screenshot);
        if (script) {
            script->AfterFrame(delta, platform.renderer());
            if (script->finished()) {
                exitCode = script->exitCode();
                runtime.RequestQuit();
            }
        }
        platform.Present();
        if (runtime.quitRequested()) break;
        if (!fixedStep) {
            SleepRestOfFrame(last);
        } else if (lastFrame < 0) {
            // Only what is left of the frame: the frame's own work already took the rest.
            SleepRestOfFrame(frameStart);
        }
    }
    return {frame, exitCode};
}

int Application::SaveScreenshot(Renderer* renderer, const std::string& file) {
    if (!renderer) {
        Log::Error("no screenshot: nothing draws the frames");
        return 1;
    }
    auto pixels = renderer->ReadScreen();
    if (!pixels) {
        Log::Error("no screenshot: " + pixels.error());
        return 1;
    }
    // The screen itself is opaque; what was left transparent shows as the cleared colour.
    for (Rgba8& p : pixels->pixels()) p.a = 255;
    if (Status saved = pixels->SavePng(file); !saved) {
        Log::Error("no screenshot: " + saved.error());
        return 1;
    }
    Log::Info("screenshot saved to " + file);
    return 0;
}

}  // namespace engine
