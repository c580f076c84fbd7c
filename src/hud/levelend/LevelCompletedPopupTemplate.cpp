// The level-complete popup's widget tree. A card centred in "root" (whose bottom rises to make room for
// a mode banner), the coin balance above it, and one button column per orientation: portrait stacks
// everything in one column, landscape puts the reward and the bar on the left and the buttons on the
// right. Shared parts follow the orientation through their anchor setters.

#include <cmath>
#include <functional>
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
#include "frame/layout/CustomAnchorSetter.h"
#include "frame/widgets/LevelEndArt.h"
#include "frame/widgets/PopupWidgets.h"
#include "hud/HudArt.h"
#include "hud/levelend/LevelCompletedPopup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;
using Popup = LevelCompletedPopup;
namespace art = levelend_art;

// Both sizes are in canvas units and serve as the frame for the fixed offsets below. Children
// anchored at {0.5, 1} count down from the top edge and those at {0.5, 0} count up from the
// bottom, so a change of height here moves the two groups towards or away from each other and can
// make them overlap.
constexpr Vector2 kCardPortrait{580, 880};
constexpr Vector2 kCardLandscape{1000, 560};

// A child placed by the card's top centre, at one point in portrait and another in landscape.
GameObject& Dual(GameObject& parent, const char* name, Vector2 portrait, Vector2 landscape, Vector2 size,
                 Vector2 landscapeSize = {0, 0}) {
    // The object is placed for portrait straight away and the setter carries both layouts, so the
    // portrait numbers are given twice on purpose. The anchor is the same in the two layouts; only
    // the position, and the size if asked for, differ.
    GameObject& object = GameObject::Create(name, &parent);
    W::Place(object, {0.5f, 1}, portrait, size);
    auto& setter = object.AddComponent<CustomAnchorSetter>();
    setter.Anchor_min_P = setter.Anchor_max_P = setter.Anchor_min_L = setter.Anchor_max_L = {0.5f, 1};
    setter.doUpdatePosition = true;
    setter.Position_P = portrait;
    setter.Position_L = landscape;
    // A landscape width of zero, the default, means one size for both orientations, and the setter
    // is then left without a size to apply. LevelTitle passes {460, 76} and so widens from 330 in
    // landscape, while btnCoinPurchase passes nothing and stays at 180 by 60.
    if (landscapeSize.x > 0) {
        setter.doUpdateSizeDelta = true;
        setter.size_P = size;
        setter.size_L = landscapeSize;
    }
    return object;
}

// The text fills its parent, so callers set the size and place of a caption on the holder object
// and not on the text. Captions made with an empty txtID and authored string, or with "0", are
// placeholders that the popup fills through the handle stored beside them.
engine::Text& Caption(GameObject& parent, const char* name, const char* txtID, const char* authored, int size,
                      Color color) {
    engine::Text& text = W::Label(parent, name, txtID, authored, size);
    text.color = color;
    text.alignment = engine::TextAnchor::MiddleCenter;
    W::Stretch(text.gameObject());
    return text;
}

std::function<void()> Tap(Popup& popup, void (Popup::*method)()) {
    return W::Call(popup, method);
}

// Every labelled button of this template is made here. The click listener is attached before the
// object is switched off, so a button made with shown = false is fully wired and needs only
// SetActive(true) to work.
GameObject& Button(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                   Color color, const char* txtID, const char* authored, std::function<void()> onClick,
                   bool shown = true) {
    engine::Button& button = W::FlatButton(parent, name, anchor, position, size, color, txtID, authored);
    button.onClick.AddListener(std::move(onClick));
    button.gameObject().SetActive(shown);
    return button.gameObject();
}

// The buttons that come in with a bounce once the reward has landed start smaller.
void StartSmall(GameObject& button) {
    // Whatever shows such a button must also bring its scale back to 1, as ScalePair is there to
    // do after a video. A button that is merely activated stays at 60 percent: one laid out at 420
    // by 92 would appear as about 252 by 55.
    button.transform().localScale = engine::Vector3{0.6f, 0.6f, 1};
}

// The video offer: a film mark and "+N" coins, N filled in by the popup.
GameObject& VideoButton(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                        Popup& popup) {
    // The offer starts hidden, like the other large buttons of a column. Its tap leads through
    // OnGet2XRewardsButtonPressed to the ad request, and the coins are paid later, in
    // OnVideoCompleted.
    GameObject& button = Button(parent, name, anchor, position, size, W::OrangeColor(), "txtGetMoreCoins",
                                "Watch a video", Tap(popup, &Popup::OnGet2XRewardsButtonPressed), false);
    // The label takes what the film mark leaves, with the same margin on its right.
    const float mark = size.y * 0.55f;
    // For the 92 high offer the mark is 50.6 and the margin 18.4. The label then starts 2 * 18.4 +
    // 50.6 = 87.4 from the left and ends 18.4 from the right, and the icon's centre sits at 18.4 +
    // 25.3 = 43.7, which leaves one margin on either side of the picture.
    const float margin = size.y * 0.2f;
    // This relies on FlatButton naming its label object "Text". The lookup is dereferenced at
    // once, so a rename there has to be followed here and in FeedbackRow.
    auto& label = *button.FindChild("Text")->GetComponent<engine::RectTransform>();
    label.SetOffsetMin({margin * 2 + mark, 6});
    label.SetOffsetMax({-margin, -6});
    GameObject& icon = GameObject::Create("VideoIcon", &button);
    W::Place(icon, {0, 0.5f}, {margin + mark / 2, 0}, {mark, mark});
    hud_art::AddIcon(icon, hud_art::Icon::Video, size.y * 0.55f, Color::white());
    return button;
}

// Makes only the coloured disc and its click. It has no label; the caller adds the picture as a
// child of the returned object. The position counts from the bottom centre of the parent, which is
// how the row stays at the foot of either column.
GameObject& RoundButton(GameObject& parent, const char* name, Vector2 position, Color color,
                        std::function<void()> onClick) {
    GameObject& object = GameObject::Create(name, &parent);
    W::Place(object, {0.5f, 0}, position, {76, 76});
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = W::CircleSprite(76);
    image.color = color;
    object.AddComponent<engine::Button>().onClick.AddListener(std::move(onClick));
    return object;
}

// The row of small round buttons: menu, level list, share, rate, shop.
void SmallButtonRow(GameObject& parent, Vector2 centre, Popup& popup) {
    // With discs 76 wide, a step of 92 leaves gaps of 16. Five discs span 4 * 92 + 76 = 444, which
    // fits the 500 wide landscape column as well as the portrait card. A sixth at this step would
    // need 536 and no longer fit in landscape.
    const float step = 92;
    GameObject& menu = RoundButton(parent, "btn-menu", {centre.x - 2 * step, centre.y}, W::MutedInkColor(),
                                   Tap(popup, &Popup::OnMainMenuButtonPressed));
    hud_art::AddIcon(menu, hud_art::Icon::Home, 40, Color::white());
    GameObject& back = RoundButton(parent, "btn-levels", {centre.x - step, centre.y}, W::BlueColor(),
                                   Tap(popup, &Popup::OnBackButtonPressed));
    hud_art::AddIcon(back, hud_art::Icon::Reset, 40, Color::white());
    GameObject& share = RoundButton(parent, "btn-share", {centre.x, centre.y}, W::GreenColor(),
                                    Tap(popup, &Popup::OnShareButtonPressed));
    GameObject& shareMark = GameObject::Create("mark", &share);
    W::Place(shareMark, {0.5f, 0.5f}, {0, 0}, {44, 44});
    art::DrawShareMark(shareMark, 44, Color::white());
    GameObject& rate = RoundButton(parent, "btn-rate", {centre.x + step, centre.y}, W::OrangeColor(),
                                   Tap(popup, &Popup::OnRateusBtnPressed));
    GameObject& star = GameObject::Create("star", &rate);
    W::Place(star, {0.5f, 0.5f}, {0, 2}, {46, 46});
    art::DrawStar(star, 46, Color::white());
    GameObject& shop = RoundButton(parent, "btn-shop", {centre.x + 2 * step, centre.y}, W::RedColor(),
                                   Tap(popup, &Popup::OnSpotShopButtonPressed));
    hud_art::AddIcon(shop, hud_art::Icon::Shop, 40, Color::white());
}

// One row for both orientations: under the buttons in portrait, under the gift bar in landscape.
GameObject& FeedbackRow(GameObject& card, Popup& popup) {
    // The row is a child of the card and not of a button column, so hiding one column does not
    // take it away. Build stores this one object in both feedback handles.
    GameObject& row = GameObject::Create("feedbackObjectLandscape", &card);
    W::Place(row, {0.5f, 0}, {0, 0}, {460, 84});
    auto& setter = row.AddComponent<CustomAnchorSetter>();
    setter.Anchor_min_P = setter.Anchor_max_P = setter.Anchor_min_L = setter.Anchor_max_L = {0.5f, 0};
    setter.doUpdatePosition = true;
    // Measured from the card's bottom edge. In portrait the row covers 358 to 442, just above the
    // offer button, whose top is at 292 + 46 = 338. In landscape it moves to the centre of the
    // left half and covers 28 to 112, below the gift bar.
    setter.Position_P = {0, 400};
    setter.Position_L = {-250, 70};
    GameObject& ask = GameObject::Create("Ask", &row);
    W::Place(ask, {0.5f, 1}, {0, -15}, {460, 30});
    Caption(ask, "Text", "txtHowWasLevel", "How was this level?", 24, W::MutedInkColor());
    const char* names[] = {"Easy", "Medium", "Hard"};
    const char* ids[] = {"txtFeedbackEasy", "txtFeedbackMedium", "txtFeedbackHard"};
    const Color colors[] = {W::GreenColor(), W::OrangeColor(), W::RedColor()};
    // The click listeners hold a handle and test it before the call, so a tap that arrives after
    // the popup is gone does nothing instead of reaching a dead object.
    engine::Handle<Popup> handle(&popup);
    for (int i = 0; i < 3; ++i) {
        // The English word is both the default label and the value passed to
        // OnFeedbackButtonPressed. The value therefore stays "Easy", "Medium" or "Hard" whatever
        // text the label's txtID brings up, and editing the word changes what the handler
        // receives.
        const std::string mode = names[i];
        // The centres fall at -150, 0 and 150. With buttons 136 wide that leaves gaps of 14 and a
        // total span of 436 inside the 460 wide row.
        GameObject& button = Button(row, (std::string("btn-feedback-") + names[i]).c_str(), {0.5f, 0},
                                    {(static_cast<float>(i) - 1) * 150, 24}, {136, 46}, colors[i], ids[i],
                                    names[i], [handle, mode] {
                                        if (handle) handle->OnFeedbackButtonPressed(mode);
                                    });
        // These short words vanish under best fit at the landscape canvas scale; a fixed size shows them.
        engine::Text& label = *button.FindChild("Text")->GetComponent<engine::Text>();
        label.resizeTextForBestFit = false;
        label.fontSize = 26;
    }
    return row;
}

// One orientation's buttons. `suffix` is "P" or "L"; the landscape column is narrower and centred on the
// card's right half.
GameObject& ButtonColumn(GameObject& card, Popup& popup, bool landscape) {
    GameObject& column =
        GameObject::Create(landscape ? "landscapeContainerObj" : "potrailContainerObj", &card);
    // Stretched over the whole card in portrait. Landscape then narrows the anchors to the right
    // half, and the size delta has to be zero so that the column is exactly that half: 500 wide on
    // the 1000 wide card.
    auto& rect = W::Stretch(column);
    if (landscape) {
        rect.SetAnchors({0.5f, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
    }
    const char* s = landscape ? "L" : "P";
    // Puts the orientation letter between base and tail, so "get2XRewardsBtn_" with "1" gives
    // "get2XRewardsBtn_P1" or "get2XRewardsBtn_L1". Build looks the buttons up by these finished
    // names. The next-level button is spelled with a small l in portrait and a capital L in
    // landscape, so both spellings must be kept.
    auto name = [s](const char* base, const char* tail = "") { return std::string(base) + s + tail; };
    const float wide = landscape ? 400 : 420;
    // Landscape lays its buttons out from the column's top, portrait from the card's bottom.
    const float base = landscape ? 110 : 16;
    // Each button's anchor is the bottom centre of its column, and base lifts the whole stack. The
    // small row, the main row and the offer row have their centres at 56, 200 and 292 in portrait,
    // and at 150, 294 and 386 in landscape.
    const Vector2 bottom{0.5f, 0};

    // Set 1: the offer above a wide next-level button.
    VideoButton(column, name("get2XRewardsBtn_", "1").c_str(), bottom, {0, base + 276}, {wide, 92}, popup);
    // The next-level, no-thanks, continue, classic and own-puzzle buttons share the place at base
    // + 184. All start hidden, and showing two of them at once would stack one on the other, so
    // the popup has to pick one for this row.
    Button(column, name(landscape ? "nextLevelBtn_" : "nextlevelBtn_", "1").c_str(), bottom, {0, base + 184},
           {wide - 60, 84}, W::GreenColor(), "txtNextLevel", "Next",
           Tap(popup, &Popup::OnNextLevelButtonPressed), false);
    // Set 2: the offer and the next level side by side, on the offer's row of set 1, so the no-thanks
    // button below keeps its own room. The offer takes the larger share: its label sits beside a picture.
    const float gap = 12;
    // In portrait, 420 wide, the offer gets round(408 * 0.6) = 245 and the next button the
    // remaining 163. Their centres are -87.5 and 128.5, so the offer ends at 35 and the other
    // starts at 47, which is the gap of 12. Taking the second width as the remainder keeps the sum
    // exact after rounding.
    const float offerWidth = std::round((wide - gap) * 0.6f);
    const float nextWidth = wide - gap - offerWidth;
    VideoButton(column, name("get2XRewardsBtn_", "2").c_str(), bottom,
                {-wide / 2 + offerWidth / 2, base + 276}, {offerWidth, 92}, popup);
    Button(column, name(landscape ? "nextLevelBtn_" : "nextlevelBtn_", "2").c_str(), bottom,
           {wide / 2 - nextWidth / 2, base + 276}, {nextWidth, 92}, W::GreenColor(), "txtNextLevel", "Next",
           Tap(popup, &Popup::OnNextLevelButtonPressed), false);
    // Never shown by the flow; kept so the template has every button it names.
    Button(
        column, name("get3XRewardsBtn_", "1").c_str(), bottom, {0, base + 276}, {wide, 92}, W::OrangeColor(),
        "txtGetMoreCoins", "Watch a video", [] {}, false);
    // No thanks runs the same handler as Next: declining the offer simply moves on to the next
    // level.
    Button(column, name("nothanksBtn_").c_str(), bottom, {0, base + 184}, {260, 56}, W::MutedInkColor(),
           "txtNoThanks", "No thanks", Tap(popup, &Popup::OnNextLevelButtonPressed), false);
    Button(column, name("continueBtn_").c_str(), bottom, {0, base + 184}, {wide - 60, 84}, W::GreenColor(),
           "txtContinue", "Continue", Tap(popup, &Popup::OnContinueButtonPressed), false);
    Button(column, name("classicBtn_").c_str(), bottom, {0, base + 184}, {wide - 60, 84}, W::BlueColor(),
           "txtPlayClassic", "Play classic", Tap(popup, &Popup::OnClassicButtonPressed), false);
    // Shares its handler with the small btn-levels button at the foot of the column.
    Button(column, name("ownPuzzleBtn_").c_str(), bottom, {0, base + 184}, {wide - 60, 84}, W::BlueColor(),
           "txtEpisodes", "Levels", Tap(popup, &Popup::OnBackButtonPressed), false);
    const std::string next = landscape ? "nextLevelBtn_" : "nextlevelBtn_";
    // Every name listed must belong to a button created above, because the result of FindChild is
    // dereferenced without a test. A button renamed or removed above has to be changed here too.
    for (const std::string& small : {name("get2XRewardsBtn_", "1"), name("get2XRewardsBtn_", "2"),
                                     name(next.c_str(), "1"), name(next.c_str(), "2"), name("nothanksBtn_"),
                                     name("ownPuzzleBtn_"), name("continueBtn_"), name("classicBtn_")})
        StartSmall(*column.FindChild(small));
    SmallButtonRow(column, {0, base + 40}, popup);
    return column;
}

// Builds the progress track, the claim targets, the tier marks and the separate box used for the
// pop animation. Order matters inside the parent: Giftbar is created first and becomes child 0,
// which is what puts the tier marks at 1 to 3.
void GiftBar(GameObject& card, Popup& popup) {
    GameObject& parent = Dual(card, "GiftbarParent", {0, -315}, {-250, -320}, {480, 120});
    popup.GiftbarParent = engine::Handle<GameObject>(&parent);
    GameObject& bar = GameObject::Create("Giftbar", &parent);
    W::Place(bar, {0.5f, 0.5f}, {0, 8}, {480, 90});
    GameObject& track = GameObject::Create("track", &bar);
    W::Place(track, {0.5f, 0.5f}, {-10, 0}, {380, 34});
    W::RoundedImage(track, {380, 34}, 17, Color::FromRgba8(220, 214, 204));
    popup.GiftBarFill = engine::Handle<engine::Image>(&W::BarFill(track, 744, 52, 24));

    GameObject& info = GameObject::Create("btn-Info", &bar);
    W::Place(info, {0, 0.5f}, {22, 0}, {42, 42});
    auto& infoImage = info.AddComponent<engine::Image>();
    infoImage.sprite = W::CircleSprite(42);
    infoImage.color = W::BlueColor();
    info.AddComponent<engine::Button>().onClick.AddListener(Tap(popup, &Popup::OnGiftBarInfoButtonClicked));
    Caption(info, "Text", "", "i", 30, Color::white());

    GameObject& boxes = GameObject::Create("ClaimBoxes", &bar);
    W::Place(boxes, {1, 0.5f}, {-36, 4}, {72, 72});
    GameObject& box = GameObject::Create("img-GiftBox", &boxes);
    W::Stretch(box);
    art::DrawGiftBox(box, 72, 0);
    // Three tap areas lie over the one gift box picture, transparent so that the box shows
    // through, and hidden until the popup enables one. They enter GiftClaimBoxes in tier order, so
    // index 0 is ClaimBox1. All three call the same handler, which is not told which box was
    // tapped.
    for (int i = 0; i < 3; ++i) {
        const std::string claimName = "ClaimBox" + std::to_string(i + 1);
        GameObject& claim = GameObject::Create(claimName, &boxes);
        W::Stretch(claim);
        claim.AddComponent<engine::Image>().color = Color::clear();
        claim.AddComponent<engine::Button>().onClick.AddListener(
            Tap(popup, &Popup::OnGiftClaimButtonPressed));
        claim.SetActive(false);
        popup.GiftClaimBoxes.emplace_back(&claim);
    }
    // Children 1 to 3: the tier marks along the track, their child 1 the picture that greys when locked.
    const float tiers[] = {0.34f, 0.67f, 1.0f};
    // The track is 380 wide and centred at -10, so it runs from -200 to 180. The marks land at
    // -200 + 380 * 0.34 = -70.8, then 54.6, then 180 at the track's right end. Moving or resizing
    // the track means changing both constants in this formula.
    for (int i = 0; i < 3; ++i) {
        GameObject& mark = GameObject::Create("Tier" + std::to_string(i + 1), &parent);
        W::Place(mark, {0.5f, 0.5f}, {-200 + 380 * tiers[i], -40}, {30, 30});
        // The tick has to be created before the icon, since the icon is expected as child 1 of its
        // mark.
        GameObject& tick = GameObject::Create("tick", &mark);
        W::Place(tick, {0.5f, 1}, {0, 8}, {4, 14});
        tick.AddComponent<engine::Image>().color = W::MutedInkColor();
        GameObject& icon = GameObject::Create("icon", &mark);
        W::Place(icon, {0.5f, 0.5f}, {0, -6}, {26, 26});
        art::DrawStar(icon, 26, art::BoxColor(i));
    }
    GameObject& unlock = GameObject::Create("UnlockLevelText", &parent);
    W::Place(unlock, {0.5f, 0}, {0, -18}, {480, 32});
    popup.unlocklevel_text =
        engine::Handle<engine::Text>(&Caption(unlock, "Text", "", "", 24, W::MutedInkColor()));
    unlock.SetActive(false);
    GameObject& debug = GameObject::Create("AccuracyDebugLine", &parent);
    W::Place(debug, {0.5f, 1}, {0, 20}, {480, 28});
    Caption(debug, "Text", "", "", 18, W::MutedInkColor());
    debug.SetActive(false);

    // The pop belongs to the card and not to the bar, so it can play while the bar's own box is
    // hidden. It therefore needs its own setter to follow the bar between orientations.
    GameObject& pop = GameObject::Create("GiftBarAnim", &card);
    W::Place(pop, {0.5f, 0.5f}, {0, 0}, {120, 120});
    auto& popSetter = pop.AddComponent<CustomAnchorSetter>();
    popSetter.Anchor_min_P = popSetter.Anchor_max_P = popSetter.Anchor_min_L =
        popSetter.Anchor_max_L = {0.5f, 1};
    popSetter.doUpdatePosition = true;
    // Over the bar's own box (the bar's place, its centre line, the box at its right end), which hides
    // while the pop plays: one box grows and settles back, instead of two side by side.
    popSetter.Position_P = {204, -303};
    popSetter.Position_L = {-46, -308};
    GameObject& popBox = GameObject::Create("GiftBox", &pop);
    W::Stretch(popBox);
    art::DrawGiftBox(popBox, 120, 0);
    pop.SetActive(false);
    popup.GiftBarAnim_Object = engine::Handle<GameObject>(&pop);
}

void Rewards(GameObject& card, Popup& popup) {
    GameObject& normal = Dual(card, "RewardsNormal", {0, -195}, {-250, -190}, {440, 140});
    popup.rewardnorml = engine::Handle<GameObject>(&normal);
    GameObject& label = GameObject::Create("Label", &normal);
    W::Place(label, {0.5f, 1}, {0, -18}, {440, 36});
    Caption(label, "Text", "txtCoinsEarned", "Coins earned", 26, W::MutedInkColor());
    // Both panels are built alike at the same spot, each inside its own holder, and the second
    // holder starts hidden. The holder is what RewardCollection scales, through
    // EarnedCoins->parent(). That method also finds the flying coin by the path
    // "coins/img_CoinIcon", so these child names are part of the contract.
    for (const char* name : {"EarnedCoins", "EarnedCoinWithRewards"}) {
        GameObject& holder = GameObject::Create(std::string(name) + "Holder", &normal);
        W::Place(holder, {0.5f, 0}, {0, 46}, {300, 86});
        GameObject& panel = GameObject::Create(name, &holder);
        W::Stretch(panel);
        W::RoundedImage(panel, {300, 86}, 40, Color::FromRgba8(255, 248, 226));
        GameObject& coins = GameObject::Create("coins", &panel);
        W::Place(coins, {0, 0.5f}, {56, 0}, {64, 64});
        GameObject& icon = GameObject::Create("img_CoinIcon", &coins);
        W::Stretch(icon);
        art::DrawCoin(icon, 64);
        GameObject& amount = GameObject::Create("amount", &panel);
        W::Place(amount, {0.5f, 0.5f}, {34, 0}, {200, 76});
        engine::Text& text = Caption(amount, "Text", "", "0", 48, W::InkColor());
        if (std::string(name) == "EarnedCoins") {
            popup.EarnedCoins = engine::Handle<GameObject>(&panel);
            popup.coinText_Normal = engine::Handle<engine::Text>(&text);
        } else {
            popup.EarnedCoinWithRewards = engine::Handle<GameObject>(&panel);
            popup.coinText_Rewards = engine::Handle<engine::Text>(&text);
            holder.SetActive(false);
        }
    }

    // The bonus-level view takes the same place as RewardsNormal and starts hidden, so the two are
    // alternatives. RewardCollection looks up "rewardimage" as the start of the flight and
    // "coinIcon" as the coin to fly.
    GameObject& bonus = Dual(card, "RewardsBonus", {0, -195}, {-250, -190}, {440, 150});
    popup.rewardbonus = engine::Handle<GameObject>(&bonus);
    GameObject& image = GameObject::Create("rewardimage", &bonus);
    W::Place(image, {0.5f, 0.5f}, {-90, 0}, {130, 130});
    // The two chest pictures fill the same square and both start active. One has to be switched
    // off before the bonus view is shown, or they are drawn over each other.
    GameObject& treasure = GameObject::Create("tresure", &image);
    W::Stretch(treasure);
    art::DrawChest(treasure, {130, 130}, true);
    GameObject& empty = GameObject::Create("notresure", &image);
    W::Stretch(empty);
    art::DrawChest(empty, {130, 130}, false);
    GameObject& coinIcon = GameObject::Create("coinIcon", &bonus);
    W::Place(coinIcon, {0.5f, 0.5f}, {30, 0}, {56, 56});
    art::DrawCoin(coinIcon, 56);
    GameObject& amount = GameObject::Create("amount", &bonus);
    W::Place(amount, {0.5f, 0.5f}, {130, 0}, {140, 76});
    popup.coinText_Rewardbonus =
        engine::Handle<engine::Text>(&Caption(amount, "Text", "", "0", 48, W::InkColor()));
    bonus.SetActive(false);
}

void Header(GameObject& card, Popup& popup) {
    // In portrait the title is shifted 70 to the left because the balance takes the right corner.
    // In landscape it is centred on the left half at -250 and can be wider, since the balance sits
    // over the right half.
    GameObject& title = Dual(card, "LevelTitle", {-70, -56}, {-250, -58}, {330, 76}, {460, 76});
    engine::Text& titleText = W::Label(title, "LevelText", "", "", 46);
    titleText.color = W::InkColor();
    titleText.alignment = engine::TextAnchor::MiddleCenter;
    W::Stretch(titleText.gameObject());
    popup.LevelText = engine::Handle<engine::Text>(&titleText);

    // Under the title rather than over its corner, where it pressed against the card's top edge.
    GameObject& top = Dual(card, "NormalModeTopContianer", {-70, -102}, {-250, -100}, {330, 24}, {460, 24});
    popup.NormalModeTopContianer = engine::Handle<GameObject>(&top);
    GameObject& hard = GameObject::Create("HardLevel", &top);
    W::Place(hard, {0.5f, 0.5f}, {0, 0}, {110, 24});
    W::RoundedImage(hard, {110, 24}, 12, W::RedColor());
    Caption(hard, "Text", "txtHardBracket", "(Hard)", 18, Color::white());
    hard.SetActive(false);
    popup.HardLevel = engine::Handle<GameObject>(&hard);

    // Takes nearly the same place as the container of the hard badge, so only one of the two
    // should be visible. This one starts hidden.
    GameObject& daily = Dual(card, "DailyChallangeTopContainer", {0, -108}, {-250, -108}, {460, 36});
    Caption(daily, "Text", "txtDailyPuzzle", "Daily puzzle", 28, W::BlueColor());
    daily.SetActive(false);
    popup.DailyChallangeTopContainer = engine::Handle<GameObject>(&daily);

    // The balance the coins fly into, in the card's top right corner.
    GameObject& balance = Dual(card, "btnCoinPurchase", {180, -56}, {380, -52}, {180, 60});
    W::RoundedImage(balance, {180, 60}, 30, Color::FromRgba8(60, 64, 84));
    // RewardCollection finds this coin by name and uses it as the target of the coin flight, so it
    // must stay a direct child of the balance under this name.
    GameObject& coin = GameObject::Create("imgCoinPurchase_sliced", &balance);
    W::Place(coin, {0, 0.5f}, {30, 0}, {48, 48});
    art::DrawCoin(coin, 48);
    GameObject& text = GameObject::Create("coinValue_text", &balance);
    W::Place(text, {0.5f, 0.5f}, {22, 0}, {120, 52});
    // The text starts as "0" and must stay a plain number, with commas at most, because
    // CoinCountUp reads it back and adds one for each coin.
    popup.coinPurchaseText =
        engine::Handle<engine::Text>(&Caption(text, "Text", "", "0", 32, Color::white()));
    popup.btnCoinPurchase = engine::Handle<GameObject>(&balance);
}

// Under the card: the banners that lead into the other modes.
void Banners(GameObject& content, Popup& popup) {
    struct Shortcut {
        const char* name;
        const char* txtID;
        const char* authored;
        Color color;
        void (Popup::*method)();
    };
    // Each entry keeps a pointer to its popup method, so one description can be used in several
    // banners. The entries are copied into a banner's list, and each banner creates its own button
    // from them.
    const Shortcut enemy{"btn-enemy", "txtEnemyCaps", "ENEMY", Color::FromRgba8(200, 80, 70),
                         &Popup::OnEnemyButtonPressed};
    const Shortcut slippery{"btn-slippery", "txtSlipperyCaps", "SLIPPERY", Color::FromRgba8(64, 150, 210),
                            &Popup::OnSlipperyButtonPressed};
    const Shortcut trap{"btn-trap", "txtTrapCaps", "TRAP", Color::FromRgba8(150, 100, 60),
                        &Popup::OnTrapButtonPressed};
    const Shortcut multiplayer{"btn-multiplayer", "txt_multiplayer", "MULTIPLAYER",
                               Color::FromRgba8(120, 80, 200), &Popup::OnMultiplayerButtonPressed};
    auto banner = [&](const char* name, std::initializer_list<Shortcut> shortcuts) -> GameObject& {
        GameObject& object = GameObject::Create(name, &content);
        // All three banners stand in the same place at the bottom of the content, covering 15 to
        // 205 above its edge, and start hidden. They are variants of one strip, of which the popup
        // is to show one at most.
        W::Place(object, {0.5f, 0}, {0, 110}, {600, 190});
        W::RoundedImage(object, {600, 190}, 28, W::PaperColor());
        GameObject& ask = GameObject::Create("Title", &object);
        W::Place(ask, {0.5f, 1}, {0, -30}, {560, 40});
        Caption(ask, "Text", "txtTryOtherModes", "Try the other modes", 28, W::InkColor());
        const float count = static_cast<float>(shortcuts.size());
        // Divides 560 between the buttons with 12 between neighbours. Four get 140 - 12 = 128 each
        // and start at x = -3 * 140 / 2 = -210; three get about 174.7. A single button would get
        // 548, so the cap holds it at 260, and its x comes out as 0.
        const float width = std::min(260.0f, 560.0f / count - 12);
        float x = -(count - 1) * (width + 12) / 2;
        for (const Shortcut& s : shortcuts) {
            Button(object, s.name, {0.5f, 0}, {x, 62}, {width, 76}, s.color, s.txtID, s.authored,
                   Tap(popup, s.method));
            x += width + 12;
        }
        object.SetActive(false);
        return object;
    };
    popup.bannerWithMultiplayer =
        engine::Handle<GameObject>(&banner("bannerWithMultiplayer", {enemy, slippery, trap, multiplayer}));
    popup.bannerWithoutMultiplayer =
        engine::Handle<GameObject>(&banner("bannerWithoutMultiplayer", {enemy, slippery, trap}));
    popup.bannerOnlyMultiplayer = engine::Handle<GameObject>(&banner("bannerOnlyMultiplayer", {multiplayer}));
}

void Build(GameObject& screen) {
    W::Stretch(screen);
    // The popup component is added before any part is built, because the builders below store
    // their handles in it and bind their clicks to it.
    auto& popup = screen.AddComponent<LevelCompletedPopup>();
    screen.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(screen, W::DimColor());
    GameObject& content = GameObject::Create("MainContent", &screen);
    W::Stretch(content);
    popup.MainContent = engine::Handle<GameObject>(&content);

    GameObject& body = GameObject::Create("root", &content);
    W::Stretch(body);
    popup.root = engine::Handle<GameObject>(&body);
    GameObject& card = GameObject::Create("Card", &body);
    W::Place(card, {0.5f, 0.5f}, {0, 0}, kCardPortrait);
    W::RoundedImage(card, kCardPortrait, 36, W::PaperColor());
    // Only the size is switched here, since the card stays centred in "root" in both orientations.
    // The picture is made at the portrait size, and the setter carries the landscape one.
    auto& cardSetter = card.AddComponent<CustomAnchorSetter>();
    cardSetter.Anchor_min_P = cardSetter.Anchor_max_P = cardSetter.Anchor_min_L =
        cardSetter.Anchor_max_L = {0.5f, 0.5f};
    cardSetter.doUpdateSizeDelta = true;
    cardSetter.size_P = kCardPortrait;
    cardSetter.size_L = kCardLandscape;

    Header(card, popup);
    Rewards(card, popup);
    GiftBar(card, popup);

    GameObject& portrait = ButtonColumn(card, popup, false);
    GameObject& landscape = ButtonColumn(card, popup, true);
    popup.potrailContainerObj = engine::Handle<GameObject>(&portrait);
    popup.landscapeContainerObj = engine::Handle<GameObject>(&landscape);
    popup.feedbackObjectLandscape = engine::Handle<GameObject>(&FeedbackRow(card, popup));
    // Both handles refer to the same row, so hiding one and showing the other acts on a single
    // object, and the last call wins.
    popup.feedbackObjectPotrait = popup.feedbackObjectLandscape;
    // The columns are complete by now, so each lookup can find its button. The strings must match
    // what the name helper in ButtonColumn produced, including the portrait and landscape
    // spellings of the next-level button. A mismatch would leave the popup without that button.
    auto find = [](GameObject& column, const char* name) {
        return engine::Handle<GameObject>(column.FindChild(name));
    };
    popup.nextlevelBtn_P1 = find(portrait, "nextlevelBtn_P1");
    popup.nextlevelBtn_P2 = find(portrait, "nextlevelBtn_P2");
    popup.get2XRewardsBtn_P1 = find(portrait, "get2XRewardsBtn_P1");
    popup.get2XRewardsBtn_P2 = find(portrait, "get2XRewardsBtn_P2");
    popup.nothanksBtn_P = find(portrait, "nothanksBtn_P");
    popup.continueBtn_P = find(portrait, "continueBtn_P");
    popup.classicBtn_P = find(portrait, "classicBtn_P");
    popup.ownPuzzleBtn_P = find(portrait, "ownPuzzleBtn_P");
    popup.nextLevelBtn_L1 = find(landscape, "nextLevelBtn_L1");
    popup.nextLevelBtn_L2 = find(landscape, "nextLevelBtn_L2");
    popup.get2XRewardsBtn_L1 = find(landscape, "get2XRewardsBtn_L1");
    popup.get2XRewardsBtn_L2 = find(landscape, "get2XRewardsBtn_L2");
    popup.nothanksBtn_L = find(landscape, "nothanksBtn_L");
    popup.continueBtn_L = find(landscape, "continueBtn_L");
    popup.classicBtn_L = find(landscape, "classicBtn_L");
    popup.ownPuzzleBtn_L = find(landscape, "ownPuzzleBtn_L");

    // Attached to the content and not to the card, so a banner keeps its place at the screen's
    // bottom while "root" shrinks above it.
    Banners(content, popup);
}

}  // namespace

void LevelCompletedPopup::RegisterTemplate() {
    // Stores only the function under the screen's name; no object is created here. It has to run
    // before that screen is first requested.
    engine::Templates::Register(screen_names::kLevelCompletedPopup, Build);
}

}  // namespace game
