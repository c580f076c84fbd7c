#pragma once
// The bonus round's chest, "Prefabs/treasure_box": a box with its lid and a "coinimg" the count-up flies
// from. Drawn from flat shapes for a 48-unit cell, like the board's other templates.

namespace game {

// Registers the template once; later calls do nothing.
void RegisterBonusPrefabs();

}  // namespace game
