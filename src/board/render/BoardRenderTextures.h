#pragma once
// The twelve pictures the board is drawn into: for each pass (walls, outline, background) and each
// orientation an intermediate (what the pass draws from the board) and a final (what the screen shows).
// Intermediates live only inside a pass; finals stay until a theme change or a new board releases them,
// and while one exists its pass is not drawn again.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace game {

enum class BoardPass { Walls = 0, Outline = 1, Background = 2 };

class BoardRenderTextures {
public:
    // The final of the pass in that orientation; null while it has not been drawn.
    std::shared_ptr<engine::RenderTexture> Final(BoardPass pass, bool portrait) const;
    // The texture, made at `size` when missing (a kept one is resized when the size changed).
    std::shared_ptr<engine::RenderTexture> TakeIntermediate(BoardPass pass, bool portrait,
                                                            engine::Vector2Int size);
    std::shared_ptr<engine::RenderTexture> TakeFinal(BoardPass pass, bool portrait, engine::Vector2Int size);
    // Both orientations' intermediates of the pass.
    void ReleaseIntermediates(BoardPass pass);
    // All twelve: the next drawing of either orientation draws every pass anew. An image still showing a
    // released final keeps its last picture until the pass shows a new one.
    void ReleaseAll();
    // How many of the twelve exist now.
    int Count() const;

private:
    using Slot = std::shared_ptr<engine::RenderTexture>;
    static std::size_t Index(BoardPass pass, bool portrait) {
        return static_cast<std::size_t>(pass) * 2 + (portrait ? 0 : 1);
    }
    Slot Take(Slot& slot, engine::Vector2Int size);
    void Forget(Slot& slot);

    std::array<Slot, 6> intermediates_;
    // Released pictures keep their memory (and the renderer its target for them) for the next pass or
    // drawing, so a drawing does not make and clear a screen-sized target per pass. A final taken from
    // here is drawn over whole before it is shown.
    static constexpr std::size_t kSpares = 4;
    std::vector<Slot> spare_;
    std::array<Slot, 6> finals_;
};

}  // namespace game
