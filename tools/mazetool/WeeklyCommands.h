/*
 * Declares the command that makes a week from a picture.
 */
#pragma once

#include "tools/mazetool/Commands.h"

namespace mazetool {

int RunWeeklyMake(const Args& args);

}  // namespace mazetool
