/*
 * Keeps the board's textures in one slot per pass and orientation, with a small pool of spares
 * behind them. Take fills an empty slot from the pool before making a new texture, and Forget
 * empties a slot back into it, so textures move between passes instead of being made anew.
 */
#include "board/render/BoardRenderTextures.h"

#include <algorithm>
#include <utility>

namespace game {

std::shared_ptr<engine::RenderTexture> BoardRenderTextures::Final(BoardPass pass, bool portrait) const {
    return finals_[Index(pass, portrait)];
}

BoardRenderTextures::Slot BoardRenderTextures::Take(Slot& slot, engine::Vector2Int size) {
    const int width = std::max(1, size.x), height = std::max(1, size.y);
    // A spare arrives with whatever size it last had; the check below resizes it when that differs
    // or its memory was released.
    if (!slot && !spare_.empty()) {
        slot = std::move(spare_.back());
        spare_.pop_back();
    }
    if (!slot) {
        slot = std::make_shared<engine::RenderTexture>(width, height);
    } else if (slot->width() != width || slot->height() != height || slot->released()) {
        slot->Resize(width, height);
    }
    return slot;
}

void BoardRenderTextures::Forget(Slot& slot) {
    if (!slot) return;
    // Only as many as one drawing uses are kept; the rest give their memory back.
    if (spare_.size() < kSpares) {
        // The move leaves the slot null, which is what marks it as not drawn.
        spare_.push_back(std::move(slot));
    } else {
        slot->Release();
    }
    slot.reset();
}

std::shared_ptr<engine::RenderTexture> BoardRenderTextures::TakeIntermediate(BoardPass pass, bool portrait,
                                                                             engine::Vector2Int size) {
    return Take(intermediates_[Index(pass, portrait)], size);
}

std::shared_ptr<engine::RenderTexture> BoardRenderTextures::TakeFinal(BoardPass pass, bool portrait,
                                                                      engine::Vector2Int size) {
    return Take(finals_[Index(pass, portrait)], size);
}

void BoardRenderTextures::ReleaseIntermediates(BoardPass pass) {
    for (bool portrait : {true, false}) Forget(intermediates_[Index(pass, portrait)]);
}

void BoardRenderTextures::ReleaseAll() {
    // Intermediates come first and so get the free spare places first. With an empty pool and six
    // finals alone, four are kept and two release their memory.
    for (auto* slots : {&intermediates_, &finals_}) {
        for (Slot& slot : *slots) Forget(slot);
    }
}

// Spares are not counted.
int BoardRenderTextures::Count() const {
    int count = 0;
    for (const auto* slots : {&intermediates_, &finals_}) {
        for (const Slot& slot : *slots) count += slot ? 1 : 0;
    }
    return count;
}

}  // namespace game
