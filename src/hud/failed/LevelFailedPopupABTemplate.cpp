// The "LevelFailedPopupAB" template: the card with the level title, the cause, and the red and green
// button sets that carry the same buttons in their own colours.

#include <functional>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "hud/countdown/CountdownSounds.h"
#include "hud/failed/FailedPopupParts.h"
#include "hud/failed/LevelFailedPopupAB.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using hud_art::Icon;
using W = PopupWidgets;

constexpr Vector2 kCard{560, 780};
// Size shared by the rescue variants and "retry". Their tops are 100 apart and each is 88 high,
// which leaves a gap of 12.
constexpr Vector2 kWide{440, 88};

// Runs once for each colour with the same child names, because LayoutButtons finds "retry",
// "rescueV" and the others by name under whichever set is shown. A button renamed here is no
// longer found there. Positions count down from the top of the set, so a larger negative y lies
// lower.
void BuildSet(LevelFailedPopupAB& popup, GameObject& set, failed_parts::SetColors colors) {
    using P = LevelFailedPopupAB;
    // Binds a handler of the one popup, so the buttons of both sets lead to the same methods.
    auto call = [&popup](void (P::*method)()) { return W::Call(popup, method); };
    // The video rescue in the two orientations, and the coin rescue that stays hidden, share a place.
    failed_parts::IconButton(set, "rescueV", {0, -44}, kWide, colors.primary, Icon::Video, "txtRescue",
                             "Rescue", call(&P::OnVideoRescueButtonPressed));
    failed_parts::IconButton(set, "rescueV-L", {0, -44}, kWide, colors.primary, Icon::Video, "txtRescue",
                             "Rescue", call(&P::OnVideoRescueButtonPressed));
    for (const char* name : {"rescue", "rescue-L"}) {
        GameObject& coin = failed_parts::IconButton(set, name, {0, -44}, kWide, colors.primary, Icon::Play,
                                                    "txtRescue", "Rescue", call(&P::OnRescueButtonPressed));
        // Every coin button adds its amount to the list: two per set, four in all, which SetPrice
        // later rewrites together. The amount drawn here is only the field's starting value.
        popup.coinValueTexts.emplace_back(&failed_parts::PriceTag(coin, popup.coinValue));
        coin.SetActive(false);
    }
    failed_parts::IconButton(set, "retry", {0, -144}, kWide, colors.secondary, Icon::Reset, "txtTryAgain",
                             "Try again", call(&P::OnTryAgainButtonPressed));
    failed_parts::IconButton(set, "videoTryAgain", {0, -240}, {440, 76}, W::MutedInkColor(), Icon::Video,
                             "txtSkipLevel", "Skip level", call(&P::OnVideoTryAgainButtonPressed));
    // This button and the next share a row: centres at -114 and 114 are 228 apart, so two widths
    // of 212 leave a gap of 16 and together span 440, the width of the buttons above.
    W::PlainButton(set, "classic", {0.5f, 1}, {-114, -330}, {212, 68}, W::InkColor(), "txtClassicShort",
                   "Classic", 26, call(&P::OnClassicButtonPressed));
    W::PlainButton(set, "multiplayer", {0.5f, 1}, {114, -330}, {212, 68}, W::InkColor(), "txtTwoPlayers",
                   "2 players", 26, call(&P::OnMultiplayerButtonPressed));
}

// Half the height as the corner radius gives round ends, 17 for the badge 34 high. The badge
// starts hidden, and OnEnable shows it when the board reports a hard level.
GameObject& Badge(GameObject& card, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& badge = GameObject::Create(name, &card);
    W::Place(badge, anchor, position, size);
    W::RoundedImage(badge, size, size.y / 2, W::RedColor());
    engine::Text& label = W::Label(badge, "Text", "txtHardCaps", "HARD", 22);
    label.color = engine::Color::white();
    W::Stretch(label.gameObject());
    badge.SetActive(false);
    return badge;
}

void Build(GameObject& root) {
    auto& popup = root.AddComponent<LevelFailedPopupAB>();
    popup.levelFailedSound = countdown_sounds::LevelFailed();
    W::PopupFrame(root, kCard, W::PaperColor());
    // The frame has to be built first, since the result of this lookup is used without a null
    // check.
    GameObject& card = *root.FindChild("MainContent");

    // The empty text id leaves "LEVEL 1" as a filler until OnEnable writes the real level number;
    // FailMsg below is filled in the same way by ShowCause.
    popup.LevelFailTital = &W::PlacedLabel(card, "LevelFailTital", {0.5f, 1}, {0, -62}, {420, 64}, "",
                                           "LEVEL 1", 44, W::InkColor());
    popup.HardLevel = &Badge(card, "HardLevel", {0.5f, 1}, {0, -112}, {110, 34});
    // Anchored to the card's top left corner, while the other badge hangs from the top centre.
    // OnEnable switches both together, whatever the orientation.
    popup.HardLevelL = &Badge(card, "HardLevelL", {0, 1}, {76, -36}, {96, 30});

    const failed_parts::CausePictures pictures = failed_parts::AddCausePictures(card, {0, -232}, 170);
    popup.failImageTimer = pictures.timer;
    popup.failImageEnemy = pictures.enemy;
    popup.failImageTrap = pictures.trap;

    popup.FailMsg = &W::PlacedLabel(card, "FailMsg", {0.5f, 1}, {0, -350}, {480, 56}, "", "Out of time!", 32,
                                    W::InkColor());

    // Both sets take the same place on the card and start hidden; ChooseButtonSet turns one of
    // them on at each opening.
    for (const bool red : {false, true}) {
        GameObject& set = GameObject::Create(red ? "btnsRed" : "btnsGreen", &card);
        W::Place(set, {0.5f, 1}, {0, -570}, {kCard.x, 380});
        BuildSet(popup, set, red ? failed_parts::RedSet() : failed_parts::GreenSet());
        set.SetActive(false);
        (red ? popup.btnsRed : popup.btnsGreen) = &set;
    }
    engine::Button& close = W::CloseButton(card);
    close.onClick.AddListener(W::Call(popup, &LevelFailedPopupAB::OnCloseButtonPressed));
}

}  // namespace

void LevelFailedPopupAB::RegisterTemplate() {
    // Hands Build over under the screen's name; nothing is built by this call itself.
    engine::Templates::Register(screen_names::kLevelFailedPopupAB, Build);
}

}  // namespace game
