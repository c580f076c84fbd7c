#include "profile/remoteconfig/RemoteConfigCache.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "profile/DataEncryptor.h"

namespace game {

std::filesystem::path RemoteConfigCache::Path() {
    return engine::Paths::DataFolder() / "RemoteConfigData.json";
}

engine::Status RemoteConfigCache::Write(std::string_view DataToWrite) {
    std::string text;
    if (!engine::Files::Exists(Path())) {
        text = RemoteConfigData().ToJson();
    } else if (DataToWrite.empty()) {
        return engine::Status::Ok();
    } else {
        text = std::string(DataToWrite);
    }
    auto cipher = DataEncryptor::Encrypt(text);
    if (!cipher) return engine::Fail(cipher.error());
    return engine::Files::WriteAtomic(Path(), *cipher);
}

engine::Result<RemoteConfigData> RemoteConfigCache::Read() {
    if (!engine::Files::Exists(Path())) {
        engine::Status written = Write({});
        if (!written) return engine::Fail("RemoteConfigData.json not written: " + written.error());
    }
    auto stored = engine::Files::ReadText(Path());
    if (!stored) return engine::Fail(stored.error());
    auto plain = DataEncryptor::Decrypt(*stored);
    if (!plain) return engine::Fail("RemoteConfigData.json: " + plain.error());
    auto record = RemoteConfigData::FromJson(*plain);
    if (!record) return engine::Fail("RemoteConfigData.json: " + record.error());
    return record;
}

void RemoteConfigCache::KeepAside(const std::string& reason) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path aside = Path();
    aside += std::string(".unreadable-") + stamp;
    engine::Status moved = engine::Files::Move(Path(), aside);
    engine::Log::Error(
        "RemoteConfigData.json cannot be read (" + reason + "); " +
        (moved ? "kept as " + aside.filename().string() : "and not moved aside: " + moved.error()) +
        ", the built-in values are used");
}

}  // namespace game
