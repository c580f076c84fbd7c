/*
 * Turns catalogue paths and title ids into what a row displays, falling back quietly when a sprite
 * or text is missing.
 */
#include "rewards/customise/CustomiseRowPictures.h"

#include <string>

#include "base/localisation/LocalizationExtention.h"
#include "engine/render/sprites/SpriteAssets.h"

namespace game::customise {

std::shared_ptr<engine::Sprite> Picture(std::string_view path) {
    if (path.empty()) return nullptr;
    engine::Result<std::shared_ptr<engine::Sprite>> sprite = engine::SpriteAssets::Load(path);
    return sprite ? *sprite : nullptr;
}

std::string TitleText(std::string_view titleId, int id) {
    std::string text = LocalizationExtention::GetTextFromID(titleId);
    // A missing text shows the bare number: id 4 becomes "5". Only the first "###" is replaced.
    if (text.empty()) text = "###";
    if (const std::size_t at = text.find("###"); at != std::string::npos)
        text.replace(at, 3, std::to_string(id + 1));
    return text;
}

}  // namespace game::customise
