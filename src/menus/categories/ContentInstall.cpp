/*
 * Puts downloaded category content into the data folder, from an asset pack, a category archive or
 * an update. Folder names must pass category_rules and pictures are reversed into the stored order
 * before anything is moved into LevelData, so readers there meet one format. A new archive never
 * replaces an installed category, while an update only touches installed ones. Messages are
 * collected in the caller's log lines instead of being logged here.
 */
#include "menus/categories/ContentInstall.h"

#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "menus/categories/CategoryRules.h"
#include "menus/categories/StoredPicture.h"
#include "menus/levels/LevelPackInstaller.h"

namespace game::content_install {

namespace fs = std::filesystem;

namespace {

// Matches ".xml" anywhere in the name, so "a.xml.bak" counts as text too.
bool IsXml(const std::string& name) {
    return name.find(".xml") != std::string::npos;
}

// The archive is deleted whether or not it unpacked, so it does not stay among the unpacked files.
engine::Status UnpackInto(const fs::path& archive, const fs::path& folder) {
    auto unpacked = LevelPackInstaller::Unpack(archive, folder);
    (void)engine::Files::DeleteFile(archive);
    if (!unpacked) return engine::Fail(unpacked.error());
    return engine::Status::Ok();
}

// The files directly inside `folder`, pictures turned into the stored order.
engine::Status TurnPictures(const fs::path& folder) {
    auto files = engine::Files::List(folder, engine::Files::Kind::Files);
    if (!files) return engine::Fail(files.error());
    // StoreInPlace reverses, so this must run once per folder: a second pass would put the
    // pictures back into their ordinary order.
    for (const std::string& name : *files)
        if (!stored_picture::StoreInPlace(folder / name))
            return engine::Fail("picture " + name + " not stored");
    return engine::Status::Ok();
}

}  // namespace

int CopyPack(const engine::AssetPack& pack, const fs::path& root, bool storedOrder, LogLines& log) {
    log.push_back("asset pack " + pack.name + " : " + std::to_string(pack.assets.size()) + " assets");
    int copied = 0;
    for (const engine::AssetPackAsset& asset : pack.assets) {
        // The path comes from the pack, so the target is built only from the two checked parts; a
        // refused asset is skipped and the rest are still copied.
        const auto target = category_rules::AssetTargetOf(asset.path);
        if (!target) {
            log.push_back("asset '" + asset.path + "' refused: no plain target folder and file");
            continue;
        }
        const fs::path file = root / target->folder / target->file;
        // The pack is const and Turn works in place, so the reversal needs a copy of its own.
        engine::Bytes bytes = asset.data;
        if (storedOrder && !IsXml(target->file)) stored_picture::Turn(bytes, file);
        if (auto written = engine::Files::WriteAtomic(file, bytes); !written) {
            log.push_back("asset " + asset.path + ": " + written.error());
            continue;
        }
        log.push_back("asset " + asset.path + " -> " + target->folder);
        // Counted only after the write succeeded, so refused and failed assets are missing from
        // the answer.
        ++copied;
    }
    return copied;
}

engine::Status InstallCategoryArchive(engine::ByteView data, std::string_view fileName,
                                      const fs::path& dataFolder, LogLines& log) {
    // Both checks return before anything is written, so these failures leave no temporary folder
    // to clear.
    if (!engine::Paths::IsPlainName(fileName))
        return engine::Fail("bad category archive name '" + std::string(fileName) + "'");
    if (data.size() > LevelPackInstaller::kMaxArchiveBytes) return engine::Fail("category archive too large");
    const fs::path temporary = dataFolder / "ZipData";
    const fs::path levelData = dataFolder / "LevelData";
    // From here on each step runs only while `result` is good, and failures fall through to the
    // cleanup at the end instead of returning.
    engine::Status result = engine::Files::WriteAtomic(temporary / std::string(fileName), data);
    if (result) result = UnpackInto(temporary / std::string(fileName), temporary);
    if (result) result = engine::Files::CreateFolder(levelData);
    auto folders = engine::Files::List(temporary, engine::Files::Kind::Folders);
    if (result && !folders) result = engine::Fail(folders.error());
    // `result` is tested first: after a failed listing it holds a failure, so `folders` is not
    // dereferenced.
    for (std::size_t i = 0; result && i < folders->size(); ++i) {
        const std::string& folder = (*folders)[i];
        // A folder "cat12_v3" gives the id "cat12" and is moved to LevelData/cat12.
        const std::string id = category_rules::NameBeforeUnderscore(folder);
        if (!category_rules::IsValidCategoryId(id)) {
            log.push_back("category folder '" + folder + "' refused: no category id");
            continue;
        }
        result = TurnPictures(temporary / folder);
        // If two folders share an id, the first is moved and the second finds the category
        // present; what is not moved goes with the temporary folder.
        if (result && !engine::Files::Exists(levelData / id))
            result = engine::Files::Move(temporary / folder, levelData / id);
    }
    if (auto removed = engine::Files::DeleteFolder(temporary); !removed) log.push_back(removed.error());
    return result;
}

engine::Status ApplyUpdate(int versionNo, const fs::path& dataFolder, LogLines& log) {
    const fs::path update = dataFolder / "Update" / ("Version-" + std::to_string(versionNo));
    // No folder for this version means there is nothing to apply, which counts as success.
    if (!engine::Files::IsFolder(update)) return engine::Status::Ok();
    auto files = engine::Files::List(update, engine::Files::Kind::Files);
    if (!files) return engine::Fail(files.error());
    // The archives unpack into the update folder itself, so the folders must be listed after this
    // loop to include what came out of them.
    for (const std::string& name : *files) {
        if (name.find(".zip") == std::string::npos) continue;
        if (auto unpacked = UnpackInto(update / name, update); !unpacked) return unpacked;
    }
    const fs::path levelData = dataFolder / "LevelData";
    if (auto created = engine::Files::CreateFolder(levelData); !created) return created;
    auto folders = engine::Files::List(update, engine::Files::Kind::Folders);
    if (!folders) return engine::Fail(folders.error());
    for (const std::string& id : *folders) {
        log.push_back("UPDATE => catId ; " + id + " : " + id);
        if (!category_rules::IsValidCategoryId(id)) {
            log.push_back("update folder '" + id + "' refused: no category id");
            continue;
        }
        if (!engine::Files::IsFolder(levelData / id)) continue;
        // Turned while still in the update folder, so a picture reaches the installed category
        // already in the stored order.
        if (auto turned = TurnPictures(update / id); !turned) return turned;
        auto inside = engine::Files::List(update / id, engine::Files::Kind::Files);
        if (!inside) return engine::Fail(inside.error());
        for (const std::string& name : *inside) {
            const fs::path target = levelData / id / name;
            // The old file is cleared out of the way first; the deletion's own result is ignored
            // because the move below reports whether the new file arrived.
            if (engine::Files::Exists(target)) (void)engine::Files::DeleteFile(target);
            if (auto moved = engine::Files::Move(update / id / name, target); !moved) return moved;
        }
    }
    return engine::Status::Ok();
}

}  // namespace game::content_install
