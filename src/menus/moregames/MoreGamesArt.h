#pragma once
// The more-games screens' own pictures, drawn by code: page dots, the selection frame, the arrow
// buttons and the badge. White where tinted later; made once and shared.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/sprites/Sprite.h"

namespace game {

class MoreGamesArt {
public:
    static std::shared_ptr<engine::Sprite> DotOn();
    static std::shared_ptr<engine::Sprite> DotOff();
    // A rounded ring, sliced, that frames an icon without covering it.
    static std::shared_ptr<engine::Sprite> Frame();
    static std::shared_ptr<engine::Sprite> ArrowOn();
    static std::shared_ptr<engine::Sprite> ArrowOff();
    // A chevron pointing right; mirrored by a negative scale for the other way.
    static std::shared_ptr<engine::Sprite> Chevron();
    // A sibling app's icon and banner for the screens that carry their apps themselves: a rounded
    // square (a wide panel for the banner) in the app's colour with a little maze of its own.
    static std::shared_ptr<engine::Sprite> AppIcon(engine::Color colour, int seed);
    static std::shared_ptr<engine::Sprite> AppBanner(engine::Color colour, int seed);
};

}  // namespace game
