#include "profile/XmlToClass.h"

#include "engine/storage/Files.h"
#include "profile/DataEncryptor.h"

namespace game {

std::filesystem::path XmlToClass::PathOf(std::string_view fileName,
                                         const std::filesystem::path& directoryPath) {
    return directoryPath / (std::string(fileName) + ".xml");
}

engine::Result<XmlToClass::StoredText> XmlToClass::ReadDeciphered(const std::filesystem::path& path) {
    auto stored = engine::Files::ReadText(path);
    if (!stored) return engine::Fail(stored.error());
    StoredText text;
    text.stored = std::move(*stored);
    if (text.stored.empty()) return text;
    auto plain = DataEncryptor::Decrypt(text.stored);
    if (!plain) return engine::Fail(path.filename().string() + ": " + plain.error());
    text.plain = std::move(*plain);
    // Decrypt hands back a text that is not Base64 unchanged; cipher text never deciphers to itself.
    text.wasPlain = text.plain == text.stored;
    return text;
}

engine::Status XmlToClass::WriteEnciphered(const std::filesystem::path& path, std::string_view plainText) {
    auto cipher = DataEncryptor::Encrypt(plainText);
    if (!cipher) return engine::Fail(cipher.error());
    return engine::Files::WriteAtomic(path, *cipher);
}

}  // namespace game
