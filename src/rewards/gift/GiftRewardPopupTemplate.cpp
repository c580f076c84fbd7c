// The "GiftBarRewardPopup" template: a ribbon with the header, the box of the gift with its shadow,
// bottom, cap and one sparkle burst per look, the three reward rows over the box, the three slots they
// drop into, the coin counter, the video and continue buttons, and the decline in the corner.

#include <string>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/core/objects/Transform.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "profile/texts/TextStatusUpdater.h"
#include "rewards/GiftRewardPopup.h"
#include "rewards/gift/GiftArt.h"
#include "rewards/gift/GiftTierLook.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;
using Popup = GiftRewardPopup;

// The gift's screen places everything by the centre of its body.
engine::Image& Picture(GameObject& parent, const char* name, Vector2 position, Vector2 size,
                       std::shared_ptr<engine::Sprite> sprite) {
    return W::Picture(parent, name, {0.5f, 0.5f}, position, size, std::move(sprite));
}

engine::Text& Caption(GameObject& parent, const char* name, const char* txtID, const char* authored,
                      Vector2 position, Vector2 size, int fontSize, Color color) {
    return W::PlacedLabel(parent, name, {0.5f, 0.5f}, position, size, txtID, authored, fontSize, color);
}

// Fills the ribbon image and keeps both ribbon sprites on the popup, so the picture can be swapped
// without building a new one. The image starts with the Ribbon(false) art, the one also kept as
// portrait_patti.
void Header(GameObject& body, Popup& popup) {
    engine::Image& ribbon = Picture(body, "potraitRewardBG", {0, 420}, {360, 70}, GiftArt::Ribbon(false));
    popup.potraitRewardBG = engine::Handle<engine::Image>(&ribbon);
    popup.portrait_patti = GiftArt::Ribbon(false);
    popup.landscape_patti = GiftArt::Ribbon(true);
    GameObject& header = GameObject::Create("header", &body);
    // The holder is centred on the body, so positions inside it read in the body's own
    // coordinates: a caption at y 350 is 70 below the ribbon's 420.
    W::Place(header, {0.5f, 0.5f}, {0, 0}, {600, 1000});
    popup.header = engine::Handle<GameObject>(&header);
    // The title waits above the screen and slides down to its place when the rows are in.
    Caption(header, "txt_Welldone", "txt_Welldone", "Well done!", Popup::kWellDoneFrom, {340, 60}, 40,
            Color::white());
    // The scale goes on the text's parent object, not on the text itself, so the label stays
    // hidden until something scales that parent up.
    Caption(header, "txt_Reward", "txt_Reward", "Your reward", {0, 350}, {460, 56}, 34, Color::white())
        .gameObject()
        .parent()
        ->transform()
        .localScale = engine::Vector3{0, 0, 1};
}

// Builds the box as a small tree under box_parent: the three pictures, the sparkle holder and the
// powers with their rows. No handle is stored on the popup, so the object names and their nesting
// are the only way this template offers to reach the parts; renaming one can break a lookup.
void Box(GameObject& body) {
    GameObject& box = GameObject::Create("box_parent", &body);
    W::Place(box, {0.5f, 0.5f}, {0, 150}, {260, 260});
    const GiftSprites& green = GiftArt::BoxSprites(0);
    Picture(box, "shadow", {0, -98}, GiftArt::kShadowSize, green.shadow);
    Picture(box, "box-bottom", {0, -30}, GiftArt::kBottomSize, green.box_bottom);
    Picture(box, "box-cap", {0, 44}, GiftArt::kCapSize, green.box_cap);
    GameObject& particles = GameObject::Create("mega_gift_particles", &box);
    W::Place(particles, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // Indexed by look, so the order must follow GiftLook and there must be kGiftLookCount names; a
    // new look without a name here would read past the array.
    const char* names[] = {"green", "blue", "red", "weekly"};
    for (int look = 0; look < kGiftLookCount; ++look) GiftArt::AddSparkles(particles, names[look], look);

    GameObject& powers = GameObject::Create("powers", &box);
    W::Place(powers, {0.5f, 0.5f}, {0, 0}, {260, 260});
    // Three rows match the three slots built below and RewardString::kMaxItems, so a change to the
    // count has to be made in all of them.
    for (int i = 0; i < 3; ++i) {
        GameObject& row = GameObject::Create("reward" + std::to_string(i), &powers);
        // Puts the three rows at x -90, 0 and 90; at 220 wide they overlap while they sit over the
        // box.
        W::Place(row, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 90, 10}, {220, 110});
        // The row's own picture shows a life; it stays off for the other kinds.
        auto& own = row.AddComponent<engine::Image>();
        own.raycastTarget = false;
        own.SetEnabled(false);
        Picture(row, "icon", {-50, 0}, {107, 100}, GiftArt::Icon(GiftIcon::Coin));
        GameObject& value = GameObject::Create("hint_value", &row);
        W::Place(value, {0.5f, 0.5f}, {60, 0}, {130, 70});
        engine::Text& text = W::FixedLabel(value, "Text", "", "", 46);
        text.color = Color::white();
        text.alignment = engine::TextAnchor::MiddleLeft;
        W::Stretch(text.gameObject());
        row.SetActive(false);
    }
}

void Slots(GameObject& body, Popup& popup) {
    GameObject& slots = GameObject::Create("middleGiftContainer", &body);
    W::Place(slots, {0.5f, 0.5f}, {0, -110}, {360, 320});
    popup.middleGiftContainer = engine::Handle<GameObject>(&slots);
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = GameObject::Create("slot" + std::to_string(i), &slots);
        // Steps down from the container's top edge: y -50, -155 and -260. The step of 105 against
        // a height of 96 leaves 9 between slots.
        W::Place(slot, {0.5f, 1}, {0, -50 - 105 * static_cast<float>(i)}, {340, 96});
        W::RoundedImage(slot, {340, 96}, 24, Color(1, 1, 1, 0.16f)).raycastTarget = false;
        slot.SetActive(false);
    }
}

void CoinCounter(GameObject& root, Popup& popup) {
    GameObject& counter = GameObject::Create("btnpurchase", &root);
    W::Place(counter, {0, 1}, {130, -60}, {210, 64});
    W::RoundedImage(counter, {210, 64}, 32, Color(0, 0, 0, 0.45f)).raycastTarget = false;
    Picture(counter, "imgCoinPurchase_sliced", {-72, 0}, {54, 54}, GiftArt::Icon(GiftIcon::Coin));
    GameObject& value = GameObject::Create("CoinCount", &counter);
    W::Place(value, {0.5f, 0.5f}, {26, 0}, {130, 54});
    engine::Text& text = W::FixedLabel(value, "Text", "", "0", 32);
    text.color = Color::white();
    W::Stretch(text.gameObject());
    // The updater sits on CoinCount and is handed the child label; the "0" above is only what the
    // label holds until it is written to.
    auto& status = value.AddComponent<TextStatusUpdater>();
    status.curruntDataType = GameDataType::Coin;
    status.curruntText = engine::Handle<engine::Text>(&text);
    counter.SetActive(false);
    popup.btnpurchase = engine::Handle<GameObject>(&counter);
}

// Neither button is ready to show after this: both are inactive, and continue is also at scale 0,
// so activating continue without scaling it up still shows nothing. Their positions come from the
// popup's own constants, so template and popup code share one resting place for each.
void Buttons(GameObject& body, Popup& popup) {
    engine::Button& video = W::FlatButton(body, "freeCoin_btn_AB", {0.5f, 0.5f}, Popup::kVideoButtonRest,
                                          {400, 96}, W::GreenColor(), "txtGiftVideoX4", "Watch: rewards x4");
    video.onClick.AddListener(W::Call(popup, &Popup::OnVideoDoubleButtonPressed));
    video.gameObject().SetActive(false);
    popup.freeCoin_btn_AB = engine::Handle<GameObject>(&video.gameObject());

    engine::Button& next = W::FlatButton(body, "btnContinue", {0.5f, 0.5f}, Popup::kContinueRest, {400, 96},
                                         W::BlueColor(), "txtContinue", "Continue");
    next.onClick.AddListener(W::Call(popup, &Popup::OnContinueButtonPressed));
    next.gameObject().transform().localScale = engine::Vector3{0, 0, 1};
    next.gameObject().SetActive(false);
    popup.btnContinue = engine::Handle<GameObject>(&next.gameObject());
}

// The decline is the round close in the corner: it leaves the gift without the video's bonus and without
// playing on, back to what lies below.
void DeclineButton(GameObject& root, Popup& popup) {
    GameObject& decline = GameObject::Create("Nothanks_btn_AB", &root);
    W::Place(decline, {1, 1}, {-60, -60}, {72, 72});
    auto& image = decline.AddComponent<engine::Image>();
    image.sprite = W::CircleSprite(72);
    image.color = Color(1, 1, 1, 0.25f);
    decline.AddComponent<engine::Button>().onClick.AddListener(W::Call(popup, &Popup::OnCloseButtonPressed));
    engine::Text& cross = W::FixedLabel(decline, "Text", "", "X", 34);
    cross.color = Color::white();
    W::Stretch(cross.gameObject());
    // Both the scale and the active flag hold the button back, as with continue, so showing it
    // takes both steps.
    decline.transform().localScale = engine::Vector3{0, 0, 1};
    decline.SetActive(false);
    popup.Nothanks_btn_AB = engine::Handle<GameObject>(&decline);
}

// Unlike the video, continue and decline buttons, this one is built active and at full scale, and
// no handle to it is kept on the popup.
void ShareButton(GameObject& root, Popup& popup) {
    GameObject& share = GameObject::Create("btnShare", &root);
    W::Place(share, {1, 1}, {-60, -150}, {72, 72});
    auto& image = share.AddComponent<engine::Image>();
    image.sprite = W::CircleSprite(72);
    image.color = W::BlueColor();
    share.AddComponent<engine::Button>().onClick.AddListener(W::Call(popup, &Popup::OnShareButtonPressed));
    // Three joined dots: the share mark.
    for (const Vector2 at : {Vector2{-12, 0}, Vector2{12, 12}, Vector2{12, -12}}) {
        Picture(share, "dot", at, {16, 16}, W::CircleSprite(16)).color = Color::white();
    }
}

// Puts the parts on two levels: the body is a fixed 640 by 1136 area at the centre, while the coin
// counter, decline and share hang from the stretched root so their corner anchors follow the
// screen. The popup component has to exist before the helpers run, since they store handles on it
// and bind taps to it.
void Build(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<Popup>();
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root, Color(0.03f, 0.04f, 0.1f, 0.95f));
    GameObject& content = GameObject::Create("MainContent", &root);
    W::Stretch(content);
    GameObject& body = GameObject::Create("GiftrewardPopup", &content);
    W::Place(body, {0.5f, 0.5f}, {0, 0}, {640, 1136});
    popup.GiftrewardPopup = engine::Handle<GameObject>(&body);
    Header(body, popup);
    Box(body);
    Slots(body, popup);
    Buttons(body, popup);
    CoinCounter(root, popup);
    DeclineButton(root, popup);
    ShareButton(root, popup);
    // One entry per look, the weekly included, so each GiftLook value works as an index.
    for (int look = 0; look < kGiftLookCount; ++look)
        popup.giftSpritesAdd.push_back(GiftArt::BoxSprites(look));
    // Nothing in the list says which picture is which, so its order is the rule: 0 coin, 1 hint
    // power, 2 swap power, 3 life.
    popup.gift_sprites = {GiftArt::Icon(GiftIcon::Coin), GiftArt::Icon(GiftIcon::HintPower),
                          GiftArt::Icon(GiftIcon::SwapPower), GiftArt::Icon(GiftIcon::Life)};
}

}  // namespace

void GiftRewardPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kGiftBarRewardPopup, Build);
}

}  // namespace game
