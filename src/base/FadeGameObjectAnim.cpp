/*
 * Fades the Image on the component's own object through CrossFadeAlpha, and does nothing when
 * there is no Image.
 */
#include "base/FadeGameObjectAnim.h"

#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Image.h"

namespace game {

void FadeGameObjectAnim::DoFadeInAnim() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    // The zero-length fade makes the image transparent first, so the next one starts from 0 even
    // if the backdrop was already visible.
    image->CrossFadeAlpha(0, 0, false);
    image->CrossFadeAlpha(1, 0.3f, false);
}

void FadeGameObjectAnim::DoFadeOutAnim(float /*delay*/) {
    if (auto* image = GetComponent<engine::Image>()) image->CrossFadeAlpha(0, 0, false);
}

}  // namespace game
