#pragma once
// The consent screens: the consent question of the first launch, the personalised-ads offer for players
// of the consent region with its turn-off confirmation, the settings' two personalise screens, the terms
// screen with its own on/off choice and confirmation, and the legal screen that leads to the erasure
// screens. Each writes the consent record of GDPRController and stores it; the outside services start
// only once "GDPRPopup" and "PersonalizeOfferAcceptSet" both hold 1.

#include "base/Screen.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class PersonalizeOfferTermsAndPolicy;

// "GDPRPopup": the consent question.
class NewGdprPopup final : public Screen {
public:
    engine::GameObject* comBtnTerms = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnAcceptButton();
    void OnTermsAndPolicy();

private:
    void Accept();
    void TermsAndPolicy();
};

// "PersonalizeOfferAccept": personalised ads, yes or no.
class PersonalizeOfferAccept final : public Screen {
public:
    engine::Text* Description = nullptr;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    // Only once the offer is answered.
    bool OnBackButton() override;
    void OnAccept();
    void OnThanks();

private:
    void Accept();
    void Thanks();
};

// "PersonalizeOfferOffConfiration": are you sure you want ads that are not personalised?
class PersonalizeOfferOffConfirmation final : public Screen {
public:
    bool IsGoback = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgree();
    void OnGoBack();

private:
    void Agree();
    void GoBack();
    engine::Handle<engine::GameObject> below_;
};

// "PersonalizeOfferOff": the settings' way to turn personalised ads off.
class PersonalizeOfferOff final : public Screen {
public:
    void Awake() override;
    void OnOffButtonClick();
    void OnCloseButonClick();
    void onPrivacyPolicyClicked();
    void onTermsPolicyClicked();

private:
    void OnOffClick();
    void onClick();
};

// "PersonalizeOfferOn": the settings' way to turn them back on.
class PersonalizeOfferOn final : public Screen {
public:
    void Awake() override;
    void OnPersonalizeOn();
    void OnCloseButton();
    void onPrivacyPolicyClicked();
    void onTermsPolicyClicked();

private:
    void PersonalizeOn();
    void OnClose();
};

// "PersonalizeOfferTermsAndPolicy": the terms, with the choice before consent is given.
class PersonalizeOfferTermsAndPolicy final : public Screen {
public:
    engine::Toggle* PersonalizeOn = nullptr;
    engine::Toggle* Personalizeoff = nullptr;
    bool isFirstTime = true;

    void Awake() override;
    void Start() override;
    void OnPersonalizeAccept(bool isOn);
    void OnDeniedPersonalize(bool isOn);
    void OnBackFromConfirmation();
    void OnCloseButtonClick();
    void onPrivacyPolicyClicked();
    void onTermsPolicyClicked();

private:
    void OnPersonalizeAcceptInvoke();
    void OnDeniedPersonalizeInvoke();
    void OnClose();
};

// "PersonalizeOfferTemsPolicyConfirmation": the terms screen's turn-off confirmation.
class TermsAndPolicyConfirmation final : public Screen {
public:
    engine::Handle<engine::GameObject> TermsAndPolicyObj;
    bool OnAgreeClick = false;

    void Awake() override;
    void OnDisable() override;
    void OnAgree();
    void OnGoBack();

private:
    void Agree();
    void GoBack();
};

// "PersonalizeOfferLegal": the policy pages and the data request.
class PersonalizeLegal final : public Screen {
public:
    void Awake() override;
    void OnDataRequestButtonPress();
    void OnCloseButtonClick();
    void onPrivacyPolicyClicked();
    void onTermsPolicyClicked();

private:
    void DataRequest();
    void OnClose();
};

namespace consent_screens {
// Every consent and erasure screen's template, "GDPRPopup" carrying the consent question.
void RegisterTemplates();
// The screen the settings' personalise button opens: "PersonalizeOfferOff" while personalised ads are
// on, "PersonalizeOfferOn" while they are off, so each can only move the choice the other way.
const char* PersonalizeScreenName();
}  // namespace consent_screens

}  // namespace game
