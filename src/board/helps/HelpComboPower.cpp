/*
 * Runs a help bubble that keeps up with a button while the board's touches are off. Start launches
 * two coroutines: one turns the tap button on after a second, the other places the bubble again
 * every half second. A tap passes through onRemoveHelp and a delayed call by name to endHelp. The
 * outside calls may be unset, so each is checked before use.
 */
#include "board/helps/HelpComboPower.h"

#include <string>

#include "base/Constants.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

void HelpComboPower::Awake() {
    RegisterMethod("onRemoveHelpCall", &HelpComboPower::onRemoveHelpCall);
}

void HelpComboPower::OnEnable() {
    if (setBoardTouch) setBoardTouch(false);
}

// Hands the touches back; without this the board would stay blocked after the help is hidden.
void HelpComboPower::OnDisable() {
    if (setBoardTouch) setBoardTouch(true);
}

void HelpComboPower::Start() {
    // Enabled before the board handed its calls over: the board's touches go now.
    if (setBoardTouch) setBoardTouch(false);
    if (engine::Text* count = ComboPowerCount.get())
        count->text = std::to_string(RemoteConfigValues().power_combo_Hint_count);
    // Off until EnableTapButton turns it on, so an early tap cannot end the help unread.
    if (engine::Button* tap = helpRemove.get()) tap->gameObject().SetActive(false);
    StartCoroutine(EnableTapButton());
    StartCoroutine(FollowButton());
}

engine::Routine HelpComboPower::EnableTapButton() {
    co_await engine::WaitForSeconds{kTapButtonAfter};
    if (!HelpRemoveOnTap) co_return;
    if (engine::Button* tap = helpRemove.get()) tap->gameObject().SetActive(true);
}

void HelpComboPower::PlaceBubble() {
    engine::GameObject* bubble = popup.get();
    engine::GameObject* button = videoButton.get();
    // While the button is hidden the bubble keeps its last place.
    if (!bubble || !button || !button->activeInHierarchy()) return;
    engine::RectTransform& rect = engine::EnsureRectTransform(*bubble);
    // Goes back to the button before shifting, so repeated calls do not add the shift up.
    rect.SetPosition(button->transform().position());
    const engine::Vector2 shift =
        OrientationDetector::IsPortrait() ? engine::Vector2{-170, 370} : engine::Vector2{-510, 290};
    rect.SetAnchoredPosition(rect.anchoredPosition() + shift);
}

// Runs until the bubble is destroyed. The bubble is switched on only after its first placing and a
// wait, so one that starts hidden does not flash up in the wrong place.
engine::Routine HelpComboPower::FollowButton() {
    while (popup) {
        PlaceBubble();
        co_await engine::WaitForSeconds{kFollowEvery};
        if (engine::GameObject* bubble = popup.get()) bubble->SetActive(true);
        if (engine::GameObject* dim = blackbg.get()) {
            if (auto* image = dim->GetComponent<engine::Image>())
                image->color = engine::Color(0, 0, 0, 0.85f);
        }
    }
}

void HelpComboPower::onRemoveHelp() {
    if (!endHelp) return;
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    Invoke("onRemoveHelpCall", Constants::MethodInvokeDelay);
}

void HelpComboPower::onRemoveHelpCall() {
    // Checked again, since endHelp can be cleared during the delay.
    if (endHelp) endHelp(false);
}

}  // namespace game
