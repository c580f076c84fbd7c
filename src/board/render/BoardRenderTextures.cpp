#include "board/render/BoardRenderTextures.h"

#include <algorithm>
#include <utility>

namespace game {

std::shared_ptr<engine::RenderTexture> BoardRenderTextures::Final(BoardPass pass, bool portrait) const {
    return finals_[Index(pass, portrait)];
}

BoardRenderTextures::Slot BoardRenderTextures::Take(Slot& slot, engine::Vector2Int size) {
    const int width = std::max(1, size.x), height = std::max(1, size.y);
    if (!slot) {
        slot = std::make_shared<engine::RenderTexture>(width, height);
    } else if (slot->width() != width || slot->height() != height) {
        slot->Resize(width, height);
    }
    return slot;
}

std::shared_ptr<engine::RenderTexture> BoardRenderTextures::TakeIntermediate(BoardPass pass, bool portrait,
                                                                             engine::Vector2Int size) {
    Slot& slot = intermediates_[Index(pass, portrait)];
    if (!slot && scratch_) slot = std::exchange(scratch_, nullptr);
    return Take(slot, size);
}

std::shared_ptr<engine::RenderTexture> BoardRenderTextures::TakeFinal(BoardPass pass, bool portrait,
                                                                      engine::Vector2Int size) {
    return Take(finals_[Index(pass, portrait)], size);
}

void BoardRenderTextures::ReleaseIntermediates(BoardPass pass) {
    for (bool portrait : {true, false}) {
        Slot& slot = intermediates_[Index(pass, portrait)];
        if (slot && !scratch_) {
            scratch_ = std::move(slot);
        } else if (slot) {
            slot->Release();
        }
        slot.reset();
    }
}

void BoardRenderTextures::ReleaseAll() {
    for (auto* slots : {&intermediates_, &finals_}) {
        for (Slot& slot : *slots) {
            // A final an image still shows is emptied here, so it cannot show the old theme.
            if (slot) slot->Release();
            slot.reset();
        }
    }
}

int BoardRenderTextures::Count() const {
    int count = 0;
    for (const auto* slots : {&intermediates_, &finals_}) {
        for (const Slot& slot : *slots) count += slot ? 1 : 0;
    }
    return count;
}

}  // namespace game
