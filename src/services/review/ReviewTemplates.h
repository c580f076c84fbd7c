#pragma once

namespace game::review_screens {
// "ReviewRewardPopup", "RateUsPopup", "LikeTheGame" and "RateUsStarPopup".
void RegisterTemplates();
}  // namespace game::review_screens
