#include "hud/GamePlayAssistPopupNew.h"

#include <cmath>
#include <string>

#include "board/scene/Gameplay.h"
#include "engine/core/Templates.h"
#include "engine/render/ShapeSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/layout/CustomAnchorSetter.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr float kPadRadius = 110;
constexpr float kArrowOffset = 70;

GameObject& Child(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

// An arrow graphic points left at rotation 0, as the board's markers do; its holder turns it.
void BuildArrow(GamePlayAssistPopupNew& pad, GameObject& root, Direction d) {
    GameObject& holder = Child(root, std::string("Holder") + DirectionName(d), {0, 0}, {0, 0});
    GameObject& arrow = Child(holder, std::string("Arrow") + DirectionName(d), {-kArrowOffset, 0}, {56, 56});
    auto& image = arrow.AddComponent<engine::Image>();
    image.sprite = engine::ShapeSprites::Polygon(56, 56, {{0, 0.5f}, {1, 0}, {1, 1}});
    image.color = Color(1, 1, 1, 0.1f);
    image.raycastTarget = false;
    GameObject& btn = Child(arrow, "btn", {0, 0}, {72, 72});
    btn.AddComponent<engine::Image>().color = Color(1, 1, 1, 0);
    auto& button = btn.AddComponent<engine::Button>();
    button.SetEnabled(false);
    engine::Handle<GamePlayAssistPopupNew> handle(&pad);
    button.onClick.AddListener([handle, d] {
        if (handle) handle->OnArrowClick(d);
    });
    arrow.SetActive(false);
    pad.JoyStickDirectionObj[static_cast<std::size_t>(d)] = &arrow;
}

void Build(GameObject& root) {
    auto& rect = engine::EnsureRectTransform(root);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    GameObject& content = Child(root, "GamePlayAssistPopup", {0, 0}, {2 * kPadRadius, 2 * kPadRadius});
    // Below the board in portrait; beside it, in the lower right corner, in landscape.
    auto& side = content.AddComponent<CustomAnchorSetter>();
    side.doUpdatePosition = true;
    side.Anchor_min_P = side.Anchor_max_P = {0.5f, 0};
    side.Position_P = {0, kPadRadius + 190};
    side.Anchor_min_L = side.Anchor_max_L = {1, 0};
    side.Position_L = {-kPadRadius - 60, kPadRadius + 40};
    auto& pad = content.AddComponent<GamePlayAssistPopupNew>();

    // Eight pieces of a ring, one behind each direction; square boards show the four straight ones.
    for (int i = 0; i < 8; ++i) {
        GameObject& piece =
            Child(content, "Bg" + std::to_string(i), {0, 0}, {2 * kPadRadius, 2 * kPadRadius});
        auto& image = piece.AddComponent<engine::Image>();
        const float start = 180.0f - 22.5f - 45.0f * static_cast<float>(i);
        image.sprite = engine::ShapeSprites::RingSector(static_cast<int>(kPadRadius), kPadRadius * 0.35f,
                                                        start, 44.0f, Color(0.1f, 0.12f, 0.2f, 0.55f));
        image.raycastTarget = false;
        pad.JoyStickBgList.emplace_back(&piece);
    }
    // The straight pieces first, as square boards take the first four.
    std::swap(pad.JoyStickBgList[1], pad.JoyStickBgList[2]);
    std::swap(pad.JoyStickBgList[2], pad.JoyStickBgList[4]);
    std::swap(pad.JoyStickBgList[3], pad.JoyStickBgList[6]);

    GameObject& arrowBg = Child(content, "JoyStickArrowBgRoot", {0, 0}, {80, 80});
    auto& hub = arrowBg.AddComponent<engine::Image>();
    hub.sprite = engine::ShapeSprites::Circle(80, Color(1, 1, 1, 0.25f));
    hub.raycastTarget = false;
    pad.JoyStickArrowBgRoot = &arrowBg;

    for (Direction d : {Direction::Up, Direction::Right, Direction::Down, Direction::Left, Direction::UpRight,
                        Direction::RightDown, Direction::DownLeft, Direction::LeftUp})
        BuildArrow(pad, content, d);

    GameObject& hand = Child(content, "JoyStickHand", {0, 0}, {48, 48});
    auto& handImage = hand.AddComponent<engine::Image>();
    handImage.sprite = engine::ShapeSprites::Circle(48, Color::FromRgba8(255, 214, 120));
    handImage.raycastTarget = false;
    hand.SetActive(false);
    pad.JoyStickHand = &hand;
}

}  // namespace

void GamePlayAssistPopupNew::RegisterTemplate() {
    engine::Templates::Register("GamePlayAssistNew", Build);
}

void GamePlayAssistPopupNew::OnArrowClick(Direction dir) {
    if (isPopupBeingDragged) return;
    Gameplay* board = Gameplay::Instance();
    if (!board) return;
    board->OnEndDragCoroutine(engine::Vector3::zero(), dir);
    board->joystickUsedInLevel = true;
}

}  // namespace game
