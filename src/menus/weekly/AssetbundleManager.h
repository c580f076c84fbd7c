#pragma once
// Loads the pictures that content downloads keep in the data folder (category level pictures and
// icons, two-player level pictures, in the stored byte order) and the week's picture. The loaders keep
// no state, so they are reachable without the scene's component.

#include <memory>
#include <string_view>

#include "engine/core/objects/Component.h"
#include "engine/render/sprites/Sprite.h"

namespace game {

class AssetbundleManager final : public engine::Component {
public:
    static AssetbundleManager* Instance() { return instance_.get(); }
    void Awake() override;

    using Picture = std::shared_ptr<engine::Sprite>;

    // "LevelData/" + name + ".jpg", or "Multiplayer/LevelData/" + name + ".jpg" in the two-player flow.
    static Picture LoadSpriteFromPersistent(std::string_view LoadLevelName, bool isMultiplayerFlow);
    // "CategoryIcon/" + name + ".png".
    static Picture LoadCategoryIconFromPersistent(std::string_view LoadLevelName);
    // The week's picture at the handler's imagePath: a file there as an ordinary encoded picture,
    // otherwise the packaged picture of that resource path.
    static Picture LoadSpriteFromWeekly();

    static Picture LoadXmlForCurrentLevel(std::string_view) { return nullptr; }
    static Picture LoadSpriteForCurrentLevel(std::string_view) { return nullptr; }
    void LoadCurrentLevelAssteBundle(int /*LevelNo*/) {}

private:
    static inline engine::Handle<AssetbundleManager> instance_;
};

}  // namespace game
