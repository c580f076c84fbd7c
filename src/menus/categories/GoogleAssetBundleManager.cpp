/*
 * Watches one asset-pack request frame by frame and tells the caller how it ended. The routine
 * polls until the request is done, asks the player about mobile data if the download is held for
 * Wi-Fi, and then calls back with success or failure. Each way out of the routine calls the
 * callback once before it finishes. The routine is static and uses no member, so it does not
 * depend on the component that Awake keeps as the single instance.
 */
#include "menus/categories/GoogleAssetBundleManager.h"

#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"

namespace game {

void GoogleAssetBundleManager::Awake() {
    // A later copy, such as one brought by loading its scene again, destroys its own game object
    // and leaves the first instance in place.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

// The parameters are taken by value because a coroutine outlives the call that starts it: its
// frame then holds the request, name and callback across the waits.
engine::Routine GoogleAssetBundleManager::LoadAssetBundleCoroutine(Request bundleRequest,
                                                                   std::string assetBundleName,
                                                                   Callback callback) {
    using engine::AssetPackDelivery;
    while (!bundleRequest->IsDone()) {
        engine::Log::Info("AssetBundle Download : LoadAssetBundleCoroutine " + assetBundleName + ":" +
                          AssetPackDelivery::StatusName(bundleRequest->Status()));
        if (bundleRequest->Status() == engine::AssetPackStatus::WaitingForWifi) {
            auto confirmation = AssetPackDelivery::ShowCellularDataConfirmation();
            // Capturing the local by reference works here because it lives in the coroutine frame,
            // which stays in place while the routine is suspended.
            co_await engine::WaitUntil{[&confirmation] { return confirmation->IsDone(); }};
            // A dialog that failed and a player who declined are treated alike: both end the
            // routine with false.
            if (confirmation->Error() != engine::AssetPackError::NoError || !confirmation->Accepted()) {
                // The caller hears of it, so nothing waits for a download that will not come.
                engine::Log::Warning("AssetBundle Download : LoadAssetBundleCoroutine " + assetBundleName +
                                     ": mobile data was not allowed");
                callback(bundleRequest, false);
                co_return;
            }
            // After consent the status may still read WaitingForWifi for a while. Waiting for it
            // to change keeps the loop from showing the dialog again on the next pass; a request
            // that finishes meanwhile ends the wait too.
            co_await engine::WaitUntil{[&bundleRequest] {
                return bundleRequest->IsDone() ||
                       bundleRequest->Status() != engine::AssetPackStatus::WaitingForWifi;
            }};
        }
        // Hands control back once per pass; without it the loop would spin inside a single frame
        // and the game would stand still.
        co_await engine::NextFrame{};
        engine::Log::Info("AssetBundle Download Status : LoadAssetBundleCoroutine " + assetBundleName + ":" +
                          std::to_string(bundleRequest->DownloadProgress()) + ":" +
                          AssetPackDelivery::StatusName(bundleRequest->Status()));
    }
    // Being done does not mean success, so the error decides the outcome. The request is passed on
    // in both cases, which lets the callback read its error.
    if (bundleRequest->Error() != engine::AssetPackError::NoError) {
        engine::Log::Warning("AssetBundle Download Error : LoadAssetBundleCoroutine " + assetBundleName +
                             ":" + AssetPackDelivery::ErrorName(bundleRequest->Error()));
        callback(bundleRequest, false);
        co_return;
    }
    engine::Log::Info("AssetBundle Download : LoadAssetBundleCoroutine " + assetBundleName +
                      ":assetbundledownloaded");
    callback(bundleRequest, true);
}

void GoogleAssetBundleManager::GetErrorDataForAssetBundle(const engine::AssetPackRequest& bundleRequest) {
    using E = engine::AssetPackError;
    // Kept for an error value that none of the cases names, since the switch has no default.
    const char* line = "unknown error";
    switch (bundleRequest.Error()) {
        case E::NoError:
            line = "no error";
            break;
        case E::Unavailable:
            line = "the asset pack is not available";
            break;
        case E::NetworkError:
            line = "the download failed for want of a network";
            break;
        case E::AccessDenied:
            line = "the store refused access to the pack";
            break;
        case E::InsufficientStorage:
            line = "not enough storage for the pack";
            break;
        case E::BundleLoadingError:
            line = "the pack did not load";
            break;
        case E::Cancelled:
            line = "the download was cancelled";
            break;
        case E::InternalError:
            line = "the store failed inside";
            break;
        case E::PlayStoreNotFound:
            line = "no store app on the device";
            break;
        case E::NoPacksWaitingForWifi:
            line = "no pack is waiting for Wi-Fi";
            break;
    }
    engine::Log::Warning("asset pack " + bundleRequest.name() + ": " + line);
}

}  // namespace game
