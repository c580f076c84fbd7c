// The "RescueTimePopupAB" template: the cause, the hint, the extra seconds, and the red and green sets
// whose buttons a vertical layout stacks in the order of their children.

#include <string>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "hud/GamePlayUI.h"
#include "hud/failed/FailedPopupParts.h"
#include "hud/failed/RescueTimePopupAB.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using hud_art::Icon;
using W = PopupWidgets;

constexpr Vector2 kCard{560, 610};
// The height of 84 and the layout spacing of 14 in BuildSet add up to the 98 of kButtonPitch in
// the header. Change one and the others must follow, or the card no longer ends where the buttons
// do.
constexpr Vector2 kWide{440, 84};

// Anchored to the middle of the card's top edge, so y is negative and counts downwards: -60 puts
// the title near the top and -342 puts the second message above the buttons.
engine::Text& CardText(GameObject& card, const char* name, const char* txtID, float y, float height, int size,
                       engine::Color color, const char* authored) {
    return W::PlacedLabel(card, name, {0.5f, 1}, {0, y}, {480, height}, txtID, authored, size, color);
}

// Fills one colour set. It runs once for each set, so both hold the same five buttons under the
// same names and differ in their two main colours. The order of the add calls is the order on
// screen until ReverseOrderOfChildren changes it.
void BuildSet(RescueTimePopupAB& popup, GameObject& set, failed_parts::SetColors colors) {
    using P = RescueTimePopupAB;
    auto& layout = set.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 14;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    // With stretching off, the buttons keep the preferred size given below and stack from the top,
    // so hidden ones leave no stretched neighbours behind.
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    auto add = [&](const char* name, engine::Color color, Icon icon, const char* txtID, const char* authored,
                   std::function<void()> onTap) -> GameObject& {
        // The zero position is a placeholder, as the vertical layout places the button. The layout
        // element below tells it the size to keep.
        GameObject& b = failed_parts::IconButton(set, name, {0, 0}, kWide, color, icon, txtID, authored,
                                                 std::move(onTap));
        auto& element = b.AddComponent<engine::LayoutElement>();
        element.preferredWidth = kWide.x;
        element.preferredHeight = kWide.y;
        return b;
    };
    // The child name matters: "tryAgain" is what ReverseOrderOfChildren looks for when it decides
    // whether to turn a set round.
    GameObject& coin = add("tryAgain", colors.primary, Icon::Play, "txtPlayOn", "Play on",
                           W::Call(popup, &P::OnTryAgainButtonPressed));
    // Each set adds its own label, so this list ends with two entries, green then red, and a
    // change of price has to go through the whole list.
    popup.rescueCoinTextList.emplace_back(&failed_parts::PriceTag(coin, popup.coinValue));
    add("tryAgainVideo", colors.secondary, Icon::Video, "txtRescue", "Rescue",
        W::Call(popup, &P::OnGetItFreeButtonPressed));
    // The skip taps need a bool argument, so they use lambdas instead of W::Call. They hold a
    // handle, so a tap that comes after the popup is gone does nothing.
    engine::Handle<P> handle(&popup);
    GameObject& skipCoin =
        add("skipBtnCoin", W::MutedInkColor(), Icon::Play, "txtSkipLevel", "Skip level", [handle] {
            if (handle) handle->OnSkipButtonPressed(true);
        });
    popup.skipCoinTextList.emplace_back(&failed_parts::PriceTag(skipCoin, popup.coinValue));
    // Both buttons lead to the same video skip; they differ in name alone.
    for (const char* name : {"skipBtnVideo", "skipBtnVideoGhost"}) {
        add(name, W::MutedInkColor(), Icon::Video, "txtSkipLevel", "Skip level", [handle] {
            if (handle) handle->OnSkipButtonPressed(false);
        });
    }
}

// The component goes on first because the buttons are wired to it. PopupFrame must run before the
// lookup of "MainContent", whose result is used without a null check.
void Build(GameObject& root) {
    auto& popup = root.AddComponent<RescueTimePopupAB>();
    W::PopupFrame(root, kCard, W::PaperColor());
    GameObject& card = *root.FindChild("MainContent");

    CardText(card, "Text-Title", "txtRescueTitle", -60, 64, 42, W::InkColor(), "Keep playing?");
    const failed_parts::CausePictures pictures = failed_parts::AddCausePictures(card, {0, -185}, 150);
    popup.failImageTimer = pictures.timer;
    popup.failImageEnemy = pictures.enemy;
    popup.failImageTrap = pictures.trap;

    GameObject& seconds = GameObject::Create("rescueSecondsText", &card);
    W::Place(seconds, {0.5f, 1}, {150, -150}, {110, 56});
    W::RoundedImage(seconds, {110, 56}, 28, hud_art::Accent());
    // The number is built from the constant in GamePlayUI, so the badge follows it when it
    // changes. The badge starts hidden.
    engine::Text& secondsLabel =
        W::Label(seconds, "Text", "", "+" + std::to_string(GamePlayUI::kExtraTimeSeconds) + "s", 30);
    secondsLabel.color = W::InkColor();
    W::Stretch(secondsLabel.gameObject());
    seconds.SetActive(false);
    popup.rescueSecondsText = &seconds;

    popup.FailMsg = &CardText(card, "FailMsg", "", -292, 52, 32, W::InkColor(), "Out of time!");
    popup.FailMsg2 = &CardText(card, "FailMsg2", "", -342, 48, 24, W::MutedInkColor(), "");

    // Green is built before red, which fixes the order of the price lists. Both sets start
    // inactive, and one is picked when the popup opens.
    for (const bool red : {false, true}) {
        GameObject& set = GameObject::Create(red ? "btnsRed" : "btnsGreen", &card);
        auto& rect = W::Place(set, {0.5f, 1}, {0, -RescueTimePopupAB::kCardTop}, {kCard.x, 290});
        // With the pivot on the top edge, the set starts exactly kCardTop, 385, below the card's
        // top and grows downwards. A centred pivot would start this 290 high box 145 further up,
        // over the messages.
        rect.SetPivot({0.5f, 1});
        BuildSet(popup, set, red ? failed_parts::RedSet() : failed_parts::GreenSet());
        set.SetActive(false);
        (red ? popup.btnsRed : popup.btnsGreen) = &set;
    }
    engine::Button& close = W::CloseButton(card);
    close.onClick.AddListener(W::Call(popup, &RescueTimePopupAB::OnCloseButtonPressed));
}

}  // namespace

// Stores the builder under the screen's name, so this has to run before the popup is opened by
// that name.
void RescueTimePopupAB::RegisterTemplate() {
    engine::Templates::Register(screen_names::kRescueTimePopupAB, Build);
}

}  // namespace game
