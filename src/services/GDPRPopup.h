#pragma once
// The consent popup ("GDPRPopup") as the first launch shows it: the privacy text, an accept button and a
// link to the privacy policy. Accepting records the answer and its time (the preferences and the saved
// profile), which lets the screen turn, and starts the outside services at once: this popup asks no
// personalised-ads question, so nothing is left pending. The back key is ignored over it.

#include <string>
#include <string_view>

#include "base/Screen.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GDPRPopup final : public Screen {
public:
    // The "GDPRPopup" screen template.
    static void RegisterTemplate();
    // Whole seconds since 1970 in UTC, as the consent record keeps its times.
    static std::string ConsentTimeStampNow();

    // Raised once the answer is in the preferences, with its time stamp and the policy version it
    // answers. The profile, the services and the menu sit above this popup: the start-up wiring
    // records the answer in the profile, starts the services and has the menu show its tips.
    static inline engine::Event<const std::string&, std::string_view> OnConsentGivenEvent;
    // The menu's tips come this long after the answer.
    static constexpr float kHelpTipsDelay = 0.2f;

    engine::GameObject* btnTerms = nullptr;
    engine::GameObject* bottom = nullptr;
    engine::Text* gdprtext = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void OnAcceptButtonPressed();
    void OnPrivacyPolicyButtonPressed();
    void OnTermsOfServicesButtonPressed();

private:
    // What the player answered, in the preferences; returns when, as the consent record keeps it.
    std::string RecordConsent();
    void OnAcceptButton();
    void OnPrivacyPolicyButton();
    void OnTermsOfServicesButton();
};

}  // namespace game
