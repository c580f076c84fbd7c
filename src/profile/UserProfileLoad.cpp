// Reading the save at wake-up. A save that exists but cannot be read is the player's progress: it is
// never overwritten, only moved aside under a new name so it can be repaired by hand.

#include <ctime>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "profile/UserProfile.h"
#include "profile/XmlToClass.h"

namespace game {

namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool KeepDamagedSaveAside(const std::filesystem::path& path, const std::string& reason) {
    std::filesystem::path aside = path;
    aside += ".unreadable-" + UtcStamp();
    for (int n = 2; engine::Files::Exists(aside); ++n) {
        aside = path;
        aside += ".unreadable-" + UtcStamp() + "-" + std::to_string(n);
    }
    engine::Status moved = engine::Files::Move(path, aside);
    if (!moved) {
        engine::Log::Error("UserData.xml cannot be read (" + reason + ") nor moved aside (" + moved.error() +
                           "); playing on a fresh profile that is not saved");
        return false;
    }
    engine::Log::Error("UserData.xml cannot be read (" + reason + "); kept as " + aside.filename().string() +
                       ", starting a fresh profile");
    return true;
}

}  // namespace

void UserProfile::GetUserDataFromXML() {
    if (_UserProfileData) return;
    const std::filesystem::path folder = engine::Paths::DataFolder();
    const std::filesystem::path path = XmlToClass::PathOf(UserProfileData::kFileName, folder);

    std::optional<UserProfileData> loaded;
    if (engine::Files::Exists(path)) {
        // A save still in plain text is brought under the cipher by the read itself, once it has read
        // well; a damaged one is kept aside byte for byte. The flag only records that this happened.
        if (engine::Prefs::GetInt("DataEncryptorFlag") == 0) engine::Prefs::SetInt("DataEncryptorFlag", 1);
        auto read = XmlToClass::xmlToClass<UserProfileData>(UserProfileData::kFileName, folder);
        if (read) {
            loaded = std::move(*read);
        } else if (!KeepDamagedSaveAside(path, read.error())) {
            UserProfileData::writesBlocked = true;
        }
    } else {
        engine::Prefs::SetInt("DataEncryptorFlag", 1);
    }

    if (loaded) {
        _UserProfileData = std::make_unique<UserProfileData>(std::move(*loaded));
    } else {
        _UserProfileData = std::make_unique<UserProfileData>(true, &customiseData);
    }
}

}  // namespace game
