/*
 * Enciphers and deciphers text with the configured key, and offers plain Base64 beside it. Encrypt
 * and Decrypt fetch and check the key through KeyText on every call, so nothing is cached and a
 * refused key stops them before any text is touched. GetEncryptedString builds on Encrypt, while
 * the two Base64 methods need no key at all.
 */
#include "profile/DataEncryptor.h"

#include <cstdlib>

#include "engine/codec/Base64.h"
#include "engine/codec/Crypto.h"
#include "engine/core/Log.h"

#ifndef CORRIDORS_DATA_KEY_DEFAULT
#error "CORRIDORS_DATA_KEY_DEFAULT must come from the build (src/CMakeLists.txt)"
#endif

namespace game {

namespace {

constexpr const char* kKeyVariable = "CORRIDORS_DATA_KEY";

// The two lines a caller sees when a plain text passes through: what went wrong and where.
void LogPassThrough(std::string_view operation, std::string_view reason) {
    engine::Log::Error(std::string(reason));
    engine::Log::Error("  at DataEncryptor." + std::string(operation) + ": the text was returned unchanged");
}

// An editor or a copy by hand adds line breaks and spaces around a file's text; they are never part
// of the cipher text, whose alphabet has none.
std::string_view TrimSpace(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // The result is a view into the caller's text, so it is good only as long as that text lives.
    return text;
}

}  // namespace

// Only ASCII digits pass, one byte each, so 32 characters are exactly the 32 bytes an AES-256 key
// needs.
bool DataEncryptor::IsValidKeyText(std::string_view key) {
    if (key.size() != 32) return false;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

engine::Result<std::string> DataEncryptor::KeyText() {
    const char* fromEnvironment = std::getenv(kKeyVariable);
    const bool overridden = fromEnvironment != nullptr;
    // A variable that is set but empty still counts as an override: it is refused with "it has 0
    // characters" and does not fall back to the build's key.
    std::string key = overridden ? fromEnvironment : CORRIDORS_DATA_KEY_DEFAULT;
    if (!IsValidKeyText(key)) {
        // The message names the source and the length but leaves out the key text, because callers
        // write it to the log.
        return engine::Fail(
            std::string("data key refused: ") +
            (overridden ? "the environment variable CORRIDORS_DATA_KEY" : "the build's CORRIDORS_DATA_KEY") +
            " must be exactly 32 decimal digits (it has " + std::to_string(key.size()) + " characters)");
    }
    return key;
}

engine::Result<std::string> DataEncryptor::Encrypt(std::string_view toEncrypt) {
    auto key = KeyText();
    if (!key) {
        engine::Log::Error(key.error());
        return engine::Fail(key.error());
    }
    // Padding adds 1 to 16 bytes, so a text of 16 bytes becomes 32 cipher bytes and 44 Base64
    // characters. ECB takes no random input: the same text and key give the same result each time,
    // which names made by GetEncryptedString depend on.
    auto cipher = engine::Crypto::AesEcbEncrypt(engine::AsBytes(*key), engine::AsBytes(toEncrypt));
    if (!cipher) return engine::Fail("cannot encipher: " + cipher.error());
    return engine::Base64::Encode(engine::ByteView(*cipher));
}

engine::Result<std::string> DataEncryptor::Decrypt(std::string_view toDecrypt) {
    auto key = KeyText();
    if (!key) {
        engine::Log::Error(key.error());
        return engine::Fail(key.error());
    }
    const std::string_view trimmed = TrimSpace(toDecrypt);
    auto cipher = engine::Base64::Decode(trimmed.empty() ? toDecrypt : trimmed);
    if (!cipher) {
        LogPassThrough("Decrypt", "not Base64: " + cipher.error());
        // The caller gets the text as it came, with its outer white space, not the trimmed view.
        return std::string(toDecrypt);
    }
    auto plain = engine::Crypto::AesEcbDecrypt(engine::AsBytes(*key), engine::ByteView(*cipher));
    if (!plain) return engine::Fail("cannot decipher: " + plain.error());
    return engine::AsText(engine::ByteView(*plain));
}

engine::Result<std::string> DataEncryptor::GetEncryptedString(std::string_view toEncrypt) {
    auto cipher = Encrypt(toEncrypt);
    if (!cipher) return cipher;
    std::string name = std::move(*cipher);
    for (char& c : name) {
        // Of the Base64 alphabet only "/" would split a path, so "ab/c" becomes "ab#c"; "+" and
        // "=" stay.
        if (c == '/') c = '#';
    }
    return name;
}

std::string DataEncryptor::EncryptBase64(std::string_view toEncrypt) {
    return engine::Base64::Encode(toEncrypt);
}

std::string DataEncryptor::DecryptBase64(std::string_view toDecrypt) {
    const std::string_view trimmed = TrimSpace(toDecrypt);
    auto bytes = engine::Base64::Decode(trimmed.empty() ? toDecrypt : trimmed);
    if (!bytes) {
        LogPassThrough("DecryptBase64", "not Base64: " + bytes.error());
        return std::string(toDecrypt);
    }
    return engine::AsText(engine::ByteView(*bytes));
}

}  // namespace game
