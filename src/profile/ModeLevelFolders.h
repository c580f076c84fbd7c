#pragma once
// The folder each mode keeps its levels in, below the packaged assets and below the data folder where
// downloaded packs are installed. Modes without a folder of their own play from the classic one.

#include <string_view>

#include "base/ProfileEnums.h"

namespace game {

class ModeLevelFolders {
public:
    ModeLevelFolders() = delete;

    static constexpr std::string_view Classic = "Levels/";

    // The folder with its trailing slash.
    static std::string_view Of(GameModes mode);
};

}  // namespace game
