/*
 * Runs a face's fill and hand as two linear tweens of equal length, each under its own id, and
 * ends both through those ids.
 */
#include "hud/countdown/CountdownClock.h"

#include "engine/core/objects/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Image.h"

namespace game {

void RunClockFace(engine::Image* fill, engine::GameObject* hand, float seconds, int fillId, int handId) {
    if (fill) engine::DOFillAmount(*fill, 0, seconds).SetEase(engine::Ease::Linear).SetId(fillId);
    if (hand) {
        // A hand that starts upright at 90 degrees ends at -270, which is 360 degrees clockwise.
        // Those two angles look the same, so a shortest-path rotation would not move it.
        engine::DOLocalRotate(hand->transform(), {0, 0, -270}, seconds, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetId(handId);
    }
}

void StopClockFace(engine::Image* fill, int fillId, int handId) {
    engine::Tweens::Kill(fillId);
    engine::Tweens::Kill(handId);
    if (fill) fill->fillAmount = 1;
}

}  // namespace game
