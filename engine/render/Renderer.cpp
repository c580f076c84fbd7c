#include "engine/render/Renderer.h"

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
    const Vector2 uvs[4] = {
        {s.xMin(), s.yMax()}, {s.xMax(), s.yMax()}, {s.xMax(), s.yMin()}, {s.xMin(), s.yMin()}};
    mesh.AddQuad(corners, uvs, tint);
    DrawMesh(mesh, &texture, clip);
}

namespace {
Renderer* g_main = nullptr;
}

Renderer* Renderer::Main() {
    return g_main;
}
void Renderer::SetMain(Renderer* renderer) {
    g_main = renderer;
}

}  // namespace engine
