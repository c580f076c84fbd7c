/*
 * Builds the object trees of the language screen and of a single row, and registers both as
 * templates. BuildScreen creates the frame, the close button and an empty scrolling column, and
 * hands the column to the SelectLanguage component; MakeRow later instantiates BuildRow's tree
 * once per language into it. The child names given here are the ones SelectLanguage looks up, so a
 * rename has to be made on both sides.
 */
#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "frame/localisation/SelectLanguage.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

// The width is also that of the scroll view, so a row fills it from side to side.
constexpr Vector2 kRowSize{540, 96};

void BuildRow(GameObject& root) {
    W::Place(root, {0.5f, 1}, {0, 0}, kRowSize);
    // Nearly clear, but there, so the whole row takes the tap.
    root.AddComponent<engine::Image>().color = engine::Color(1, 1, 1, 0.01f);
    root.AddComponent<engine::Button>();

    GameObject& icon = GameObject::Create("Image-icon", &root);
    W::Place(icon, {0, 0.5f}, {58, 0}, {78, 52});
    auto& flag = icon.AddComponent<engine::Image>();
    flag.preserveAspect = true;
    // Icon, ring, dot and line are taken out of hit testing, so a tap on them reaches the row's
    // own image and button.
    flag.raycastTarget = false;

    engine::Text& name = W::Label(root, "Text-LangName", "", "", 34);
    name.alignment = engine::TextAnchor::MiddleLeft;
    W::Place(name.gameObject(), {0, 0.5f}, {300, 0}, {340, 70});

    GameObject& mark = GameObject::Create("Toggle", &root);
    W::Place(mark, {1, 0.5f}, {-52, 0}, {50, 50});
    auto& ring = mark.AddComponent<engine::Image>();
    ring.sprite = W::CircleSprite(50);
    ring.color = engine::Color::FromRgba8(214, 208, 196);
    ring.raycastTarget = false;
    auto& toggle = mark.AddComponent<engine::Toggle>();
    toggle.interactable = false;  // the row's own button takes the tap
    GameObject& check = GameObject::Create("Checkmark", &mark);
    W::Place(check, {0.5f, 0.5f}, {0, 0}, {32, 32});
    auto& dot = check.AddComponent<engine::Image>();
    dot.sprite = W::CircleSprite(32);
    dot.color = W::GreenColor();
    dot.raycastTarget = false;
    // The toggle shows or hides this dot with its state; the ring around it stays visible.
    toggle.graphic = &dot;
    // Starts unchecked without raising a change event; OnLocaleChanged sets the mark later.
    toggle.SetIsOnWithoutNotify(false);

    GameObject& line = GameObject::Create("imgLine", &root);
    auto& lineRect = line.AddComponent<engine::RectTransform>();
    lineRect.SetAnchors({0, 0}, {1, 0});
    // Relative to the stretched anchors: 40 less than the row's width, so 500 in a 540 row, and 2
    // high.
    lineRect.SetSizeDelta({-40, 2});
    lineRect.SetAnchoredPosition({0, 1});
    auto& lineImage = line.AddComponent<engine::Image>();
    lineImage.color = engine::Color::FromRgba8(220, 214, 202);
    lineImage.raycastTarget = false;
}

void BuildScreen(GameObject& root) {
    W::Stretch(root);
    auto& screen = root.AddComponent<SelectLanguage>();
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    GameObject& content = W::Panel(root, {600, 980});

    W::Place(W::Label(content, "Text-Title", "txtSelectLanguage", "Language", 42).gameObject(), {0.5f, 1},
             {0, -62}, {420, 64});
    // The close listener checks this handle first, so it does nothing once the component is gone.
    engine::Handle<SelectLanguage> handle(&screen);
    W::CloseButton(content).onClick.AddListener([handle] {
        if (handle) handle->OnCloseButtonPressed();
    });

    GameObject& scroll = GameObject::Create("Scroll View", &content);
    W::Place(scroll, {0.5f, 0.5f}, {0, -50}, {kRowSize.x, 840});
    scroll.AddComponent<engine::Image>().color = engine::Color::FromRgba8(252, 250, 246);
    // Clips the rows to the scroll view's image, which itself stays visible as the list's
    // background.
    scroll.AddComponent<engine::Mask>().showMaskGraphic = true;
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    view.horizontal = false;

    GameObject& panel = GameObject::Create("Content", &scroll);
    auto& panelRect = panel.AddComponent<engine::RectTransform>();
    panelRect.SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge the column grows downwards as rows are added, and the first
    // row stays at the top.
    panelRect.SetPivot({0.5f, 1});
    panelRect.SetSizeDelta({0, 0});
    panelRect.SetAnchoredPosition({0, 0});
    auto& rows = panel.AddComponent<engine::VerticalLayoutGroup>();
    rows.childControlWidth = true;
    // Rows keep their own height of 96, and the fitter below makes the column as tall as their
    // sum. Twelve rows need at least 1152, more than the view's 840, so the list scrolls.
    rows.childControlHeight = false;
    rows.childForceExpandHeight = false;
    panel.AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    view.content = &panelRect;
    // Both stay hidden until BuildList has filled and ordered the list.
    panel.SetActive(false);
    scroll.SetActive(false);

    screen.scrollContent = &scroll;
    // BuildList gives up at once when this is not set, so it must be assigned before Start runs.
    screen.languagePanel = &panel.transform();
}

}  // namespace

void SelectLanguage::RegisterTemplate() {
    engine::Templates::Register("SelectLanguage", BuildScreen);
    // Uses the same constant as the default of langaugeButtonTemplate, which is how MakeRow finds
    // this builder.
    engine::Templates::Register(screen_names::kSelectLanguageLanguageRow, BuildRow);
}

}  // namespace game
