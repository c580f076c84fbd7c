#pragma once
// Shows a whole texture (a render texture's bitmap, a downloaded picture) without a sprite.

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    Watched<std::shared_ptr<Bitmap>> texture{this, Change::Layout};
    Rect uvRect{0, 0, 1, 1};  // fractions of the texture, y up

    void PopulateMesh(Mesh& mesh, Color tint) override;
    std::shared_ptr<Bitmap> mainTexture() override;
    Vector2 preferredSize() const override;
    void SetNativeSize();
};

}  // namespace engine
