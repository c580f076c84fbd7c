#pragma once
// The level categories' manager: the category list, rebuilt at start-up from the built-in categories
// and the downloaded "Category.xml"; the steps that delete and check a category's level folder; and
// the two-player slot steps: the rotation that moves the active slot on every few days, the check that
// the active slot's levels are in the data folder, storing a downloaded slot table and installing a
// slot's level archive. Only the rebuild runs; nothing calls the other steps yet.

#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "engine/services/delivery/AssetPackDelivery.h"
#include "engine/time/DateTime.h"
#include "menus/categories/CategoryList.h"
#include "menus/categories/CategoryRecord.h"

namespace game {

class CategoryManager final : public engine::Component {
public:
    static CategoryManager* instance() { return instance_.get(); }

    int MultiplayerSlotNo = -1;
    bool isCheckMultiplayerSlotNoDone = false;
    bool IsCSVDataFileDownloaded = false;

    std::vector<game::MainCategoryDownloadedDataList> inGameCategoryDataList =
        category_list::InGameCategories();
    std::vector<game::MainCategoryDownloadedDataList> MainCategoryDownloadedDataList;
    int inGameCatedoryCount = 2;
    std::vector<FileVersionData> lstFileVersions;
    bool IsUpdateRunning = false;
    bool IsZipDataFileDownloaded = false;
    bool IsCategoryIconFileDownloaded = false;
    bool doneUpdate = false;
    bool IsDownloadRunning = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Rebuilds the list from the built-in categories and "ZipDataCsv/Category.xml" (left enciphered).
    void StoreLevelXMLDataIntoList();
    // Stores a downloaded category list enciphered, then rebuilds the list.
    engine::Status DownloadResponseForZipDataCsv(engine::ByteView data, std::string_view fileName);
    // Deletes "LevelData/" + id; an id that is not a category id deletes nothing.
    void categoryDelete(std::string_view CategoryId);
    bool isCategoryDownloaded(std::string_view categoryName) const;
    void SetDownloadVariableFalseIfTakeLongTime() { IsDownloadRunning = false; }

    // Stores a downloaded category icon ("CategoryIcon/" + fileName, in the stored picture order) and
    // gives it to the first category whose photo id is the file's name before its first ".".
    engine::Status DownloadResponseCategoryIcon(engine::ByteView data, std::string_view fileName);
    // Gives every category the icon the data folder holds for it; a missing icon is asked for and
    // the walk goes on with the next category.
    engine::Routine CategoryIcon();
    engine::Routine DownloadCategoryIcon(std::string photoId);
    // Update files: nothing fills the list of files yet, so these only look.
    void DownloadUpdateVersion(const FileVersionData& fvd, std::string_view bucketname,
                               std::string_view FolderInBucket, int maxversion);
    void AfterUpdateResponse(std::string_view BucketName);
    // Stores one downloaded update file under the data folder at FolderInBucket/fileName.
    engine::Status UpdateDownloadResponse(engine::ByteView data, std::string_view fileName,
                                          std::string_view FolderInBucket);

    // Installs a downloaded category archive; installed categories are never replaced.
    engine::Status DownloadResponse(engine::ByteView data, std::string_view fileName);
    // Asks the store for the asset pack that holds category `categoryId` and copies it in.
    engine::Routine DownloadPlayAssetBundle(int categoryId);
    int DownloadResponseOfPlayAsset(const engine::AssetPack& downloadedPlayAsset, std::string_view fileName);
    // Applies updates 1 to maxversion once per run, then forgets the update folder.
    engine::Routine DoneDownloadingUpdate(int maxversion);
    engine::Status ManageFolderExtractAndCSVMove(int versionNo);
    void AfterDoneUpdate();
    void StartDowload(std::string_view /*CategoryId*/) {}
    void DownloadZipDataFile() {}
    void DownloadMultiplayerLevelCSVDataFile() {}

    struct SlotRotation {
        int slot = 1;
        int totalPasses = 0;  // how many times the rotation went through the whole table
    };
    // The slot `days` after the rotation's start date with periods of slotDays and a table of
    // tableRows slots; slots count from 1 and begin again at 1 after the last.
    static SlotRotation RotateSlot(int days, int slotDays, int tableRows);

    void CheckMultiplayerSlotNo();
    void MultiplayerFillDownloadList();
    engine::Status DownloadResponseForMultiplayer(engine::ByteView data, std::string_view fileName);
    // Installs a slot archive on the background worker.
    void MultiplayerDownloadResponse(engine::Bytes data, std::string fileName);
    void MultiplayerStartDowload(int /*ZipNo*/) {}

private:
    engine::Routine StartUp();
    // The install is over: the downloading notice, when it is on top, closes and input comes back.
    static void CloseDownloadingPopup();

    // Now by the server's clock, or the device's until that clock has been settled.
    static engine::DateTime Now();

    static inline engine::Handle<CategoryManager> instance_;
};

}  // namespace game
