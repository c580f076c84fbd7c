#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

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
    }
    if (const auto picture = material.Render(pixels.x, pixels.y)) DrawMesh(mesh, picture.get(), clip);
}

Renderer* Renderer::Main() {
    return g_main;
}
void Renderer::SetMain(Renderer* renderer) {
    g_main = renderer;
}

}  // namespace engine
