/*
 * Finds a bitmap's picture in two steps: from the bitmap to the render texture it was drawn
 * through, then to that one's target. The version noted for the bitmap, the target's and the
 * bitmap's own must agree, so a bitmap changed since, or a target drawn anew, gives null.
 */
#include "engine/render/sdl/RenderTargets.h"

#include <algorithm>

namespace engine {

RenderTarget* RenderTargets::Find(const RenderTexture* rt) {
    const auto target = targets_.find(rt);
    return target == targets_.end() ? nullptr : &target->second;
}

RenderTarget* RenderTargets::Live(const Bitmap& bitmap) {
    return const_cast<RenderTarget*>(static_cast<const RenderTargets&>(*this).Live(bitmap));
}

const RenderTarget* RenderTargets::Live(const Bitmap& bitmap) const {
    const auto source = sources_.find(&bitmap);
    if (source == sources_.end() || source->second.version != bitmap.version()) return nullptr;
    const auto target = targets_.find(source->second.target);
    if (target == targets_.end() || !target->second.live || target->second.version != bitmap.version())
        return nullptr;
    return &target->second;
}

// Does not ask for `live`: the triangles are kept apart from the texture's pixels.
const Mesh* RenderTargets::SourceGeometry(const Bitmap& bitmap) const {
    const auto source = sources_.find(&bitmap);
    if (source == sources_.end() || source->second.version != bitmap.version()) return nullptr;
    const auto target = targets_.find(source->second.target);
    if (target == targets_.end() || target->second.version != bitmap.version() || !target->second.plain)
        return nullptr;
    return &target->second.drawn;
}

void RenderTargets::TakeLeftTexture(RenderTarget& target, const RenderTexture& rt,
                                    const std::vector<RenderTexture*>& inUse) {
    for (auto it = targets_.begin(); it != targets_.end();) {
        RenderTarget& left = it->second;
        // An owner never set counts as expired too, so a target with a texture but no owner may be
        // taken or erased.
        if (&left == &target || !left.texture || !left.owner.expired() ||
            std::find(inUse.begin(), inUse.end(), it->first) != inUse.end()) {
            ++it;
            continue;
        }
        if (left.width == rt.width() && left.height == rt.height()) {
            // Moves before erasing, as `left` lives in the erased entry; references to other
            // entries stay valid.
            target = std::move(left);
            targets_.erase(it);
            return;
        }
        it = targets_.erase(it);
    }
}

void RenderTargets::ResolveAllPending() {
    for (auto& [key, target] : targets_) {
        if (const auto pending = target.pending.lock()) pending->ResolvePixels();
        target.pending.reset();
        target.live = false;
    }
}

// Reads nothing back: ResolveAllPending must run first, or pictures still only in their textures
// are lost.
void RenderTargets::Clear() {
    targets_.clear();
    sources_.clear();
}

}  // namespace engine
