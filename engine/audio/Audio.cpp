/*
 * Holds one process-wide state: the backend that sources play through, chosen when it is first
 * asked for, and a cache of loaded clips. Shutdown and UseSilent destroy the backend in place, so
 * a reference from Backend() must not be kept across them. Cached clips and the source counter
 * survive such a change. The mutex covers the clip map alone.
 */
#include "engine/audio/Audio.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    // The transparent comparator lets LoadClip search with a string_view without first building a
    // string.
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::mutex clipMutex;
};

AudioState& State() {
    static AudioState state;
    return state;
}

bool WantsSilence() {
    const char* wanted = std::getenv("CORRIDORS_AUDIO");
    if (wanted && std::string_view(wanted) == "silent") return true;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "disk");
}

}  // namespace

AudioBackend& Audio::Backend() {
    auto& state = State();
    if (!state.backend) {
        if (!WantsSilence()) {
            auto device = SdlAudioBackend::Create();
            if (device) {
                state.backend = std::move(*device);
            } else {
                Log::Info("audio: " + device.error() + "; sounds are silent");
            }
        }
        if (!state.backend) state.backend = std::make_unique<SilentAudioBackend>();
    }
    return *state.backend;
}

SilentAudioBackend& Audio::UseSilent() {
    auto silent = std::make_unique<SilentAudioBackend>();
    // Taken before the move empties the pointer; the object itself stays put on the heap.
    SilentAudioBackend& ref = *silent;
    State().backend = std::move(silent);
    return ref;
}

void Audio::Shutdown() {
    State().backend.reset();
}

int Audio::NewSourceId() {
    static std::atomic<int> next{1};
    return next++;
}

Result<std::shared_ptr<AudioClip>> Audio::LoadClip(std::string_view path) {
    auto& state = State();
    {
        std::lock_guard lock(state.clipMutex);
        if (auto it = state.clips.find(path); it != state.clips.end()) return it->second;
    }
    // Loaded without the lock, so lookups of other clips need not wait for the disk. Failures
    // return before the store and are tried again next time.
    auto clip = AudioClip::Load(path);
    if (!clip) return clip;
    std::lock_guard lock(state.clipMutex);
    state.clips[std::string(path)] = *clip;
    return clip;
}

}  // namespace engine
