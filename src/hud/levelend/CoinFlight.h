#pragma once
// Coins flying from a reward into a coin counter: nine copies of a coin picture, one every 0.04 s, each
// sliding to the counter's coin in 0.35 s and gone on arrival. Shared by the level-end and thanks popups.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/GameObject.h"

namespace game {

struct CoinFlightOptions {
    int copies = 9;
    float interval = 0.04f;
    float duration = 0.35f;
    engine::Vector3 raise{0, 0, 0};  // added to the start point, in world units
    std::function<void()> onArrival;  // told as each copy reaches the counter
};

// `coin` is the picture copied, `start` where the copies appear (their parent is the start's parent),
// `target` the counter's coin they fly to.
engine::Routine FlyCoins(engine::Handle<engine::GameObject> coin, engine::Handle<engine::GameObject> start,
                         engine::Handle<engine::GameObject> target, CoinFlightOptions options = {});

}  // namespace game
