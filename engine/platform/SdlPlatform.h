#pragma once

#include <memory>

#include "engine/platform/Platform.h"

namespace engine {

// A real window on SDL2.
class SdlPlatform final : public Platform {
public:
    static std::unique_ptr<SdlPlatform> Open(const PlatformOptions& options);
    ~SdlPlatform() override;

    bool PumpEvents() override;
    void Present() override;
    Vector2Int ScreenSize() const override;
    bool headless() const override { return false; }

private:
    struct Impl;
    explicit SdlPlatform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
