#pragma once
// mazetool level show / solve / grade / generate.

#include "tools/mazetool/Commands.h"

namespace mazetool {

int RunLevelShow(const Args& args);
int RunLevelSolve(const Args& args);
int RunLevelGrade(const Args& args);
int RunLevelGenerate(const Args& args);

}  // namespace mazetool
