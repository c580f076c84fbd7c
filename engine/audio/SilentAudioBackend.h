#pragma once
// Plays nothing and records every call, for tests and machines without a sound device. A main clip
// counts as playing until it is stopped or, when it does not loop and its length is known, until
// that much real time of the loop (Runtime::realTime) has passed, not counting time spent paused.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioCall {
    enum class Kind { Play, PlayOneShot, Stop, SetVolume, SetLoop, Release, Pause, Resume };
    Kind kind;
    int source;
    std::string clip;  // empty where the call has none
    float volume = 0;
    bool loop = false;
};

class SilentAudioBackend final : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    void Play(int source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void PlayOneShot(int source, const std::shared_ptr<AudioClip>& clip, float volume) override;
    void Stop(int source) override;
    void SetVolume(int source, float volume) override;
    void SetLoop(int source, bool loop) override;
    bool IsPlaying(int source) override;
    void Pause(int source) override;
    void Resume(int source) override;
    bool IsPaused(int source) override;
    float Position(int source) override;
    void Release(int source) override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    // Calls of one kind, in order.
    std::vector<AudioCall> CallsOf(AudioCall::Kind kind) const;
    void ClearCalls() { calls_.clear(); }

private:
    struct Voice {
        std::string clip;
        float length = 0;
        double startedAt = 0;  // moved on by the time spent paused
        double pausedAt = 0;
        bool loop = false;
        bool playing = false;
        bool paused = false;
    };
    static double Now();
    static double Elapsed(const Voice& voice);

    std::vector<AudioCall> calls_;
    std::map<int, Voice> voices_;
};

}  // namespace engine
