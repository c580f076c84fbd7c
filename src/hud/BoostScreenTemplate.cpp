// The "BoostScreen" template: a card with the title, the promise, three option groups and a close
// cross, and the hidden full-screen peek: the level's picture with the board's walls copied over it.

#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "hud/BoostScreen.h"
#include "hud/failed/FailedPopupParts.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using hud_art::Icon;
using W = PopupWidgets;

constexpr Vector2 kCard{560, 560};
constexpr Vector2 kWide{440, 84};
// Distance between the tops of two stacked offers: the 84 high button plus a gap of 14.
constexpr float kPitch = 98;

// Places a text line on the card, with y measured down from the top edge as a negative number. The
// 480 wide holder leaves 40 free on each side of the 560 card. The text is returned so a caller
// can keep it for later changes.
engine::Text& CardText(GameObject& card, const char* name, const char* txtID, float y, float height, int size,
                       Color color, const char* authored) {
    GameObject& holder = GameObject::Create(name, &card);
    W::Place(holder, {0.5f, 1}, {0, y}, {480, height});
    engine::Text& text = W::Label(holder, "Text", txtID, authored, size);
    text.color = color;
    W::Stretch(text.gameObject());
    return text;
}

void CoinButton(BoostScreen& screen, GameObject& group, float y, Color color) {
    GameObject& button =
        failed_parts::IconButton(group, "btnCoin", {0, y}, kWide, color, Icon::Play, "txtBoostPeek", "Peek",
                                 W::Call(screen, &BoostScreen::OnCoinButtonPressed));
    // The tag starts with the price the screen holds at build time. Listing it in coinValueTexts
    // lets ApplyLayout rewrite it with the configured price.
    screen.coinValueTexts.emplace_back(&failed_parts::PriceTag(button, screen.coinValue));
}

// ApplyLayout looks up "btnVideo" by name to switch the first group's second offer, so renaming it
// here would leave that offer showing.
void VideoButton(BoostScreen& screen, GameObject& group, float y, Color color) {
    failed_parts::IconButton(group, "btnVideo", {0, y}, kWide, color, Icon::Video, "txtFree", "FREE",
                             W::Call(screen, &BoostScreen::OnVideoButtonPressed));
}

// The order of calls matters: the position in optionGroups plus one is the group number that
// ApplyLayout compares. Groups start hidden until it picks one.
GameObject& Group(BoostScreen& screen, GameObject& card, const char* name) {
    GameObject& group = GameObject::Create(name, &card);
    // With the pivot at the top, the group begins 330 below the card's top edge. Two pitches make
    // it 196 high, so it ends at 526 of 560.
    auto& rect = W::Place(group, {0.5f, 1}, {0, -330}, {kCard.x, 2 * kPitch});
    rect.SetPivot({0.5f, 1});
    group.SetActive(false);
    screen.optionGroups.emplace_back(&group);
    return group;
}

// The display hangs under the root and not under the card, so Peek can hide MainContent and still
// show it. An opaque black ground comes first, then the picture, then the board copies.
void BuildPeek(BoostScreen& screen, GameObject& root) {
    GameObject& display = GameObject::Create("ImageDisplay", &root);
    W::Stretch(display);
    display.AddComponent<engine::Image>().color = Color(0, 0, 0, 1);
    GameObject& picture = GameObject::Create("PictureImage", &display);
    W::Stretch(picture);
    auto& pictureImage = picture.AddComponent<engine::RawImage>();
    pictureImage.raycastTarget = false;
    screen.PictureImage = &pictureImage;
    GameObject& copy = GameObject::Create("BoardCopy", &display);
    W::Stretch(copy);
    // CopyBoard pairs these by index with the board's outline and walls, so keep this order.
    for (const char* name : {"BoardImageOL", "BoardImage"}) {
        GameObject& object = GameObject::Create(name, &copy);
        // The zero size is a placeholder; CopyBoard sets size and position when a peek starts.
        W::Place(object, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& image = object.AddComponent<engine::RawImage>();
        image.raycastTarget = false;
        object.SetActive(false);
        screen.BoardCopy.emplace_back(&image);
    }
    display.SetActive(false);
    screen.ImageDisplay = &display;
}

void Build(GameObject& root) {
    // Added first because the builders below store handles in it and bind its methods to the
    // buttons.
    auto& screen = root.AddComponent<BoostScreen>();
    W::PopupFrame(root, kCard, W::PaperColor());
    // The result is dereferenced unchecked, so PopupFrame has to run first and create a child of
    // this name.
    GameObject& card = *root.FindChild("MainContent");
    screen.MainContent = &card;

    CardText(card, "Text-Title", "txtBoostTitle", -70, 64, 42, W::InkColor(), "Peek at the picture");
    screen.descText = &CardText(card, "Text-Desc", "", -170, 110, 30, W::MutedInkColor(),
                                "See the whole picture behind the maze for 5 seconds.");

    // 1: coins, with the video as its second option; 2: the video alone; 3: the video first.
    GameObject& first = Group(screen, card, "OptionGroup1");
    // The main offer sits in the upper slot and the second one pitch below, so hiding the video
    // here leaves the coin button in place.
    CoinButton(screen, first, 0, W::GreenColor());
    VideoButton(screen, first, -kPitch, W::BlueColor());
    GameObject& second = Group(screen, card, "OptionGroup2");
    VideoButton(screen, second, 0, W::BlueColor());
    GameObject& third = Group(screen, card, "OptionGroup3");
    VideoButton(screen, third, 0, W::GreenColor());
    CoinButton(screen, third, -kPitch, W::MutedInkColor());

    engine::Button& close = W::CloseButton(card);
    close.onClick.AddListener(W::Call(screen, &BoostScreen::OnCloseButtonPressed));

    BuildPeek(screen, root);
}

}  // namespace

void BoostScreen::RegisterTemplate() {
    engine::Templates::Register("BoostScreen", Build);
}

}  // namespace game
