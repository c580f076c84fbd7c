#pragma once
// Single sprites of packaged sprite sheets by name. A sheet lies in a folder of its own name: the
// picture "<Sheet>/<Sheet>.png" and its index "<Sheet>/<Sheet>.json" ({"sprites": [{"name", "x", "y",
// "w", "h"}, ...]}, pixels from the top left). Each sheet is read once per process, also when it turns
// out missing or empty.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprites/Sprite.h"

namespace game {

class SpriteLoader {
public:
    // The sprite of that name, or null when the sheet has none (or there is no such sheet).
    static std::shared_ptr<engine::Sprite> GetSpriteFromSheet(std::string_view CollectionName,
                                                              std::string_view SpriteName);

    // How many times a sheet was read from the assets (tests).
    static int LoadCount() { return loads_; }
    // Tests: forget every sheet.
    static void ResetStatics();

private:
    static std::vector<std::shared_ptr<engine::Sprite>> LoadSheet(std::string_view name);

    static inline std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>, std::less<>> SpriteData;
    static inline int loads_ = 0;
};

}  // namespace game
