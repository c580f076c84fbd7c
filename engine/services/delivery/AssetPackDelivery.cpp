/*
 * Serves asset packs out of a local folder through requests that the caller polls.
 * RetrieveAssetBundleAsync only makes a request; the folder is read inside the IsDone call that
 * settles it, so that poll blocks for the whole read. Four process-wide settings steer the
 * outcome: the packs folder, the mobile-data switch, the confirmation's answer and the flag an
 * accepted confirmation raises. Requests look at them on each poll until they have ended, so a
 * setting changed in between still counts.
 */
#include "engine/services/delivery/AssetPackDelivery.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty optional means "not set" and sends the getter on to the environment variable. Being a
// function-local static, it is built on first use, whatever the order of static initialisation
// elsewhere.
std::optional<fs::path>& FolderSetting() {
    static std::optional<fs::path> folder;
    return folder;
}

std::optional<bool>& MobileSetting() {
    static std::optional<bool> mobile;
    return mobile;
}

std::optional<CellularAnswer>& AnswerSetting() {
    static std::optional<CellularAnswer> answer;
    return answer;
}

bool& CellularAllowedFlag() {
    static bool allowed = false;
    return allowed;
}

}  // namespace

bool AssetPackRequest::IsDone() {
    const bool mustWait = AssetPackDelivery::OnMobileData() && !AssetPackDelivery::CellularAllowed();
    // Going back to Pending here lets the same poll that first sees the consent, or the end of
    // mobile data, go on to Answer. A finished request matches neither test and keeps its result.
    if (status_ == AssetPackStatus::WaitingForWifi && !mustWait) status_ = AssetPackStatus::Pending;
    if (status_ == AssetPackStatus::Pending) {
        if (mustWait) {
            status_ = AssetPackStatus::WaitingForWifi;
            return false;
        }
        Answer();
    }
    return status_ == AssetPackStatus::Completed || status_ == AssetPackStatus::Failed;
}

// Builds the pack in a local and moves it into pack_ only at the end, so a failure at any point
// leaves Pack() null rather than half filled.
void AssetPackRequest::Answer() {
    auto fail = [this](AssetPackError error) {
        status_ = AssetPackStatus::Failed;
        error_ = error;
    };
    const auto packs = AssetPackDelivery::PacksFolder();
    // The order matters: `packs` is tested before it is dereferenced, and the name is checked
    // before it becomes part of a path.
    if (!packs || !Paths::IsPlainName(name_) || !Files::IsFolder(*packs / name_))
        return fail(AssetPackError::Unavailable);
    AssetPack pack{name_, {}};
    std::size_t total = 0;
    std::error_code error;
    const fs::path root = *packs / name_;
    // The error_code forms report a failed listing through `error` instead of throwing. The loop
    // then just stops, so the check after it is what keeps a partial listing from passing as a
    // complete pack.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        auto bytes = Files::ReadBytes(it->path(), AssetPackDelivery::kMaxPackBytes);
        // Each file is read under the whole pack's bound, and the sum is checked too: files of 40
        // MiB and 30 MiB pass singly, but the second brings the total to 70 MiB, over the 64 MiB
        // limit.
        total += bytes ? bytes->size() : 0;
        if (!bytes || total > AssetPackDelivery::kMaxPackBytes) {
            Log::Warning("asset pack " + name_ + ": " + (bytes ? "larger than allowed" : bytes.error()));
            return fail(AssetPackError::BundleLoadingError);
        }
        // generic_string writes forward slashes on every platform, so asset paths compare equal
        // everywhere.
        pack.assets.push_back(
            {"Packs/" + name_ + "/" + fs::relative(it->path(), root).generic_string(), std::move(*bytes)});
    }
    if (error) return fail(AssetPackError::BundleLoadingError);
    // Directory iteration has no specified order; sorting by path makes the result repeatable.
    std::sort(pack.assets.begin(), pack.assets.end(),
              [](const AssetPackAsset& a, const AssetPackAsset& b) { return a.path < b.path; });
    pack_ = std::move(pack);
    status_ = AssetPackStatus::Completed;
}

// Reads the answer setting once; later polls return the stored outcome. A decline leaves the error
// at NoError, so callers must look at Accepted() as well as Error().
bool CellularDataConfirmation::IsDone() {
    if (done_) return true;
    done_ = true;
    switch (AssetPackDelivery::Answer()) {
        case CellularAnswer::Accept:
            accepted_ = true;
            AssetPackDelivery::AllowCellular();
            break;
        case CellularAnswer::Decline:
            break;
        case CellularAnswer::Error:
            error_ = AssetPackError::InternalError;
            break;
    }
    return true;
}

std::shared_ptr<CellularDataConfirmation> AssetPackDelivery::ShowCellularDataConfirmation() {
    Log::Info("asset packs: asking to download over mobile data");
    return std::make_shared<CellularDataConfirmation>();
}

bool AssetPackDelivery::OnMobileData() {
    // An explicit setting wins even when it is false, so it can override an environment that says
    // "1".
    if (MobileSetting()) return *MobileSetting();
    const char* env = std::getenv("CORRIDORS_ASSET_PACKS_MOBILE");
    return env && std::string_view(env) == "1";
}

void AssetPackDelivery::SetOnMobileData(std::optional<bool> mobileOnly) {
    MobileSetting() = mobileOnly;
    // Consent belongs to the earlier setting: after this call, requests on mobile data wait until
    // a confirmation is accepted again.
    CellularAllowedFlag() = false;
}

CellularAnswer AssetPackDelivery::Answer() {
    if (AnswerSetting()) return *AnswerSetting();
    const char* env = std::getenv("CORRIDORS_ASSET_PACKS_MOBILE_ANSWER");
    const std::string_view answer = env ? env : "accept";
    if (answer == "decline") return CellularAnswer::Decline;
    if (answer == "error") return CellularAnswer::Error;
    // Any other text, an empty value included, counts as accept.
    return CellularAnswer::Accept;
}

void AssetPackDelivery::SetCellularAnswer(std::optional<CellularAnswer> answer) {
    AnswerSetting() = answer;
}

bool AssetPackDelivery::CellularAllowed() {
    return CellularAllowedFlag();
}

void AssetPackDelivery::AllowCellular() {
    CellularAllowedFlag() = true;
}

std::shared_ptr<AssetPackRequest> AssetPackDelivery::RetrieveAssetBundleAsync(std::string_view name) {
    return std::make_shared<AssetPackRequest>(std::string(name));
}

std::optional<fs::path> AssetPackDelivery::PacksFolder() {
    if (FolderSetting()) return FolderSetting();
    // A variable that is set but empty counts as no folder.
    if (const char* env = std::getenv("CORRIDORS_ASSET_PACKS"); env && *env) return fs::path(env);
    return std::nullopt;
}

void AssetPackDelivery::SetPacksFolder(std::optional<fs::path> folder) {
    FolderSetting() = std::move(folder);
}

const char* AssetPackDelivery::ErrorName(AssetPackError error) {
    switch (error) {
        case AssetPackError::NoError:
            return "NoError";
        case AssetPackError::Unavailable:
            return "Unavailable";
        case AssetPackError::NetworkError:
            return "NetworkError";
        case AssetPackError::AccessDenied:
            return "AccessDenied";
        case AssetPackError::InsufficientStorage:
            return "InsufficientStorage";
        case AssetPackError::BundleLoadingError:
            return "BundleLoadingError";
        case AssetPackError::Cancelled:
            return "Cancelled";
        case AssetPackError::InternalError:
            return "InternalError";
        case AssetPackError::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case AssetPackError::NoPacksWaitingForWifi:
            return "NoPacksWaitingForWifi";
    }
    return "Unknown";
}

const char* AssetPackDelivery::StatusName(AssetPackStatus status) {
    switch (status) {
        case AssetPackStatus::Pending:
            return "Pending";
        case AssetPackStatus::Downloading:
            return "Downloading";
        case AssetPackStatus::WaitingForWifi:
            return "WaitingForWifi";
        case AssetPackStatus::Completed:
            return "Completed";
        case AssetPackStatus::Failed:
            return "Failed";
    }
    return "Unknown";
}

}  // namespace engine
