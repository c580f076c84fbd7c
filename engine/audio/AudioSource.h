#pragma once
// A component that plays sounds: one main clip (Play, Stop, loop) and one-shots over it
// (PlayOneShot), at the source's volume. Disabling the object stops it, as does destroying it.
//
//   auto& music = object.AddComponent<AudioSource>();
//   music.SetClip(Audio::LoadClip("Sounds/MainMenuBG").value_or(nullptr));
//   music.SetLoop(true);
//   music.Play();
//   source.PlayOneShot(tapClip);

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/objects/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();
    // A copy is a source of its own with the same clip, volume and loop; it is not playing.
    AudioSource(const AudioSource& original);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // False while paused.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip; kept while paused.
    float time() const;

    // From the start of the clip, also after a pause.
    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    // Holds the sound where it is; UnPause goes on from there.
    void Pause();
    void UnPause();

    int sourceId() const { return id_; }

    void OnDisable() override;
    void OnDestroy() override;

private:
    int id_;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
};

}  // namespace engine
