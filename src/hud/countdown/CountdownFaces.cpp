// The faces sit below the top bar in portrait and under it on the left in landscape, where the board
// leaves room. Each face is hidden until its countdown shows it.

#include "hud/countdown/CountdownFaces.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/objects/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/layout/CustomAnchorSetter.h"
#include "frame/widgets/PlacedObject.h"
#include "hud/GamePlayUI.h"
#include "hud/HudArt.h"
#include "hud/countdown/CountdownArt.h"
#include "hud/countdown/CountdownSounds.h"
#include "hud/countdown/TimerControllerBonus.h"
#include "hud/countdown/TimerGiftBox.h"
#include "hud/countdown/TimerManag.h"
#include "hud/countdown/TimerWatch.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kFaceDark = Color::FromRgba8(34, 40, 66);
const Color kFaceLight = Color::FromRgba8(255, 250, 240);
// White at 18 percent, so the emptied part of a ring still shows as a faint groove under the fill.
const Color kRingTrack = Color(1, 1, 1, 0.18f);
const Color kGreen = Color::FromRgba8(92, 196, 110);
const Color kRed = Color::FromRgba8(232, 84, 72);

// Adds a picture centred on its parent. It is no raycast target, so decoration never catches a
// touch; the tappable parts of a face are built separately in AlertButton.
engine::Image& Picture(GameObject& parent, const char* name, Vector2 position, Vector2 size,
                       std::shared_ptr<engine::Sprite> sprite, Color color) {
    GameObject& object = Placed(parent, name, {0.5f, 0.5f}, position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// Makes the ring that a countdown empties through fillAmount. Filling runs counter-clockwise from
// the top, so at 0.75 the colour covers twelve back round to three o'clock and the missing quarter
// lies between twelve and three, just where a clockwise hand has passed.
engine::Image& RadialFill(GameObject& parent, const char* name, Vector2 size, Color color) {
    engine::Image& fill = Picture(parent, name, {0, 0}, size, countdown_art::Ring(), color);
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Radial360;
    fill.fillOrigin = 2;  // from the top, as a clock runs
    // Emptied the way the hand goes, so the gap opens behind it.
    fill.fillClockwise = false;
    return fill;
}

// The label reads 00:00 until something writes a time. It is returned by reference so that a
// caller can replace that text, as the extra-time token does.
engine::Text& TimeLabel(GameObject& parent, const char* name, Vector2 position, Vector2 size, int fontSize,
                        Color color) {
    GameObject& object = Placed(parent, name, {0.5f, 0.5f}, position, size);
    auto& text = object.AddComponent<engine::Text>();
    text.text = "00:00";
    text.fontSize = fontSize;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

// A hand turning about the face's centre: the pivot sits at the hand's root.
GameObject& HandOf(GameObject& face, float length, Color color) {
    // The width is the hand's length. With the pivot at the left edge, a placement at zero puts
    // the root on the face's centre and lets the tip sweep the circle.
    GameObject& hand = Placed(face, "Arrow", {0.5f, 0.5f}, {0, 0}, {length, 10});
    engine::EnsureRectTransform(hand).SetPivot({0, 0.5f});
    auto& image = hand.AddComponent<engine::Image>();
    image.sprite = countdown_art::Hand();
    image.color = color;
    image.raycastTarget = false;
    // The sprite points right, so a quarter turn sets it at twelve o'clock, where a run begins.
    hand.transform().localEulerAngles = {0, 0, 90};
    return hand;
}

// Only sets the looping source up. GamePlayUI starts and pauses it later through the face
// component's TickSound().
engine::AudioSource& TickSource(GameObject& face) {
    auto& source = face.AddComponent<engine::AudioSource>();
    source.SetClip(countdown_sounds::TickLoop());
    source.SetLoop(true);
    return source;
}

// The alert's video button beside a face.
GameObject& AlertButton(GameObject& face, GamePlayUI& ui, Vector2 position) {
    GameObject& button = Placed(face, "alertShowVideo", {0.5f, 0.5f}, position, {84, 84});
    auto& disc = button.AddComponent<engine::Image>();
    disc.sprite = countdown_art::Disc();
    disc.color = hud_art::Accent();
    // The listener holds a handle instead of a reference, so a tap that comes after the display is
    // gone does nothing.
    engine::Handle<GamePlayUI> handle(&ui);
    button.AddComponent<engine::Button>().onClick.AddListener([handle] {
        if (handle) handle->OnExtraTimeVideoButtonPressed();
    });
    hud_art::AddIcon(button, hud_art::Icon::Video, 48, kFaceDark);
    GameObject& plus = Placed(button, "plusTime", {0.5f, 0}, {0, -16}, {110, 32});
    auto& label = plus.AddComponent<engine::Text>();
    // Built from the same constant that OnRescuedTimer adds to the clock, so the promise on the
    // button and the time granted change together.
    label.text = "+" + std::to_string(GamePlayUI::kExtraTimeSeconds) + "s";
    label.fontSize = 24;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = kFaceLight;
    label.raycastTarget = false;
    // Hidden until the ten-second alert has an offer to show.
    button.SetActive(false);
    return button;
}

// Portrait below the top bar; landscape in the top right corner, which the board's buttons leave free.
void Orient(GameObject& face, Vector2 positionP, Vector2 positionL) {
    // Both orientations are stored here, and the setter applies the one in use. Each position is
    // an offset from that orientation's anchor, so negative y goes down from the top edge and, in
    // landscape, negative x goes left from the right edge.
    auto& setter = face.AddComponent<CustomAnchorSetter>();
    setter.doUpdatePosition = true;
    setter.Anchor_min_P = setter.Anchor_max_P = {0.5f, 1};
    setter.Anchor_min_L = setter.Anchor_max_L = {1, 1};
    setter.Position_P = positionP;
    setter.Position_L = positionL;
}

// Common start of the four faces: a hidden object under the layer with its place set for both
// orientations. The builders add their components while it is inactive and can therefore fill in
// the component's fields before it wakes.
GameObject& FaceRoot(GameObject& layer, const char* name, Vector2 size) {
    GameObject& face = Placed(layer, name, {0.5f, 1}, {0, -215}, size);
    // Hidden from the start: a face's component wakes the first time its countdown shows it.
    face.SetActive(false);
    // The landscape x keeps the right edges aligned whatever the width, taking x as the face's
    // centre. A width of 140 gives -120 and a right edge at -50; the 300 wide bonus bar gives -200
    // and again -50.
    Orient(face, {0, -215}, {-120 - size.x / 2 + 70, -125});
    return face;
}

// Builds the enemy mode face from the back forwards: case, dial, track, fill, hand and label. A
// new layer belongs at the point in this order where it should be drawn.
void BuildWatch(GamePlayUI& ui, GameObject& layer) {
    GameObject& face = FaceRoot(layer, "ExpertModeTimer", {140, 140});
    // The case is 18 taller than the face and raised by 9, so its bottom stays level with the face
    // at -70 and all the extra height, for the knob and lugs, is above.
    Picture(face, "case", {0, 9}, {140, 158}, countdown_art::WatchCase(), kFaceLight);
    Picture(face, "dial", {0, 0}, {124, 124}, countdown_art::Disc(), kFaceDark);
    Picture(face, "track", {0, 0}, {116, 116}, countdown_art::Ring(), kRingTrack);
    auto& watch = face.AddComponent<TimerWatch>();
    watch.maskImage = &RadialFill(face, "maskImage", {116, 116}, kGreen);
    watch.Arrow = &HandOf(face, 44, hud_art::Accent());
    // An empty marker. OnAddMoreTimeToTimer finds it by this name and flies the extra-time token
    // to it, so renaming it here alone would leave the token without its target.
    Placed(face, "timercenter", {0.5f, 0.5f}, {0, 0}, {1, 1});
    watch.timer_text = &TimeLabel(face, "timer_text", {0, -24}, {110, 36}, 26, kFaceLight);
    watch.alertShowVideo = &AlertButton(face, ui, {-128, 0});
    TickSource(face);
    face.SetActive(false);
    ui.ExpertModeTimer = &face;
}

// Builds the gift countdown: a ring that empties round a box, with a bead in place of a hand. The
// fill and its track share a holder so they stay together.
void BuildGiftRing(GamePlayUI& ui, GameObject& layer) {
    GameObject& face = FaceRoot(layer, "ClassicModeGiftTimer", {140, 140});
    auto& ring = face.AddComponent<TimerGiftBox>();
    Picture(face, "imgGiftBox_BG", {0, 0}, {136, 136}, countdown_art::Disc(), kFaceDark);
    GameObject& fillRing = Placed(face, "imgGiftBox_FillRing", {0.5f, 0.5f}, {0, 0}, {136, 136});
    Picture(fillRing, "track", {0, 0}, {128, 128}, countdown_art::Ring(), kRingTrack);
    ring.maskRingFilled = &RadialFill(fillRing, "maskRingFilled", {128, 128}, hud_art::Accent());
    GameObject& holder = Placed(face, "GiftBox", {0.5f, 0.5f}, {0, 0}, {84, 84});
    engine::Image& box = Picture(holder, "currentGiftBoxImage", {0, 0}, {84, 84},
                                 countdown_art::GiftBox(kGreen, kFaceLight), Color::white());
    ring.currentGiftBoxImage = &box;
    // The image above starts with the same look as the first entry, so the face is complete before
    // a box is picked from this list.
    ring.giftBoxSprites = {countdown_art::GiftBox(kGreen, kFaceLight),
                           countdown_art::GiftBox(Color::FromRgba8(80, 140, 230), hud_art::Accent()),
                           countdown_art::GiftBox(Color::FromRgba8(170, 90, 210), hud_art::Accent())};
    // The box pops in when the ring first shows and wobbles through the alert.
    auto& animator = holder.AddComponent<engine::Animator>();
    // The animation callbacks below keep a handle and test it, since they can be called after the
    // box object has gone.
    engine::Handle<GameObject> boxObject(&box.gameObject());
    animator.AddState("Idle", 0, nullptr, {}, true);
    animator.AddState(
        "video_pop_gift_image", 0.4f,
        [boxObject](float t) {
            if (!boxObject) return;
            // The scale grows from 0 to 1.2 over the first 70 percent, then settles to 1. At t =
            // 0.35 it is 0.6, at 0.7 it is 1.2 and at 0.85 it is 1.1; both halves give 1.2 where
            // they meet, so there is no jump.
            const float s = t < 0.7f ? 1.2f * t / 0.7f : 1.2f - 0.2f * (t - 0.7f) / 0.3f;
            boxObject->transform().localScale = {s, s, 1};
        },
        "Idle");
    animator.AddState(
        "Alert", 0.5f,
        [boxObject](float t) {
            if (!boxObject) return;
            // One whole sine wave per pass, 12 degrees to either side. It is at zero at both ends,
            // so the looping state repeats without a jerk.
            boxObject->transform().localEulerAngles = {0, 0, 12 * std::sin(t * 6.2831853f)};
        },
        {}, true);
    animator.AddTransition("alert", "Alert");
    // On the ring the hand is a bead riding the rim, clear of the box.
    GameObject& rider = Placed(face, "Arrow", {0.5f, 0.5f}, {0, 0}, {1, 1});
    // The bead sits 59 out along the rider's own x axis, so turning the tiny rider carries it
    // round a circle of that radius. At 22 wide it spans 48 to 70, across the ring's edge at 64.
    Picture(rider, "bead", {59, 0}, {22, 22}, countdown_art::Disc(), kFaceLight);
    // Lifts the bead from three o'clock to twelve, the same start angle as a real hand.
    rider.transform().localEulerAngles = {0, 0, 90};
    ring.Arrow = &rider;
    ring.alertShowVideo = &AlertButton(face, ui, {-128, 0});
    TickSource(face);
    face.SetActive(false);
    ui.ClassicModeGiftTimer = &face;
}

// Builds the bonus level's face, a bar that shortens in place of a ring. Its small clock is only
// an icon.
void BuildBonusBar(GamePlayUI& ui, GameObject& layer) {
    GameObject& face = FaceRoot(layer, "BonusLevelTimer", {300, 70});
    Picture(face, "bg", {0, 0}, {300, 70}, engine::ShapeSprites::RoundedRect(300, 70, 30), kFaceDark);
    Picture(face, "icon", {-118, 0}, {50, 50}, countdown_art::Disc(), kFaceLight);
    // The icon was added on the line above, so the lookup finds it. The angle replaces the upright
    // one from HandOf, and no reference is kept because this hand does not run.
    HandOf(*face.FindChild("icon"), 18, kFaceDark).transform().localEulerAngles = {0, 0, 60};
    engine::Image& bar =
        Picture(face, "bar", {24, 0}, {220, 34}, countdown_art::BarFill(Color::white()), Color::white());
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    auto& bonus = face.AddComponent<TimerControllerBonus>();
    bonus.bar = &bar;
    // The two fills carry their own colours and are swapped as sprites. The bar's tint therefore
    // stays white; any other tint would mix with both.
    bonus.timergreen = countdown_art::BarFill(kGreen);
    bonus.timerred = countdown_art::BarFill(kRed);
    bar.sprite = bonus.timergreen;
    bonus.TimerText = &TimeLabel(face, "TimerText", {24, 0}, {120, 40}, 28, Color::white());
    auto& shake = face.AddComponent<engine::Animator>();
    engine::Handle<GameObject> faceHandle(&face);
    shake.AddState(
        "Shake", 0.3f,
        [faceHandle](float t) {
            if (faceHandle) faceHandle->transform().localEulerAngles = {0, 0, 3 * std::sin(t * 6.2831853f)};
        },
        {}, true);
    // The shake state loops, so the animator stays off until it is enabled through shakeanim, and
    // the bar rests level until then.
    shake.SetEnabled(false);
    bonus.shakeanim = &shake;
    TickSource(face);
    face.SetActive(false);
    ui.BonusLevelTimer = &face;
}

// Builds the multiplayer face. Unlike the other three it gets no tick source.
void BuildMatchClock(GamePlayUI& ui, GameObject& layer) {
    GameObject& face = FaceRoot(layer, "MultiPlayerTimer", {140, 140});
    Picture(face, "dial", {0, 0}, {136, 136}, countdown_art::Disc(), kFaceDark);
    Picture(face, "track", {0, 0}, {126, 126}, countdown_art::Ring(), kRingTrack);
    auto& clock = face.AddComponent<TimerManag>();
    clock.WatchBg = &RadialFill(face, "WatchBg", {126, 126}, kGreen);
    // The pin turns from twelve o'clock: its needle is set upright inside it.
    GameObject& pin = Placed(face, "RedPin", {0.5f, 0.5f}, {0, 0}, {1, 1});
    // The needle's 90 degrees belong to the needle, so the pin itself starts at zero: turning the
    // pin to -90 points the needle at three o'clock.
    HandOf(pin, 50, kRed);
    clock.RedPin = &pin;
    clock.TimeText = &TimeLabel(face, "TimeText", {0, -26}, {110, 36}, 26, kFaceLight);
    face.SetActive(false);
    ui.MultiPlayerTimer = &face;
}

// Builds the token that flies to the watch when extra time is granted. It is centred on the layer,
// not hung from the top like the faces, and stays hidden until OnAddMoreTimeToTimer shows it.
void BuildExtraTimeToken(GamePlayUI& ui, GameObject& layer) {
    GameObject& token = Placed(layer, "RescueTimerAnim", {0.5f, 0.5f}, {0, 0}, {120, 120});
    auto& disc = token.AddComponent<engine::Image>();
    disc.sprite = countdown_art::Disc();
    disc.color = hud_art::Accent();
    disc.raycastTarget = false;
    TimeLabel(token, "Text", {0, 0}, {110, 50}, 36, kFaceDark).text =
        "+" + std::to_string(GamePlayUI::kExtraTimeSeconds);
    token.SetActive(false);
    ui.RescueTimerAnim = &token;
}

}  // namespace

// Each builder leaves its object in a field of the display. The display's countdown methods skip a
// field that is empty, so this has to run before the first countdown or no face appears.
void BuildCountdownFaces(GamePlayUI& ui, GameObject& layer) {
    BuildWatch(ui, layer);
    BuildGiftRing(ui, layer);
    BuildBonusBar(ui, layer);
    BuildMatchClock(ui, layer);
    BuildExtraTimeToken(ui, layer);
}

}  // namespace game
