#pragma once
// mazetool level play: a level played on the real board, headless, on a stepped clock.

#include "tools/mazetool/Commands.h"

namespace mazetool {

int RunLevelPlay(const Args& args);

}  // namespace mazetool
