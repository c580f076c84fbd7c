// The "GiftRescuePopup" template: a card with the question, the box of the tier being filled, and the
// video, coin and continue buttons, each waiting at scale 0 for the opening to grow it in.

#include <string>
#include <string_view>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/core/objects/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/gift/GiftArt.h"
#include "rewards/gift/GiftRescuePopup.h"
#include "rewards/gift/GiftScreenNames.h"
#include "rewards/gift/GiftTierLook.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;
using Popup = GiftRescuePopup;

constexpr Vector2 kCard{560, 760};

// Wires the tap through W::Call and appends the button to popup.butttons, so the order of the
// calls in Build fixes the indices: video 0, coins 1, continue 2. A button added between them
// shifts the later ones.
GameObject& OfferButton(GameObject& card, Popup& popup, const char* name, float y, Color color,
                        const char* txtID, std::string_view authored, void (Popup::*onTap)()) {
    engine::Button& button = W::FlatButton(card, name, {0.5f, 0}, {0, y}, {400, 92}, color, txtID, authored);
    button.onClick.AddListener(W::Call(popup, onTap));
    button.gameObject().transform().localScale = engine::Vector3{0, 0, 1};
    popup.butttons.emplace_back(&button.gameObject());
    return button.gameObject();
}

void Build(GameObject& root) {
    auto& popup = root.AddComponent<Popup>();
    engine::Image& card = W::PopupFrame(root, kCard, W::PaperColor());
    card.sprite = W::RoundedSprite(kCard, 36);
    // The frame has to be built first: the veil is looked up by name and used at once, so
    // PopupFrame must have left a child called "BlackBg" under the root.
    GameObject& veil = *root.FindChild("BlackBg");
    popup.BlackBg = engine::Handle<GameObject>(&veil);
    GameObject& content = card.gameObject();
    popup.MainContent = engine::Handle<GameObject>(&content);

    W::PlacedLabel(content, "Title", {0.5f, 1}, {0, -56}, {480, 64}, "txtGiftRescueTitle", "Keep your gift?",
                   40, W::InkColor());
    W::PlacedLabel(content, "Description", {0.5f, 0}, {0, 350}, {480, 80}, "txtGiftRescueDesc",
                   "This level's gift slipped away. Keep it anyway?", 28, W::MutedInkColor());

    engine::Image& boxImage =
        W::Picture(content, "gift_transform", {0.5f, 0}, {0, 300}, {220, 220}, GiftArt::BoxPicture(0));
    boxImage.gameObject().transform().localScale = engine::Vector3{0.3f, 0.3f, 1};
    popup.gift_transform = engine::Handle<engine::Image>(&boxImage);
    // Stops one short of kGiftLookCount, giving indices 0 to 2 for green, blue and red.
    // GiftTierLook returns nothing higher, so a bar's look fits this list; the weekly look, 3, has
    // no entry.
    for (int look = 0; look < kGiftLookCount - 1; ++look)
        popup.giftBoxSprites.push_back(GiftArt::BoxPicture(look));

    // Shares its place at y 230 with the coin button, so the two cover each other if both are
    // grown in; continue sits 120 lower.
    OfferButton(content, popup, "btnVideo", 230, W::GreenColor(), "txtGetItFree", "Keep it free",
                &Popup::OnGetItFreeButtonPressed);
    // The price is written into the label here, so the default coinValue of 50 reads "Keep it for
    // 50 coins"; changing coinValue later doesn't alter this text by itself.
    OfferButton(content, popup, "btnOrange", 230, W::OrangeColor(), "",
                "Keep it for " + std::to_string(popup.coinValue) + " coins", &Popup::OnPlayOnButtonPressed);
    OfferButton(content, popup, "btnContinue", 110, W::BlueColor(), "txtNoThanks", "No thanks",
                &Popup::OnContinueButtonPressed);
}

}  // namespace

void GiftRescuePopup::RegisterTemplate() {
    engine::Templates::Register(gift_screens::kGiftRescuePopup, Build);
}

}  // namespace game
