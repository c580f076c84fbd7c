#pragma once
// The episode screen's pictures, drawn by code and named as the screen asks for them ("circle_red",
// "Skip_status_blue", "episode_pattern_greenL", ...): each name ends in its colour set, blue, red,
// green or pur, and an "L" for the landscape form. Made once per name and shared.

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/sprites/Sprite.h"

namespace game {

class EpisodeArt {
public:
    // Null for a name the screen never uses.
    static std::shared_ptr<engine::Sprite> Named(std::string_view name);
    // The set's main colour: "blue" (the templates' own), "red", "green", "pur".
    static engine::Color SetColor(std::string_view set);
    // Slot faces that all modes share: played (white disc), current (gold disc) and the ring round a slot.
    static std::shared_ptr<engine::Sprite> PlayedFace();
    static std::shared_ptr<engine::Sprite> CurrentFace();
    static std::shared_ptr<engine::Sprite> Ring();
    static std::shared_ptr<engine::Sprite> Lock();
};

}  // namespace game
