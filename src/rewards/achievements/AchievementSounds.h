#pragma once
// The achievement sounds, synthesised: the toast's chime, a star lighting, the check mark of a
// completed achievement and the coins flying to the counter.

#include <memory>

namespace engine {
class AudioClip;
}

namespace game::achievement_sounds {

std::shared_ptr<engine::AudioClip> Notification();
std::shared_ptr<engine::AudioClip> Star();
std::shared_ptr<engine::AudioClip> GreenCheckMark();
std::shared_ptr<engine::AudioClip> CoinCollect();

}  // namespace game::achievement_sounds
