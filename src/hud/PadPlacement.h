#pragma once
// The arrow pad's resting place: kept inside the play area (and above the bottom banner while one
// shows), and the stored per-orientation positions, written as culture-independent numbers.

#include <string_view>

#include "engine/core/Math.h"

namespace game {

namespace pad_placement {

inline constexpr float kNone = 9999;  // a coordinate that means "no position stored"
inline constexpr float kBannerClearance = 130;

// The anchored position (relative to the play area's centre) the pad settles to. When the pad is larger
// than the area, the right and top bounds win.
engine::Vector2 Settle(engine::Vector2 position, engine::Vector2 area, engine::Vector2 pad,
                       bool bannerShowing);

// One stored coordinate; a missing key or a value that does not read as a number is kNone.
float ReadCoordinate(std::string_view key);
void WriteCoordinate(std::string_view key, float value);

// The stored position of one orientation, or kNone in both coordinates.
engine::Vector2 Read(bool landscape);
void Write(bool landscape, engine::Vector2 position);
bool IsNone(engine::Vector2 position);

}  // namespace pad_placement

}  // namespace game
