#pragma once
// The two drawing backends behind Renderer: a window's renderer (hardware where the machine has it) and
// software rendering into a surface in memory, which needs no display at all.

#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

// `sdlWindow` is the platform's SDL_Window; null when the renderer cannot be made.
std::unique_ptr<Renderer> CreateWindowRenderer(void* sdlWindow);
std::unique_ptr<Renderer> CreateSoftwareRenderer(Vector2Int size);

}  // namespace engine
