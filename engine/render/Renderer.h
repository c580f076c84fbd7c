#pragma once
// What the UI needs to draw: triangles with a texture (or none, for plain colour) into the screen or into a
// render texture, clipped to a rectangle. World units map onto the target through a view rectangle; y grows
// upwards in the world and downwards only inside the backends.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/Bitmap.h"
#include "engine/render/geometry/Mesh.h"

namespace engine {

class Material;
class RenderTexture;
struct MaterialQuad;

// How a draw meets what is there: straight-alpha blending; replacing it; adding colour (alpha kept);
// multiplying colour (alpha kept). Shader programs build pictures from these.
enum class BlendMode { Blend, Replace, Add, Multiply };

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size in pixels of what is drawn into now (the screen or the active render texture).
    virtual Vector2Int targetSize() const = 0;
    // Size of the screen (window or surface).
    virtual Vector2Int screenSize() const = 0;
    virtual void Clear(Color color) = 0;
    // Positions are world units inside the view; clip is a world rectangle.
    virtual void DrawMesh(const Mesh& mesh, const Bitmap* texture, const std::optional<Rect>& clip) = 0;
    // Draws with the given blend mode (a whole texture over an upright rectangle exactly, pixel for
    // pixel); a renderer without modes blends.
    virtual void DrawMeshBlended(const Mesh& mesh, const Bitmap* texture, BlendMode /*blend*/,
                                 const std::optional<Rect>& clip = std::nullopt) {
        DrawMesh(mesh, texture, clip);
    }
    // Draws the mesh showing the material's picture, `pixels` big. Built-in shaders are drawn by the
    // renderer (see ShaderProgram.h); a shader registered only as a CPU function has its picture made per
    // pixel, as does a mesh other than one quad.
    void DrawMaterial(const Mesh& mesh, const Material& material, Vector2Int pixels,
                      const std::optional<Rect>& clip);
    // The plain-colour triangles a render texture's bitmap was last drawn from, as texture coordinates
    // (0,0 top-left .. 1,1 bottom-right) with their colours; null when it was drawn with pictures or text,
    // was changed since, or is not a render texture of this renderer.
    virtual const Mesh* SourceGeometry(const Bitmap& /*texture*/) const { return nullptr; }
    // One axis-aligned rectangle of one colour, in world units. Software drawing fills it far faster than
    // the same two triangles; by default it is drawn as those triangles.
    virtual void FillRect(const Rect& world, Color color, const std::optional<Rect>& clip);
    // A part of a texture (`source` in fractions, 0,0 top-left) over an axis-aligned rectangle, tinted.
    virtual void DrawTexture(const Bitmap& texture, const Rect& source, const Rect& world, Color tint,
                             const std::optional<Rect>& clip);
    // Fills the triangles of `shape` (positions in the picture's coordinates, which the quad places in the
    // world; colours per corner) with the texture repeated over the picture by a material's tiling and
    // offset, repeats counted from the picture's bottom as the CPU shaders count them, inside the part of
    // the picture the quad shows. By default the triangles are cut where the texture wraps and drawn piece
    // by piece, which gives up (false, drawing nothing) on a texture repeated too often.
    [[nodiscard]] virtual bool FillTiled(const Mesh& shape, const MaterialQuad& quad, const Bitmap& texture,
                                         Vector2 scale, Vector2 offset, const std::optional<Rect>& clip);
    // The world rectangle that covers the whole target; by default (0, 0, target width, target height).
    virtual void SetView(Rect world) = 0;
    // Sends further drawing into the texture until EndTexture, which reads the pixels back into it.
    virtual void BeginTexture(RenderTexture& texture) = 0;
    virtual void EndTexture() = 0;
    // Plain drawing into a texture may wait until its pixels are first needed (drawn, read or saved), so a
    // picture that is only drawn again from its triangles costs no filling; this fills it now.
    virtual void SettleTexture(RenderTexture& /*texture*/) {}
    // The pixels of the screen as drawn so far.
    virtual Result<Bitmap> ReadScreen() = 0;
    // Follows a new window size.
    virtual void ResizeScreen(Vector2Int size) = 0;
    virtual bool headless() const = 0;
    // Shows the finished frame (a window flips; a surface keeps its pixels).
    virtual void Present() = 0;

    // The renderer frames are drawn with; null when nothing draws (logic-only tests).
    static Renderer* Main();
    static void SetMain(Renderer* renderer);

private:
    // The material drawn whole into a picture of its own (kept while the material is unchanged), then shown
    // with its fade: for fades, and for inputs that only whole-texture operations can read.
    bool DrawThroughPicture(const Mesh& mesh, const Material& material, Vector2Int pixels,
                            const std::optional<Rect>& clip);

    struct Picture {
        std::shared_ptr<RenderTexture> texture;
        std::uint64_t key = 0;
    };
    std::unordered_map<std::uint64_t, Picture> pictures_;  // by material id
};

}  // namespace engine
