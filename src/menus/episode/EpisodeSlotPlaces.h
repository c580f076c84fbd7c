#pragma once
// Where the eight slots of an episode sit inside it: a path that snakes up (portrait) or along
// (landscape), as anchored positions from the episode's lower-left corner.

#include "engine/core/Math.h"

namespace game {

class EpisodeSlotPlaces {
public:
    static constexpr float kPortraitWidth = 600;
    static constexpr float kLandscapeHeight = 520;

    // Slot k from 1 to 8.
    static engine::Vector2 Of(int k, bool landscape);
    static engine::Vector2 HeaderOf(bool landscape);
};

}  // namespace game
