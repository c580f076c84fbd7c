#include "profile/XmlToClass.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "profile/DataEncryptor.h"
#include "profile/DataKeyCheck.h"

namespace game {

std::filesystem::path XmlToClass::PathOf(std::string_view fileName,
                                         const std::filesystem::path& directoryPath) {
    return directoryPath / (std::string(fileName) + ".xml");
}

engine::Result<XmlToClass::StoredText> XmlToClass::ReadDeciphered(const std::filesystem::path& path) {
    auto stored = engine::Files::ReadText(path, kMaxFileBytes);
    if (!stored) return engine::Fail(stored.error());
    StoredText text;
    text.stored = std::move(*stored);
    // Only line breaks or spaces: as empty as a file can be.
    if (text.stored.find_first_not_of(" \t\r\n") == std::string::npos) {
        text.stored.clear();
        return text;
    }
    auto plain = DataEncryptor::Decrypt(text.stored);
    if (!plain) return engine::Fail(path.filename().string() + ": " + plain.error());
    text.plain = std::move(*plain);
    // Decrypt hands back a text that is not Base64 unchanged; cipher text never deciphers to itself.
    text.wasPlain = text.plain == text.stored;
    return text;
}

engine::Status XmlToClass::WriteEnciphered(const std::filesystem::path& path, std::string_view plainText) {
    if (DataKeyCheck::WritesBlocked())
        return engine::Fail(path.filename().string() + " not written: the data key opens none of the saves");
    auto cipher = DataEncryptor::Encrypt(plainText);
    if (!cipher) return engine::Fail(cipher.error());
    // What the reader would refuse is never written: the last good file stays the one read at start.
    if (cipher->size() > kMaxFileBytes)
        return engine::Fail(path.filename().string() + " not written: " + std::to_string(cipher->size()) +
                            " bytes enciphered, more than the " + std::to_string(kMaxFileBytes) +
                            " read back");
    engine::Status written = engine::Files::WriteAtomic(path, *cipher);
    if (!written) return written;
    // The copy is written whole after the file itself: at any moment at least one of the two is whole.
    if (path.extension() == ".bak") return engine::Status::Ok();  // a copy has no copy of its own
    engine::Status copied = engine::Files::WriteAtomic(engine::Files::BackupOf(path), *cipher);
    if (!copied)
        engine::Log::Warning(path.filename().string() + ": backup copy not written: " + copied.error());
    return engine::Status::Ok();
}

}  // namespace game
