/*
 * Presents frames through a software renderer instead of a window and gives Screen its size.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(Vector2Int size) : size_(size), renderer_(CreateSoftwareRenderer(size)) {
    Screen::SetSize(size.x, size.y);
}

HeadlessPlatform::~HeadlessPlatform() {
    // Runs before renderer_ is destroyed, so the main renderer is not left dangling.
    if (Renderer::Main() == renderer_.get()) Renderer::SetMain(nullptr);
}

void HeadlessPlatform::Present() {
    if (renderer_) renderer_->Present();
}

}  // namespace engine
