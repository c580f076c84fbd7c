#pragma once
// Copies a bundle of weekly puzzles that ships in the packaged streaming folder into the data folder
// when it starts ("WeeklyLevel/LevelData/" + the week folder of each asset), and shows a stored
// picture on demand. It acts only where a scene carries it.

#include <string>
#include <string_view>

#include "engine/core/objects/Component.h"

namespace engine {
class Image;
}

namespace game {

class AssetbundleLoading final : public engine::Component {
public:
    // The bundle file's name in the streaming folder.
    std::string assetName;
    engine::Image* thisIMage = nullptr;

    void Start() override;
    // Shows the picture at `path` in thisIMage; a file that does not decode hides it.
    void LoadImage(std::string_view path);

    // How many assets the last start copied.
    int copied = 0;
};

}  // namespace game
