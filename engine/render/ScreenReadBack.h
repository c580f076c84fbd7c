#pragma once
// Reading back a part of the screen as drawn this frame: for a routine that waited for the end of the
// frame, so the picture is complete. Rectangles count pixels from the screen's bottom-left corner.

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/Bitmap.h"

namespace engine {

class Renderer;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// The part of `area` that lies on a screen of `screen` pixels; empty when none does.
PixelRect ClampToScreen(PixelRect area, Vector2Int screen);

// The pixels of `area` cut to the screen, rows from the top as every bitmap holds them. Fails without a
// renderer, when the screen cannot be read, or when nothing of the rectangle is on the screen.
Result<Bitmap> ReadScreenPixels(Renderer* renderer, PixelRect area);

}  // namespace engine
