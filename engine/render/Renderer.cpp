#include "engine/render/Renderer.h"

namespace engine {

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
