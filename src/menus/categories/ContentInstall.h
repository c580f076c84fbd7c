#pragma once
// Moving downloaded category content into the data folder: an asset pack's assets, a category
// archive's folders and a category update's files. Plain file work; the callers log what it reports.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"
#include "engine/services/delivery/AssetPackDelivery.h"

namespace game::content_install {

using LogLines = std::vector<std::string>;

// Copies every asset of the pack to root + "/" + target folder + "/" + file name (the third and fourth
// parts of the asset's path). Puzzle and level files (".xml") are written as they are; pictures in the
// stored byte order when `storedOrder`, else as the ordinary encoded pictures they are. An asset whose
// path names no plain folder and file is left out with a log line. Answers how many were copied.
int CopyPack(const engine::AssetPack& pack, const std::filesystem::path& root, bool storedOrder,
             LogLines& log);

// Installs a category archive: unpacked in dataFolder/ZipData, pictures turned into the stored order,
// each category folder (its name up to the first "_", a category id) moved to LevelData unless that
// category is installed already. The temporary folder is gone afterwards whatever happened.
[[nodiscard]] engine::Status InstallCategoryArchive(engine::ByteView data, std::string_view fileName,
                                                    const std::filesystem::path& dataFolder, LogLines& log);

// Applies update `versionNo` from dataFolder/Update/Version-n: its archives unpacked there, then the
// files of each folder named after an installed category moved into that category, replacing files
// of the same name. Folders of categories that are not installed, or that are no category id, are
// passed over.
[[nodiscard]] engine::Status ApplyUpdate(int versionNo, const std::filesystem::path& dataFolder,
                                         LogLines& log);

}  // namespace game::content_install
