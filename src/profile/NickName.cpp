#include "profile/NickName.h"

namespace game {

namespace {

// Length of the UTF-8 sequence starting with `lead`, or 0 when it cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return lead >= 0xC2 ? 2 : 0;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return lead <= 0xF4 ? 4 : 0;
    return 0;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

std::string NickName::Clean(std::string_view typed) {
    std::string kept;
    int characters = 0;
    std::size_t lastVisibleEnd = 0;
    for (std::size_t i = 0; i < typed.size() && characters < kMaxCharacters;) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        const int length = SequenceLength(lead);
        if (length == 0 || i + length > typed.size()) {
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(typed[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates, code points past U+10FFFF and the two non-characters XML cannot
        // hold are no characters a name can show: the name is stored in the save and sent on as XML.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (c < kLeast[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF || c == 0xFFFE ||
                      c == 0xFFFF))
            valid = false;
        if (!valid || IsControl(c) || (c == ' ' && characters == 0)) {
            i += valid ? length : 1;
            continue;
        }
        kept.append(typed.substr(i, length));
        ++characters;
        if (c != ' ') lastVisibleEnd = kept.size();
        i += length;
    }
    kept.resize(lastVisibleEnd);
    return kept;
}

}  // namespace game
