#pragma once
// Which level file answers a level request, and what the board shows because of it.

#include <filesystem>
#include <string>

#include "base/ProfileEnums.h"

namespace game {

struct LevelFileChoice {
    enum class Source { Resource, DataFile, Default };

    Source source = Source::Default;
    LevelType kind = LevelType::NoLevel;
    std::string folder;  // the folder the file was looked for in ("Levels-20/"), empty for the editor's files
    std::string name;    // the level name looked for ("Level-5-h", "Level-1-Joystick")
    std::string
        resourcePath;  // Source::Resource: packaged path without extension ("DefaultLevel" for Default)
    std::filesystem::path file;  // Source::DataFile: the file in the data folder
    bool isHardLevel = false;    // the board's hard marker, and its decoration shown
    bool isBonusLevel = false;
    std::string slotMessage;  // "SLOT : (Level-5)" while the difficulty switch shows slots, else empty

    static constexpr const char* kDefaultLevel = "DefaultLevel";
};

}  // namespace game
