// The "ChestBoxInfoPopup" and "GiftboxInfoPopup" templates: the three gift cards over the gift bar with
// its claim button, and the plain explanation of the two-player gift.

#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/gift/ChestBoxInfo.h"
#include "rewards/gift/GiftArt.h"
#include "rewards/gift/GiftScreenNames.h"
#include "rewards/gift/GiftboxInfoPopup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

// Three gift cards of 176 with gaps of 12 take 552 of this width, which leaves 24 free on each
// side.
constexpr Vector2 kChestCard{600, 820};
constexpr float kGiftCardWidth = 176;

// One reward row of a card: the icon, its amount on a small pill, and the plus to the next row.
void RewardRow(GameObject& container, int index) {
    // Rows are named reward0 to reward2, and each is placed by its index: the centres lie 50, 150
    // and 250 below the container's top, so rows of 100 touch without a gap. The coin and the "0"
    // are only starting content.
    GameObject& row = GameObject::Create("reward" + std::to_string(index), &container);
    W::Place(row, {0.5f, 1}, {0, -50 - 100 * static_cast<float>(index)}, {kGiftCardWidth - 16, 100});
    W::Picture(row, "icon", {0.5f, 0.5f}, {-40, 6}, {64, 64}, GiftArt::Icon(GiftIcon::Coin));
    GameObject& pill = GameObject::Create("reward-value-bg", &row);
    W::Place(pill, {0.5f, 0.5f}, {34, 6}, {84, 44});
    W::RoundedImage(pill, {84, 44}, 22, Color::FromRgba8(232, 226, 214)).raycastTarget = false;
    engine::Text& amount = W::FixedLabel(pill, "Text", "", "0", 28);
    amount.color = W::InkColor();
    W::Stretch(amount.gameObject());
    GameObject& plus = GameObject::Create("plus-text", &row);
    // The plus is centred on the row's lower edge, halfway to the next row. Each row gets one, the
    // third included.
    W::Place(plus, {0.5f, 0}, {0, 0}, {40, 30});
    engine::Text& sign = W::FixedLabel(plus, "Text", "", "+", 30);
    sign.color = W::MutedInkColor();
    W::Stretch(sign.gameObject());
}

// Builds one tier's card and adds it to the popup's list. `look` must be 0, 1 or 2, since it
// indexes the three names unchecked.
GameObject& GiftCard(GameObject& card, ChestBoxInfo& popup, int look, float x) {
    const char* names[] = {"gift_green", "gift_blue", "gift_red"};
    GameObject& gift = GameObject::Create(names[look], &card);
    W::Place(gift, {0.5f, 1}, {x, -240}, {kGiftCardWidth, 100});
    // With the pivot on the top edge, a new height moves only the bottom of the card, so cards of
    // different heights stay level at the top. The container below gets the same pivot for the
    // same reason.
    if (auto* rect = gift.GetComponent<engine::RectTransform>()) rect->SetPivot({0.5f, 1});
    auto& image = gift.AddComponent<engine::Image>();
    image.sprite = GiftArt::CardSprite(look);
    // Sliced, so the rounded corners should keep their shape when the card takes another height.
    image.type = engine::Image::Type::Sliced;
    image.raycastTarget = false;
    W::Picture(gift, "box", {0.5f, 1}, {0, 36}, {96, 96}, GiftArt::BoxPicture(look));
    GameObject& container = GameObject::Create("Vertical_container", &gift);
    // The container starts one row high although three rows are built in it;
    // ChestBoxInfo::HeightsFor gives the heights by number of rewards.
    W::Place(container, {0.5f, 1}, {0, -12}, {kGiftCardWidth - 16, 100});
    if (auto* rect = container.GetComponent<engine::RectTransform>()) rect->SetPivot({0.5f, 1});
    for (int i = 0; i < 3; ++i) RewardRow(container, i);
    // Cards are added in the order they are built, so the loop in BuildChestBoxInfo must run
    // green, blue, red to match the order the list promises.
    popup.gift_reward_bg.emplace_back(&gift);
    return gift;
}

void BuildChestBoxInfo(GameObject& root) {
    // The component is added before the rest because the cards, the bar and the buttons below are
    // stored in it or call it.
    auto& popup = root.AddComponent<ChestBoxInfo>();
    engine::Image& panel = W::PopupFrame(root, kChestCard, W::PaperColor());
    panel.sprite = W::RoundedSprite(kChestCard, 36);
    GameObject& card = panel.gameObject();
    W::PlacedLabel(card, "Title", {0.5f, 1}, {0, -56}, {460, 60}, "txtGiftInfoTitle", "Gifts", 40,
                   W::InkColor());
    W::PlacedLabel(card, "Description", {0.5f, 1}, {0, -112}, {520, 56}, "txtGiftInfoDesc",
                   "Win levels to fill the bar. Each mark opens a bigger gift.", 24, W::MutedInkColor());
    for (int look = 0; look < 3; ++look)
        GiftCard(card, popup, look, (static_cast<float>(look) - 1) * (kGiftCardWidth + 12));
    // The position in this list is the icon's number, the same as in GiftIcon, so the order must
    // not change. Life has no entry.
    popup.gift_sprites = {GiftArt::Icon(GiftIcon::Coin), GiftArt::Icon(GiftIcon::HintPower),
                          GiftArt::Icon(GiftIcon::SwapPower)};

    GameObject& track = GameObject::Create("Giftbar", &card);
    W::Place(track, {0.5f, 0}, {0, 200}, {480, 36});
    W::RoundedImage(track, {480, 36}, 18, Color::FromRgba8(220, 214, 204)).raycastTarget = false;
    popup.barImage = engine::Handle<engine::Image>(&W::BarFill(track, 944, 56, 26));
    // The tier marks on the bar.
    for (float at : {0.34f, 0.67f}) {
        // A mark is anchored at its share of the track: on a width of 480, 163.2 and 321.6 from
        // the left end. The shares are constants here and do not follow the profile's tier levels.
        GameObject& mark = GameObject::Create("mark", &track);
        W::Place(mark, {at, 0.5f}, {0, 0}, {4, 36});
        mark.AddComponent<engine::Image>().color = W::MutedInkColor();
    }

    engine::Button& claim = W::FlatButton(card, "claim_btn", {0.5f, 0}, {0, 90}, {300, 84}, W::OrangeColor(),
                                          "txt_Claim", "Claim");
    claim.onClick.AddListener(W::Call(popup, &ChestBoxInfo::OnClaimButtonPressed));
    // The label has a name of its own: a claim that cannot be made yet shows it half transparent.
    if (GameObject* label = claim.gameObject().FindChild("Text")) label->SetName("txt_Claim");
    // Found by component type, so the renaming just above does not matter to this lookup.
    if (auto* text = claim.gameObject().GetComponentInChildren<engine::Text>()) text->color = Color::white();
    popup.claim_btn = engine::Handle<GameObject>(&claim.gameObject());
    W::CloseButton(card).onClick.AddListener(W::Call(popup, &ChestBoxInfo::OnCloseButtonPressed));
}

// A fixed text and picture with a close button; no part is stored in the popup, as nothing here
// changes with the bar.
void BuildGiftboxInfo(GameObject& root) {
    auto& popup = root.AddComponent<GiftboxInfoPopup>();
    constexpr Vector2 kCard{560, 560};
    engine::Image& panel = W::PopupFrame(root, kCard, W::PaperColor());
    panel.sprite = W::RoundedSprite(kCard, 36);
    GameObject& card = panel.gameObject();
    W::PlacedLabel(card, "Title", {0.5f, 1}, {0, -56}, {460, 60}, "txtGiftInfoTitle", "Gifts", 40,
                   W::InkColor());
    GameObject& box = GameObject::Create("box", &card);
    W::Place(box, {0.5f, 0.5f}, {0, 60}, {200, 200});
    // Look 2 is red, the look ChooseGift gives the two-player gift.
    box.AddComponent<engine::Image>().sprite = GiftArt::BoxPicture(2);
    W::PlacedLabel(card, "Description", {0.5f, 0}, {0, 130}, {480, 110}, "txtGiftboxInfoDesc",
                   "Win two-player races to fill your gift. A full gift pays coins and lives.", 28,
                   W::MutedInkColor());
    W::CloseButton(card).onClick.AddListener(W::Call(popup, &GiftboxInfoPopup::OnCloseButtonPressed));
}

}  // namespace

// The builders are local to this file, so registering them under a screen name is how other code
// gets to them. Nothing is built by this call itself.
void ChestBoxInfo::RegisterTemplate() {
    engine::Templates::Register(gift_screens::kChestBoxInfoPopup, BuildChestBoxInfo);
}

void GiftboxInfoPopup::RegisterTemplate() {
    engine::Templates::Register(gift_screens::kGiftboxInfoPopup, BuildGiftboxInfo);
}

}  // namespace game
