#pragma once
// The sound tool's plain parts: the details file that says which game clip each downloaded file
// replaces, the names a server's listing page offers, and the checks every name and file passes before
// it is kept.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"

namespace game::sound {

// "tag" -> "audioToReplace" in document order, and a line for each "audio" element left out.
struct AudioDetails {
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> skipped;
    int audioElements = 0;  // "audio" elements found, kept or not
};

// Reads the details file; fails when it is no XML document.
engine::Result<AudioDetails> ParseAudioDetails(std::string_view text);

// The game clip name -> replacement file base name, the first of each tag kept, in document order.
class AudioToReplace {
public:
    void Clear() { entries_.clear(); }
    // Adds the pairs whose tag is not listed yet.
    void Add(const AudioDetails& details);
    bool empty() const { return entries_.empty(); }
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }
    // The first tag that names the file (".wav" left off), or empty when none does.
    std::string FirstTagOf(std::string_view fileBase) const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// The candidate file names of a listing page, in page order: every double-quoted text (its quotes
// dropped) and every link written with single quotes (whole, so it names no file), that holds ".wav".
std::vector<std::string> ListingCandidates(std::string_view page);

// A name that is only a file name: letters, digits, spaces, ".", "-" and "_", no path and no "..".
bool IsBareFileName(std::string_view name);

// The name without a trailing ".wav" (any letter case).
std::string WithoutWav(std::string_view name);

// Whether the bytes are a RIFF WAVE file.
bool IsWavData(const engine::Bytes& data);

}  // namespace game::sound
