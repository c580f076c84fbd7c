#include "editor/AudioReplaceManager.h"
#include "engine/audio/AudioSource.h"
#include "base/AudioManager.h"
#include "base/ExtentionMenthods.h"

namespace game {

void ExtentionMenthods::audio_playOneShot(engine::AudioSource& source,
                                          const std::shared_ptr<engine::AudioClip>& clip, bool fromPlayer) {
    if (!AudioManager::SoundStatus && !fromPlayer) return;
    if (auto played = AudioReplaceManager::Replacement(clip)) source.PlayOneShot(played);
}

void ExtentionMenthods::audio_play(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) clip = source.clip();
    clip = AudioReplaceManager::Replacement(clip);
    if (!clip) return;
    if (source.clip() != clip) source.SetClip(clip);
    source.Play();
}

}  // namespace game
