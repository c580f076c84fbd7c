#pragma once
// The in-level display's own drawn icons and panels: white shapes the images tint, made once per
// size and kind and shared.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/objects/GameObject.h"
#include "engine/render/sprites/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game::hud_art {

enum class Icon {
    Pause,
    Hint,
    Reset,
    Theme,
    Shop,
    Pad,
    Play,
    Close,
    Home,
    Sound,
    Music,
    Vibration,
    Chat,
    Video
};

std::shared_ptr<engine::Sprite> IconSprite(Icon icon, int size);

// A centred child image of the icon over the object.
engine::Image& AddIcon(engine::GameObject& parent, Icon icon, float size, engine::Color color);

// A round badge at the object's top right with a "Text" child.
engine::GameObject& AddBadge(engine::GameObject& parent, const char* name, engine::Color fill,
                             const char* text);

// Colours of the display, shared by the board's buttons and the popups.
engine::Color ButtonRim();
engine::Color Accent();
engine::Color PanelInk();

}  // namespace game::hud_art
