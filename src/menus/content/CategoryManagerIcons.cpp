// Category icons and update files of CategoryManager.

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "menus/categories/CategoryRules.h"
#include "menus/categories/StoredPicture.h"
#include "menus/content/CategoryManager.h"
#include "menus/weekly/AssetbundleManager.h"

namespace game {

namespace fs = std::filesystem;

namespace {

fs::path IconFolder() {
    return engine::Paths::DataFolder() / "CategoryIcon";
}

}  // namespace

engine::Status CategoryManager::DownloadResponseCategoryIcon(engine::ByteView data,
                                                             std::string_view fileName) {
    IsCategoryIconFileDownloaded = true;
    if (!category_rules::IsPlainAssetName(fileName))
        return engine::Fail("category icon name '" + std::string(fileName) + "' refused");
    const fs::path path = IconFolder() / std::string(fileName);
    if (auto made = engine::Files::CreateFolder(IconFolder()); !made) return made;
    // Written once, already turned: a half-written file in the plain order is never left behind.
    engine::Bytes stored(data.begin(), data.end());
    stored_picture::Turn(stored, path);
    if (auto written = engine::Files::WriteAtomic(path, stored); !written) return written;

    const std::string photoId(fileName.substr(0, fileName.find('.')));
    for (auto& category : MainCategoryDownloadedDataList) {
        if (category.PhotoId != photoId) continue;
        category.CategoryIcon = AssetbundleManager::LoadCategoryIconFromPersistent(photoId);
        break;
    }
    return engine::Status::Ok();
}

engine::Routine CategoryManager::CategoryIcon() {
    if (auto made = engine::Files::CreateFolder(IconFolder()); !made) {
        engine::Log::Warning("category icons: " + made.error());
        co_return;
    }
    // By index: the list may be rebuilt while a missing icon is asked for.
    for (std::size_t i = 0; i < MainCategoryDownloadedDataList.size(); ++i) {
        const std::string photoId = MainCategoryDownloadedDataList[i].PhotoId;
        if (!category_rules::IsPlainAssetName(photoId)) {
            engine::Log::Warning("category icon '" + photoId + "' refused");
            continue;
        }
        if (!engine::Files::IsFile(IconFolder() / (photoId + ".png"))) {
            engine::Routine asked = DownloadCategoryIcon(photoId);
            co_await std::move(asked);
            continue;
        }
        MainCategoryDownloadedDataList[i].CategoryIcon =
            AssetbundleManager::LoadCategoryIconFromPersistent(photoId);
    }
}

engine::Routine CategoryManager::DownloadCategoryIcon(std::string /*photoId*/) {
    // Icons are not fetched from anywhere yet; the walk only leaves the frame some room.
    co_await engine::WaitForSeconds{0.3f};
}

void CategoryManager::DownloadUpdateVersion(const FileVersionData& fvd, std::string_view /*bucketname*/,
                                            std::string_view /*FolderInBucket*/, int /*maxversion*/) {
    std::string name = fvd.filename;
    if (const auto at = name.find(".zip"); at != std::string::npos) name.erase(at, 4);
    (void)isCategoryDownloaded(name);
}

void CategoryManager::AfterUpdateResponse(std::string_view /*BucketName*/) {
    if (lstFileVersions.empty()) return;
    // The downloads these would start are not made yet: the list is only looked through.
    const std::vector<FileVersionData> pending = lstFileVersions;
    engine::Log::Info("category updates: " + std::to_string(pending.size()) + " files listed");
}

engine::Status CategoryManager::UpdateDownloadResponse(engine::ByteView data, std::string_view fileName,
                                                       std::string_view FolderInBucket) {
    if (!engine::Paths::IsPlainName(fileName))
        return engine::Fail("update file name '" + std::string(fileName) + "' refused");
    auto folder = engine::Paths::Inside(engine::Paths::DataFolder(), FolderInBucket);
    if (!folder) return engine::Fail(folder.error());
    if (auto made = engine::Files::CreateFolder(*folder); !made) return made;
    return engine::Files::WriteAtomic(*folder / std::string(fileName), data);
}

}  // namespace game
