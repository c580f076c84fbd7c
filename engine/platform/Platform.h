#pragma once
// What the loop needs of the machine: a window (or none), its events and a place to show a frame.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Renderer;

struct PlatformOptions {
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string title = "Corridors";
};

class Platform {
public:
    virtual ~Platform() = default;

    // Handles the window's pending events (pointer, keys, resizes). False once the player has closed it.
    virtual bool PumpEvents() = 0;
    // Shows the frame that was drawn.
    virtual void Present() = 0;
    virtual Vector2Int ScreenSize() const = 0;
    virtual bool headless() const = 0;
    // What frames are drawn with: the window's renderer, or software rendering into a surface. Null only when
    // even a surface could not be made.
    virtual Renderer* renderer() = 0;

    // A window when a display is there and headless was not asked for; headless otherwise.
    static std::unique_ptr<Platform> Create(const PlatformOptions& options);
    static bool DisplayAvailable();
};

}  // namespace engine
