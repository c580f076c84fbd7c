#pragma once
// The store's asset-pack delivery, stood in by a local folder: a pack named N is the folder
// <packs>/N, and each file below it is one asset whose path is "Packs/N/" + the file's path inside that
// folder ("Packs/assetbundle1/cat3/Level-1.xml"). Without a packs folder, or for a pack that is not
// there, a request ends with `Unavailable`. The folder is a setting: SetPacksFolder (tests), else the
// environment variable CORRIDORS_ASSET_PACKS.
//
// A request is answered on the first poll after it was made, the way the store's answer comes on a
// later frame; a pack's size is bounded, and files beyond the bound end the request with
// `BundleLoadingError`.
//
// The device can be set to be on mobile data only (SetOnMobileData, or CORRIDORS_ASSET_PACKS_MOBILE=1):
// a request then waits for Wi-Fi until the player accepts the store's confirmation for using mobile
// data. The confirmation's answer is a setting too (SetCellularAnswer, or
// CORRIDORS_ASSET_PACKS_MOBILE_ANSWER=accept|decline|error), so both paths can be driven.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Bytes.h"

namespace engine {

enum class AssetPackStatus { Pending, Downloading, WaitingForWifi, Completed, Failed };
enum class AssetPackError {
    NoError,
    Unavailable,
    NetworkError,
    AccessDenied,
    InsufficientStorage,
    BundleLoadingError,
    Cancelled,
    InternalError,
    PlayStoreNotFound,
    NoPacksWaitingForWifi,
};

struct AssetPackAsset {
    std::string path;
    Bytes data;
};

struct AssetPack {
    std::string name;
    std::vector<AssetPackAsset> assets;
};

class AssetPackRequest {
public:
    explicit AssetPackRequest(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Polling moves a pending request to its end.
    bool IsDone();
    AssetPackStatus Status() const { return status_; }
    AssetPackError Error() const { return error_; }
    float DownloadProgress() const { return status_ == AssetPackStatus::Completed ? 1.0f : 0.0f; }
    // The pack, once the request has completed.
    const AssetPack* Pack() const { return pack_ ? &*pack_ : nullptr; }

private:
    void Answer();

    std::string name_;
    AssetPackStatus status_ = AssetPackStatus::Pending;
    AssetPackError error_ = AssetPackError::NoError;
    std::optional<AssetPack> pack_;
};

// The store's confirmation for downloading over mobile data: answered on the first poll.
class CellularDataConfirmation {
public:
    bool IsDone();
    AssetPackError Error() const { return error_; }
    bool Accepted() const { return accepted_; }

private:
    bool done_ = false;
    bool accepted_ = false;
    AssetPackError error_ = AssetPackError::NoError;
};

enum class CellularAnswer { Accept, Decline, Error };

class AssetPackDelivery {
public:
    static constexpr std::size_t kMaxPackBytes = std::size_t(64) << 20;

    static std::shared_ptr<AssetPackRequest> RetrieveAssetBundleAsync(std::string_view name);
    static std::optional<std::filesystem::path> PacksFolder();
    static void SetPacksFolder(std::optional<std::filesystem::path> folder);
    // Asks the player whether packs may come over mobile data; an accept lets waiting requests go on.
    static std::shared_ptr<CellularDataConfirmation> ShowCellularDataConfirmation();
    static bool OnMobileData();
    static void SetOnMobileData(std::optional<bool> mobileOnly);
    static CellularAnswer Answer();
    static void SetCellularAnswer(std::optional<CellularAnswer> answer);
    // Whether the player accepted mobile data in this run (forgotten by SetOnMobileData).
    static bool CellularAllowed();
    static void AllowCellular();

    static const char* ErrorName(AssetPackError error);
    static const char* StatusName(AssetPackStatus status);
};

}  // namespace engine
