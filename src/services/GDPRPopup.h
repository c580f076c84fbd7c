#pragma once
// The consent popup ("GDPRPopup") as the first launch shows it: the privacy text, an accept button and a
// link to the privacy policy. Accepting records the answer and its time (the preferences and the saved
// profile), which lets the screen turn, and starts the outside services at once: this popup asks no
// personalised-ads question, so nothing is left pending. The back key is ignored over it.

#include <string>

#include "base/Screen.h"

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
    // What the player answered and when, in the preferences and in the profile the cloud copies.
    void RecordConsent();
    void OnAcceptButton();
    void OnPrivacyPolicyButton();
    void OnTermsOfServicesButton();
};

}  // namespace game
