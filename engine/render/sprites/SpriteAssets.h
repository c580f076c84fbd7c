#pragma once
// PNG sprites from the packaged assets folder, loaded once and shared.

#include <memory>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/render/sprites/Sprite.h"

namespace engine {

class SpriteAssets {
public:
    // `relativePath` names a PNG under the assets folder ("images/coin.png"); absolute paths and ".." parts
    // are refused, so names that come from data files cannot reach outside the assets.
    static Result<std::shared_ptr<Sprite>> Load(std::string_view relativePath);
    static void ClearCache();
};

}  // namespace engine
