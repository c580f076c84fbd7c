#pragma once
// AES in ECB mode with PKCS#7 padding (128-, 192- or 256-bit keys), SHA-256, HMAC-SHA-256 and MD5.
// ECB is here because the game's saved files use it; it hides nothing about repeated blocks, so do not
// pick it for anything new.

#include <array>
#include <cstdint>
#include <string>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

class Crypto {
public:
    using Sha256Digest = std::array<std::uint8_t, 32>;
    using Md5Digest = std::array<std::uint8_t, 16>;

    // The key must be 16, 24 or 32 bytes. The output is 16 * (n / 16 + 1) bytes for n plain bytes.
    static Result<Bytes> AesEcbEncrypt(ByteView key, ByteView plain);
    // Fails on a wrong key size, a length that is not whole blocks, or padding that does not check
    // out (which is what a wrong key usually gives).
    static Result<Bytes> AesEcbDecrypt(ByteView key, ByteView cipher);

    static Sha256Digest Sha256(ByteView data);
    static Sha256Digest HmacSha256(ByteView key, ByteView data);
    static Md5Digest Md5(ByteView data);

    // Lower-case hexadecimal, two digits a byte.
    static std::string Hex(ByteView bytes);
    static Result<Bytes> FromHex(std::string_view hex);
};

}  // namespace engine
