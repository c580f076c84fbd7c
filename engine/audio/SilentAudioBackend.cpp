/*
 * Keeps two records: a log of calls in the order they came, and per source a voice that imitates a
 * main clip's progress by the clock. No timer runs; IsPlaying works out from the elapsed time
 * whether a clip has ended and stores that. Volume changes and one-shots reach the log only.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace engine {

double SilentAudioBackend::Now() {
    // With no runtime the time stands at 0, so a clip does not run out by itself.
    return Runtime::Exists() ? Runtime::Current().realTime() : 0.0;
}

// Seconds played so far. A paused voice is measured up to the moment of the pause, so its result
// does not change.
double SilentAudioBackend::Elapsed(const Voice& voice) {
    return (voice.paused ? voice.pausedAt : Now()) - voice.startedAt;
}

void SilentAudioBackend::Play(int source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    // Logged before the null check, so a Play without a clip still appears, with an empty name.
    calls_.push_back({AudioCall::Kind::Play, source, clip ? clip->name() : "", volume, loop});
    if (!clip) return;
    // Built from scratch, so an earlier pause or start time does not carry over.
    Voice voice;
    voice.clip = clip->name();
    voice.length = clip->length();
    voice.startedAt = Now();
    voice.loop = loop;
    voice.playing = true;
    voices_[source] = voice;
}

void SilentAudioBackend::PlayOneShot(int source, const std::shared_ptr<AudioClip>& clip, float volume) {
    // No voice is made, so a one-shot does not affect IsPlaying or Position.
    calls_.push_back({AudioCall::Kind::PlayOneShot, source, clip ? clip->name() : "", volume, false});
}

void SilentAudioBackend::Stop(int source) {
    calls_.push_back({AudioCall::Kind::Stop, source, "", 0, false});
    if (auto it = voices_.find(source); it != voices_.end()) {
        it->second.playing = false;
        it->second.paused = false;
    }
}

void SilentAudioBackend::SetVolume(int source, float volume) {
    calls_.push_back({AudioCall::Kind::SetVolume, source, "", volume, false});
}

void SilentAudioBackend::SetLoop(int source, bool loop) {
    calls_.push_back({AudioCall::Kind::SetLoop, source, "", 0, loop});
    if (auto it = voices_.find(source); it != voices_.end()) it->second.loop = loop;
}

bool SilentAudioBackend::IsPlaying(int source) {
    const auto it = voices_.find(source);
    if (it == voices_.end() || !it->second.playing) return false;
    const Voice& voice = it->second;
    // A 2-second clip started at 10 is playing at 11.5 and marked as ended when asked at 12.
    // Looping clips and those of unknown length (0) run until stopped.
    if (!voice.loop && voice.length > 0 && Elapsed(voice) >= voice.length) {
        it->second.playing = false;
        it->second.paused = false;
    }
    return it->second.playing && !it->second.paused;
}

void SilentAudioBackend::Pause(int source) {
    calls_.push_back({AudioCall::Kind::Pause, source, "", 0, false});
    // Also false for a voice already paused, so a second Pause does not move pausedAt. The call is
    // logged either way.
    if (!IsPlaying(source)) return;
    Voice& voice = voices_[source];
    voice.paused = true;
    voice.pausedAt = Now();
}

void SilentAudioBackend::Resume(int source) {
    calls_.push_back({AudioCall::Kind::Resume, source, "", 0, false});
    if (!IsPaused(source)) return;
    Voice& voice = voices_[source];
    // Started at 10, paused at 12 and resumed at 20, the start becomes 18 and the position
    // continues from 2 seconds.
    voice.startedAt += Now() - voice.pausedAt;
    voice.paused = false;
}

bool SilentAudioBackend::IsPaused(int source) {
    const auto it = voices_.find(source);
    return it != voices_.end() && it->second.playing && it->second.paused;
}

float SilentAudioBackend::Position(int source) {
    const auto it = voices_.find(source);
    if (it == voices_.end() || !it->second.playing) return 0;
    const Voice& voice = it->second;
    const double elapsed = Elapsed(voice);
    if (voice.length <= 0) return static_cast<float>(elapsed);
    if (voice.loop) return static_cast<float>(std::fmod(elapsed, voice.length));
    // Held at the clip's length once the time has run past its end.
    return static_cast<float>(std::min<double>(elapsed, voice.length));
}

void SilentAudioBackend::Release(int source) {
    calls_.push_back({AudioCall::Kind::Release, source, "", 0, false});
    // The voice goes, but the logged calls of this source remain.
    voices_.erase(source);
}

// Returns copies, which stay valid after ClearCalls or further calls.
std::vector<AudioCall> SilentAudioBackend::CallsOf(AudioCall::Kind kind) const {
    std::vector<AudioCall> found;
    for (const AudioCall& call : calls_) {
        if (call.kind == kind) found.push_back(call);
    }
    return found;
}

}  // namespace engine
