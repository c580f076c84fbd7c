#pragma once
// What every consent and erasure screen shares: the button press with its own block and delay, closing
// a screen through the stack, the screen just below one, the current time stamp, the ads value handed
// to the ad network, and the privacy-policy page.

#include <string>
#include <string_view>

#include "frame/stack/ButtonPress.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game::consent_kit {

// Ignores the tap while input is blocked; else blocks input for `block`, plays the sound and calls
// `method` by name after `delay`. False when the tap was ignored.
bool Press(engine::Component& owner, std::string_view method, float block, float delay,
           ButtonSound sound = ButtonSound::Tap);
// The same for a button that acts at once: false when the tap was ignored.
bool PressNow(float block, ButtonSound sound = ButtonSound::Tap);
// Closes the screen the component sits on, through the stack (so its back check is asked).
void Close(engine::Component& screen);
// Opens a screen by its template name on top of the stack.
engine::GameObject* Open(std::string_view name);
// The screen under this one on the stack; none when it is the bottom one or not on the stack.
engine::GameObject* ScreenBelow(const engine::GameObject& screen);
// The current UTC time as a consent time stamp.
std::string Now();
// The personalised-ads choice, as the ad network is told it.
void ApplyAdsValue();
// The privacy-policy page with its anchor ("#privacy/" or "#terms/") in the system browser.
void OpenPolicyPage(std::string_view anchor);
// The configured address of the privacy-policy page (CORRIDORS_PRIVACY_POLICY_URL, else the built-in
// one); always ends with "/" so the page name can follow.
std::string PolicyPageBase();

}  // namespace game::consent_kit
