#pragma once
// The hazards' own templates under "Prefabs/": the three enemy looks, the area dot, the wall cannon
// with its recoil and muzzle flash, its shot, the wall burst and the token's death. Drawn from flat
// shapes sized for a 48-unit cell; the board scales them by its block weight.

namespace game {

void RegisterHazardPrefabs();

}  // namespace game
