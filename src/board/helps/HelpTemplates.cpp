/*
 * Builds the help overlays and their small animations as trees of objects, and registers each
 * builder under its template name. The small helpers at the top make a placed child, give it a
 * picture, label or button, and the builders combine them. A builder adds the help's component to
 * the root, then fills that component's fields with the parts it must control later. Parts that
 * appear on demand are built inactive. Button listeners reach the component through a handle, so a
 * tap after the component is gone does nothing.
 */
#include "board/helps/HelpTemplates.h"

#include <cmath>
#include <string>

#include "base/localisation/LocaleText_uGUI.h"
#include "board/helps/HelpArt.h"
#include "board/helps/HelpBGAnim.h"
#include "board/helps/HelpCatalogue.h"
#include "board/helps/HelpComboPower.h"
#include "board/helps/HelpObj.h"
#include "board/helps/HelpPlayerInputType.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kInk = Color::FromRgba8(34, 38, 58);
const Color kYellow = Color::FromRgba8(254, 226, 94);
const Color kBlue = Color::FromRgba8(52, 120, 220);
const Color kSkin = Color::FromRgba8(255, 236, 200);

// Leaves the anchors as they are created; a caller that needs an edge or corner sets them
// afterwards, as the skip button does.
GameObject& Child(GameObject& parent, const char* name, Vector2 size, Vector2 at = {0, 0}) {
    GameObject& child = GameObject::Create(name, &parent);
    engine::RectTransform& rect = engine::EnsureRectTransform(child);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return child;
}

// Anchors on opposite corners make the size delta relative to the parent: zero fills it, and a
// negative delta insets it.
GameObject& Stretched(GameObject& parent, const char* name) {
    GameObject& child = GameObject::Create(name, &parent);
    engine::RectTransform& rect = engine::EnsureRectTransform(child);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return child;
}

// Pictures ignore touches unless the caller turns raycastTarget on, so decoration never takes a
// tap meant for what lies beneath it. A null sprite is passed for the full-screen dims and tap
// areas, which need only a colour.
engine::Image& Picture(GameObject& object, std::shared_ptr<engine::Sprite> sprite, Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

engine::Image& Panel(GameObject& object, Color color) {
    auto& image = Picture(object, engine::ShapeSprites::RoundedRect(96, 96, 30), color);
    // Slicing keeps the rounded corners their own size while the middle stretches, so one 96 by 96
    // shape serves panels of very different sizes.
    image.type = engine::Image::Type::Sliced;
    return image;
}

// Text shrinks to fit its rectangle, down to half the asked size: 32 may fall to 16. With an empty
// txtID no LocaleText_uGUI is added, so the text stays whatever code assigns to it.
engine::Text& Label(GameObject& object, const char* txtID, int size, Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = size;
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = size;
    text.resizeTextMinSize = size / 2;
    text.alignment = alignment;
    text.color = color;
    text.raycastTarget = false;
    if (txtID && *txtID) object.AddComponent<LocaleText_uGUI>().txtID = txtID;
    return text;
}

engine::Button& TapButton(GameObject& object, Color color) {
    // The panel is what receives the touch, so this must be switched back on after Picture turned
    // it off. A clear colour still gives a working, invisible button.
    Panel(object, color).raycastTarget = true;
    return object.AddComponent<engine::Button>();
}

// The animation sits on the outer object and the picture is offset inside it, so the two positions
// stay independent of each other.
GameObject& SwipeHand(GameObject& holder) {
    GameObject& hand = Child(holder, "handAnim", {110, 110});
    GameObject& picture = Child(hand, "hand", {110, 110}, {28, -40});
    Picture(picture, help_art::Hand(), kSkin);
    help_art::AddPressAndLift(hand);
    return hand;
}

GameObject& TappingHand(GameObject& parent, const char* name) {
    GameObject& hand = Child(parent, name, {110, 110});
    Picture(hand, help_art::Hand(), kSkin);
    help_art::AddTapping(hand);
    return hand;
}

// Builds the box with its alternatives side by side: a plain or bordered background, a full-width
// or half-width text, and one symbol out of several. The plain background and full text start
// active, the rest inactive, and so does the box itself.
void MessageBox(GameObject& root) {
    GameObject& box = Child(root, "imgHelpWhiteBg", {640, 170});
    box.AddComponent<engine::Canvas>();
    GameObject& bg = Stretched(box, "bg");
    Panel(bg, Color::white());
    GameObject& border = Stretched(box, "bgwithborder");
    Panel(border, Color::FromRgba8(40, 44, 70));
    // The inner panel is 10 units smaller than the 640 by 170 box each way, which leaves a 5 unit
    // rim of the dark border showing.
    GameObject& inner = Child(border, "inner", {630, 160});
    Panel(inner, Color::white());
    border.SetActive(false);
    GameObject& full = Stretched(box, kFullText);
    // Insets the text to 600 by 146 inside the 640 by 170 box, the same height as the half-width
    // text.
    engine::EnsureRectTransform(full).SetSizeDelta({-40, -24});
    Label(full, "", 32, kInk);
    // The half text is centred 70 to the right and so spans -160 to 300, clear of the symbols,
    // which span -286 to -190.
    GameObject& half = Child(box, kHalfText, {460, 146}, {70, 0});
    Label(half, "", 32, kInk, engine::TextAnchor::MiddleLeft);
    half.SetActive(false);
    // All symbols share one spot, so no more than one should be active at a time. The names also
    // select the drawing, and SwipeStepFor returns some of them, so a rename has to be made in
    // both places.
    for (const char* name : {"symbol-right", "symbol-left", "symbol-up", "symbol-down", "symbol-teleport",
                             "symbol-slippery", "symbol-trap", "symbol-enemy", "symbol-joystick"}) {
        GameObject& symbol = Child(box, name, {96, 96}, {-238, 0});
        Picture(symbol, help_art::Symbol(name), kBlue);
        symbol.SetActive(false);
    }
    box.SetActive(false);
}

// Returns the tooltip's rectangle and hands its pointer's rectangle back through `arrow`, since
// the caller has to keep both. The tooltip starts hidden.
engine::RectTransform& Tooltip(GameObject& root, const char* name, Color color,
                               engine::RectTransform*& arrow) {
    GameObject& tip = Child(root, name, {420, 120});
    Panel(tip, color);
    GameObject& text = Stretched(tip, kFullText);
    engine::EnsureRectTransform(text).SetSizeDelta({-30, -16});
    Label(text, "", 28, kInk);
    GameObject& pointer = Child(tip, "arrow", {40, 40});
    pointer.transform().localEulerAngles = {0, 0, 180};
    Picture(pointer, engine::ShapeSprites::Triangle(32, 32, true), color);
    engine::RectTransform& pointerRect = engine::EnsureRectTransform(pointer);
    // Tied to the middle of the bottom edge, the pointer stays on that edge if the tooltip is
    // resized.
    pointerRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    arrow = &pointerRect;
    tip.SetActive(false);
    return engine::EnsureRectTransform(tip);
}

// Builds the common overlay. Siblings added later draw over earlier ones, so the order here is the
// layering: dimming, tap area, content, then the skip button on top.
void BuildHelpObj(GameObject& root) {
    engine::RectTransform& rect = engine::EnsureRectTransform(root);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();
    root.AddComponent<engine::CanvasGroup>();
    auto& help = root.AddComponent<HelpObj>();

    GameObject& dim = Stretched(root, "imgBlackBg");
    // This dimming takes no touches itself; the tap area above it does, and only while it is
    // active.
    Picture(dim, nullptr, Color(0, 0, 0, 0.72f));

    GameObject& tapArea = Stretched(root, "helpRemove");
    Picture(tapArea, nullptr, Color::clear()).raycastTarget = true;
    tapArea.AddComponent<HelpTapArea>().owner = &help;
    tapArea.SetActive(false);
    help.helpRemove = &tapArea;

    GameObject& safeArea = Stretched(root, "SafeArea");
    GameObject& content = Stretched(safeArea, "root");
    MessageBox(content);
    // One local serves both tooltips: its value must be copied into the component before the
    // second call overwrites it.
    engine::RectTransform* arrow = nullptr;
    help.helpTipObj = &Tooltip(content, "imgHelpWhiteBgTooltip", Color::white(), arrow);
    help.helpTipArrow = arrow;
    help.helpTipObjYellow = &Tooltip(content, "imgHelpYellowBgTooltip", kYellow, arrow);
    help.helpTipArrowYellow = arrow;

    GameObject& direction = Child(content, "arrow_parent", {90, 90});
    GameObject& directionPicture = Child(direction, "arrow", {90, 90});
    directionPicture.transform().localEulerAngles = {0, 0, 180};  // at rest it points down
    Picture(directionPicture, help_art::ArrowUp(), Color(1, 1, 1, 0.9f));
    direction.SetActive(false);

    // The hands and the arrow sign share a holder, so moving or mirroring the group carries them
    // together. The plain tapping hand is the one left active inside it; the swipe and joystick
    // hands wait inactive, and the whole group starts hidden.
    GameObject& hands = Child(content, "HandContent", {200, 200});
    GameObject& holder = Child(hands, "HandContentHolder", {200, 200});
    holder.AddComponent<engine::Canvas>();
    TappingHand(holder, "hand animation");
    SwipeHand(holder).SetActive(false);
    TappingHand(holder, "hand animationJoystick").SetActive(false);
    GameObject& sign = Child(holder, "arrow_sign_parent", {80, 80}, {0, 80});
    Picture(Child(sign, "arrow_sign", {70, 70}), help_art::ArrowUp(), kYellow);
    sign.SetActive(false);
    hands.SetActive(false);

    GameObject& skip = Child(root, "skipBtn", {170, 64});
    engine::RectTransform& skipRect = engine::EnsureRectTransform(skip);
    // With anchors and pivot in the top right corner, the position is an inset: the button's right
    // edge lies 24 in from the side and its top 140 down.
    skipRect.SetAnchors({1, 1}, {1, 1});
    skipRect.SetPivot({1, 1});
    skipRect.SetAnchoredPosition({-24, -140});
    engine::Handle<HelpObj> owner(&help);
    TapButton(skip, kBlue).onClick.AddListener([owner] {
        if (HelpObj* h = owner.get()) h->OnSkipButtonPressed();
    });
    Label(Stretched(skip, "label"), "txtHelpSkip", 28, Color::white());
    skip.SetActive(false);
    help.skipBtn = &skip;
}

// Builds the combo overlay: an initially transparent sheet that catches touches, a full-screen
// button above it that removes the help, and the popup on top.
void BuildHelpComboPower(GameObject& root) {
    engine::RectTransform& rect = engine::EnsureRectTransform(root);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();
    auto& help = root.AddComponent<HelpComboPower>();
    engine::Handle<HelpComboPower> owner(&help);

    GameObject& dim = Stretched(root, "blackbg");
    Picture(dim, nullptr, Color(0, 0, 0, 0)).raycastTarget = true;  // takes the taps the board must not
    help.blackbg = &dim;

    GameObject& tap = Stretched(root, "helpRemove");
    Picture(tap, nullptr, Color::clear()).raycastTarget = true;
    auto& button = tap.AddComponent<engine::Button>();
    button.onClick.AddListener([owner] {
        if (HelpComboPower* h = owner.get()) h->onRemoveHelp();
    });
    help.helpRemove = &button;

    // The popup's pictures and labels take no touches, so a tap on the bubble also reaches the
    // removing button behind it.
    GameObject& bubble = Child(root, "popup", {440, 200});
    Panel(bubble, Color::white());
    Label(Child(bubble, "title", {400, 60}, {0, 50}), "txtComboHelpTitle", 30, kInk);
    Label(Child(bubble, "desc", {300, 70}, {-40, -30}), "txtComboHelpDesc", 26, kInk);
    GameObject& count = Child(bubble, "ComboPowerCount", {90, 70}, {150, -30});
    help.ComboPowerCount = &Label(count, "", 40, kBlue);
    // The tail sits below the count, at the same x of 150. It spans -132 to -88 against the
    // bubble's bottom edge at -100, so 12 units overlap and no gap shows.
    GameObject& tail = Child(bubble, "tail", {44, 44}, {150, -110});
    tail.transform().localEulerAngles = {0, 0, 180};
    Picture(tail, engine::ShapeSprites::Triangle(32, 32, true), Color::white());
    bubble.SetActive(false);
    help.popup = &bubble;
}

// Builds one choice row. `off` and `on` are the component's own handles, filled here, and
// `pressed` is the method its tap calls, so both rows share this code.
void Option(GameObject& parent, const char* name, const char* txtID, Vector2 at, HelpPlayerInputType& help,
            engine::Handle<engine::GameObject>& off, engine::Handle<engine::GameObject>& on,
            void (HelpPlayerInputType::*pressed)()) {
    GameObject& row = Child(parent, name, {520, 90}, at);
    engine::Handle<HelpPlayerInputType> owner(&help);
    TapButton(row, Color::FromRgba8(238, 240, 247)).onClick.AddListener([owner, pressed] {
        if (HelpPlayerInputType* h = owner.get()) (h->*pressed)();
    });
    Label(Child(row, "label", {400, 80}, {40, 0}), txtID, 30, kInk, engine::TextAnchor::MiddleLeft);
    // Both marks occupy the same spot and are left active here, with the ticked one drawn last;
    // showing a single state means switching them through the handles.
    GameObject& unticked = Child(row, "checkmarkOff", {56, 56}, {-220, 0});
    Picture(unticked, engine::ShapeSprites::Circle(56), Color::FromRgba8(170, 176, 196));
    GameObject& ticked = Child(row, "checkmarkOn", {56, 56}, {-220, 0});
    Picture(ticked, engine::ShapeSprites::Circle(56), kBlue);
    off = &unticked;
    on = &ticked;
}

void BuildHelpPlayerInputType(GameObject& root) {
    engine::RectTransform& rect = engine::EnsureRectTransform(root);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();
    auto& help = root.AddComponent<HelpPlayerInputType>();
    engine::Handle<HelpPlayerInputType> owner(&help);

    GameObject& dim = Stretched(root, "blackbg");
    // Covers the screen and takes touches without a listener, so a tap outside the panel stops
    // here and closes nothing.
    Picture(dim, nullptr, Color(0, 0, 0, 0.8f)).raycastTarget = true;

    GameObject& panel = Child(root, "panel", {600, 520});
    Panel(panel, Color::white());
    Label(Child(panel, "title", {540, 80}, {0, 200}), "txtInputTypeTitle", 36, kInk);
    // Rows are 90 high and 100 apart: the first spans 45 to 135, the second -55 to 35, leaving a
    // gap of 10.
    Option(panel, "option1", "txtInputTypeSwipe", {0, 90}, help, help.checkmarkOff1, help.checkmarkOn1,
           &HelpPlayerInputType::onOption1Pressed);
    Option(panel, "option2", "txtInputTypeArrows", {0, -10}, help, help.checkmarkOff2, help.checkmarkOn2,
           &HelpPlayerInputType::onOption2Pressed);

    GameObject& remember = Child(panel, "preference", {520, 60}, {0, -100});
    // The whole row is the button, with an invisible panel, so tapping the label works as well as
    // tapping the box.
    TapButton(remember, Color::clear()).onClick.AddListener([owner] {
        if (HelpPlayerInputType* h = owner.get()) h->onPreferenceCheckmarkPressed();
    });
    GameObject& box = Child(remember, "box", {44, 44}, {-230, 0});
    Picture(box, engine::ShapeSprites::RoundedRect(44, 44, 8), Color::FromRgba8(170, 176, 196));
    GameObject& mark = Child(box, "prefereneCheckmark", {30, 30});
    Picture(mark, engine::ShapeSprites::RoundedRect(30, 30, 6), kBlue);
    // Starts unticked.
    mark.SetActive(false);
    help.prefereneCheckmark = &mark;
    Label(Child(remember, "label", {440, 56}, {30, 0}), "txtInputTypeRemember", 26, kInk,
          engine::TextAnchor::MiddleLeft);

    GameObject& ok = Child(panel, "btnOk", {240, 80}, {0, -200});
    TapButton(ok, kBlue).onClick.AddListener([owner] {
        if (HelpPlayerInputType* h = owner.get()) h->onOkBtnPressed();
    });
    Label(Stretched(ok, "label"), "txtOk", 32, Color::white());

    GameObject& close = Child(panel, "btnClose", {70, 70}, {270, 230});
    TapButton(close, Color::FromRgba8(220, 70, 70)).onClick.AddListener([owner] {
        if (HelpPlayerInputType* h = owner.get()) h->onRemoveHelp();
    });
    // The empty id keeps localisation away from this label, so the literal stays.
    Label(Stretched(close, "label"), "", 34, Color::white()).text = "x";
}

void BuildBonusHelpArrow(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({90, 90});
    GameObject& arrow = Child(root, "arrow", {80, 80}, {0, -100});
    Picture(arrow, help_art::ArrowUp(), kYellow);
    auto& animator = arrow.AddComponent<engine::Animator>();
    engine::Handle<GameObject> held(&arrow);
    animator.AddState(
        "Bob", 1.0f,
        [held](float t) {
            // The offset swings 14 units around -100: -114 at t 0.25 and -86 at t 0.75. It is back
            // at -100 at both ends, so the repeat shows no jump.
            if (GameObject* a = held.get())
                engine::EnsureRectTransform(*a).SetAnchoredPosition(
                    {0, -100 - 14 * std::sin(t * 6.2831853f)});
        },
        {}, true);
}

// The hand is offset inside the root, so the root can be placed on its target while the picture
// stays beside it.
void BuildComboHand(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({110, 110});
    GameObject& hand = TappingHand(root, "hand");
    engine::EnsureRectTransform(hand).SetAnchoredPosition({30, -50});
}

}  // namespace

// Adds the toast's two states and the component that ends it. Reaching "Done" is what calls
// OnComplete, so the state name must match the one the listener compares.
void BuildHintUseToastAnimation(GameObject& toast) {
    auto& ending = toast.AddComponent<HintUsedToast>();
    auto& animator = toast.AddComponent<engine::Animator>();
    engine::Handle<GameObject> held(&toast);
    engine::Handle<HintUsedToast> owner(&ending);
    animator.AddState(
        "Show", 2.0f,
        [held](float t) {
            GameObject* g = held.get();
            if (!g) return;
            // Pops in, rests, and sinks away.
            const float in = std::fmin(1.0f, t * 8), out = t > 0.8f ? 1 - (t - 0.8f) * 5 : 1;
            // The smaller of the two ramps wins: at t 0.05 the scale is 0.4, from 0.125 to 0.8 it
            // is 1, and at 0.9 it is 0.5. The floor of zero keeps the toast from flipping over.
            const float s = std::fmax(0.0f, std::fmin(in, out));
            g->transform().localScale = {s, s, 1};
        },
        "Done");
    // An empty state of no length, there so that entering it can be noticed.
    animator.AddState("Done", 0, [](float) {});
    animator.onStateEntered.AddListener([owner](const std::string& state) {
        if (state == "Done") {
            if (HintUsedToast* t = owner.get()) t->OnComplete();
        }
    });
}

void RegisterHelpTemplates() {
    using engine::Templates;
    // The first template stands for the whole set, making repeated calls harmless. Any new
    // template belongs in this same function, after the check.
    if (Templates::Exists(kHelpObjTemplate)) return;
    Templates::Register(kHelpObjTemplate, BuildHelpObj);
    Templates::Register(kHelpComboPowerTemplate, BuildHelpComboPower);
    Templates::Register(kHelpPlayerInputTypeTemplate, BuildHelpPlayerInputType);
    Templates::Register(kBonusHelpArrowTemplate, BuildBonusHelpArrow);
    Templates::Register(kComboHandTemplate, BuildComboHand);
}

}  // namespace game
