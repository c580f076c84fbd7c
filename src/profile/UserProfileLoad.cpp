// Reading the save at wake-up. A save that exists but cannot be read is the player's progress: it is
// never overwritten, only moved aside under a new name so it can be repaired by hand, and the copy
// kept beside it takes its place when that copy reads. While the data key opens none of the folder's
// enciphered files, the files are not judged at all: nothing is moved and nothing is saved.

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "profile/DataKeyCheck.h"
#include "profile/UserProfile.h"
#include "profile/XmlToClass.h"

namespace game {

namespace {

bool KeepDamagedSaveAside(const std::filesystem::path& path, const std::string& reason, bool restored) {
    auto aside = engine::Files::MoveAside(path, "unreadable");
    if (!aside) {
        engine::Log::Error("UserData.xml cannot be read (" + reason + ") nor moved aside (" + aside.error() +
                           "); playing on a fresh profile that is not saved");
        return false;
    }
    engine::Log::Error("UserData.xml cannot be read (" + reason + "); kept as " + aside->filename().string() +
                       (restored ? ", the backup copy is used" : ", starting a fresh profile"));
    return true;
}

bool Present(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

void UserProfile::GetUserDataFromXML() {
    if (_UserProfileData) return;
    const std::filesystem::path folder = engine::Paths::DataFolder();
    const std::filesystem::path path = XmlToClass::PathOf(UserProfileData::kFileName, folder);
    const std::filesystem::path backup = engine::Files::BackupOf(path);

    if (DataKeyCheck::WritesBlocked()) {
        UserProfileData::writesBlocked = true;
        _UserProfileData = std::make_unique<UserProfileData>(true, &customiseData);
        AdoptStoredProgress();
        return;
    }

    std::optional<UserProfileData> loaded;
    const bool mainPresent = Present(path);
    if (mainPresent || Present(backup)) {
        // A save still in plain text is brought under the cipher by the read itself, once it has read
        // well; a damaged one is kept aside byte for byte. The flag only records that this happened.
        if (engine::Prefs::GetInt("DataEncryptorFlag") == 0) engine::Prefs::SetInt("DataEncryptorFlag", 1);
        auto read = mainPresent ? XmlToClass::ReadFile<UserProfileData>(path)
                                : engine::Result<std::optional<UserProfileData>>(engine::Fail("missing"));
        if (read) {
            loaded = std::move(*read);
        } else {
            auto copy = Present(backup)
                            ? XmlToClass::ReadFile<UserProfileData>(backup)
                            : engine::Result<std::optional<UserProfileData>>(engine::Fail("none"));
            const bool restored = copy && copy->has_value();
            if (restored) loaded = std::move(*copy);
            bool keptAside = true;
            if (mainPresent) {
                keptAside = KeepDamagedSaveAside(path, read.error(), restored);
            } else if (restored) {
                engine::Log::Warning("UserData.xml is missing; its backup copy is used");
            }
            // A damaged copy is kept too: the next save would write over it.
            if (!copy && Present(backup))
                keptAside = engine::Files::MoveAside(backup, "unreadable").ok() && keptAside;
            if (!keptAside) UserProfileData::writesBlocked = true;
            // The main file is whole again at once, so the copy never stays the only one.
            if (restored && !UserProfileData::writesBlocked) (void)loaded->UserProfileDataClassToXml(false);
        }
    } else {
        engine::Prefs::SetInt("DataEncryptorFlag", 1);
    }

    if (loaded) {
        _UserProfileData = std::make_unique<UserProfileData>(std::move(*loaded));
    } else {
        _UserProfileData = std::make_unique<UserProfileData>(true, &customiseData);
    }
    AdoptStoredProgress();
}

}  // namespace game
