#pragma once
// The hazards' own play state: which enemy look comes next, the resets of enemies and cannons under way,
// the hit being played out and the token's invincibility, and the cannons' shots in flight.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/objects/GameObject.h"

namespace game {

struct HazardState {
    int enemyCounter = 0;
    int defaultEnemyCount = 1;  // the first enemy look of the level, chosen at each load
    // From a hit until its failure is recorded: the board takes no move, reset, skip or hint.
    bool hitInProgress = false;
    bool resettingEnemy = false;
    bool resettingTrap = false;
    bool IndicatorInvincible = false;
    std::vector<engine::Handle<engine::GameObject>> trapShurikenList;
};

}  // namespace game
