#pragma once
// The support id the settings screen shows for the player's cloud identity ("region:identifier"): the
// identifier reversed, a dash, four or five random characters (five in "us-west-2"), every character
// of the scrambling alphabet then moved one place on in it. Support tools undo it with the inverse.
//
// The alphabet is the 26 lower-case letters and the ten digits in one fixed order that the game and
// the support tools share: kDefaultAlphabet, or the setting CORRIDORS_SUPPORT_ID_ALPHABET (refused
// with one log line unless it holds each of the 36 characters exactly once).

#include <string>
#include <string_view>

namespace game::support_id {

inline constexpr std::string_view kDefaultAlphabet = "k3q9zm1xa7wp0vj5nc2ytb8ehr4dl6sgfiuo";
inline constexpr std::string_view kFiveCharacterRegion = "us-west-2";

// Each lower-case letter and digit exactly once.
bool IsValidAlphabet(std::string_view alphabet);
// The setting, else the default.
std::string Alphabet();

// Each alphabet character replaced by the one `steps` places on (wrapping); others stay.
std::string Shift(std::string_view text, std::string_view alphabet, int steps);
// uid without ":" comes back unchanged, an empty one as empty. randomPart holds at least five characters.
std::string Encrypt(std::string_view uid, std::string_view randomPart, std::string_view alphabet);
// The inverse; a text with ":" (an identity id itself) comes back unchanged.
std::string Decrypt(std::string_view supportId, std::string_view alphabet);

}  // namespace game::support_id
