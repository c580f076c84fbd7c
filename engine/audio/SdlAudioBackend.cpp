/*
 * Maps each source number to a voice: one mixer channel for the main clip and a list of channels
 * for its one-shots. The mixer reuses a channel once its sound ends, so methods check with
 * StillOurs, or Prune first, before they touch a remembered channel. Clips are decoded on first
 * play and the result stays with the clip. Without the SDL_mixer header the same class is built
 * from stubs and Create fails.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#if __has_include(<SDL_mixer.h>)
#include <SDL_mixer.h>
#define CORRIDORS_WITH_SDL_MIXER 1
#endif

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

#ifdef CORRIDORS_WITH_SDL_MIXER

namespace {

// Shared by the main clips and one-shots of all sources together.
constexpr int kChannels = 32;

// The sound libraries under SDL write their own complaints straight to stderr while probing for a device
// (a machine without a sound card gets a page of them). The probe's stderr goes to a scratch file; what
// the libraries said is shown only when a device did open, and the engine's own log lines that other
// threads wrote meanwhile are always passed on.
class ProbeOutput {
public:
    ProbeOutput() {
        // Flushed before the switch so that text already buffered reaches the real stderr.
        std::fflush(stderr);
        scratch_ = std::tmpfile();
        // If the scratch file or the duplicate cannot be made, saved_ stays at -1 and stderr is
        // left as it was.
        saved_ = scratch_ ? dup(STDERR_FILENO) : -1;
        if (saved_ >= 0 && dup2(fileno(scratch_), STDERR_FILENO) < 0) {
            close(saved_);
            saved_ = -1;
        }
    }
    ProbeOutput(const ProbeOutput&) = delete;
    ProbeOutput& operator=(const ProbeOutput&) = delete;
    ~ProbeOutput() { Finish(true); }

    // Puts stderr back and replays what was caught. It may run twice, as the destructor calls it
    // too: the cleared saved_ and scratch_ turn the second call into a no-op.
    void Finish(bool showLibraryLines) {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
            std::rewind(scratch_);
            char* line = nullptr;
            std::size_t capacity = 0;
            while (getline(&line, &capacity, scratch_) > 0) {
                // A line that begins with a bracket is taken for one of the engine's own.
                if (showLibraryLines || line[0] == '[') std::fputs(line, stderr);
            }
            std::free(line);
        }
        if (scratch_) std::fclose(scratch_);
        scratch_ = nullptr;
    }

private:
    std::FILE* scratch_ = nullptr;
    int saved_ = -1;
};

int MixVolume(float volume) {
    // Adding 0.5 rounds to the nearest step. With a maximum of 128, a volume of 0.7 is 89.6 and
    // becomes 90.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// Gives the clip's decoded chunk, making it on first use. Null means no clip or a failed decode; a
// failure is not remembered, so the next play tries and logs again.
Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return nullptr;
    if (!clip->decoded) {
        SDL_RWops* source = SDL_RWFromConstMem(clip->data().data(), static_cast<int>(clip->data().size()));
        // The 1 makes the mixer close the stream, whether or not decoding succeeds. Decoding
        // converts to the opened device's format, so the device must be open by now.
        Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
        if (!chunk) {
            Log::Warning("audio: cannot decode '" + clip->name() + "': " + Mix_GetError());
            return nullptr;
        }
        // The clip stores an untyped pointer, so the deleter has to carry the knowledge of how to
        // free a chunk.
        clip->decoded =
            std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    }
    return static_cast<Mix_Chunk*>(clip->decoded.get());
}

}  // namespace

Result<std::unique_ptr<SdlAudioBackend>> SdlAudioBackend::Create() {
    ProbeOutput probe;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // Called explicitly on failure, since the destructor would show the libraries' lines.
        probe.Finish(false);
        return Fail(std::string("no audio: ") + SDL_GetError());
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the subsystem is shut down, which could change the error text.
        const std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        probe.Finish(false);
        return Fail("no audio device: " + why);
    }
    probe.Finish(true);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    // Every channel is halted before the voices let go of their clips, so that no chunk is freed
    // while it is being mixed. The device closes before the subsystem under it.
    Mix_HaltChannel(-1);
    voices_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Tells whether a remembered channel still plays the given clip. Say clip A ended on channel 3 and
// clip B now plays there: the chunks differ, so stopping A's source leaves B alone. The playing
// check is needed too, because a finished channel still reports its last chunk.
bool SdlAudioBackend::StillOurs(int channel, const std::shared_ptr<AudioClip>& clip) const {
    return channel >= 0 && clip && clip->decoded && Mix_Playing(channel) &&
           Mix_GetChunk(channel) == static_cast<Mix_Chunk*>(clip->decoded.get());
}

// Forgets one-shots that have ended, which also releases their clips and keeps the list from
// growing.
void SdlAudioBackend::Prune(Voice& voice) {
    auto& shots = voice.oneShots;
    shots.erase(std::remove_if(shots.begin(), shots.end(),
                               [&](const auto& s) { return !StillOurs(s.first, s.second); }),
                shots.end());
}

void SdlAudioBackend::Play(int source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    Voice& voice = voices_[source];
    // Must come before the fields are overwritten, as the check needs the old channel and clip
    // together.
    if (StillOurs(voice.channel, voice.clip)) Mix_HaltChannel(voice.channel);
    if (voice.paused) {
        // One-shots held by the pause would otherwise keep their channels forever.
        for (const auto& [channel, shot] : voice.oneShots) {
            if (StillOurs(channel, shot)) Mix_HaltChannel(channel);
        }
        voice.oneShots.clear();
    }
    // Stays at -1 if decoding fails below, so the voice then counts as not playing.
    voice.channel = -1;
    voice.clip = clip;
    voice.loop = loop;
    voice.volume = volume;
    voice.paused = false;
    voice.startedAt = SDL_GetTicks64();
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    // The first -1 asks for any free channel; the loop count is -1 for endless and 0 for a single
    // round. The result is -1 when no channel is free.
    voice.channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // A channel keeps the volume of its previous user, so it is set on each start.
    if (voice.channel >= 0) Mix_Volume(voice.channel, MixVolume(volume));
}

void SdlAudioBackend::PlayOneShot(int source, const std::shared_ptr<AudioClip>& clip, float volume) {
    Voice& voice = voices_[source];
    Prune(voice);
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;  // every channel busy: drop the one-shot rather than cut another sound
    Mix_Volume(channel, MixVolume(volume));
    voice.oneShots.emplace_back(channel, clip);
}

void SdlAudioBackend::Stop(int source) {
    auto it = voices_.find(source);
    if (it == voices_.end()) return;
    Voice& voice = it->second;
    if (StillOurs(voice.channel, voice.clip)) Mix_HaltChannel(voice.channel);
    for (const auto& [channel, clip] : voice.oneShots) {
        if (StillOurs(channel, clip)) Mix_HaltChannel(channel);
    }
    // The voice itself stays in the map with its volume; only Release erases it.
    voice.channel = -1;
    voice.oneShots.clear();
    voice.paused = false;
}

void SdlAudioBackend::SetVolume(int source, float volume) {
    Voice& voice = voices_[source];
    const float previous = voice.volume;
    voice.volume = volume;
    if (StillOurs(voice.channel, voice.clip)) Mix_Volume(voice.channel, MixVolume(volume));
    Prune(voice);
    for (const auto& [channel, clip] : voice.oneShots) {
        // Keep each one-shot's own scale: rescale from the old source volume.
        const int current = Mix_Volume(channel, -1);
        // A shot started at source volume 0.5 and scale 0.5 sits at 32 of 128. When the source
        // goes to 1, the scale is 32 / (0.5 * 128) = 0.5 and the shot moves to 64. A previous
        // volume of 0 would divide by zero, so the scale is then taken as 1.
        const float scale = previous > 0 ? current / (previous * MIX_MAX_VOLUME) : 1.0f;
        Mix_Volume(channel, MixVolume(volume * scale));
    }
}

void SdlAudioBackend::SetLoop(int source, bool loop) {
    // The mixer fixes looping when a channel starts; it takes effect at the next Play.
    voices_[source].loop = loop;
}

bool SdlAudioBackend::IsPlaying(int source) {
    const auto it = voices_.find(source);
    // The mixer counts a paused channel as playing.
    return it != voices_.end() && !it->second.paused && StillOurs(it->second.channel, it->second.clip);
}

void SdlAudioBackend::Pause(int source) {
    auto it = voices_.find(source);
    if (it == voices_.end() || it->second.paused) return;
    Voice& voice = it->second;
    // Needed before the loop below, which pauses the listed channels without checking them.
    Prune(voice);
    const bool mainPlays = StillOurs(voice.channel, voice.clip);
    // With nothing sounding there is nothing to hold, and the voice is not marked as paused.
    if (!mainPlays && voice.oneShots.empty()) return;
    if (mainPlays) Mix_Pause(voice.channel);
    for (const auto& shot : voice.oneShots) Mix_Pause(shot.first);
    voice.paused = true;
    voice.pausedAt = SDL_GetTicks64();
}

void SdlAudioBackend::Resume(int source) {
    auto it = voices_.find(source);
    if (it == voices_.end() || !it->second.paused) return;
    Voice& voice = it->second;
    if (StillOurs(voice.channel, voice.clip)) Mix_Resume(voice.channel);
    for (const auto& [channel, clip] : voice.oneShots) {
        if (StillOurs(channel, clip)) Mix_Resume(channel);
    }
    // Moves the start on by the length of the pause. Started at 1000, paused at 3000 and resumed
    // at 8000, it becomes 6000, so the position is still 2 seconds.
    voice.startedAt += SDL_GetTicks64() - voice.pausedAt;
    voice.paused = false;
}

bool SdlAudioBackend::IsPaused(int source) {
    const auto it = voices_.find(source);
    return it != voices_.end() && it->second.paused;
}

float SdlAudioBackend::Position(int source) {
    const auto it = voices_.find(source);
    if (it == voices_.end() || !StillOurs(it->second.channel, it->second.clip)) return 0;
    const Voice& voice = it->second;
    // While paused the clock is read as of the pause, which freezes the position.
    const unsigned long long now = voice.paused ? voice.pausedAt : SDL_GetTicks64();
    const float seconds = static_cast<float>(now - voice.startedAt) / 1000.0f;
    const float length = voice.clip->length();
    if (length <= 0) return seconds;
    // At 7 seconds, a 3-second clip is at 1 when looping and at 3 when not. Clips of unknown
    // length returned above, as there is nothing to wrap or cap by.
    return voice.loop ? std::fmod(seconds, length) : std::min(seconds, length);
}

void SdlAudioBackend::Release(int source) {
    Stop(source);
    voices_.erase(source);
}

#else

// The constructor is private and this is the only maker, so no object exists in this build; the
// stubs below just complete the interface.
Result<std::unique_ptr<SdlAudioBackend>> SdlAudioBackend::Create() {
    return Fail("built without SDL2_mixer");
}
SdlAudioBackend::~SdlAudioBackend() = default;
bool SdlAudioBackend::StillOurs(int, const std::shared_ptr<AudioClip>&) const {
    return false;
}
void SdlAudioBackend::Prune(Voice&) {}
void SdlAudioBackend::Play(int, const std::shared_ptr<AudioClip>&, bool, float) {}
void SdlAudioBackend::PlayOneShot(int, const std::shared_ptr<AudioClip>&, float) {}
void SdlAudioBackend::Stop(int) {}
void SdlAudioBackend::SetVolume(int, float) {}
void SdlAudioBackend::SetLoop(int, bool) {}
bool SdlAudioBackend::IsPlaying(int) {
    return false;
}
void SdlAudioBackend::Pause(int) {}
void SdlAudioBackend::Resume(int) {}
bool SdlAudioBackend::IsPaused(int) {
    return false;
}
float SdlAudioBackend::Position(int) {
    return 0;
}
void SdlAudioBackend::Release(int) {}

#endif

}  // namespace engine
