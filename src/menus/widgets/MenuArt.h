#pragma once
// The menus' pictures, drawn by code: button bodies, mode and side-button icons, the lock and info
// badges, the counter badge and the background. Every picture is white where it is drawn (images tint
// it), made once and shared.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/sprites/Sprite.h"

namespace game {

enum class MenuIcon {
    Classic,
    Enemy,
    Slippery,
    Trap,
    Hard,
    Multiplayer,
    OwnPhoto,
    Episodes,
    Customise,
    MoreGames,
    Settings,
    Achievement,
    Profile,
    Login,
    Play,
    Lock,
    Info,
    Coin,
    Creator,
    Help,
    Close,
};

class MenuArt {
public:
    // A rounded body for buttons and panels, sliced so it stretches without bending its corners.
    static std::shared_ptr<engine::Sprite> Body();
    // A pill with half-circle ends, sliced.
    static std::shared_ptr<engine::Sprite> Pill();
    static std::shared_ptr<engine::Sprite> Disc();
    static std::shared_ptr<engine::Sprite> Icon(MenuIcon icon);
    // The icon's pixels, `size` a side (quickest in multiples of 8), and its outline as an inside test on
    // coordinates from 0 to 1 over its square (y up).
    static std::vector<engine::Rgba8> DrawIcon(MenuIcon icon, int size);
    static bool IconCovers(MenuIcon icon, float x, float y);
    // Dark blue at the top fading to violet at the bottom, with faint maze corridors.
    static std::shared_ptr<engine::Sprite> Background();

    // The colour each mode wears on its button and popups.
    static engine::Color ModeColor(MenuIcon mode);
    static constexpr engine::Color Ink() { return engine::Color::FromRgba8(34, 38, 58); }
    static constexpr engine::Color Paper() { return engine::Color::FromRgba8(246, 243, 236); }
};

}  // namespace game
