/*
 * Helpers that let the consent and erasure screens treat taps, stack moves and the policy page
 * alike. A tap must pass the input gate before it blocks input, plays its sound and runs or
 * schedules an action. The stack helpers look up the manager on every call and do nothing, or
 * return null, when there is none.
 */
#include "services/consent/ConsentScreenKit.h"

#include <cstdlib>

#include "ads/AdMobController.h"
#include "base/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "services/consent/GDPRController.h"

namespace game::consent_kit {

// The gate is read before the block is set, or the tap would be refused by its own block. A
// `block` of 0 leaves input open.
bool PressNow(float block, ButtonSound sound) {
    if (!InputController::canInput()) return false;
    if (block > 0) InputController::Instance().DisableInputForDelay(block);
    if (sound == ButtonSound::Tap) UIAudioController::Instance().OnButtonTap();
    if (sound == ButtonSound::Close) UIAudioController::Instance().PlayButtonCloseSound();
    return true;
}

bool Press(engine::Component& owner, std::string_view method, float block, float delay, ButtonSound sound) {
    if (!PressNow(block, sound)) return false;
    owner.Invoke(method, delay);
    return true;
}

void Close(engine::Component& screen) {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(screen.gameObject());
}

engine::GameObject* Open(std::string_view name) {
    StackManager* stack = StackManager::Instance();
    return stack ? stack->SpawnUIScreen(name, false, true) : nullptr;
}

engine::GameObject* ScreenBelow(const engine::GameObject& screen) {
    const StackManager* stack = StackManager::Instance();
    if (!stack) return nullptr;
    const auto& windows = stack->GameWindowStack;
    // Lower indexes lie further down. With three windows and the top one asked for, `i` matches at
    // 2 and `j` tries 1, then 0, passing over empty or dying entries. The search stops at index 1,
    // since nothing lies under index 0.
    for (std::size_t i = windows.size(); i-- > 1;) {
        if (windows[i].get() != &screen) continue;
        for (std::size_t j = i; j-- > 0;) {
            if (windows[j] && !windows[j]->destroyRequested()) return windows[j].get();
        }
        return nullptr;
    }
    return nullptr;
}

std::string Now() {
    return GDPRController::GetCurrentTime();
}

void ApplyAdsValue() {
    AdMobController::SetPersonalizeStatus();
}

std::string PolicyPageBase() {
    std::string base = Constants::PrivacyPolicyBaseURL;
    // An unset or empty variable keeps the built-in address. The prefix test below is
    // case-sensitive, so a scheme in capitals is ignored as well.
    if (const char* configured = std::getenv("CORRIDORS_PRIVACY_POLICY_URL"); configured && *configured) {
        const std::string_view address(configured);
        // Only a web page: anything else handed to the platform's opener could start a program.
        if (address.starts_with("https://") || address.starts_with("http://")) {
            base = address;
        } else {
            engine::Log::Warning("consent: the privacy-policy address is not a web address, ignored");
        }
    }
    // The empty test must come first, because back() on an empty string is undefined.
    if (base.empty() || base.back() != '/') base += '/';
    return base;
}

void OpenPolicyPage(std::string_view anchor) {
    engine::Device::OpenURL(PolicyPageBase() + "privacypolicy.html" + std::string(anchor));
}

}  // namespace game::consent_kit
