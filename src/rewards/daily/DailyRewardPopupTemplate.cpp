// The "DailyRewardPopup" template: a title over three face-down cards, the turning card that shows
// the reward, the coin counter the coins fly into, the video button, the decline and the close.

#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/core/objects/Transform.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/daily/DailyRewardPopup.h"
#include "rewards/gift/GiftArt.h"
#include "rewards/gift/GiftSounds.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;
using Popup = DailyRewardPopup;

// The x formula in Cards centres exactly three cards, so another count needs that formula changed
// as well.
constexpr int kCardCount = 3;
// The cards are 150 wide, so a pitch of 180 leaves gaps of 30.
constexpr float kCardPitch = 180;

engine::Text& Caption(GameObject& parent, const char* name, const char* txtID, const char* authored,
                      Vector2 position, Vector2 size, int fontSize) {
    return W::PlacedLabel(parent, name, {0.5f, 0.5f}, position, size, txtID, authored, fontSize, Color::white());
}

// Builds the row of face-down cards and hands each to the popup. The reward is not tied to a card
// here: it is rolled after the tap, so the position picked has no effect on it.
void Cards(GameObject& body, Popup& popup) {
    for (int i = 0; i < kCardCount; ++i) {
        GameObject& card = GameObject::Create("card_" + std::to_string(i + 1), &body);
        // Index minus one puts the cards at x = -180, 0 and 180.
        auto& rect = W::Place(card, {0.5f, 0.5f}, {static_cast<float>(i - 1) * kCardPitch, 40}, {150, 210});
        auto& image = card.AddComponent<engine::Image>();
        // Sprites 0 to 2 are used for the cards in the row; the turning card uses sprite 3.
        image.sprite = GiftArt::CardSprite(i);
        auto& button = card.AddComponent<engine::Button>();
        // The listener holds handles to the popup and the card, so a click that arrives after
        // either has gone does nothing.
        engine::Handle<Popup> owner(&popup);
        engine::Handle<engine::RectTransform> tapped(&rect);
        button.onClick.AddListener([owner, tapped] {
            if (owner && tapped) owner->onCardSelected(*tapped.get());
        });
        engine::Text& mark = W::FixedLabel(card, "Text", "", "?", 72);
        mark.color = W::InkColor();
        W::Stretch(mark.gameObject());
        popup.cards.emplace_back(&card);
    }
}

// Builds the dimming backdrop and the card that shows the reward. Both start inactive, and onCard
// switches them on once a card is picked.
void TurningCard(GameObject& body, Popup& popup) {
    engine::Image& backdrop = W::FlatPanel(body, {720, 1280}, Color(0, 0, 0, 0.6f));
    backdrop.gameObject().SetName("cardAnimBlackBg");
    backdrop.gameObject().SetActive(false);
    popup.cardAnimBlackBg = engine::Handle<GameObject>(&backdrop.gameObject());

    GameObject& turning = GameObject::Create("cardAnimObj", &body);
    // The place (0, 70) is also where the tween in onCard ends, so the two have to be changed
    // together.
    W::Place(turning, {0.5f, 0.5f}, {0, 70}, {260, 360});
    turning.AddComponent<engine::Image>().sprite = GiftArt::CardSprite(3);
    GameObject& icon = GameObject::Create("RewardImg", &turning);
    W::Place(icon, {0.5f, 0.5f}, {0, 40}, {107, 100});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.raycastTarget = false;
    popup.RewardImg = engine::Handle<engine::Image>(&iconImage);
    GameObject& coin = GameObject::Create("coinImg", &turning);
    W::Place(coin, {0.5f, 0.5f}, {0, 40}, {54, 54});
    coin.AddComponent<engine::Image>().sprite = GiftArt::Icon(GiftIcon::Coin);
    // The coin stays off until CoinFlight, which uses it as the starting point and takes its
    // sprite for the flying copies.
    coin.SetActive(false);
    popup.coinImg = engine::Handle<GameObject>(&coin);
    GameObject& value = GameObject::Create("rewadTxt", &turning);
    W::Place(value, {0.5f, 0.5f}, {0, -90}, {240, 70});
    // The label starts empty because giveRewardData writes the amount, in the same call that sets
    // the icon.
    engine::Text& text = W::FixedLabel(value, "Text", "", "", 40);
    text.color = W::InkColor();
    W::Stretch(text.gameObject());
    popup.rewadTxt = engine::Handle<engine::Text>(&text);
    // Switched off as a whole, so the icon and amount inside stay hidden with it.
    turning.SetActive(false);
    popup.cardAnimObj = engine::Handle<GameObject>(&turning);
}

// Builds the counter that the coins fly to. CoinFlight looks for the name "btnPurchase" under the
// turning card's parent, so both the name and the shared parent have to stay.
void CoinCounter(GameObject& body, Popup& popup) {
    GameObject& counter = GameObject::Create("btnPurchase", &body);
    W::Place(counter, {0.5f, 0.5f}, {-200, 520}, {210, 64});
    W::RoundedImage(counter, {210, 64}, 32, Color(0, 0, 0, 0.45f)).raycastTarget = false;
    GameObject& target = GameObject::Create("AnimTarget", &counter);
    W::Place(target, {0.5f, 0.5f}, {-72, 0}, {54, 54});
    target.AddComponent<engine::Image>().sprite = GiftArt::Icon(GiftIcon::Coin);
    // The flight aims at this icon inside the counter, not at the counter itself.
    popup.AnimTarget = engine::Handle<GameObject>(&target);
    // The counter is active but scaled to nothing across and down, so it can't be seen until
    // CoinFlight scales it to 1. A hint reward starts no flight and leaves it hidden.
    counter.transform().localScale = engine::Vector3{0, 0, 1};
}

// Builds the three buttons, all inactive at first: a pick brings up the video and decline buttons,
// and a paid video swaps them for OK. Video and OK share the place (0, -260), so they should not
// be shown together.
void Buttons(GameObject& body, Popup& popup) {
    engine::Button& video = W::FlatButton(body, "doubleRewardBtn", {0.5f, 0.5f}, {0, -260}, {400, 96},
                                          W::GreenColor(), "txtDailyRewardDouble", "Watch: reward x2");
    video.onClick.AddListener(W::Call(popup, &Popup::onDoubleRewardBtnPressed));
    video.gameObject().SetActive(false);
    popup.doubleRewardBtn = engine::Handle<GameObject>(&video.gameObject());

    engine::Button& decline = W::FlatButton(body, "nothanks_text", {0.5f, 0.5f}, {0, -380}, {300, 72},
                                            Color(1, 1, 1, 0.2f), "txtNoThanks", "No thanks");
    // Declining takes the same path as closing; the single reward has been paid by then.
    decline.onClick.AddListener(W::Call(popup, &Popup::onCloseBtnPressed));
    decline.gameObject().SetActive(false);
    popup.nothanks_text = engine::Handle<GameObject>(&decline.gameObject());

    engine::Button& ok =
        W::FlatButton(body, "okBtn", {0.5f, 0.5f}, {0, -260}, {300, 96}, W::BlueColor(), "txtOk", "OK");
    ok.onClick.AddListener(W::Call(popup, &Popup::onOkBtnPressed));
    ok.gameObject().SetActive(false);
    popup.okBtn = engine::Handle<GameObject>(&ok.gameObject());
}

// Assembles the popup from the root down. The cards, turning card, counter and buttons share one
// body, which the lookup of the counter relies on.
void Build(GameObject& root) {
    W::Stretch(root);
    // The component is added before its parts exist, which works because its Awake and OnEnable
    // touch none of them. Code added there can't count on the handles being filled.
    auto& popup = root.AddComponent<Popup>();
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root, Color(0.03f, 0.04f, 0.1f, 0.92f));
    GameObject& content = GameObject::Create("MainContent", &root);
    W::Stretch(content);
    GameObject& body = GameObject::Create("DailyReward", &content);
    W::Place(body, {0.5f, 0.5f}, {0, 0}, {640, 1136});
    Caption(body, "title", "txtDailyReward", "Daily reward", {0, 400}, {520, 70}, 44);
    Caption(body, "pickHint", "txtDailyRewardPick", "Pick a card", {0, 300}, {520, 56}, 32);
    Cards(body, popup);
    TurningCard(body, popup);
    CoinCounter(body, popup);
    Buttons(body, popup);
    // The order is fixed by giveRewardData, which reads index 0 for coins and index 1 for a hint.
    popup.reward_sprites = {GiftArt::Icon(GiftIcon::Coin), GiftArt::Icon(GiftIcon::HintPower)};
    popup.cardFlipSound = gift_sounds::GiftOpening();
    popup.CoinCollectSound = gift_sounds::CoinFlight();
}

}  // namespace

// Has to run before the popup is first asked for by this name.
void DailyRewardPopup::RegisterTemplate() {
    engine::Templates::Register("DailyRewardPopup", Build);
}

}  // namespace game
