#pragma once
// The SDL renderer's render targets by render texture, and which target still holds the picture of each
// render texture's bitmap, so drawing the bitmap can use the target as it is instead of reading it back.

#include <unordered_map>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/sdl/RenderTarget.h"

namespace engine {

class RenderTargets {
public:
    // The target of the render texture, made empty when it has none yet.
    RenderTarget& operator[](const RenderTexture* rt) { return targets_[rt]; }
    RenderTarget* Find(const RenderTexture* rt);
    // The target that still holds the bitmap's picture, or null.
    RenderTarget* Live(const Bitmap& bitmap);
    const RenderTarget* Live(const Bitmap& bitmap) const;
    // Notes that the bitmap's picture at its version was drawn into the render texture's target.
    void NoteSource(const Bitmap& bitmap, const RenderTexture* rt) {
        sources_[&bitmap] = {rt, bitmap.version()};
    }
    // The plain-colour triangles the bitmap's picture was drawn from, or null (see Renderer::SourceGeometry).
    const Mesh* SourceGeometry(const Bitmap& bitmap) const;
    // A picture that is gone (its bitmap with it, so nothing can draw from its texture) leaves its texture
    // to a new one of the same size, which is spared making and clearing a texture; those of other sizes
    // are given back. Targets of `inUse` are kept as they are.
    void TakeLeftTexture(RenderTarget& target, const RenderTexture& rt,
                         const std::vector<RenderTexture*>& inUse);
    // Reads every picture still only in its texture into its bitmap; none is live afterwards.
    void ResolveAllPending();
    // Gives back every target (the renderer they were made on is going).
    void Clear();

    template <class Visit>
    void ForEach(const Visit& visit) {
        for (auto& [key, target] : targets_) visit(target);
    }

private:
    struct Source {
        const RenderTexture* target = nullptr;
        std::uint64_t version = 0;
    };

    std::unordered_map<const RenderTexture*, RenderTarget> targets_;
    std::unordered_map<const Bitmap*, Source> sources_;
};

}  // namespace engine
