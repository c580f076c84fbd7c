// The category list and the category folders of CategoryManager.

#include <string>

#include "base/Constants.h"
#include "cloud/AWSManager.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "menus/categories/CategoryList.h"
#include "menus/categories/CategoryRules.h"
#include "menus/content/CategoryManager.h"
#include "rewards/UserDataManager.h"

namespace game {

namespace fs = std::filesystem;

// The count is taken before the append, so it is also the index at which the in-game entries begin
// in the joined list.
void CategoryManager::OnEnable() {
    inGameCatedoryCount = static_cast<int>(MainCategoryDownloadedDataList.size());
    MainCategoryDownloadedDataList.insert(MainCategoryDownloadedDataList.end(),
                                          inGameCategoryDataList.begin(), inGameCategoryDataList.end());
}

void CategoryManager::Start() {
    StartCoroutine(StartUp());
}

engine::Routine CategoryManager::StartUp() {
    co_await engine::WaitForSeconds{1};
    // Replaces the whole list, including the entries OnEnable appended, about one second after
    // Start.
    StoreLevelXMLDataIntoList();
    co_await engine::WaitForSeconds{2};
    co_await engine::WaitForSeconds{3};
    co_await engine::WaitUntil{[] { return AWSManager::isAWSAvailable; }};
    co_await engine::WaitForSeconds{2};
    co_await engine::WaitForSeconds{1};
}

void CategoryManager::StoreLevelXMLDataIntoList() {
    const fs::path path = category_list::FilePath(engine::Paths::DataFolder());
    auto text = category_list::ReadFile(path);
    if (!text) engine::Log::Warning("category list: " + text.error());
    // A failed read and a read that found nothing both become empty text. The rebuild therefore
    // runs in either case and still has the in-game categories to work from.
    const std::string plain = text && *text ? **text : std::string();
    auto rebuilt = category_list::Rebuild(inGameCategoryDataList, plain);
    if (!rebuilt.stoppedAt.empty()) engine::Log::Warning("category list stops: " + rebuilt.stoppedAt);
    MainCategoryDownloadedDataList = std::move(rebuilt.list);
    if (UserDataManager* records = UserDataManager::instance()) {
        for (const auto& category : MainCategoryDownloadedDataList)
            records->UpdateCategoryLevelData(category.CategoryId, category.CurrentLevel);
    }
}

engine::Status CategoryManager::DownloadResponseForZipDataCsv(engine::ByteView data,
                                                              std::string_view fileName) {
    // Set before the name check and the write, so true means that a response arrived, not that its
    // content was stored.
    IsZipDataFileDownloaded = true;
    if (!engine::Paths::IsPlainName(fileName))
        return engine::Fail("bad category list name '" + std::string(fileName) + "'");
    const fs::path path = engine::Paths::DataFolder() / "ZipDataCsv" / std::string(fileName);
    if (auto written = category_list::WriteFile(path, engine::AsText(data)); !written) return written;
    // The rebuild reads the disk and not `data`, so the write has to succeed first; after a failed
    // write the list in memory stays as it was.
    StoreLevelXMLDataIntoList();
    return engine::Status::Ok();
}

void CategoryManager::categoryDelete(std::string_view CategoryId) {
    // The id becomes the last part of a path that is deleted with everything in it, so it is
    // checked before that path is built. Only the folder goes: the category list and the user
    // records are not changed here.
    if (!category_rules::IsValidCategoryId(CategoryId)) {
        engine::Log::Warning("category id '" + std::string(CategoryId) + "' refused; nothing deleted");
        return;
    }
    const fs::path folder = engine::Paths::DataFolder() / "LevelData" / std::string(CategoryId);
    if (!engine::Files::Exists(folder)) return;
    if (auto removed = engine::Files::DeleteFolder(folder); !removed) engine::Log::Warning(removed.error());
}

bool CategoryManager::isCategoryDownloaded(std::string_view categoryName) const {
    // In-game categories count as downloaded without a look at the disk. With a total of 20,
    // number 20 passes at once, while 21 needs a valid id and a folder under LevelData.
    bool downloaded = category_rules::CategoryNumber(categoryName) <= Constants::TotalInGameCategory;
    if (!downloaded && category_rules::IsValidCategoryId(categoryName))
        downloaded =
            engine::Files::IsFolder(engine::Paths::DataFolder() / "LevelData" / std::string(categoryName));
    engine::Log::Error(std::string("isDownloaded ; ") + (downloaded ? "True" : "False"));
    return downloaded;
}

}  // namespace game
