/*
 * Wraps OpenSSL for AES-ECB, SHA-256, MD5 and HMAC, and turns bytes into hexadecimal text and
 * back. Both AES directions share one routine that picks the cipher from the key length, and both
 * plain digests share one template sized by the digest. AES and hex parsing report failure in a
 * Result, while the digests and the HMAC have no error channel and give zeros instead. No key or
 * context is kept between calls.
 */
#include "engine/codec/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>

namespace engine {

namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::string OpenSslError(const char* what) {
    // Takes the oldest error queued on this thread and drops the rest, so that they do not turn up
    // in the text of a later failure.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return what;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

const EVP_CIPHER* AesEcbFor(std::size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            return nullptr;
    }
}

Result<Bytes> RunAes(ByteView key, ByteView input, bool encrypt) {
    const EVP_CIPHER* cipher = AesEcbFor(key.size());
    if (!cipher) return Fail("AES key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
    // Padded cipher text is at least one block long, so an empty input is refused along with
    // partial blocks. Plain text may have any length, zero included.
    if (!encrypt && (input.empty() || input.size() % 16 != 0)) {
        return Fail("AES input of " + std::to_string(input.size()) + " bytes is not whole blocks");
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) return Fail(OpenSslError("cannot make a cipher context"));
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
        return Fail(OpenSslError("cannot set up AES"));
    }
    EVP_CIPHER_CTX_set_padding(context.get(), 1);
    // The spare block is for the padding: 20 plain bytes give 16 from the update and 16 from the
    // final call, 32 together. When decrypting, the last block is held back until its padding is
    // checked, so the final call adds 0 to 15 bytes.
    Bytes output(input.size() + 16);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return Fail(OpenSslError("AES failed"));
    }
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        return Fail(OpenSslError(encrypt ? "AES failed" : "AES padding does not check out (wrong key?)"));
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

// N must be the digest length of the given type, since OpenSSL writes that many bytes into the
// array.
template <std::size_t N>
std::array<std::uint8_t, N> Digest(const EVP_MD* type, ByteView data) {
    std::array<std::uint8_t, N> digest{};
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    unsigned int size = 0;
    // These only fail when out of memory; a zero digest then is better than a half one.
    if (!context || EVP_DigestInit_ex(context.get(), type, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &size) != 1 || size != N) {
        digest.fill(0);
    }
    return digest;
}

}  // namespace

Result<Bytes> Crypto::AesEcbEncrypt(ByteView key, ByteView plain) {
    return RunAes(key, plain, true);
}
Result<Bytes> Crypto::AesEcbDecrypt(ByteView key, ByteView cipher) {
    return RunAes(key, cipher, false);
}

Crypto::Sha256Digest Crypto::Sha256(ByteView data) {
    return Digest<32>(EVP_sha256(), data);
}
Crypto::Md5Digest Crypto::Md5(ByteView data) {
    return Digest<16>(EVP_md5(), data);
}

Crypto::Sha256Digest Crypto::HmacSha256(ByteView key, ByteView data) {
    Sha256Digest digest{};
    unsigned int size = 0;
    static const std::uint8_t kEmpty = 0;
    // An empty view may carry a null pointer, so an empty key is passed as the address of a static
    // byte, which the zero length keeps from being read.
    if (!HMAC(EVP_sha256(), key.empty() ? &kEmpty : key.data(), static_cast<int>(key.size()), data.data(),
              data.size(), digest.data(), &size) ||
        size != digest.size()) {
        digest.fill(0);
    }
    return digest;
}

std::string Crypto::Hex(ByteView bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        // High half first: 0xAF gives 'a' (10), then 'f' (15).
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0xF]);
    }
    return text;
}

Result<Bytes> Crypto::FromHex(std::string_view hex) {
    // An even length also keeps hex[i + 1] in range in the loop below.
    if (hex.size() % 2 != 0) return Fail("hex text has an odd length");
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Bytes bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = nibble(hex[i]), low = nibble(hex[i + 1]);
        // The position given is that of the pair's first digit, even when the second one is at
        // fault.
        if (high < 0 || low < 0) return Fail("not a hex digit at " + std::to_string(i));
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

}  // namespace engine
