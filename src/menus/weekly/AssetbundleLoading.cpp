/*
 * Unpacks a packaged bundle into the weekly data folder when the component starts and,
 * independently of that, shows a stored picture in an image widget. Start opens the bundle,
 * creates the folder, logs the targets and copies, in that order; a failure in the first two steps
 * ends it with a warning and leaves `copied` as it was.
 */
#include "menus/weekly/AssetbundleLoading.h"

#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/services/delivery/AssetBundleFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/ui/widgets/Image.h"
#include "menus/categories/CategoryRules.h"
#include "menus/categories/ContentInstall.h"
#include "menus/categories/StoredPicture.h"

namespace game {

void AssetbundleLoading::Start() {
    auto bundle = engine::AssetBundleFile::Open(assetName);
    if (!bundle) {
        engine::Log::Warning(bundle.error());
        return;
    }
    const auto root = engine::Paths::DataFolder() / "WeeklyLevel" / "LevelData";
    if (auto made = engine::Files::CreateFolder(root); !made) {
        engine::Log::Warning("weekly bundle: " + made.error());
        return;
    }
    // This pass copies nothing; it logs the folder that category_rules gives for an asset, or
    // "(none)", before CopyPack does the work.
    for (const engine::AssetPackAsset& asset : bundle->assets) {
        const auto target = category_rules::AssetTargetOf(asset.path);
        engine::Log::Info("weekly bundle asset " + asset.path + " -> " +
                          (target ? target->folder : "(none)"));
    }
    // Pictures stay the encoded pictures they are, so the week's picture loader shows them.
    content_install::LogLines log;
    copied = content_install::CopyPack(*bundle, root, false, log);
    for (const std::string& line : log) engine::Log::Warning(line);
}

void AssetbundleLoading::LoadImage(std::string_view path) {
    if (!thisIMage) return;
    auto picture = stored_picture::LoadEncoded(std::string(path));
    // The null test has to come before the move empties `picture`. A null picture also clears the
    // old sprite, so no stale image is left behind the hidden object.
    thisIMage->gameObject().SetActive(picture != nullptr);
    thisIMage->sprite = std::move(picture);
}

}  // namespace game
