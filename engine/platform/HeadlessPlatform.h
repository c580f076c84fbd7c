#pragma once

#include <memory>

#include "engine/platform/Platform.h"

namespace engine {

// No window: frames are drawn in software into a surface in memory (screenshots read it); events come only
// from tests.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(Vector2Int size);
    ~HeadlessPlatform() override;

    bool PumpEvents() override { return true; }
    void Present() override;
    Vector2Int ScreenSize() const override { return size_; }
    bool headless() const override { return true; }
    Renderer* renderer() override { return renderer_.get(); }

private:
    Vector2Int size_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
