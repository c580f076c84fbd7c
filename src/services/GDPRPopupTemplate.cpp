/*
 * Registers a builder that assembles the consent popup in code: a stretched root carrying the
 * component, then a card with its text and two buttons. The buttons call the component's press
 * methods, which pass the tap on by method name.
 */
#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"
#include "services/GDPRPopup.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

void Build(GameObject& root) {
    W::Stretch(root);
    // The component is added first because the text pointer and both button callbacks below need
    // it.
    auto& popup = root.AddComponent<GDPRPopup>();
    MessagePopup card(root, {560, 520}, MessagePopupLook::Plain);

    // English until the table is read; the language follows afterwards.
    popup.gdprtext = &card.Message(
        "Text-Description", "txtPrivacyPolicyDesc",
        "Before you play: this game keeps your progress on this device and may use outside services for "
        "ads and statistics. Please accept the privacy policy to continue.",
        28, {0.5f, 1}, {0, -150}, {500, 260});

    card.Button("btn-accept", "txtAccept", "Accept", W::GreenColor(), {0, 150}, {320, 80},
                W::Call(popup, &GDPRPopup::OnAcceptButtonPressed));
    engine::Button& privacy = card.Button("btn-privacy", "txtPrivacyPolicy", "Privacy Policy",
                                          engine::Color::FromRgba8(90, 100, 130), {0, 60}, {320, 60},
                                          W::Call(popup, &GDPRPopup::OnPrivacyPolicyButtonPressed));
    // Keeps the button's object, which OnEnable switches active. `bottom` is not set here, so it
    // stays null and OnEnable skips it.
    popup.btnTerms = &privacy.gameObject();
}

}  // namespace

void GDPRPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kGDPRPopup, Build);
}

}  // namespace game
