#pragma once
// What the SDL renderer keeps for one render texture: the target texture its pictures are drawn into, the
// plain drawing still waiting to be put into it, what its pixels are known to hold, and the plain-colour
// triangles of the picture for material passes that draw it again.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/geometry/Mesh.h"
#include "engine/render/sdl/SdlTexture.h"

namespace engine {

// A piece of plain drawing into a target that waits until the target's pixels are needed.
struct DeferredDraw {
    enum class Kind : std::uint8_t { Clear, Fill, Geometry };
    Kind kind = Kind::Clear;
    Rgba8 color;      // of a clear or a fill
    SDL_Rect rect{};  // of a fill
    std::optional<SDL_Rect> clip;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;  // of triangles
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

struct RenderTarget {
    SdlTexture texture;
    // The bitmap whose pixels are still only in `texture`.
    std::weak_ptr<Bitmap> pending;
    // The bitmap of the picture drawn into `texture`, which is that picture's for life.
    std::weak_ptr<Bitmap> owner;
    // `texture` holds the picture of the bitmap at `version`, so drawing the bitmap can use it as it is.
    bool live = false;
    int width = 0, height = 0;
    // Plain drawing not yet put into `texture`, in order, with the triangles it draws in pixels.
    std::vector<DeferredDraw> deferred;
    std::vector<SDL_Vertex> deferredVertices;
    std::vector<int> deferredIndices;
    // Outside `dirty` the texture holds `base` everywhere (once known), so clearing it to `base` again
    // needs to clear only `dirty`: most pictures cover a part of their texture.
    bool baseKnown = false;
    Rgba8 base;
    SDL_Rect dirty{0, 0, 0, 0};
    // What was drawn since the last clear, while it is all plain-colour triangles.
    Mesh drawn;
    bool plain = true;
    std::uint64_t version = 0;  // of the bitmap the drawing was read back into

    void Touch(SDL_Rect r);
    void DropDeferred();
    // Keeps `vertices` (in pixels) and the mesh's indices to be drawn when the pixels are needed.
    void Defer(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
               const std::optional<SDL_Rect>& clip, SDL_BlendMode mode);
    // When all the target waits for is a clear, what it would cover (the dirty rectangle, when the target
    // has the clear's colour outside it) is left to be cleared with what is written next, and returned: in
    // one pass over the pixels instead of two.
    SDL_Rect TakeClear();
    // Starts the recorded picture anew from a clear to `clear`.
    void StartRecording(Color clear);
    // Keeps the triangles in the target's texture coordinates, cut to the clip, so a material can draw
    // them again (the board's masks are drawn from its wall and cell shapes).
    void Record(const Mesh& mesh, const Bitmap* texture, const std::optional<Rect>& clip, const Rect& view,
                Vector2Int size);
};

// The pixels triangles may reach, with a pixel to spare, cut to the clip.
SDL_Rect ReachOf(const SDL_Vertex* vertices, int count, const std::optional<SDL_Rect>& clip);

}  // namespace engine
