#pragma once
// Where a rewarded video was asked for; every listener of the video events acts only on its own.

namespace game {

enum class AdPlacement { NotDefine = 0, EpisodeVideoReward = 5 };

}  // namespace game
