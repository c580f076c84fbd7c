#pragma once
// What AudioSource needs of a sound device. Sources are numbered by Audio::NewSourceId(); a source
// plays one main clip (Play, looping or not) and any number of one-shots over it. Volumes are 0..1;
// a one-shot plays at the source's volume times its own scale.

#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;

    virtual void Play(int source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void PlayOneShot(int source, const std::shared_ptr<AudioClip>& clip, float volume) = 0;
    // Stops the main clip and the one-shots.
    virtual void Stop(int source) = 0;
    virtual void SetVolume(int source, float volume) = 0;
    virtual void SetLoop(int source, bool loop) = 0;
    // Whether the main clip is playing; a paused one is not.
    virtual bool IsPlaying(int source) = 0;
    // Holds the main clip and the one-shots where they are; Resume goes on from there. Play and Stop end
    // a pause.
    virtual void Pause(int source) = 0;
    virtual void Resume(int source) = 0;
    virtual bool IsPaused(int source) = 0;
    // Seconds into the main clip (within the current round of a loop); 0 when it does not play.
    virtual float Position(int source) = 0;
    // The source is gone; stop what it plays and forget it.
    virtual void Release(int source) = 0;
};

}  // namespace engine
