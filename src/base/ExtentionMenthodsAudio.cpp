#include "base/AudioManager.h"
#include "base/ClipReplacement.h"
#include "base/ExtentionMenthods.h"
#include "engine/audio/AudioSource.h"

namespace game {

void ExtentionMenthods::audio_playOneShot(engine::AudioSource& source,
                                          const std::shared_ptr<engine::AudioClip>& clip, bool fromPlayer) {
    if (!AudioManager::SoundStatus && !fromPlayer) return;
    if (auto played = ClipReplacement::Of(clip)) source.PlayOneShot(played);
}

void ExtentionMenthods::audio_play(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) clip = source.clip();
    clip = ClipReplacement::Of(clip);
    if (!clip) return;
    if (source.clip() != clip) source.SetClip(clip);
    source.Play();
}

}  // namespace game
