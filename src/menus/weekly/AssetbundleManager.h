#pragma once
// Loads the pictures that content downloads keep in the data folder (category level pictures and
// icons, two-player level pictures, in the stored byte order), the week's picture and the daily
// challenge's pictures from their packaged bundle. Only the bundle is kept; the other loaders keep no
// state, so they are reachable without the scene's component.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/objects/Component.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/services/delivery/AssetPackDelivery.h"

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
    // The first picture of the packaged "dailychallange" bundle whose name contains imageId; the
    // bundle is opened once and kept.
    Picture LoadSpriteForDailyChallange(std::string_view imageId);

    static Picture LoadXmlForCurrentLevel(std::string_view) { return nullptr; }
    static Picture LoadSpriteForCurrentLevel(std::string_view) { return nullptr; }
    void LoadCurrentLevelAssteBundle(int /*LevelNo*/) {}

    // The daily-challenge bundle once opened (an empty pack when it did not open).
    std::optional<engine::AssetPack> dailyChallangeBundle;

private:
    static inline engine::Handle<AssetbundleManager> instance_;
};

}  // namespace game
