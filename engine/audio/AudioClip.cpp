/*
 * Turns sound bytes into a clip: the container is recognised by its leading bytes, and for WAV the
 * chunks are walked to find channels, frequency and length. Compressed formats are accepted on
 * their signature alone and keep zeros in those fields. Load and Silence both end in FromBytes,
 * one with bytes from a file and the other with a WAV built in memory.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    // The top byte is widened to unsigned first, because shifting it by 24 as an int could run
    // into the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The size is checked before the compare, so short or empty data gives false instead of a read
// past the end.
bool StartsWith(const Bytes& data, const char* magic, std::size_t at = 0) {
    const std::size_t n = std::strlen(magic);
    return data.size() >= at + n && std::memcmp(data.data() + at, magic, n) == 0;
}

void PutLe32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutLe16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutText(Bytes& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}

}  // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::FromBytes(std::string name, Bytes data) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    if (StartsWith(data, "RIFF") && StartsWith(data, "WAVE", 8)) {
        std::uint32_t byteRate = 0;
        bool haveFormat = false, haveData = false;
        // Chunks start after the 12 bytes of RIFF, size and WAVE. Each has a 4-byte tag and a
        // 4-byte size, so the walk ends when fewer than 8 bytes remain.
        for (std::size_t at = 12; at + 8 <= data.size();) {
            const std::uint32_t size = Le32(&data[at + 4]);
            const std::uint8_t* body = &data[at + 8];
            // The fields read here lie within the first 16 bytes of the body, which must be
            // present as well as declared.
            if (std::memcmp(&data[at], "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= data.size()) {
                clip->channels_ = Le16(body + 2);
                clip->frequency_ = static_cast<int>(Le32(body + 4));
                byteRate = Le32(body + 8);
                haveFormat = true;
            } else if (std::memcmp(&data[at], "data", 4) == 0) {
                const std::size_t available = data.size() - at - 8;
                // A file cut short declares more data than it holds; the length then counts only
                // the bytes that are there.
                const std::size_t bytes = size < available ? size : available;
                // The byte rate comes from the format chunk, so the length stays 0 if the data
                // chunk precedes it.
                if (byteRate > 0) clip->length_ = static_cast<float>(double(bytes) / byteRate);
                haveData = true;
            }
            // Chunk bodies are padded to an even size: a size of 5 moves on by 8 + 5 + 1 = 14
            // bytes.
            at += 8 + static_cast<std::size_t>(size) + (size & 1);
        }
        if (!haveFormat || !haveData || clip->channels_ <= 0)
            return Fail("'" + clip->name_ + "': broken WAV file");
    } else if (!StartsWith(data, "OggS") && !StartsWith(data, "ID3") && !StartsWith(data, "fLaC") &&
               !(data.size() >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0)) {
        return Fail("'" + clip->name_ + "' is not a sound file");
    }
    clip->data_ = std::move(data);
    return clip;
}

Result<std::shared_ptr<AudioClip>> AudioClip::Load(std::string_view path) {
    auto file = Resources::Find(path, Resources::Kind::Sound);
    if (!file) return Fail(file.error());
    auto bytes = Files::ReadBytes(*file);
    if (!bytes) return Fail(bytes.error());
    const std::string name = file->stem().string();
    return FromBytes(name, std::move(*bytes));
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds, int frequency) {
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * static_cast<float>(frequency));
    Bytes wav;
    PutText(wav, "RIFF");
    // The RIFF size leaves out its own 8 bytes, so it is 36 header bytes plus two per sample. One
    // second at 22050 Hz has 44100 data bytes and a RIFF size of 44136; FromBytes divides 44100 by
    // the byte rate 44100 and gets a length of 1.
    PutLe32(wav, 36 + samples * 2);
    PutText(wav, "WAVEfmt ");
    PutLe32(wav, 16);
    PutLe16(wav, 1);  // PCM
    PutLe16(wav, 1);  // mono
    PutLe32(wav, static_cast<std::uint32_t>(frequency));
    PutLe32(wav, static_cast<std::uint32_t>(frequency) * 2);
    PutLe16(wav, 2);
    PutLe16(wav, 16);
    PutText(wav, "data");
    PutLe32(wav, samples * 2);
    wav.resize(wav.size() + samples * 2, 0);
    return FromBytes(std::move(name), std::move(wav)).value();
}

}  // namespace engine
