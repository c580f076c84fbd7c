#pragma once

#include <memory>

#include "engine/platform/Platform.h"

namespace engine {

// A real window on SDL2: draws through the window's renderer and feeds mouse, touch, keys and resizes to
// the input system and the screen.
class SdlPlatform final : public Platform {
public:
    static std::unique_ptr<SdlPlatform> Open(const PlatformOptions& options);
    ~SdlPlatform() override;

    bool PumpEvents() override;
    void Present() override;
    Vector2Int ScreenSize() const override;
    bool headless() const override { return false; }
    Renderer* renderer() override;

private:
    struct Impl;
    explicit SdlPlatform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
