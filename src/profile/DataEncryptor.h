#pragma once
// The cipher every file the game keeps in its data folder goes through: AES-256 in ECB mode with
// PKCS#7 padding, shown as standard Base64. The key is one text of 32 decimal digits whose UTF-8 bytes
// are the AES key; it comes from the build (CORRIDORS_DATA_KEY) and may be replaced at run time by the
// environment variable of the same name. A file written under one key reads only under the same key.

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace game {

class DataEncryptor {
public:
    DataEncryptor() = delete;

    // Base64 of the cipher bytes. Fails only when the key setting is refused.
    static engine::Result<std::string> Encrypt(std::string_view toEncrypt);
    // A text that is not Base64 at all (a file still in plain XML or JSON) comes back unchanged, with
    // two error lines in the log. Base64 that does not decipher (not whole blocks, bad padding, another
    // key) is an error: it is someone's data and must not be mistaken for plain text.
    static engine::Result<std::string> Decrypt(std::string_view toDecrypt);
    // Encrypt with every "/" replaced by "#", so it can name a file or folder. Names are never
    // deciphered, only computed again from their plain form and compared.
    static engine::Result<std::string> GetEncryptedString(std::string_view toEncrypt);

    // Plain Base64 of the UTF-8 bytes, no cipher; DecryptBase64 passes non-Base64 through like Decrypt.
    static std::string EncryptBase64(std::string_view toEncrypt);
    static std::string DecryptBase64(std::string_view toDecrypt);

    // The key text in use: CORRIDORS_DATA_KEY from the environment when set, else the build's. Refused
    // with a clear reason unless it is exactly 32 decimal digits.
    static engine::Result<std::string> KeyText();
    static bool IsValidKeyText(std::string_view key);
};

}  // namespace game
