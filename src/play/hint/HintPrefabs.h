#pragma once
// The hint's templates: the arrows in the theme colour sets (each with its dot "point" and a
// "Particle System"), the first-hint toast, and a plain power shop until the shop screen is built. Drawn
// five times a cell's size; the board scales them down by its block weight.

namespace game {

// Registers every template once; a power shop registered elsewhere is kept.
void RegisterHintPrefabs();

}  // namespace game
