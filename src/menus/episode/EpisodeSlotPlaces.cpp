#include "menus/episode/EpisodeSlotPlaces.h"

namespace game {

engine::Vector2 EpisodeSlotPlaces::Of(int k, bool landscape) {
    const int i = (k - 1) % 8;
    const int row = i / 4;
    const int column = row == 0 ? i % 4 : 3 - i % 4;  // the second row runs back
    if (landscape) {
        // Two rows across the episode, the first one low.
        return {76.0f + 126.0f * column, 150.0f + 190.0f * row};
    }
    // Two rows, the first near the bottom, each gently climbing so the path reads upwards.
    return {90.0f + 140.0f * column, 90.0f + 210.0f * row + 24.0f * column * (row == 0 ? 1 : -1) + (row ? 72.0f : 0)};
}

engine::Vector2 EpisodeSlotPlaces::HeaderOf(bool landscape) {
    if (landscape) return {266, 470};
    return {300, 485};
}

}  // namespace game
