#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace game::review_screens {
// "ReviewRewardPopup", "RateUsPopup", "LikeTheGame" and "RateUsStarPopup".
void RegisterTemplates();
// The five-pointed star of the ratings, white (images tint it), drawn at twice `size`.
std::shared_ptr<engine::Sprite> StarSprite(int size);
}  // namespace game::review_screens
