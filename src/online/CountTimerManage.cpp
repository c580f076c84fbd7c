/*
 * Runs a countdown from the remotely configured rush time on each enable, with a number, a ring
 * and sounds. The number is stepped by the routine, while the ring drains by its own tween. The
 * routine ends by switching off the object two levels above the number.
 */
#include "online/CountTimerManage.h"

#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "online/sound/MatchSounds.h"

namespace game {

engine::GameObject* CountTimerManage::Whole() const {
    if (!TimeNoTxt) return nullptr;
    engine::GameObject* parent = TimeNoTxt->gameObject().parent();
    return parent ? parent->parent() : nullptr;
}

void CountTimerManage::OnEnable() {
    TimeValue = RemoteConfigValues().multiplayer_RushTime;
    if (TimeNoTxt) TimeNoTxt->text = std::to_string(TimeValue);
    if (TimerBg) TimerBg->fillAmount = 1.0f;
    StartCoroutine("Run", Run());
}

engine::Routine CountTimerManage::Run() {
    co_await engine::WaitForSeconds{0.5f};
    if (TimerBg)
        engine::DOFillAmount(*TimerBg, 0, static_cast<float>(TimeValue)).SetEase(engine::Ease::Linear);
    // Zero is a step too, so 5 gives six one-second steps, and the ring is empty about when 0
    // appears.
    for (int i = TimeValue; i >= 0; --i) {
        if (TimeNoTxt) TimeNoTxt->text = std::to_string(i);
        co_await engine::WaitForSeconds{1};
        engine::GameObject* whole = Whole();
        const engine::CanvasGroup* group = whole ? whole->GetComponent<engine::CanvasGroup>() : nullptr;
        const bool visible = group == nullptr || group->alpha == 1.0f;
        // Skips only the sounds; the count goes on unseen.
        if (!visible) continue;
        // Sounds follow the wait, so from 5 there are four ticks, then the zero sound as 0 comes
        // up.
        if (i > 1) {
            ++tickSounds;
            MatchSounds::Play("TimerSound");
        } else if (i == 1) {
            ++zeroSounds;
            MatchSounds::Play("ZeroSound");
        }
    }
    co_await engine::WaitForSeconds{1};
    if (engine::GameObject* whole = Whole()) whole->SetActive(false);
}

}  // namespace game
