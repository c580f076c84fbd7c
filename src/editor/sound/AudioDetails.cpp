/*
 * Reads tag and file pairs out of an XML document, keeps the first file for each tag, and picks
 * from a listing page the texts that may name sound files. The parsed pairs go into an
 * AudioToReplace, where a listed name, cut of its extension, is looked up backwards from file to
 * tag. The other functions are plain checks on a name or on bytes and keep no state.
 */
#include "editor/sound/AudioDetails.h"

#include <algorithm>
#include <cctype>

#include "engine/codec/Xml.h"

namespace game::sound {

namespace {

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The text alone is folded to lower case, so `word` has to be given in lower case; one with a
// capital would never match.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (at + word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    }
    return true;
}

// A link "<a ... href='...'" starting at `at`: the length of the whole match, or 0.
std::size_t SingleQuotedLink(std::string_view page, std::size_t at) {
    if (!StartsWithNoCase(page, at, "<a") || at + 2 >= page.size() || !Space(page[at + 2])) return 0;
    for (std::size_t k = at + 3; k < page.size() && page[k] != '>'; ++k) {
        // White space must stand before the attribute, so "data-href='" does not count as a link.
        if (!Space(page[k - 1]) || !StartsWithNoCase(page, k, "href='")) continue;
        const std::size_t close = page.find('\'', k + 6);
        if (close == std::string_view::npos) return 0;
        // In "<a href='x.wav'" from 0, k is 3, the value starts at 9 and the closing quote is at
        // 14, so the length is 15.
        return close + 1 - at;
    }
    return 0;
}

// A double-quoted text on one line starting at `at`: the length of the whole match, or 0.
std::size_t DoubleQuoted(std::string_view page, std::size_t at) {
    if (page[at] != '"') return 0;
    for (std::size_t m = at + 1; m < page.size(); ++m) {
        // A quote left open ends at the line break instead of pairing with one on a later line.
        if (page[m] == '\n' || page[m] == '\r') return 0;
        if (page[m] == '"') return m + 1 - at;
    }
    return 0;
}

}  // namespace

engine::Result<AudioDetails> ParseAudioDetails(std::string_view text) {
    engine::XmlLimits limits;
    limits.maxBytes = std::size_t(1) << 20;
    auto document = engine::XmlDocument::Parse(text, limits);
    if (!document) return engine::Fail(document.error());
    AudioDetails details;
    for (const engine::XmlNode& audio : document->Root().Children("audio")) {
        ++details.audioElements;
        if (!audio.HasAttribute("tag") || !audio.HasAttribute("audioToReplace")) {
            // When both attributes are missing, the line names "tag".
            details.skipped.push_back("an audio element without " +
                                      std::string(audio.HasAttribute("tag") ? "audioToReplace" : "tag") +
                                      " is skipped");
            continue;
        }
        details.entries.emplace_back(audio.Attribute("tag"), audio.Attribute("audioToReplace"));
    }
    return details;
}

void AudioToReplace::Add(const AudioDetails& details) {
    for (const auto& [tag, file] : details.entries) {
        // The list grows during the loop, so a tag repeated within one document also keeps its
        // first file.
        const bool known = std::any_of(entries_.begin(), entries_.end(),
                                       [&](const auto& entry) { return entry.first == tag; });
        if (!known) entries_.emplace_back(tag, file);
    }
}

std::string AudioToReplace::FirstTagOf(std::string_view fileBase) const {
    for (const auto& [tag, file] : entries_) {
        if (file == fileBase) return tag;
    }
    return {};
}

std::vector<std::string> ListingCandidates(std::string_view page) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < page.size()) {
        std::size_t length = SingleQuotedLink(page, at);
        if (length == 0) length = DoubleQuoted(page, at);
        if (length == 0) {
            ++at;
            continue;
        }
        std::string match(page.substr(at, length));
        match.erase(std::remove(match.begin(), match.end(), '"'), match.end());
        if (match.find(".wav") != std::string::npos) out.push_back(std::move(match));
        // Going on behind the whole match keeps a closing quote from being read as the opening of
        // the next text.
        at += length;
    }
    return out;
}

bool IsBareFileName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '.' || c == '-' || c == '_';
    });
}

std::string WithoutWav(std::string_view name) {
    // The length test comes first because the unsigned subtraction would wrap on a shorter name;
    // ".wav" alone gives an empty name.
    if (name.size() >= 4 && StartsWithNoCase(name, name.size() - 4, ".wav"))
        return std::string(name.substr(0, name.size() - 4));
    return std::string(name);
}

bool IsWavData(const engine::Bytes& data) {
    // The two words end at byte 12, and `at` checks no bounds itself. Bytes 4 to 7 between them
    // are not compared.
    if (data.size() < 12) return false;
    const auto at = [&](std::size_t i, std::string_view word) {
        return std::equal(word.begin(), word.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    };
    return at(0, "RIFF") && at(8, "WAVE");
}

}  // namespace game::sound
