// The screen templates of the review gift and the rate-us popups, drawn from our own shapes: a gift
// box, coin and hint badges, five stars on a slider.

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"
#include "services/review/RateUsPopups.h"
#include "services/review/ReviewRewardPopup.h"
#include "services/review/ReviewSounds.h"
#include "services/review/ReviewTemplates.h"

namespace game {

std::shared_ptr<engine::Sprite> review_screens::StarSprite(int size) {
    std::vector<engine::Vector2> corners;
    for (int i = 0; i < 10; ++i) {
        const double angle = 3.14159265358979 / 2 + i * 3.14159265358979 / 5;
        const double radius = i % 2 == 0 ? 0.48 : 0.2;
        corners.push_back({static_cast<float>(0.5 + radius * std::cos(angle)),
                           static_cast<float>(0.52 + radius * std::sin(angle))});
    }
    return engine::ShapeSprites::Polygon(size * 2, size * 2, corners);
}

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

// Anchors are fractions of the parent with y upwards, so from kTop a negative y offset moves a
// child down into the card.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kMiddle{0.5f, 0.5f};

// Makes an empty object with only a place and a size. The popups switch such holders on and off to
// show or hide what is inside as a group.
GameObject& Holder(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    W::Place(object, anchor, position, size);
    return object;
}

// A label filling its holder.
void HolderLabel(GameObject& holder, std::string_view txtID, std::string_view authored, int fontSize,
                 Color color) {
    // The text is stretched over the holder, so the holder's size alone sets the room for the
    // words.
    engine::Text& text = W::Label(holder, "Text", txtID, authored, fontSize);
    text.color = color;
    W::Stretch(text.gameObject());
}

// Positions count from the middle of the parent. The sprite gives the outline and the colour tints
// it, which lets one sprite serve several colours.
engine::Image& Shape(GameObject& parent, const char* name, Vector2 position, Vector2 size,
                     std::shared_ptr<engine::Sprite> sprite, Color color) {
    engine::Image& image = W::Picture(parent, name, kMiddle, position, size, std::move(sprite));
    image.color = color;
    return image;
}

// A badge with its amount below: the coin or the hint power.
engine::Text& Badge(GameObject& parent, const char* name, Vector2 position, Color color, const char* mark,
                    std::shared_ptr<engine::Sprite> picture, engine::Image** pictureOut) {
    // The disc sits 20 above the middle and reaches 28 below it; the amount fills the lowest 40 of
    // the 150 units, which leaves 7 units between them.
    GameObject& badge = Holder(parent, name, kMiddle, position, {120, 150});
    engine::Image& disc =
        Shape(badge, "Icon", {0, 20}, {96, 96}, picture ? picture : W::CircleSprite(96), color);
    // Hands the disc's image back to callers that change its sprite later; others pass null.
    if (pictureOut) *pictureOut = &disc;
    engine::Text& letter = W::Label(disc.gameObject(), "Mark", "", mark, 40);
    letter.color = Color::white();
    W::Stretch(letter.gameObject());
    engine::Text& amount =
        W::PlacedLabel(badge, "Amount", {0.5f, 0}, {0, 20}, {120, 40}, "", "0", 30, W::InkColor());
    return amount;
}

// Builds the card and fills the popup's pointers as it goes. They are plain pointers to objects
// under the same root, so an object removed or replaced here must have its field updated too, or
// ReviewRewardPopup will use a dead pointer.
void BuildReviewReward(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<ReviewRewardPopup>();
    MessagePopup card(root, {580, 620}, MessagePopupLook::Rounded);
    card.Title("txtReviewGiftTitle", "A gift for you!", 40, {0, -60}, {500, 70});
    GameObject& content = card.card();

    // This text and the "EnjoyReward" one share the same place, so only one may be visible at a
    // time: OnEnable shows this one, and ClaimRoutine swaps them.
    GameObject& free = Holder(content, "FreeReward", kTop, {0, -150}, {500, 60});
    HolderLabel(free, "txtReviewGiftDesc", "Thank you for playing. Open your gift!", 26, W::InkColor());
    popup.freeRewardObj = &free;
    GameObject& enjoy = Holder(content, "EnjoyReward", kTop, {0, -150}, {500, 60});
    HolderLabel(enjoy, "txtReviewGiftEnjoy", "Enjoy your reward!", 28, W::InkColor());
    popup.enjoyRewardObj = &enjoy;

    GameObject& animation = Holder(content, "Animation", kMiddle, {0, 20}, {300, 220});
    popup.animationObj = &animation;
    GameObject& holder = Holder(animation, "AnimatorHolder", kMiddle, {0, 0}, {200, 200});
    engine::Animator& animator = holder.AddComponent<engine::Animator>();
    // ClaimRoutine fires the trigger "open" in lower case; it must match the transition's name,
    // while the state it leads to is "Open".
    animator.AddState("Idle", 0, nullptr);
    animator.AddState("Open", 0, nullptr);
    animator.AddTransition("open", "Open");
    popup.animatorHolderObj = &holder;
    // The box stays drawn; "Gift" is the glow around it before the claim.
    GameObject& gift = Holder(holder, "Gift", kMiddle, {0, 0}, {200, 200});
    Shape(gift, "Glow", {0, 0}, {200, 200}, W::CircleSprite(200), Color::FromRgba8(250, 220, 90, 90));
    // The box spans -80 to 40 and the lid 30 to 70, so they overlap by 10 and no gap shows. The
    // ribbon runs from -80 to 80, from the bottom of the box to just above the lid.
    Shape(holder, "Box", {0, -20}, {160, 120}, W::RoundedSprite({160, 120}, 14), W::RedColor());
    Shape(holder, "Lid", {0, 50}, {180, 40}, W::RoundedSprite({180, 40}, 10), W::OrangeColor());
    Shape(holder, "Ribbon", {0, 0}, {28, 160}, W::RoundedSprite({28, 160}, 6),
          Color::FromRgba8(250, 220, 90));
    popup.giftObj = &gift;

    // Centred on the same point as "Animation", so the reward appears where the box was opened.
    GameObject& reward = Holder(content, "Reward", kMiddle, {0, 20}, {300, 180});
    GameObject& panel = Holder(reward, "PowerPanel", kMiddle, {0, 0}, {280, 160});
    popup.powerPanelTrans = panel.GetComponent<engine::RectTransform>();
    // The order matters: OnEnable picks index 0 or 1 from the parsed reward, and both images below
    // start with entry 0.
    popup.PowerArray = {W::CircleSprite(96), W::RoundedSprite({96, 96}, 20)};
    popup.coinValueText =
        &Badge(panel, "Coins", {-70, 0}, Color::FromRgba8(232, 180, 40), "C", nullptr, nullptr);
    // Only this badge hands out its image, through PowerOrignal, because OnEnable may give it the
    // other picture. The coin badge keeps its plain circle.
    popup.hintValueText =
        &Badge(panel, "Hints", {70, 0}, W::BlueColor(), "?", popup.PowerArray[0], &popup.PowerOrignal);
    // Children are fetched by index, so "Coins" must be created before "Hints" and nothing may be
    // added to the panel ahead of them.
    popup.powerCoinTrans = panel.transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    popup.powerHintTrans = panel.transform().GetChild(1)->gameObject().GetComponent<engine::RectTransform>();
    // Hangs under the animator's holder beside the box parts, and gets the same picture as
    // PowerOrignal when the popup opens.
    popup.PowerInAnimation =
        &Shape(holder, "PowerInAnimation", {60, 60}, {56, 56}, popup.PowerArray[0], W::BlueColor());
    popup.rewardObj = &reward;
    popup.Claim = review_sounds::Claim();
    popup.giftSoundClip = review_sounds::GiftOpen();

    // Both buttons have the same offset and size. OnEnable shows the claim button and hides the
    // other, and ClaimRoutine reverses that, so the player finds the next button under the same
    // finger.
    popup.claimButtonObj = &card.Button("btn-claim", "txtClaim", "Claim", W::GreenColor(), {0, 70}, {300, 84},
                                        W::Call(popup, &ReviewRewardPopup::OnClaimButtonPressed))
                                .gameObject();
    popup.greatButtonObj = &card.Button("btn-great", "txtGreat", "Great!", W::GreenColor(), {0, 70},
                                        {300, 84}, W::Call(popup, &ReviewRewardPopup::OnGreatButtonPressed))
                                .gameObject();
}

// The two buttons are stacked: centres at 150 and 60 with half heights of 40 and 32 leave 18 units
// between them.
void BuildRateUs(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<RateUsPopup>();
    MessagePopup card(root, {560, 480}, MessagePopupLook::Rounded);
    card.Title("txtRateUsTitle", "Rate us", 40, {0, -60}, {480, 70});
    card.Message("Text-Description", "txtRateUsDesc", "Glad you enjoy it! Would you rate us in the store?",
                 28, kMiddle, {0, 40}, {480, 150});
    card.Button("btn-rate", "txtRateNow", "Rate now", W::GreenColor(), {0, 150}, {300, 80},
                W::Call(popup, &RateUsPopup::OnRateUsButtonPressed));
    card.Button("btn-nothanks", "txtNoThanks", "No thanks", W::MutedInkColor(), {0, 60}, {300, 64},
                W::Call(popup, &RateUsPopup::OnNoThanksButtonPressed));
}

// The buttons stand side by side: centres 240 apart and 220 wide, they leave a gap of 20.
void BuildLikeTheGame(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<LikeTheGame>();
    MessagePopup card(root, {560, 420}, MessagePopupLook::Rounded);
    card.Title("txtLoveOurGame", "Do you love our game?", 36, {0, -70}, {480, 90});
    card.Button("btn-yes", "txtYes", "Yes", W::GreenColor(), {-120, 80}, {220, 84},
                W::Call(popup, &LikeTheGame::OnYesButtonPressed));
    card.Button("btn-no", "txtNo", "No", W::MutedInkColor(), {120, 80}, {220, 84},
                W::Call(popup, &LikeTheGame::OnNoButtonPressed));
}

// Lays two rows of stars over each other, grey below and gold above, under a slider from 0 to 5.
// The popup gets the slider and the gold row, whose children it can switch on one by one to match
// the value.
void BuildRateUsStar(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<RateUsStarPopup>();
    MessagePopup card(root, {580, 560}, MessagePopupLook::Rounded);
    card.Title("txtRateUsTitle", "Rate us", 40, {0, -60}, {500, 70});
    GameObject& content = card.card();
    card.Message("Text-Description", "txtRateUsStars", "Slide to choose your stars", 26, kTop, {0, -140},
                 {500, 60});

    GameObject& track = Holder(content, "StarSlider", kMiddle, {0, 20}, {450, 96});
    // A nearly invisible image covers the whole track, so a touch in a gap between two stars still
    // lands on the slider.
    auto& hit = track.AddComponent<engine::Image>();
    hit.color = Color(1, 1, 1, 0.01f);
    GameObject& empty = Holder(track, "Stars", kMiddle, {0, 0}, {450, 90});
    GameObject& lit = Holder(track, "EnabledStars", kMiddle, {0, 0}, {450, 90});
    for (int i = 0; i < 5; ++i) {
        // Gives -180, -90, 0, 90 and 180. Each 80-wide star sits in its own 90-unit cell, and five
        // cells fill the 450-wide track, so one whole slider step is one star wide.
        const float x = -180.0f + 90.0f * static_cast<float>(i);
        Shape(empty, "Star", {x, 0}, {80, 80}, review_screens::StarSprite(80),
              Color::FromRgba8(214, 208, 196));
        // The gold star takes the same x as its grey twin to cover it exactly, and starts hidden
        // because no rating has been chosen.
        Shape(lit, "Star", {x, 0}, {80, 80}, review_screens::StarSprite(80), Color::FromRgba8(250, 196, 40))
            .gameObject()
            .SetActive(false);
    }
    auto& slider = track.AddComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 5;
    slider.wholeNumbers = true;
    slider.targetGraphic = &hit;
    popup.starSlider = &slider;
    popup.parentOfEnableStar = &lit;

    // Anchored to the left edge and its partner to the right, with mirrored offsets, so each
    // 140-wide label keeps 20 units from its side of the card.
    GameObject& bad = Holder(content, "TextBad", {0, 0.5f}, {90, -50}, {140, 40});
    HolderLabel(bad, "", "Bad", 24, W::MutedInkColor());
    GameObject& good = Holder(content, "TextGood", {1, 0.5f}, {-90, -50}, {140, 40});
    HolderLabel(good, "", "Good", 24, W::MutedInkColor());
    popup.textBad = &bad;
    popup.textGood = &good;
    GameObject& thanks = Holder(content, "TextThankYou", kMiddle, {0, -120}, {480, 60});
    HolderLabel(thanks, "txtThanksForRating", "Thank you for your rating!", 30, W::InkColor());
    popup.textThankYou = &thanks;

    engine::Button& rate = card.Button("btn-rate", "txtRateNow", "Rate now", W::GreenColor(), {0, 70},
                                       {300, 80}, W::Call(popup, &RateUsStarPopup::OnRateButtonPressed));
    // The popup holds the button's image rather than the button itself, so the image must stay on
    // the button's own object.
    popup.rateButtonImg = rate.gameObject().GetComponent<engine::Image>();
    W::CloseButton(content).onClick.AddListener(W::Call(popup, &RateUsStarPopup::OnCloseButtonPressed));
}

}  // namespace

// The strings are lookup keys: a screen is found only under the exact name given here, so renaming
// one means changing the code that opens it as well.
void review_screens::RegisterTemplates() {
    engine::Templates::Register("ReviewRewardPopup", BuildReviewReward);
    engine::Templates::Register("RateUsPopup", BuildRateUs);
    engine::Templates::Register("LikeTheGame", BuildLikeTheGame);
    engine::Templates::Register("RateUsStarPopup", BuildRateUsStar);
}

}  // namespace game
