#pragma once
// Sound through SDL2_mixer. Create() fails when the machine has no usable sound device; Audio then
// falls back to the silent backend.

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Result.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    static Result<std::unique_ptr<SdlAudioBackend>> Create();
    ~SdlAudioBackend() override;

    std::string name() const override { return "sdl-mixer"; }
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

private:
    SdlAudioBackend() = default;
    struct Voice {
        int channel = -1;                                                  // the main clip's mixer channel
        std::shared_ptr<AudioClip> clip;                                   // kept alive while it may play
        std::vector<std::pair<int, std::shared_ptr<AudioClip>>> oneShots;  // channel, clip
        float volume = 1;
        bool loop = false;
        // The mixer keeps no position of a channel: the main clip's is the time since it started, less
        // the time spent paused (milliseconds of SDL_GetTicks64).
        unsigned long long startedAt = 0;
        unsigned long long pausedAt = 0;
        bool paused = false;
    };
    bool StillOurs(int channel, const std::shared_ptr<AudioClip>& clip) const;
    void Prune(Voice& voice);

    std::map<int, Voice> voices_;
};

}  // namespace engine
