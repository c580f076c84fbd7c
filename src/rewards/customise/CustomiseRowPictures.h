#pragma once
// The catalogue's pictures for the rows, loaded once from the packaged assets; a missing picture gives
// null and the row leaves its image element as it is.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprites/Sprite.h"

namespace game::customise {

std::shared_ptr<engine::Sprite> Picture(std::string_view path);
// The row text of a title id carrying "###": the item's number counted from 1.
std::string TitleText(std::string_view titleId, int id);

}  // namespace game::customise
