/*
 * Converts between bytes and padded Base64 text, leaving the bulk work to OpenSSL. Decode is
 * strict: it checks length, alphabet and leftover bits itself before the library sees the text.
 */
#include "engine/codec/Base64.h"

#include <openssl/evp.h>

namespace engine {

namespace {

// Gives the 6-bit value, or -1 for characters outside the alphabet, including the padding sign.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64::Encode(ByteView bytes) {
    // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 = 2 groups, so 8
    // characters.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return text;
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

Result<Bytes> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return Fail("Base64 text length is not a multiple of 4");
    if (text.empty()) return Bytes{};
    std::size_t padding = 0;
    // At least 4 characters are present here, so looking at the second to last is within bounds.
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (SextetOf(text[i]) < 0) {
            return Fail("not a Base64 character at " + std::to_string(i));
        }
    }
    // The unused low bits of the last data character must be zero, else two texts decode alike.
    const int last = SextetOf(text[text.size() - padding - 1]);
    // "QQ==" passes, as Q is 16 and its low four bits are zero. "QR==" fails, as R is 17; both
    // would decode to the same byte.
    if ((padding == 1 && (last & 0x3) != 0) || (padding == 2 && (last & 0xF) != 0)) {
        return Fail("Base64 text has stray bits before its padding");
    }
    Bytes bytes(text.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0 || static_cast<std::size_t>(decoded) != bytes.size())
        return Fail("Base64 decoding failed");
    // The library counts padding as zero bytes: "QQ==" yields 3, of which 1 is kept.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace engine
