#pragma once
// The game's own steps for `--script`: moving the token and checking how the attempt stands.
//
//   move DIR            once the board takes input, the direction goes in as the arrow pad's press
//                       (DIR as `mazetool level show` names sides: L, R, U, D, UR, RD, DL, LU); a
//                       move the board refuses is logged and the script goes on
//   expect-status NAME  once the token rests, fail unless the attempt stands at NAME (NotDefined,
//                       Completed or Failed)
//   turn portrait|landscape  the phone turned: the screen swaps its sides (the headless picture with it)

#include <string>

namespace game {

class ScriptSteps {
public:
    static void Register();
    static std::string Help();
};

}  // namespace game
