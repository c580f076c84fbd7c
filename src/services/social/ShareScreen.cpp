/*
 * Saves the drawn screen as a PNG through a short chain of coroutines: the public call starts one,
 * which waits for the capture itself. Each failure logs a warning and ends the capture, so callers
 * get no result.
 */
#include "services/social/ShareScreen.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Paths.h"

namespace game {

void ShareScreen::CaptureAndShareScreen(const std::string&, const std::string&, const std::string&) {
    StartCoroutine(CaptureAndShareScreenCoroutine());
}

engine::Routine ShareScreen::CaptureAndShareScreenCoroutine() {
    co_await StartCoroutine(CaptureScreenShot());
}

engine::Routine ShareScreen::CaptureScreenShot() {
    // The pixels are read only after the frame has ended, so the picture holds a finished frame.
    co_await engine::WaitForEndOfFrame{};
    engine::Renderer* renderer = engine::Renderer::Main();
    if (!renderer) {
        engine::Log::Warning("share: nothing draws the screen, no capture");
        co_return;
    }
    auto pixels = renderer->ReadScreen();
    if (!pixels) {
        engine::Log::Warning("share: the screen could not be read: " + pixels.error());
        co_return;
    }
    // The name is fixed, so each capture goes to the same path as the one before.
    const auto file = engine::Paths::DataFolder() / "CapturedScreen.png";
    if (auto saved = pixels->SavePng(file); !saved) {
        engine::Log::Warning("share: " + saved.error());
        co_return;
    }
    engine::Log::Info("share: screen captured to " + file.string());
}

}  // namespace game
