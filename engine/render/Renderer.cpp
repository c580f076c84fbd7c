/*
 * Turns rectangles, tiled fills and materials into meshes for the backend to draw. DrawMaterial
 * tries three ways in turn: the shader's program straight onto the target, the program into a kept
 * picture shown with its fade, and the picture from Material::Render. A way that returns false
 * hands over to the next, so anything it had already drawn would stay underneath.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/geometry/TiledMesh.h"

namespace engine {

void Renderer::FillRect(const Rect& r, Color color, const std::optional<Rect>& clip) {
    Mesh mesh;
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    mesh.AddQuad(corners, uvs, color);
    DrawMesh(mesh, nullptr, clip);
}

void Renderer::DrawTexture(const Bitmap& texture, const Rect& s, const Rect& r, Color tint,
                           const std::optional<Rect>& clip) {
    Mesh mesh;
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    // Texture rows count down while world y goes up, so the lower corners take yMax: the top half
    // of a texture (y 0 to 0.5) puts 0.5 at the bottom and 0 at the top.
    const Vector2 uvs[4] = {
        {s.xMin(), s.yMax()}, {s.xMax(), s.yMax()}, {s.xMax(), s.yMin()}, {s.xMin(), s.yMin()}};
    mesh.AddQuad(corners, uvs, tint);
    DrawMesh(mesh, &texture, clip);
}

bool Renderer::FillTiled(const Mesh& shape, const MaterialQuad& quad, const Bitmap& texture, Vector2 scale,
                         Vector2 offset, const std::optional<Rect>& clip) {
    Mesh out;
    bool fits = true;
    ForEachPolygon(shape, [&](ClipPolygon& polygon) {
        // AddTiled stands before the && so it runs for later polygons too; one failure keeps fits
        // false.
        fits = AddTiled(out, std::move(polygon), quad, scale, offset) && fits;
    });
    if (!fits) return false;
    DrawMesh(out, &texture, clip);
    return true;
}

namespace {
Renderer* g_main = nullptr;
}

void Renderer::DrawMaterial(const Mesh& mesh, const Material& material, Vector2Int pixels,
                            const std::optional<Rect>& clip) {
    if (mesh.empty()) return;
    const ShaderProgram* program = ShaderPrograms::Find(material.shader());
    // A name nobody registered draws as the default, as the CPU side does (and warns there).
    if (!program && !Shader::Exists(material.shader())) program = ShaderPrograms::Find("UI/Default");
    if (program) {
        const auto quad = MaterialQuad::FromMesh(mesh, pixels);
        if (quad && (*program)(material, *quad, *this, clip)) return;
        // A name replaced by the default above is looked up again in there, finds no program and
        // goes on to Render.
        if (quad && DrawThroughPicture(mesh, material, pixels, clip)) return;
    }
    if (const auto picture = material.Render(pixels.x, pixels.y)) DrawMesh(mesh, picture.get(), clip);
}

bool Renderer::DrawThroughPicture(const Mesh& mesh, const Material& material, Vector2Int pixels,
                                  const std::optional<Rect>& clip) {
    const std::string fade = ShaderPrograms::FadeColor(material.shader());
    const ShaderProgram* program = ShaderPrograms::Find(material.shader());
    if (!program || pixels.x <= 0 || pixels.y <= 0) return false;
    Color strength = fade.empty() ? Color::white() : material.GetColor(fade);
    const float alpha = strength.a;
    // The picture is made at full alpha and the fade goes into the vertex colours below: 0.25 here
    // makes a vertex alpha of 0.8 into 0.2.
    strength.a = 1;
    constexpr std::size_t kKeptPictures = 8;
    // Nine pictures can be held; a tenth material empties the whole map first.
    if (pictures_.size() > kKeptPictures && !pictures_.contains(material.id())) pictures_.clear();
    Picture& picture = pictures_[material.id()];
    const std::uint64_t key = material.Fingerprint(pixels.x, pixels.y);
    if (!picture.texture || picture.key != key) {
        if (!picture.texture) picture.texture = std::make_shared<RenderTexture>(pixels.x, pixels.y);
        picture.texture->Resize(pixels.x, pixels.y);
        Material full = material;
        if (!fade.empty()) full.SetColor(fade, strength);
        const float w = static_cast<float>(pixels.x), h = static_cast<float>(pixels.y);
        MaterialQuad whole;
        // With v running down from the top edge, v 0.25 in a picture 100 high lands at y 75.
        whole.origin = {0, h};
        whole.acrossU = {w, 0};
        whole.acrossV = {0, -h};
        whole.pixels = pixels;
        whole.picture = true;
        BeginTexture(*picture.texture);
        Clear(Color::clear());
        SetView({0, 0, w, h});
        const bool drawn = (*program)(full, whole, *this, std::nullopt);
        // Ends before the result is checked, so a failed program does not leave later drawing
        // going into the texture.
        EndTexture();
        if (!drawn) {
            pictures_.erase(material.id());
            return false;
        }
        picture.key = key;
    }
    Mesh faded = mesh;
    for (Vertex& v : faded.vertices) v.color.a *= alpha;
    DrawMeshBlended(faded, picture.texture->bitmap().get(), BlendMode::Blend, clip);
    return true;
}

Renderer* Renderer::Main() {
    return g_main;
}
// Only the pointer is kept, so the renderer must outlive its use through Main().
void Renderer::SetMain(Renderer* renderer) {
    g_main = renderer;
}

}  // namespace engine
