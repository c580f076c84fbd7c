/*
 * Forwards each request, under this source's number, to whatever backend Audio holds at that
 * moment. Clip, volume and loop are kept here as well, because Play hands all three to the backend
 * anew. Starting or resuming a sound needs an active, enabled component, while pausing and
 * stopping do not.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

AudioSource::AudioSource() : id_(Audio::NewSourceId()) {}

AudioSource::AudioSource(const AudioSource& original)
    : Component(original),
      id_(Audio::NewSourceId()),
      clip_(original.clip_),
      volume_(original.volume_),
      loop_(original.loop_) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (clip_ && isPlaying()) Audio::Backend().Stop(id_);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a source already at 1 makes no backend call.
    if (volume == volume_) return;
    volume_ = volume;
    Audio::Backend().SetVolume(id_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    Audio::Backend().SetLoop(id_, loop_);
}

bool AudioSource::isPlaying() const {
    return clip_ && Audio::Backend().IsPlaying(id_);
}

bool AudioSource::isPaused() const {
    return clip_ && Audio::Backend().IsPaused(id_);
}

float AudioSource::time() const {
    return clip_ ? Audio::Backend().Position(id_) : 0.0f;
}

void AudioSource::Pause() {
    Audio::Backend().Pause(id_);
}

void AudioSource::UnPause() {
    if (!isActiveAndEnabled()) return;
    Audio::Backend().Resume(id_);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    Audio::Backend().Play(id_, clip_, loop_, volume_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    // A source at 0.5 with a scale of 0.5 plays the shot at 0.25.
    Audio::Backend().PlayOneShot(id_, clip, volume_ * std::clamp(volumeScale, 0.0f, 1.0f));
}

void AudioSource::Stop() {
    Audio::Backend().Stop(id_);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Release rather than Stop, so that the backend also drops its entry for this number.
    Audio::Backend().Release(id_);
}

}  // namespace engine
