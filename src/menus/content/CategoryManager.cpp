/*
 * Runs the two-player slot rotation and installs its content. CheckMultiplayerSlotNo derives the
 * active slot from a stored start date and the loaded slot table, and clears the Multiplayer
 * folder when the slot changes. MultiplayerDownloadResponse unpacks a slot archive on the
 * background worker, then records the installed slot on the main thread.
 * MultiplayerFillDownloadList withdraws that record when the slot holds no levels. These steps
 * share MultiplayerSlotNo, which is -1 until the check has run, so the check has to come first.
 */
#include "menus/content/CategoryManager.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "cloud/IpAddressManager.h"
#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "menus/content/CsvDataReader.h"
#include "menus/levels/LevelPackInstaller.h"
#include "profile/DataEncryptor.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Holds its own ZipData and LevelData beside those of the categories, so a slot change can delete
// the whole folder without touching them.
fs::path MultiplayerFolder() {
    return engine::Paths::DataFolder() / "Multiplayer";
}

// The slot folders of an unpacked archive moved into place, with the pictures turned back into the
// stored byte order; slot folders already installed stay as they are.
using LogLines = std::vector<std::string>;

// Walks two levels, slot folders and the level sets inside them, and reverses the pictures of each
// set. A slot is moved only after all its sets are done, so a failed read or write keeps that slot
// out of LevelData.
engine::Status InstallSlotFolders(const fs::path& temporary, const fs::path& levelData, LogLines& log) {
    auto slots = engine::Files::List(temporary, engine::Files::Kind::Folders);
    if (!slots) return engine::Fail(slots.error());
    log.push_back("Multiplayer => subDirInfo ===" + std::to_string(slots->size()));
    for (const std::string& slot : *slots) {
        auto sets = engine::Files::List(temporary / slot, engine::Files::Kind::Folders);
        if (!sets) return engine::Fail(sets.error());
        log.push_back("Multiplayer => LevelFolder ===" + std::to_string(sets->size()));
        for (const std::string& set : *sets) {
            const fs::path folder = temporary / slot / set;
            auto files = engine::Files::List(folder, engine::Files::Kind::Files);
            if (!files) return engine::Fail(files.error());
            log.push_back("Multiplayer => count1 ===" + std::to_string(files->size()));
            for (const std::string& name : *files) {
                // Text files keep their byte order, by the same ".xml" test on the path that
                // stored_picture uses.
                if ((folder / name).string().find(".xml") != std::string::npos) continue;
                auto bytes = engine::Files::ReadBytes(folder / name);
                if (!bytes) return engine::Fail(bytes.error());
                std::reverse(bytes->begin(), bytes->end());
                if (auto written = engine::Files::WriteAtomic(folder / name, *bytes); !written)
                    return written;
            }
        }
        // The moved folder keeps its name, which must be the plain slot number:
        // MultiplayerFillDownloadList looks for LevelData/3 when slot 3 is active.
        if (!engine::Files::Exists(levelData / slot)) {
            if (auto moved = engine::Files::Move(temporary / slot, levelData / slot); !moved) return moved;
        }
    }
    return engine::Status::Ok();
}

engine::Status InstallSlotArchive(const engine::Bytes& data, const std::string& fileName,
                                  const fs::path& root, LogLines& log) {
    // The name becomes part of a path below, so it is checked before the first write.
    if (!engine::Paths::IsPlainName(fileName)) return engine::Fail("bad archive name '" + fileName + "'");
    if (data.size() > LevelPackInstaller::kMaxArchiveBytes) return engine::Fail("slot archive too large");
    const fs::path temporary = root / "ZipData";
    const fs::path levelData = root / "LevelData";
    if (auto written = engine::Files::WriteAtomic(temporary / fileName, data); !written) return written;
    auto unpacked = LevelPackInstaller::Unpack(temporary / fileName, temporary);
    (void)engine::Files::DeleteFile(temporary / fileName);
    // A failure from here on is carried in `result` instead of returned, so that the temporary
    // folder is deleted on both outcomes.
    engine::Status result = unpacked ? engine::Status::Ok() : engine::Status(engine::Fail(unpacked.error()));
    if (result) result = engine::Files::CreateFolder(levelData);
    if (result) {
        log.push_back("Multiplayer => Downloading Done ===" + fileName);
        result = InstallSlotFolders(temporary, levelData, log);
    }
    // A folder that cannot be deleted is only logged; it does not turn a finished install into a
    // failure.
    if (auto removed = engine::Files::DeleteFolder(temporary); !removed) log.push_back(removed.error());
    return result;
}

}  // namespace

void CategoryManager::Awake() {
    // The first component to wake stays the instance; a later one does not take its place.
    if (!instance_) instance_ = this;
    RegisterMethod("SetDownloadVariableFalseIfTakeLongTime",
                   &CategoryManager::SetDownloadVariableFalseIfTakeLongTime);
}

engine::DateTime CategoryManager::Now() {
    // MinValue stands for a server time that has not arrived yet. UTC replaces it, so the device's
    // time zone does not shift the day count.
    const engine::DateTime server = IpAddressManager::newServerTime;
    return server == engine::DateTime::MinValue() ? engine::DateTime::UtcNow() : server;
}

CategoryManager::SlotRotation CategoryManager::RotateSlot(int days, int slotDays, int tableRows) {
    // A period of no days would never end; such a setting counts as the usual week.
    if (slotDays <= 0) slotDays = 7;
    SlotRotation rotation;
    // In 64 bits: a stored period and a date far off must not wrap the rounding up.
    rotation.slot = days <= 0 ? 1 : static_cast<int>((std::int64_t(days) + slotDays - 1) / slotDays);
    // Must be computed before the slot is wrapped below. With 4 rows, slot 10 gives (10 - 1) / 4 =
    // 2 full passes. An empty table gives 0 passes and leaves the slot unwrapped.
    rotation.totalPasses = tableRows > 0 ? (rotation.slot - 1) / tableRows : 0;
    if (tableRows > 0 && rotation.slot > tableRows) {
        rotation.slot %= tableRows;
        // The remainder is 0 on the table's last row: with 4 rows, slot 10 becomes 2, but slot 8
        // gives 0 and has to become 4.
        if (rotation.slot == 0) rotation.slot = tableRows;
    }
    return rotation;
}

void CategoryManager::CheckMultiplayerSlotNo() {
    const std::string dateText = engine::Prefs::GetString("MultiplayerSlotNoDate");
    auto start = engine::DateTime::ParseGeneral(dateText);
    // The stored date may be in either of two text forms, so the second is tried when the first
    // does not parse. If neither does, the day count is 0 and the rotation stands at slot 1.
    if (!start) start = engine::DateTime::ParseBinaryText(dateText);
    const int days = start ? (Now() - *start).Days() : 0;
    // With nothing stored yet, the fallback is the member's value, initially -1. No slot has that
    // number, so the first run counts as a change.
    const int previous = engine::Prefs::GetInt("SetMultiplayerSlotNo", MultiplayerSlotNo);
    // The row count comes from the table as loaded now, so the table should be read before this
    // check; with 0 rows the slot would not wrap.
    const int rows = static_cast<int>(CsvDataReader::Instance().MultiplayerLevelDataList.size());
    const SlotRotation rotation = RotateSlot(days, engine::Prefs::GetInt("MultiplayerSlotNoDay", 7), rows);
    engine::Prefs::SetInt("TotalNoOfMultiplayerSlotNo", rotation.totalPasses);
    if (rotation.slot != previous) {
        // Slots count from 1, so 0 means that no slot is installed. The levels of the old slot are
        // then deleted with the whole folder.
        engine::Prefs::SetInt("MultiplayerDownloadSlotNo", 0);
        engine::Prefs::SetInt("SetMultiplayerSlotNo", rotation.slot);
        if (auto removed = engine::Files::DeleteFolder(MultiplayerFolder()); !removed)
            engine::Log::Warning(removed.error());
    }
    MultiplayerSlotNo = rotation.slot;
    isCheckMultiplayerSlotNoDone = true;
}

void CategoryManager::MultiplayerFillDownloadList() {
    const fs::path slotFolder = MultiplayerFolder() / "LevelData" / std::to_string(MultiplayerSlotNo);
    auto sets = engine::Files::List(slotFolder, engine::Files::Kind::Folders);
    // A listing that fails is treated like an empty one: either way the record of the installed
    // slot is reset to 0.
    if (sets && !sets->empty()) return;
    engine::Prefs::SetInt("MultiplayerDownloadSlotNo", 0);
}

engine::Status CategoryManager::DownloadResponseForMultiplayer(engine::ByteView data,
                                                               std::string_view fileName) {
    IsCSVDataFileDownloaded = true;
    // Checked before the name is joined to the data folder, so a name with separators cannot lead
    // the write elsewhere.
    if (!engine::Paths::IsPlainName(fileName))
        return engine::Fail("bad table name '" + std::string(fileName) + "'");
    // Enciphered before it is written: the table never rests on disk in plain text. The bound is the
    // reader's, on the enciphered form, so a table that is stored can be read back.
    auto cipher = DataEncryptor::Encrypt(engine::AsText(data));
    if (!cipher) return engine::Fail(cipher.error());
    if (cipher->size() > CsvDataReader::kMaxTableBytes) return engine::Fail("slot table too large");
    const fs::path path = engine::Paths::DataFolder() / CsvDataReader::kFolder / std::string(fileName);
    if (auto written = engine::Files::WriteAtomic(path, *cipher); !written) return written;
    // Reads the tables again only once the new one is on disk; a failed write returns earlier and
    // leaves the loaded table as it was.
    CsvDataReader::Instance().CsvReadData();
    return engine::Status::Ok();
}

void CategoryManager::MultiplayerDownloadResponse(engine::Bytes data, std::string fileName) {
    // Shared so that copying the worker's lambda copies a pointer and not the whole archive.
    auto bytes = std::make_shared<engine::Bytes>(std::move(data));
    const fs::path root = MultiplayerFolder();
    // The component may be destroyed while the worker runs. The handle lets the completion step
    // find that out, where a raw pointer would dangle.
    engine::Handle<CategoryManager> self(this);
    using Outcome = std::pair<engine::Status, LogLines>;
    // The first function runs on the worker and uses only its own captures, no member or pref.
    // What it has to report travels in the Outcome to the second function.
    engine::Background::Run<Outcome>(
        [bytes, fileName, root] {
            Outcome outcome;
            outcome.first = InstallSlotArchive(*bytes, fileName, root, outcome.second);
            return outcome;
        },
        [self, fileName](Outcome outcome) {
            // Logged here, on the main thread, where the log's listeners live.
            for (const std::string& line : outcome.second) engine::Log::Error(line);
            const engine::Status& installed = outcome.first;
            if (!installed)
                return engine::Log::Warning("slot archive " + fileName + ": " + installed.error());
            // Recorded only after a successful install and while the manager still exists.
            // Otherwise the pref keeps its earlier value.
            if (CategoryManager* manager = self.get())
                engine::Prefs::SetInt("MultiplayerDownloadSlotNo", manager->MultiplayerSlotNo);
            engine::Log::Error("Multiplayer =>  all Done : " + fileName);
        });
}

}  // namespace game
