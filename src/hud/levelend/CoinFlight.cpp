/*
 * Sends a staggered run of coin copies from one object to another. Each pass of the routine makes
 * a copy, starts its tween and waits for the interval, so flights overlap. With the defaults the
 * ninth copy leaves after about 0.32 s, and the routine ends before that copy lands; arrival is
 * reported through onArrival alone.
 */
#include "hud/levelend/CoinFlight.h"

#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"

namespace game {

engine::Routine FlyCoins(engine::Handle<engine::GameObject> coin, engine::Handle<engine::GameObject> start,
                         engine::Handle<engine::GameObject> target, CoinFlightOptions options) {
    for (int i = 0; i < options.copies; ++i) {
        // Tested on every pass, since the objects can be destroyed during the wait. The run then
        // simply ends with fewer copies.
        if (!coin || !start || !target) co_return;
        auto* targetRect = target->GetComponent<engine::RectTransform>();
        // A counter pivoted on its left edge would catch the coins off its centre.
        if (targetRect && targetRect->pivot().x == 0) {
            // Moving the pivot to the middle would shift the picture, so x grows by half the
            // width: 10 becomes 40 for a width of 60. Later passes see pivot 0.5 and skip this.
            const engine::Vector2 at = targetRect->anchoredPosition();
            targetRect->SetPivot({0.5f, targetRect->pivot().y});
            targetRect->SetAnchoredPosition({at.x + targetRect->rect().width / 2, at.y});
        }
        engine::GameObject& copy = engine::Instantiate(*coin, start->parent());
        copy.SetName("FlyingCoin");
        if (auto* text = copy.GetComponentInChildren<engine::Text>(true)) text->SetEnabled(false);
        copy.transform().localScale = engine::Vector3{1, 1, 1};
        copy.transform().SetPosition(start->transform().position() + options.raise);
        if (auto* rect = copy.GetComponent<engine::RectTransform>(); rect && targetRect)
            rect->SetSizeDelta({targetRect->rect().width, targetRect->rect().height});
        // The tween can outlive both the copy and this routine, so the callback holds a handle and
        // its own copy of onArrival.
        engine::Handle<engine::GameObject> flying(&copy);
        engine::DOMove(copy.transform(), target->transform().position(), options.duration)
            .OnComplete([flying, arrived = options.onArrival] {
                if (flying) engine::Destroy(*flying);
                if (arrived) arrived();
            });
        co_await engine::WaitForSeconds{options.interval};
    }
}

}  // namespace game
