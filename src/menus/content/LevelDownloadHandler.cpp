/*
 * Counts the checks asked for and logs the name of the mode each was for.
 */
#include "menus/content/LevelDownloadHandler.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void LevelDownloadHandler::CheckForRuntimeLevels(GameModes modeToCheck) {
    ++checksStarted;
    engine::Log::Info(std::string("level pack check for ") + GameModesName(modeToCheck));
}

}  // namespace game
