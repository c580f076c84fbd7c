#pragma once
// Text assets packaged with the game, addressed like resources: a path under the assets folder without
// its extension ("Levels/Level-12-h"). A path that would lead out of the assets folder is never found.

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace game {

class PackagedResources {
public:
    PackagedResources() = delete;

    static bool Exists(std::string_view resourcePath);
    static engine::Result<std::string> LoadText(std::string_view resourcePath);
};

}  // namespace game
