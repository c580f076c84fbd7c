#pragma once
// What the support and feedback forms accept: the characters a player may type, the e-mail address
// rule, and when the support form may be sent. Plain text in, answers out.

#include <string>
#include <string_view>

namespace game::support_rules {

// Refuses non-spacing marks, surrogates, modifier symbols and other symbols (emoji and combining
// marks among them); every other character may be typed.
bool IsTypable(char32_t c);

// The text without the white space at either end (white space of every script).
std::string Trimmed(std::string_view text);
// The number of characters (code points), not bytes.
int CharacterCount(std::string_view text);

// The whole text is one address: a local part (dotted groups of word characters or hyphens, a single
// letter, or two or more word characters or hyphens), "@", and a domain (four dotted numbers of 0 to
// 255, or labels of two or more characters ending in a label of a letter and 1 to 23 letters, digits
// or hyphens). Word characters are letters and digits of any script and "_".
bool IsValidEmail(std::string_view text);

// The trimmed address is longer than one character and valid.
bool IsUsableEmail(std::string_view email);

// The support form may go: a type other than the resting one, a message, a usable address.
bool CanSend(int typeIndex, std::string_view email, std::string_view message);

}  // namespace game::support_rules
