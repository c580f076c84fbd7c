#pragma once
// The board's effect and marker templates under "Prefabs/": end glows, teleporters and their editing
// marks, cannon arrows and the shot, the token, the end marker, the opponent's token, ice shines, and the
// spawner's effects. Drawn from flat shapes sized for a 48-unit cell; the board scales them by its block
// weight. Every named child the board reaches for is there.

namespace game {

// Registers every template once; later calls do nothing.
void RegisterBoardPrefabs();

// The teleporter's disc reaches this far from its middle, rim included, before any scaling.
inline constexpr float kTeleporterDiscRadius = 18.25f;

}  // namespace game
