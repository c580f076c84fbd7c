/*
 * Plays clips on an AudioSource reached directly, through a GameObject or through a Transform. The
 * object and transform forms look up the source and do nothing when there is none. Whatever the
 * route, the clip passes through ClipReplacement::Of just before it plays, and an empty result
 * plays nothing. The switches differ by overload: AudioManager::SoundStatus guards the one-shots,
 * while MusicStatus guards only the audio_play that takes a GameObject.
 */
#include "base/AudioManager.h"
#include "base/ClipReplacement.h"
#include "base/ExtentionMenthods.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/objects/GameObject.h"

namespace game {

void ExtentionMenthods::audio_playOneShot(engine::AudioSource& source,
                                          const std::shared_ptr<engine::AudioClip>& clip, bool fromPlayer) {
    // The switch blocks only sounds the player did not ask for: with SoundStatus false, a call
    // with fromPlayer true still plays.
    if (!AudioManager::SoundStatus && !fromPlayer) return;
    if (auto played = ClipReplacement::Of(clip)) source.PlayOneShot(played);
}

void ExtentionMenthods::audio_play(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip) {
    // The fallback comes before the replacement lookup, so the source's own clip can be swapped
    // too.
    if (!clip) clip = source.clip();
    clip = ClipReplacement::Of(clip);
    if (!clip) return;
    // The clip is set only when it differs, but Play is called either way, so asking for the
    // current clip still starts it.
    if (source.clip() != clip) source.SetClip(clip);
    source.Play();
}

namespace {

// The clip is taken by value so that the coroutine keeps it alive during the wait; the source is
// only referenced.
engine::Routine PlayAfter(engine::AudioSource& source, float delay, std::shared_ptr<engine::AudioClip> clip) {
    co_await engine::WaitForSeconds{delay};
    ExtentionMenthods::audio_play(source, std::move(clip));
}

}  // namespace

void ExtentionMenthods::audio_playDelayed(engine::AudioSource& source, float delay,
                                          std::shared_ptr<engine::AudioClip> clip) {
    // The wait belongs to the source, so a source that goes away takes its pending sound with it.
    source.StartCoroutine(PlayAfter(source, delay, std::move(clip)));
}

void ExtentionMenthods::audio_playOneShot(engine::GameObject* object,
                                          const std::shared_ptr<engine::AudioClip>& clip) {
    // There is no fromPlayer exception here, so with sound off this overload stays silent for
    // every caller.
    if (!object || !AudioManager::SoundStatus) return;
    auto* source = object->GetComponent<engine::AudioSource>();
    if (!source) return;
    if (auto played = ClipReplacement::Of(clip)) source->PlayOneShot(played);
}

void ExtentionMenthods::audio_playOneShot(engine::Transform* transform,
                                          const std::shared_ptr<engine::AudioClip>& clip, bool /*isLoad*/) {
    // A null transform becomes a null object, which the overload above ignores.
    audio_playOneShot(transform ? &transform->gameObject() : nullptr, clip);
}

void ExtentionMenthods::audio_play(engine::GameObject* object, std::shared_ptr<engine::AudioClip> clip) {
    if (!object || !AudioManager::MusicStatus) return;
    if (auto* source = object->GetComponent<engine::AudioSource>()) audio_play(*source, std::move(clip));
}

void ExtentionMenthods::audio_play(engine::Transform& transform, std::shared_ptr<engine::AudioClip> clip) {
    // MusicStatus is not read on this path, so a caller that must respect it has to check first.
    if (auto* source = audioSource(transform)) audio_play(*source, std::move(clip));
}

engine::AudioSource* ExtentionMenthods::audioSource(engine::Transform& transform) {
    return transform.GetComponent<engine::AudioSource>();
}

}  // namespace game
