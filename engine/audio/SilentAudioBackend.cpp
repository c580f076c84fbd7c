#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace engine {

double SilentAudioBackend::Now() {
    return Runtime::Exists() ? Runtime::Current().realTime() : 0.0;
}

void SilentAudioBackend::Play(int source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    calls_.push_back({AudioCall::Kind::Play, source, clip ? clip->name() : "", volume, loop});
    if (!clip) return;
    voices_[source] = Voice{clip->name(), clip->length(), Now(), loop, true};
}

void SilentAudioBackend::PlayOneShot(int source, const std::shared_ptr<AudioClip>& clip, float volume) {
    calls_.push_back({AudioCall::Kind::PlayOneShot, source, clip ? clip->name() : "", volume, false});
}

void SilentAudioBackend::Stop(int source) {
    calls_.push_back({AudioCall::Kind::Stop, source, "", 0, false});
    if (auto it = voices_.find(source); it != voices_.end()) it->second.playing = false;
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
    if (!voice.loop && voice.length > 0 && Now() - voice.startedAt >= voice.length)
        it->second.playing = false;
    return it->second.playing;
}

void SilentAudioBackend::Release(int source) {
    calls_.push_back({AudioCall::Kind::Release, source, "", 0, false});
    voices_.erase(source);
}

std::vector<AudioCall> SilentAudioBackend::CallsOf(AudioCall::Kind kind) const {
    std::vector<AudioCall> found;
    for (const AudioCall& call : calls_) {
        if (call.kind == kind) found.push_back(call);
    }
    return found;
}

}  // namespace engine
