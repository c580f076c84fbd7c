#pragma once
// Shaders as the renderer runs them. A built-in program draws a material's picture straight into what is
// drawn now, as triangles: the render textures the board feeds its materials were themselves drawn from
// plain-colour triangles, so the program draws those again with the wall texture, the tint or the outline
// colour instead of touching a pixel. When it cannot (a fade whose overlaps would show), the renderer has
// it draw the picture whole into a render texture of its own and fades that; an input drawn from pictures
// is worked there with blend modes on whole textures. Only shaders known to the CPU alone are still made
// per pixel.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/geometry/Mesh.h"

namespace engine {

class Material;
class Renderer;

// Where the material's picture lies: texture coordinates of the picture (0,0 top-left .. 1,1
// bottom-right) map linearly onto world positions.
struct MaterialQuad {
    Vector2 origin;       // world position of picture coordinate (0,0)
    Vector2 acrossU;      // world step from u = 0 to u = 1
    Vector2 acrossV;      // world step from v = 0 to v = 1
    Vector2 uvMin{0, 0};  // the part of the picture the quad shows
    Vector2 uvMax{1, 1};
    Vector2Int pixels;  // the picture's size
    Color tint = Color::white();
    // Drawing into a cleared picture of its own, pixel for pixel, tint and fade left to the caller: whole-
    // texture operations with blend modes may be used.
    bool picture = false;

    Vector2 At(Vector2 uv) const { return origin + acrossU * uv.x + acrossV * uv.y; }
    // A graphic's four-cornered parallelogram of one colour; none for any other mesh.
    static std::optional<MaterialQuad> FromMesh(const Mesh& mesh, Vector2Int pixels);
};

// Draws the material over the quad into the renderer's current target; false when it cannot.
using ShaderProgram =
    std::function<bool(const Material&, const MaterialQuad&, Renderer&, const std::optional<Rect>& clip)>;

class ShaderPrograms {
public:
    // Built in: "UI/Default", "UI/MaskedTexture", "UI/TintedSilhouette" and "UI/Outline", with the meaning
    // the CPU shaders of the same names have.
    // `fadeColor` names the colour property whose alpha fades the whole picture ("_Color" for the
    // default and masked shaders, "_MainColor" for the silhouette); a fade the program will not draw
    // straight is then drawn through a picture the renderer makes, instead of on the CPU.
    static void Register(std::string name, ShaderProgram program, std::string fadeColor = {});
    static const ShaderProgram* Find(std::string_view name);
    static std::string FadeColor(std::string_view name);
};

}  // namespace engine
