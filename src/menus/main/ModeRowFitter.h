#pragma once
// The landscape mode buttons stand in rows wider than a narrow or notched screen leaves room for: the
// rows are scaled down about their middle until they fit between the safe edges, and back up to their
// own size when there is room again.

#include "engine/core/objects/Component.h"

namespace game {

class ModeRowFitter final : public engine::Component {
public:
    // What the rows span in canvas units, the margins they keep from the edges included.
    float contentWidth = 0;

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    // The scale the rows take in a parent of this width.
    static float ScaleFor(float parentWidth, float contentWidth);

private:
    void Fit();
};

}  // namespace game
