#include "base/ScreenNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "services/GDPRPopup.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

void Build(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<GDPRPopup>();
    GameObject& content = W::PopupFrame(root, {560, 520}, W::PaperColor()).gameObject();

    // English until the table is read; the language follows afterwards.
    engine::Text& description = W::FixedLabel(
        content, "Text-Description", "txtPrivacyPolicyDesc",
        "Before you play: this game keeps your progress on this device and may use outside services for "
        "ads and statistics. Please accept the privacy policy to continue.",
        28);
    W::Place(description.gameObject(), {0.5f, 1}, {0, -150}, {500, 260});
    popup.gdprtext = &description;

    W::PlainButton(content, "btn-accept", {0.5f, 0}, {0, 150}, {320, 80}, W::GreenColor(), "txtAccept",
                   "Accept", 30, W::Call(popup, &GDPRPopup::OnAcceptButtonPressed));
    engine::Button& privacy = W::PlainButton(
        content, "btn-privacy", {0.5f, 0}, {0, 60}, {320, 60}, engine::Color::FromRgba8(90, 100, 130),
        "txtPrivacyPolicy", "Privacy Policy", 30, W::Call(popup, &GDPRPopup::OnPrivacyPolicyButtonPressed));
    popup.btnTerms = &privacy.gameObject();
}

}  // namespace

void GDPRPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kGDPRPopup, Build);
}

}  // namespace game
