#pragma once
// Script steps for the forms and the own-photo popups:
//
//   type TEXT           the rest of the line typed into the focused text field, as a keyboard would
//                       (the field's filters apply)
//   load-photo SOURCE   a photo put where the own-photo crop popup reads it, and the popup opened:
//                       SOURCE is a PNG file, or WIDTHxHEIGHT for a drawn test picture of that size

#include <string>

namespace game {

void RegisterFormScriptSteps();
std::string FormScriptStepsHelp();

}  // namespace game
