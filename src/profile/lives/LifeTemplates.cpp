/*
 * Builds the object trees of the lives panel and the refill popup in code and registers each
 * builder under a template name. A builder adds the screen's component to the root it is given,
 * then creates the children and stores their addresses in the component's handles, which is how
 * the component later reaches its texts and buttons. Clicks go through OnClick, which ties a
 * button to a member function of that component. A name can be instantiated only after its
 * RegisterTemplate has run.
 */
#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "profile/lives/LifePanel.h"
#include "profile/lives/LifeRefillPopup.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

engine::Color HeartRed() {
    return engine::Color::FromRgba8(226, 70, 86);
}

// The one size serves both the square rect and the sprite, so the drawn heart fits its box. The
// image is returned so that a caller can hang more on its object, as the panel does with the
// count.
engine::Image& Heart(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, int size) {
    GameObject& object = GameObject::Create(name, &parent);
    W::Place(object, anchor, position, {float(size), float(size)});
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = W::HeartSprite(size);
    image.color = HeartRed();
    return image;
}

// The listener keeps a handle and not the reference, so a click that comes after the owner is
// destroyed does nothing.
template <class T>
void OnClick(engine::Button& button, T& owner, void (T::*handler)()) {
    engine::Handle<T> handle(&owner);
    button.onClick.AddListener([handle, handler] {
        if (handle) (handle.get()->*handler)();
    });
}

void BuildPanel(GameObject& root) {
    W::Place(root, {0.5f, 1}, {0, -70}, {380, 84});
    // The radius of 42 is half the height of 84, which turns both ends into half circles.
    W::RoundedImage(root, {380, 84}, 42, engine::Color::FromRgba8(36, 40, 58, 230));
    auto& panel = root.AddComponent<LifePanel>();

    engine::Image& heart = Heart(root, "Heart", {0, 0.5f}, {46, 0}, 76);
    engine::Text& count = W::Label(heart.gameObject(), "Text-Lives", "", "5", 30);
    count.color = engine::Color::white();
    // The count is a child of the heart and fills it, so it stays centred there if the heart is
    // moved or resized.
    W::Stretch(count.gameObject());
    panel.livesText = &count;

    engine::Text& timer = W::Label(root, "Text-Timer", "txt_full", "Full", 28);
    timer.color = engine::Color::white();
    W::Place(timer.gameObject(), {0.5f, 0.5f}, {4, 0}, {210, 64});
    panel.timerText = &timer;

    GameObject& add = GameObject::Create("btn-add", &root);
    W::Place(add, {1, 0.5f}, {-44, 0}, {60, 60});
    add.AddComponent<engine::Image>().sprite = W::CircleSprite(60);
    add.GetComponent<engine::Image>()->color = W::GreenColor();
    OnClick(add.AddComponent<engine::Button>(), panel, &LifePanel::OnLifeButtonClick);
    engine::Text& plus = W::Label(add, "Text", "", "+", 40);
    plus.color = engine::Color::white();
    W::Stretch(plus.gameObject());
    panel.addButton = &add;
}

void BuildRefillPopup(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<LifeRefillPopup>();
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    GameObject& content = W::Panel(root, {560, 660});

    engine::Text& title = W::Label(content, "Text-Title", "txtneedenergy", "Need more energy?", 40);
    W::Place(title.gameObject(), {0.5f, 0.5f}, {0, 250}, {440, 70});
    popup.titleText = &title;
    OnClick(W::CloseButton(content), popup, &LifeRefillPopup::OnCloseButtonPressed);

    Heart(content, "Heart", {0.5f, 0.5f}, {0, 110}, 150);

    GameObject& have = GameObject::Create("HaveLives", &content);
    W::Place(have, {0.5f, 0.5f}, {0, -40}, {480, 110});
    engine::Text& youHave = W::Label(have, "Text-YouHave", "txtyouHave", "You have ### lives", 32);
    W::Stretch(youHave.gameObject());
    popup.youHaveText = &youHave;
    popup.haveLivesGroup = &have;

    // This group takes the same place and size as HaveLives, so only one of the two can be
    // readable at a time. Both are left as created here; the popup gets a handle to each.
    GameObject& none = GameObject::Create("NoLives", &content);
    W::Place(none, {0.5f, 0.5f}, {0, -40}, {480, 110});
    engine::Text& wait =
        W::Label(none, "Text-Wait", "txtWaitForLife", "Wait for the next life or refill now.", 30);
    wait.color = W::MutedInkColor();
    W::Stretch(wait.gameObject());
    popup.noLivesGroup = &none;

    engine::Button& video = W::FlatButton(content, "btn-video", {0.5f, 0.5f}, {-128, -220}, {236, 100},
                                          W::GreenColor(), "txtRefillVideo", "Free refill");
    OnClick(video, popup, &LifeRefillPopup::OnVideoButtonPressed);
    popup.videoButton = &video.gameObject();

    // Positions are those of centres: at -128 and 128 with a width of 236, the two buttons span
    // -246 to -10 and 10 to 246, a gap of 20.
    engine::Button& coin =
        W::FlatButton(content, "btn-coin", {0.5f, 0.5f}, {128, -220}, {236, 100}, W::OrangeColor(), "", "");
    OnClick(coin, popup, &LifeRefillPopup::OnCoinButtonPressed);
    popup.coinButton = &coin.gameObject();
    // The coin button shows the coin and the price instead of a word.
    GameObject& label = *coin.gameObject().FindChild("Text");
    // The lookup above relies on FlatButton naming its caption "Text". The caption goes at once,
    // before the icon and the price are added in its place.
    engine::DestroyImmediate(label);
    GameObject& coinIcon = GameObject::Create("imgCoin", &coin.gameObject());
    W::Place(coinIcon, {0.5f, 0.5f}, {-46, 0}, {48, 48});
    coinIcon.AddComponent<engine::Image>().sprite = W::CircleSprite(48);
    coinIcon.GetComponent<engine::Image>()->color = engine::Color::FromRgba8(255, 214, 64);
    // The text starts at the default of coinPrice, but nothing links the two: a new default needs
    // a new text here, or the popup has to write it through priceText.
    engine::Text& price = W::Label(coin.gameObject(), "Text-Price", "", "200", 34);
    price.color = engine::Color::white();
    W::Place(price.gameObject(), {0.5f, 0.5f}, {24, 0}, {100, 60});
    popup.priceText = &price;
}

}  // namespace

// The name is a literal here, unlike the popup's, so code that instantiates the panel must spell
// it the same way.
void LifePanel::RegisterTemplate() {
    engine::Templates::Register("LifePanel", BuildPanel);
}

void LifeRefillPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kLifeRefillPopup, BuildRefillPopup);
}

}  // namespace game
