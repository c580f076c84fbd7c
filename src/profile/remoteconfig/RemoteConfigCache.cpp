/*
 * Stores the remote-configuration record as an enciphered file and reads it back. Writing goes
 * from JSON text through DataEncryptor to an atomic file write; reading runs the same steps
 * backwards, and a failing step returns its error instead of a record. Each of the three
 * operations that touch the file first asks DataKeyCheck whether writes are blocked, and then
 * leaves the file alone. When a read fails, KeepAside can free the path, after which the next read
 * makes a new file from the defaults.
 */
#include "profile/remoteconfig/RemoteConfigCache.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "profile/DataEncryptor.h"
#include "profile/DataKeyCheck.h"

namespace game {

std::filesystem::path RemoteConfigCache::Path() {
    return engine::Paths::DataFolder() / "RemoteConfigData.json";
}

// Picks the text to store, enciphers it, checks its size and writes it. Nothing reaches the disk
// before the last step, so a failure on the way leaves the existing file unchanged.
engine::Status RemoteConfigCache::Write(std::string_view DataToWrite) {
    if (DataKeyCheck::WritesBlocked())
        return engine::Fail("RemoteConfigData.json is left as it is: the data key opens none of the saves");
    std::string text;
    // Existence is tested before emptiness on purpose: Read calls this with an empty text to
    // create the file. With the two tests swapped, that call would return Ok without writing, and
    // the read after it would find no file.
    if (!engine::Files::Exists(Path())) {
        text = RemoteConfigData().ToJson();
    } else if (DataToWrite.empty()) {
        return engine::Status::Ok();
    } else {
        text = std::string(DataToWrite);
    }
    auto cipher = DataEncryptor::Encrypt(text);
    if (!cipher) return engine::Fail(cipher.error());
    // The enciphered size is what counts, because Read applies the same limit to the file as
    // stored. The limit is 1 << 20, or 1,048,576 bytes; exactly that many still pass here.
    if (cipher->size() > kMaxFileBytes)
        return engine::Fail("RemoteConfigData.json not written: enciphered it is larger than the " +
                            std::to_string(kMaxFileBytes) + " bytes read back");
    return engine::Files::WriteAtomic(Path(), *cipher);
}

engine::Result<RemoteConfigData> RemoteConfigCache::Read() {
    // Under a key that opens nothing, the cache is neither read nor made: the built-in values serve.
    if (DataKeyCheck::WritesBlocked()) return RemoteConfigData();
    if (!engine::Files::Exists(Path())) {
        // After creating the file the code goes on to read it back, so a first run takes the same
        // path through decryption and parsing as later runs.
        engine::Status written = Write({});
        if (!written) return engine::Fail("RemoteConfigData.json not written: " + written.error());
    }
    auto stored = engine::Files::ReadText(Path(), kMaxFileBytes);
    if (!stored) return engine::Fail(stored.error());
    // Decryption and JSON parsing fail separately, each with its own message. A single member of
    // the wrong type is no failure at this level: FromJson logs it and keeps that default.
    auto plain = DataEncryptor::Decrypt(*stored);
    if (!plain) return engine::Fail("RemoteConfigData.json: " + plain.error());
    auto record = RemoteConfigData::FromJson(*plain);
    if (!record) return engine::Fail("RemoteConfigData.json: " + record.error());
    return record;
}

// Returns nothing: the log line tells whether the move worked, with the new file name or the
// error. If the move failed, the unreadable file is still at Path() and the next Read meets it
// again.
void RemoteConfigCache::KeepAside(const std::string& reason) {
    // Under a blocked key the failure to read says nothing about the file itself, so it stays in
    // place and nothing is logged.
    if (DataKeyCheck::WritesBlocked()) return;
    auto aside = engine::Files::MoveAside(Path(), "unreadable");
    engine::Log::Error(
        "RemoteConfigData.json cannot be read (" + reason + "); " +
        (aside ? "kept as " + aside->filename().string() : "and not moved aside: " + aside.error()) +
        ", the built-in values are used");
}

}  // namespace game
