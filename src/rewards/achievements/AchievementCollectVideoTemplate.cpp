// The reward popup's template: the coin counter at the top, the reward amount in the middle with its
// glow, the video offer with its decline, and the confirmation shown when no video is offered or after
// one.

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/LevelEndArt.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/achievements/AchievementCollectVideo.h"
#include "rewards/achievements/AchievementRow.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

// Puts the label in a holder of its own: the holder carries the name, place and size, and the text
// stretches to fill it. Code that looks the text up by name therefore finds the holder first and
// must search its children, and scaling the text's parent scales this holder alone.
engine::Text& CentredText(GameObject& parent, const char* name, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const char* txtID,
                          const char* authored, int fontSize) {
    GameObject& holder = GameObject::Create(name, &parent);
    W::Place(holder, anchor, position, size);
    engine::Text& text = W::Label(holder, "Text", txtID, authored, fontSize);
    text.color = W::InkColor();
    text.alignment = engine::TextAnchor::MiddleCenter;
    W::Stretch(text.gameObject());
    return text;
}

// The icon and "coin_text" must stay siblings under this container, because CounterText goes from
// the icon to its parent and then down by that name.
void BuildCounter(GameObject& card, AchievementCollectVideo& popup) {
    GameObject& counter = GameObject::Create("coinContainer", &card);
    W::Place(counter, {0.5f, 1}, {0, -50}, {220, 60});
    W::RoundedImage(counter, {220, 60}, 30, engine::Color::FromRgba8(52, 58, 80)).raycastTarget = false;
    GameObject& icon = GameObject::Create("coinIcon", &counter);
    W::Place(icon, {0, 0.5f}, {34, 0}, {44, 44});
    popup.coinContainerImage = engine::Handle<engine::Image>(&icon.AddComponent<engine::Image>());
    // Fully transparent: the image only gives the popup a fixed point to search from, while
    // BuildRewardIcon supplies the visible picture.
    popup.coinContainerImage->color = engine::Color(1, 1, 1, 0);
    popup.coinContainerImage->raycastTarget = false;
    achievement_row::BuildRewardIcon(icon, 44);
    // The flying coins head for this icon and copy its size.
    popup.targetObj = engine::Handle<GameObject>(&icon);
    engine::Text& balance = CentredText(counter, "coin_text", {0.5f, 0.5f}, {24, 0}, {140, 50}, "", "0", 30);
    balance.color = engine::Color::white();
}

void BuildAmount(GameObject& card, AchievementCollectVideo& popup) {
    GameObject& glow = GameObject::Create("glow", &card);
    W::Place(glow, {0.5f, 0.5f}, {0, 60}, {260, 260});
    W::RoundedImage(glow, {260, 260}, 130, engine::Color(1, 0.86f, 0.35f, 0.35f)).raycastTarget = false;
    // Stays hidden until the opening countdown has reached 0.
    glow.SetActive(false);
    popup.glowPar = engine::Handle<GameObject>(&glow);
    GameObject& amount = GameObject::Create("amount", &card);
    W::Place(amount, {0.5f, 0.5f}, {0, 60}, {300, 110});
    GameObject& coin = GameObject::Create("coinAnim", &amount);
    W::Place(coin, {0.5f, 0.5f}, {-90, 0}, {80, 80});
    achievement_row::BuildRewardIcon(coin, 80);
    // Flying coins start at this icon and are created under its parent "amount", beside it.
    popup.coinAnim = engine::Handle<GameObject>(&coin);
    engine::Text& sign = CentredText(amount, "CoinSign", {0.5f, 0.5f}, {-20, 0}, {50, 80}, "", "", 44);
    // Blank until the opening routine writes "X" in front of the restored amount.
    popup.CoinSign = engine::Handle<engine::Text>(&sign);
    engine::Text& value = CentredText(amount, "CoinVal", {0.5f, 0.5f}, {60, 0}, {140, 90}, "", "", 60);
    // The pulse scales the parent of this text, which is its "CoinVal" holder, so the number
    // swells while the coin beside it keeps its size.
    popup.CoinVal = engine::Handle<engine::Text>(&value);
}

// Lays out two alternative sets: the video offer with its decline, or the single confirmation
// placed between their heights. ShowOnlyConfirmation swaps the first set for the second.
void BuildButtons(GameObject& card, AchievementCollectVideo& popup) {
    engine::Button& video = W::FlatButton(card, "btn-watchVideo", {0.5f, 0}, {0, 170}, {320, 84},
                                          W::GreenColor(), "txtWatchVideo", "Video");
    video.onClick.AddListener(W::Call(popup, &AchievementCollectVideo::OnDoubleVideoButtonPressed));
    // Starts with no width or height, so the offer is invisible until the opening routine grows it
    // to full size.
    video.gameObject().transform().localScale = engine::Vector3{0, 0, 1};
    popup.WatchVideoBtn = engine::Handle<GameObject>(&video.gameObject());
    engine::Button& decline = W::FlatButton(card, "btn-noThanks", {0.5f, 0}, {0, 70}, {260, 70},
                                            W::MutedInkColor(), "txtNoThanks", "No thanks");
    decline.onClick.AddListener(W::Call(popup, &AchievementCollectVideo::OnBackBtnPressed));
    popup.NoThanksBtn = engine::Handle<GameObject>(&decline.gameObject());
    engine::Button& great = W::FlatButton(card, "btn-great", {0.5f, 0}, {0, 110}, {300, 84}, W::BlueColor(),
                                          "txtGreat", "Great!");
    // Shares its handler with the decline button, so both ways out close the popup along the same
    // path.
    great.onClick.AddListener(W::Call(popup, &AchievementCollectVideo::OnBackBtnPressed));
    great.gameObject().SetActive(false);
    popup.GreatVideoBtn = engine::Handle<GameObject>(&great.gameObject());
}

// The component is added first because each builder stores handles to its objects in it.
// PopupFrame has to run before "MainContent" is looked up, since the result is used without a null
// check.
void Build(GameObject& root) {
    auto& popup = root.AddComponent<AchievementCollectVideo>();
    W::PopupFrame(root, {540, 660}, W::PaperColor());
    GameObject& card = *root.FindChild("MainContent");
    card.GetComponent<engine::Image>()->sprite = W::RoundedSprite({540, 660}, 32);
    BuildCounter(card, popup);
    engine::Text& title =
        CentredText(card, "TitleText", {0.5f, 1}, {0, -150}, {480, 70}, "", "Double your reward!", 38);
    // Starts at 0.6 so that the opening routine can spring the title to full size. The handle kept
    // is the holder's, which serves both that scaling and SetTitle's search for the text among its
    // children.
    title.gameObject().parent()->transform().localScale = engine::Vector3{0.6f, 0.6f, 1};
    popup.TitleText = engine::Handle<GameObject>(title.gameObject().parent());
    BuildAmount(card, popup);
    BuildButtons(card, popup);
}

}  // namespace

// Has to run before the popup is first opened, as the template is found by this name.
void AchievementCollectVideo::RegisterTemplate() {
    engine::Templates::Register(kScreenName, Build);
}

}  // namespace game
