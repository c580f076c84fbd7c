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
    // Two rows, each climbing gently towards the turn, so the path reads upwards; the turn leaves room
    // for the skip offer under a slot.
    return {90.0f + 140.0f * column, row == 0 ? 130.0f + 20.0f * column : 440.0f - 20.0f * column};
}

engine::Vector2 EpisodeSlotPlaces::HeaderOf(bool landscape) {
    // Portrait episodes climb, so their name stands at the bottom where they begin.
    if (landscape) return {266, 470};
    return {300, 34};
}

}  // namespace game
