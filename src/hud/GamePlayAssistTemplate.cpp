// The "GamePlayAssistNew" template: the arrow pad, a round translucent plate with four arrows (and four
// diagonal ones the board shows on boards that move that way) around a grip the player drags it by.

#include <cmath>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "hud/GamePlayAssistPopupNew.h"
#include "hud/HudArt.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr float kPadSize = 260;

GameObject& Placed(GameObject& parent, const char* name, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

// Each arrow sits on a turner of its own at the pad's centre, left of it and pointing left when the turner
// is not turned, as the board's markers do; the board turns the turner with the marker, so the arrow
// stands and points where that marker's cell lies on screen, whatever the design.
void Arrow(GamePlayAssistPopupNew& pad, GameObject& parent, int dir) {
    constexpr float kReach = 88.0f;
    GameObject& turner = Placed(parent, "Turn", {0, 0}, {0, 0});
    GameObject& holder = Placed(turner, "Arrow", {-kReach, 0}, {76, 76});
    GameObject& btn = Placed(holder, "btn", {0, 0}, {76, 76});
    auto& disc = btn.AddComponent<engine::Image>();
    disc.sprite = engine::ShapeSprites::Circle(76, Color::white());
    disc.color = Color(1, 1, 1, 0.9f);
    engine::Handle<GamePlayAssistPopupNew> handle(&pad);
    btn.AddComponent<engine::Button>().onClick.AddListener([handle, dir] {
        if (handle) handle->OnArrowClick(dir);
    });
    GameObject& mark = Placed(btn, "mark", {0, 0}, {34, 30});
    auto& tri = mark.AddComponent<engine::Image>();
    tri.sprite = engine::ShapeSprites::Triangle(34, 30, true, Color::white());
    tri.color = hud_art::ButtonRim();
    tri.raycastTarget = false;
    mark.transform().localEulerAngles = {0, 0, 90};
    // The board shows the arrows its moves need; until then each rests on the side it names.
    static constexpr float kRestingTurn[] = {270, 180, 90, 0, 225, 135, 45, 315};
    turner.transform().localEulerAngles = {0, 0, kRestingTurn[dir]};
    if (dir >= 4) holder.SetActive(false);
    pad.JoyStickDirectionObj.push_back(&holder);
}

void Build(GameObject& root) {
    auto& rootRect = engine::EnsureRectTransform(root);
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    root.AddComponent<engine::GraphicRaycaster>();

    GameObject& popup = Placed(root, "GamePlayAssistPopup", {0, 0}, {kPadSize, kPadSize});
    auto& pad = popup.AddComponent<GamePlayAssistPopupNew>();
    // The plate takes the drag; the arrows on it take the taps.
    GameObject& plate = Placed(popup, "bg", {0, 0}, {kPadSize, kPadSize});
    auto& plateImage = plate.AddComponent<engine::Image>();
    plateImage.sprite = engine::ShapeSprites::Circle(static_cast<int>(kPadSize), Color::white());
    plateImage.color = Color(0.13f, 0.16f, 0.26f, 0.55f);
    pad.JoyStickBgList.push_back(&plate);
    auto& hit = popup.AddComponent<engine::Image>();
    hit.color = Color(1, 1, 1, 0);
    // The cross behind the straight arrows; ring boards, whose arrows go round with the cell, leave it out.
    GameObject& cross = Placed(popup, "ArrowBgRoot", {0, 0}, {kPadSize, kPadSize});
    auto& crossImage =
        Placed(cross, "cross", {0, 0}, {kPadSize * 0.78f, kPadSize * 0.78f}).AddComponent<engine::Image>();
    crossImage.sprite =
        engine::ShapeSprites::RingSector(static_cast<int>(kPadSize * 0.39f), 10, 0, 360, Color::white());
    crossImage.color = Color(1, 1, 1, 0.18f);
    crossImage.raycastTarget = false;
    pad.JoyStickArrowBgRoot = &cross;
    GameObject& arrows = Placed(popup, "Arrows", {0, 0}, {kPadSize, kPadSize});
    // Direction numbers: up 0, right 1, down 2, left 3, then the diagonals up-right .. left-up.
    for (int dir = 0; dir < 8; ++dir) Arrow(pad, arrows, dir);
    GameObject& grip = Placed(popup, "grip", {0, 0}, {56, 56});
    auto& gripImage = grip.AddComponent<engine::Image>();
    gripImage.sprite = engine::ShapeSprites::RingSector(28, 16, 0, 360, Color::white());
    gripImage.color = Color(1, 1, 1, 0.7f);
    gripImage.raycastTarget = false;
    GameObject& hand = Placed(popup, "hand", {60, -80}, {60, 60});
    hud_art::AddIcon(hand, hud_art::Icon::Pad, 50, hud_art::Accent());
    hand.SetActive(false);
    pad.hand = &hand;
    pad.JoyStickHand = &hand;
}

}  // namespace

void GamePlayAssistPopupNew::RegisterTemplate() {
    engine::Templates::Register(screen_names::kGamePlayAssistNew, Build);
}

}  // namespace game
