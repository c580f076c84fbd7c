#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// No window: frames are drawn nowhere (or into an offscreen surface), events come only from tests.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(Vector2Int size) : size_(size) {}
    bool PumpEvents() override { return true; }
    void Present() override {}
    Vector2Int ScreenSize() const override { return size_; }
    bool headless() const override { return true; }

private:
    Vector2Int size_;
};

}  // namespace engine
