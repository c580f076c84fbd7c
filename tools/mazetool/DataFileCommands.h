#pragma once
// Reading and repairing the game's enciphered data files (saves, caches) with the game's own cipher.

#include "tools/mazetool/Commands.h"

namespace mazetool {

int RunDecrypt(const Args& args);
int RunEncrypt(const Args& args);

}  // namespace mazetool
