#pragma once
// Both countdown faces run one clock: a fill that empties and a hand that turns once round over the
// run, each tween under its own id so the countdowns can pause and play them by id.

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

void RunClockFace(engine::Image* fill, engine::GameObject* hand, float seconds, int fillId, int handId);
// Kills both tweens and fills the face again.
void StopClockFace(engine::Image* fill, int fillId, int handId);

}  // namespace game
