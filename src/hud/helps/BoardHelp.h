#pragma once
// The board's in-level help steps that the display side builds: the swipe lesson's step and arrow, and
// the wiring that lets the board call them after a rotation.

namespace game {

class Gameplay;
class BoardHelpState;

namespace board_help {

// The help's state on the board object.
BoardHelpState& StateOf(Gameplay& board);
// The text, symbols and hand of the square lesson's current step.
void setFirstHelpForOrientation(Gameplay& board);
// The direction arrow and the hand along the first step of the way to the end cell.
void setarrowforswipe(Gameplay& board);
// Lets a turned board lay the lesson out again.
void Register();

}  // namespace board_help
}  // namespace game
