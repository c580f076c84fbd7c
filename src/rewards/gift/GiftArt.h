#pragma once
// The drawn pictures of the gift popups: the four box looks (shadow, bottom and cap apart, so the cap can
// lift off), the box as one picture for the small popups, the sparkles that burst from an opening box,
// the reward icons, the ribbon behind the header and the cards of the chest info. All painted by code.

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

// One box look: what the gift popup puts on its "shadow", "box-bottom" and "box-cap" images.
struct GiftSprites {
    std::shared_ptr<engine::Sprite> shadow;
    std::shared_ptr<engine::Sprite> box_bottom;
    std::shared_ptr<engine::Sprite> box_cap;
};

// Reward icons by the popup's table: 0 coin, 1 hint power, 2 swap power, 3 life.
enum class GiftIcon { Coin = 0, HintPower = 1, SwapPower = 2, Life = 3 };

class GiftArt {
public:
    GiftArt() = delete;

    // The box's parts in layout units; the sprites are painted at twice that.
    static constexpr engine::Vector2 kBottomSize{170, 120};
    static constexpr engine::Vector2 kCapSize{196, 62};
    static constexpr engine::Vector2 kShadowSize{210, 44};

    // The main colour of a look (0 green, 1 blue, 2 red, 3 weekly purple).
    static engine::Color LookColor(int look);
    // Painted once per look and shared.
    static const GiftSprites& BoxSprites(int look);
    // The closed box as one picture, square, for the rescue popup and the chest cards.
    static std::shared_ptr<engine::Sprite> BoxPicture(int look);
    static std::shared_ptr<engine::Sprite> Icon(GiftIcon icon);
    // The ribbon behind the header: a short one for portrait, a long one for landscape.
    static std::shared_ptr<engine::Sprite> Ribbon(bool landscape);
    // A chest card: a rounded card with a band of the look's colour at its top.
    static std::shared_ptr<engine::Sprite> CardSprite(int look);

    // A sparkle burst in the look's colours under `parent`, named `name`, playing while active.
    static engine::GameObject& AddSparkles(engine::GameObject& parent, const char* name, int look);
};

}  // namespace game
