#pragma once
// A sound as loaded: its bytes (WAV, OGG, MP3 or FLAC), its name and, for WAV, its format and length.
// The backend decodes it on first play and keeps the decoded form with the clip.

#include <memory>
#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

class AudioClip {
public:
    // Fails when the bytes are not a sound format we know (checked by their header).
    static Result<std::shared_ptr<AudioClip>> FromBytes(std::string name, Bytes data);
    // A packaged sound by its resource path (see Resources). Not cached; Audio::LoadClip caches.
    static Result<std::shared_ptr<AudioClip>> Load(std::string_view path);
    // A silent WAV of the given length: tests and placeholders.
    static std::shared_ptr<AudioClip> Silence(std::string name, float seconds, int frequency = 22050);

    const std::string& name() const { return name_; }
    const Bytes& data() const { return data_; }
    // Seconds; 0 when the format does not say without decoding (compressed formats).
    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    // The backend's decoded form, made on first use.
    std::shared_ptr<void> decoded;

private:
    std::string name_;
    Bytes data_;
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
};

}  // namespace engine
