#pragma once
// Showing how the game's request signer signs a request.

#include "tools/mazetool/Commands.h"

namespace mazetool {

int RunCloudSign(const Args& args);

}  // namespace mazetool
