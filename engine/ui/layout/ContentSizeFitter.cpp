/*
 * Resizes the object's own rectangle to the size LayoutGroup::PreferredSizeOf reports for it, on
 * each axis whose mode is not Unconstrained. Both sizes are read before either axis is written, so
 * setting the width cannot change the height used here.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/core/objects/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

void ContentSizeFitter::Fit() {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    RectTransform& rt = EnsureRectTransform(gameObject());
    const Vector2 wanted = LayoutGroup::PreferredSizeOf(rt);
    if (horizontalFit != FitMode::Unconstrained)
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, wanted.x);
    if (verticalFit != FitMode::Unconstrained)
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, wanted.y);
}

}  // namespace engine
