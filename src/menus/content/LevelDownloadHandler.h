#pragma once
// Installs the level packs a mode needs next. For now it only answers the menu's check; the pack
// download itself comes with the level-content work.

#include "base/ProfileEnums.h"
#include "base/Singleton.h"

namespace game {

class LevelDownloadHandler final : public Singleton<LevelDownloadHandler> {
public:
    // Starts fetching the mode's next pack when the installed levels run short.
    void CheckForRuntimeLevels(GameModes modeToCheck);

    int checksStarted = 0;  // how many checks were asked for (read by tests)
};

}  // namespace game
