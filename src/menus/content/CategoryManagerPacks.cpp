// Category archives, asset packs and updates of CategoryManager.

#include <string>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/categories/CategoryRules.h"
#include "menus/categories/ContentInstall.h"
#include "menus/categories/GoogleAssetBundleManager.h"
#include "menus/content/CategoryManager.h"
#include "profile/UserProfile.h"
#include "rewards/UserDataManager.h"

namespace game {

namespace {

void LogAll(const content_install::LogLines& lines) {
    for (const std::string& line : lines) engine::Log::Error(line);
}

}  // namespace

// A failed install does not end the method early: its log lines are written, the record is saved
// and the popup is closed all the same. The caller gets the status of the install; a failed save
// of the record is only logged.
engine::Status CategoryManager::DownloadResponse(engine::ByteView data, std::string_view fileName) {
    content_install::LogLines log;
    auto installed =
        content_install::InstallCategoryArchive(data, fileName, engine::Paths::DataFolder(), log);
    LogAll(log);
    if (!installed)
        engine::Log::Warning("category archive " + std::string(fileName) + ": " + installed.error());
    // The download record is saved again; the archive's levels are found by their folders.
    if (UserDataManager* records = UserDataManager::instance()) {
        if (auto saved = records->InsertLevelDataIntoXml({}); !saved) engine::Log::Warning(saved.error());
    }
    CloseDownloadingPopup();
    return installed;
}

void CategoryManager::CloseDownloadingPopup() {
    StackManager* stack = StackManager::Instance();
    // The back press closes whatever screen is on top, so it is sent only when that is the
    // downloading popup. Input is switched on again only in that case too.
    if (!stack || stack->PeekScreenName() != screen_names::kLevelDownloadingPopup) return;
    stack->OnBackButtonPressed(true);
    InputController::Instance().EnableInput(true);
}

engine::Routine CategoryManager::DownloadPlayAssetBundle(int categoryId) {
    const UserProfile* profile = UserProfile::Instance();
    IsDownloadRunning = profile && profile->isInternetAvailable();
    // Calls the named method after 150 seconds unless it is cancelled first. The exit without a
    // pack name and the answer callback both cancel it, and a new way out of this routine must do
    // the same.
    if (IsDownloadRunning) Invoke("SetDownloadVariableFalseIfTakeLongTime", 150);
    const auto name = category_rules::AssetPackName(categoryId, Constants::TotalInGameCategory);
    if (!name) {
        IsDownloadRunning = false;
        CancelInvoke("SetDownloadVariableFalseIfTakeLongTime");
        co_return;
    }
    engine::Log::Error("DownloadPlayAssetBundle  ===" + std::to_string(categoryId) + " : " + *name);
    auto request = engine::AssetPackDelivery::RetrieveAssetBundleAsync(*name);
    // The answer may come after this manager is gone, so the callback holds a handle and checks it
    // instead of using `this`. The pack name is captured as its own copy.
    engine::Handle<CategoryManager> self(this);
    const std::string packName = *name;
    // Named before the wait: temporaries inside a co_await expression are not safe with every compiler.
    GoogleAssetBundleManager::Callback answered =
        [self, packName](const GoogleAssetBundleManager::Request& answer, bool success) {
            CategoryManager* manager = self.get();
            if (!manager) return;
            // Cleared before the result is looked at, so a failed answer also ends the running
            // state and stops the timer.
            manager->IsDownloadRunning = false;
            manager->CancelInvoke("SetDownloadVariableFalseIfTakeLongTime");
            if (!success || !answer->Pack()) return;
            engine::Log::Error("DownloadPlayAssetBundle without error");
            manager->DownloadResponseOfPlayAsset(*answer->Pack(), packName);
        };
    engine::Routine follow = GoogleAssetBundleManager::LoadAssetBundleCoroutine(request, packName, answered);
    co_await std::move(follow);
    co_await engine::NextFrame{};
}

// Returns the count that CopyPack reports. The popup is closed whatever that count is, and
// `fileName` is used only for the log.
int CategoryManager::DownloadResponseOfPlayAsset(const engine::AssetPack& downloadedPlayAsset,
                                                 std::string_view fileName) {
    engine::Log::Error("asset pack " + std::string(fileName) + " holds " +
                       std::to_string(downloadedPlayAsset.assets.size()) + " assets");
    content_install::LogLines log;
    const int copied =
        content_install::CopyPack(downloadedPlayAsset, engine::Paths::DataFolder() / "LevelData", true, log);
    LogAll(log);
    CloseDownloadingPopup();
    return copied;
}

engine::Routine CategoryManager::DoneDownloadingUpdate(int maxversion) {
    if (doneUpdate) co_return;
    // Set before the first wait, so a second call during that half second returns at once instead
    // of applying the updates twice.
    doneUpdate = true;
    co_await engine::WaitForSeconds{0.5f};
    // Versions are applied in rising order from 1: a `maxversion` of 3 gives 1, 2, 3, and 0 gives
    // none. A version that fails is logged and the next one is still tried.
    for (int versionNo = 1; versionNo <= maxversion; ++versionNo) {
        if (auto applied = ManageFolderExtractAndCSVMove(versionNo); !applied)
            engine::Log::Warning("update " + std::to_string(versionNo) + ": " + applied.error());
    }
    // Runs once after the loop and not for each version, because it deletes the Update folder as a
    // whole.
    AfterDoneUpdate();
    engine::Prefs::SetInt("LastXmlVersion", maxversion);
}

engine::Status CategoryManager::ManageFolderExtractAndCSVMove(int versionNo) {
    content_install::LogLines log;
    auto applied = content_install::ApplyUpdate(versionNo, engine::Paths::DataFolder(), log);
    LogAll(log);
    return applied;
}

void CategoryManager::AfterDoneUpdate() {
    const auto folder = engine::Paths::DataFolder() / "Update";
    if (!engine::Files::Exists(folder)) return;
    if (auto removed = engine::Files::DeleteFolder(folder); !removed) engine::Log::Warning(removed.error());
}

}  // namespace game
