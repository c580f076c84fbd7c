/*
 * Turns an identity of the form "region:identifier" into the support id and back. Encrypt builds
 * the reversed text with its random tail and calls Shift by one step last; Decrypt starts with
 * Shift by minus one and then takes the text apart in the opposite order. Both directions need the
 * same alphabet, which Alphabet picks from the environment or the built-in order. The region
 * itself is not in the support id: only the length of the tail tells it.
 */
#include "services/consent/SupportId.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace game::support_id {

namespace {

constexpr std::size_t kAlphabetSize = 36;

// Empty pieces are kept, so "a::b" gives "a", "" and "b", and an empty text gives one empty piece.
// The result therefore has at least one element, which front() and back() in the callers rely on.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        pieces.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

}  // namespace

bool IsValidAlphabet(std::string_view alphabet) {
    if (alphabet.size() != kAlphabetSize) return false;
    bool seen[128] = {};
    for (const char c : alphabet) {
        const bool wanted = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // The range test runs first, so the index is at most 'z' (122) and stays inside the table.
        if (!wanted || seen[static_cast<unsigned char>(c)]) return false;
        seen[static_cast<unsigned char>(c)] = true;
    }
    return true;
}

std::string Alphabet() {
    const char* setting = std::getenv("CORRIDORS_SUPPORT_ID_ALPHABET");
    if (!setting || !*setting) return std::string(kDefaultAlphabet);
    if (!IsValidAlphabet(setting)) {
        engine::Log::Warning(
            "support id: CORRIDORS_SUPPORT_ID_ALPHABET is not the 36 letters and digits once "
            "each; the built-in order is used");
        return std::string(kDefaultAlphabet);
    }
    return setting;
}

std::string Shift(std::string_view text, std::string_view alphabet, int steps) {
    const int size = static_cast<int>(alphabet.size());
    std::string shifted(text);
    if (size == 0) return shifted;
    for (char& c : shifted) {
        const std::size_t at = alphabet.find(c);
        if (at == std::string_view::npos) continue;
        // In C++ the remainder keeps the sign of the dividend, hence the second round: position 0
        // with step -1 gives -1, then 35, the last place.
        const int moved = ((static_cast<int>(at) + steps) % size + size) % size;
        c = alphabet[static_cast<std::size_t>(moved)];
    }
    return shifted;
}

std::string Encrypt(std::string_view uid, std::string_view randomPart, std::string_view alphabet) {
    if (uid.empty()) return {};
    if (uid.find(':') == std::string_view::npos) return std::string(uid);
    const std::vector<std::string> pieces = Split(uid, ':');
    const std::string& region = pieces.front();
    std::string joined;
    for (std::size_t i = 1; i < pieces.size(); ++i) joined += pieces[i];
    std::reverse(joined.begin(), joined.end());
    joined += '-';
    const std::size_t extra = region == kFiveCharacterRegion ? 5 : 4;
    joined += randomPart.substr(0, extra);
    return Shift(joined, alphabet, 1);
}

std::string Decrypt(std::string_view supportId, std::string_view alphabet) {
    if (supportId.empty()) return {};
    if (supportId.find(':') != std::string_view::npos) return std::string(supportId);
    const std::vector<std::string> pieces = Split(Shift(supportId, alphabet, -1), '-');
    const std::string& randomPart = pieces.back();
    std::string identifier;
    // The last piece is the tail; the others are joined again because the identifier may hold
    // dashes itself. "c-ba-12345" gives "c-ba", which reversed is "ab-c".
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (i > 0) identifier += '-';
        identifier += pieces[i];
    }
    std::reverse(identifier.begin(), identifier.end());
    const std::string region = randomPart.size() == 5 ? "us-west-2:" : "ap-southeast-1:";
    return region + identifier;
}

}  // namespace game::support_id
