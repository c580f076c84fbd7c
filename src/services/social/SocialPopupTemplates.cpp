/*
 * Builds the social login's four popups in code and registers each builder under a template name.
 * A builder adds the popup's own component to the root first, then lays out a MessagePopup frame
 * with title, texts and buttons. Along the way it stores handles to the parts the component works
 * with and binds the buttons to the component's methods. The friends badge, the coin and the blue
 * are shared helpers, so a change to one of them shows in several popups.
 */
#include "services/social/SocialPopupTemplates.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/LevelEndArt.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"
#include "services/social/AlreadyClaimedReward.h"
#include "services/social/DisconnectingFromFacebookPopup.h"
#include "services/social/FacebookCollectCoin.h"
#include "services/social/LoginToFacebookPopup.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

// Shared by the badge's disc and the Connect button, so the two keep the same colour.
engine::Color SocialBlue() {
    return engine::Color::FromRgba8(66, 103, 178);
}

// Our badge for the social network: two friends side by side on a blue disc.
GameObject& FriendsBadge(GameObject& card, Vector2 position, float size) {
    // Everything in the badge is a fraction of size, and both figures are children of the disc.
    // Placing or resizing the badge therefore needs only the position and size arguments.
    engine::Image& disc = W::Picture(card, "img-social", {0.5f, 1}, position, {size, size},
                                     W::CircleSprite(static_cast<int>(size)));
    disc.color = SocialBlue();
    GameObject& badge = disc.gameObject();
    // Draws one figure as a rounded body and a round head around the point at, both shrunk by
    // scale. With size 100 and scale 1 the head is 22 across with a y offset of +8, and the body
    // is 42 by about 26 with a y offset of -17. At scale 0.85 the head comes to 18.7, cut to 18
    // for the circle sprite but not for the picture's own size.
    const auto person = [&](const char* name, Vector2 at, float scale, engine::Color color) {
        const float head = size * 0.22f * scale, body = size * 0.42f * scale;
        W::Picture(badge, std::string(name) + "-body", {0.5f, 0.5f}, {at.x, at.y - size * 0.17f * scale},
                   {body, body * 0.62f}, W::RoundedSprite({body, body * 0.62f}, body * 0.3f))
            .color = color;
        W::Picture(badge, std::string(name) + "-head", {0.5f, 0.5f}, {at.x, at.y + size * 0.08f * scale},
                   {head, head}, W::CircleSprite(static_cast<int>(head)))
            .color = color;
    };
    // The friend is smaller, paler and shifted to the right, and is created before the full-size
    // white player. The figures stand close enough to overlap, so keep the order of these two
    // calls.
    person("friend", {size * 0.14f, size * 0.04f}, 0.85f, engine::Color::FromRgba8(190, 210, 245));
    person("player", {-size * 0.1f, 0}, 1.0f, engine::Color::white());
    return badge;
}

// A coin of `size` with the text `name` on it, as one object.
GameObject& CoinWithAmount(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, float size,
                           engine::Handle<engine::Text>* amount) {
    // The coin object is the parent of both the drawing and the label, so moving it or switching
    // it off takes the amount along.
    GameObject& coin = GameObject::Create(name, &parent);
    W::Place(coin, anchor, position, {size, size});
    levelend_art::DrawCoin(coin, size);
    // A null amount means the caller wants a bare coin, and no label is made. Otherwise the label
    // starts as "100" and the caller gets a handle to put in the real number. The font follows the
    // coin: size 72 gives 24.48, cut to 24.
    if (amount) {
        engine::Text& text = W::FixedLabel(coin, "coinTxt", "", "100", static_cast<int>(size * 0.34f));
        text.color = engine::Color::FromRgba8(110, 70, 10);
        text.alignment = engine::TextAnchor::MiddleCenter;
        W::Stretch(text.gameObject());
        *amount = engine::Handle<engine::Text>(&text);
    }
    return coin;
}

void BuildLoginInvitation(GameObject& root) {
    // The component has to exist before the layout, because the handles below are stored in it and
    // the buttons are bound to it.
    auto& popup = root.AddComponent<LoginToFacebookPopup>();
    MessagePopup frame(root, {600, 640}, MessagePopupLook::Rounded);
    GameObject& card = frame.card();
    frame.Title("txtLoginOfferTitle", "Play with friends", 40, {0, -50}, {520, 60});
    FriendsBadge(card, {0, -145}, 100);
    frame.Message("Text-Description", "txtLoginOffer",
                  "Log in to keep your progress safe and earn bonus coins.", 28, {0.5f, 0.5f}, {0, 62},
                  {520, 100});
    // The "and get" line with the coin beside it; without the coin the line is laid out alone.
    engine::Text& line = W::Label(card, "GetCoin", "", "and get 100 coins", 30);
    // The text is aligned to the right so that its end stays next to the coin when the wording or
    // the number changes length.
    W::Place(line.gameObject(), {0.5f, 0.5f}, {-40, -20}, {330, 56});
    line.color = W::InkColor();
    line.alignment = engine::TextAnchor::MiddleRight;
    popup.GetCoin = engine::Handle<engine::Text>(&line);
    // The coin's own label goes into popup.coinTxt, while the coin as a whole goes into CoinImage
    // below. The popup can thus change the amount and hide the coin separately.
    GameObject& coin = CoinWithAmount(card, "CoinImage", {0.5f, 0.5f}, {175, -20}, 72, &popup.coinTxt);
    popup.CoinImage = engine::Handle<GameObject>(&coin);
    frame.Button("btnConnect", "txtConnect", "Connect", SocialBlue(), {0, 170}, {360, 84},
                 W::Call(popup, &LoginToFacebookPopup::OnConnectButtonPressed));
    frame.Button("btnNoThanks", "txtNoThanks", "No thanks", W::MutedInkColor(), {0, 66}, {300, 72},
                 W::Call(popup, &LoginToFacebookPopup::OnNoThanksButtonPressed));
}

void BuildCoinReward(GameObject& root) {
    auto& popup = root.AddComponent<FacebookCollectCoin>();
    MessagePopup frame(root, {600, 560}, MessagePopupLook::Rounded);
    GameObject& card = frame.card();
    frame.Title("txtCongratulations", "Congratulations!", 42, {0, -55}, {520, 70});
    engine::Text& line =
        frame.Message("SucessText", "", "You got 100 free coins!", 30, {0.5f, 1}, {0, -135}, {520, 80});
    // The sentence and the "X 100" label further down are separate texts with the amount written
    // into each. The popup holds a handle to both, so a different reward has to be set in both.
    popup.SucessText = engine::Handle<engine::Text>(&line);
    // No amount handle is passed, so this coin carries no number; NumberText beside it shows the
    // amount instead.
    GameObject& coin = CoinWithAmount(card, "CoinAnim", {0.5f, 0.5f}, {-60, -10}, 120, nullptr);
    // The coin starts switched off, and the popup gets a handle to it. Until something activates
    // it, only the number is seen.
    coin.SetActive(false);
    popup.CoinAnim = engine::Handle<GameObject>(&coin);
    engine::Text& number = W::FixedLabel(card, "NumberText", "", "X 100", 44);
    W::Place(number.gameObject(), {0.5f, 0.5f}, {80, -10}, {180, 70});
    number.color = W::InkColor();
    number.alignment = engine::TextAnchor::MiddleLeft;
    popup.NumberText = engine::Handle<engine::Text>(&number);
    frame.Button("btnGreat", "txtGreat", "Great!", W::GreenColor(), {0, 70}, {300, 84},
                 W::Call(popup, &FacebookCollectCoin::onGreatClick));
}

void BuildAlreadyClaimed(GameObject& root) {
    // This popup stores no handles: its texts are fixed here and the component only receives the
    // click on the button.
    auto& popup = root.AddComponent<AlreadyClaimedReward>();
    MessagePopup frame(root, {600, 520}, MessagePopupLook::Rounded);
    frame.Title("txtAlreadyClaimedTitle", "Welcome back!", 42, {0, -50}, {520, 60});
    FriendsBadge(frame.card(), {0, -150}, 100);
    frame.Message("Text-Message", "txtAlreadyClaimedDesc",
                  "This account has already collected its login reward. Your progress is here.", 28,
                  {0.5f, 0.5f}, {0, -20}, {520, 120});
    frame.Button("btnClose", "txtOk", "OK", W::GreenColor(), {0, 70}, {300, 84},
                 W::Call(popup, &AlreadyClaimedReward::onCloseButtonClick));
}

void BuildDisconnect(GameObject& root) {
    auto& popup = root.AddComponent<DisconnectingFromFacebookPopup>();
    MessagePopup frame(root, {600, 560}, MessagePopupLook::Rounded);
    GameObject& card = frame.card();
    // Both headers are placed on the same spot with the same size. They are alternatives, and
    // showing the two together would print one over the other.
    engine::Text& social =
        W::PlacedLabel(card, "Header-Social", {0.5f, 1}, {0, -80}, {420, 96}, "txtLogoutSocialTitle",
                       "Log out of the social network?", 34, W::InkColor());
    engine::Text& store =
        W::PlacedLabel(card, "Header-Store", {0.5f, 1}, {0, -80}, {420, 96}, "txtLogoutStoreTitle",
                       "Sign out of your store account?", 34, W::InkColor());
    // The handles take each label's parent object and not the label itself, so switching a header
    // acts on the whole placed block. This relies on PlacedLabel giving every label a parent of
    // its own.
    popup.txt_FBHeader = engine::Handle<GameObject>(social.gameObject().parent());
    popup.txt_AppleHeader = engine::Handle<GameObject>(store.gameObject().parent());
    FriendsBadge(card, {0, -180}, 90);
    frame.Message("Text-Message", "txtLogoutDesc", "Your progress stays saved on this device.", 28,
                  {0.5f, 0.5f}, {0, -40}, {520, 90});
    engine::Button& close = W::CloseButton(card);
    // The corner button comes without a callback argument, so its listener is added by hand. It
    // calls a different method from the Cancel button, and a change to one does not reach the
    // other.
    close.onClick.AddListener(W::Call(popup, &DisconnectingFromFacebookPopup::OnCloseButtonPressed));
    frame.Button("btnDisconnect", "txtLogout", "Log out", W::RedColor(), {-135, 70}, {240, 84},
                 W::Call(popup, &DisconnectingFromFacebookPopup::OnDisconnectButtonPressed));
    frame.Button("btnCancel", "txtCancel", "Cancel", W::MutedInkColor(), {135, 70}, {240, 84},
                 W::Call(popup, &DisconnectingFromFacebookPopup::OnCancelButtonPressed));
}

}  // namespace

// The names are the keys by which the templates are found, so they must match what the code that
// opens the popups asks for. They need not match the component: "FbCoinsCollectPopup" builds a
// FacebookCollectCoin.
void social_popups::RegisterTemplates() {
    engine::Templates::Register("LoginToFacebookPopup", BuildLoginInvitation);
    engine::Templates::Register("FbCoinsCollectPopup", BuildCoinReward);
    engine::Templates::Register("AlreadyClaimedRewardPopup", BuildAlreadyClaimed);
    engine::Templates::Register("DisconnectingFromFacebookPopup", BuildDisconnect);
}

}  // namespace game
