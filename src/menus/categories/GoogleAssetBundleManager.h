#pragma once
// Follows a request to the store's asset-pack delivery to its end and reports it; one instance, kept
// across scene loads.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/services/delivery/AssetPackDelivery.h"

namespace game {

class GoogleAssetBundleManager final : public engine::Component {
public:
    static GoogleAssetBundleManager* Instance() { return instance_.get(); }
    void Awake() override;

    using Request = std::shared_ptr<engine::AssetPackRequest>;
    using Callback = std::function<void(const Request&, bool success)>;
    // Waits a frame at a time until the request is done, then calls back with whether it succeeded.
    static engine::Routine LoadAssetBundleCoroutine(Request bundleRequest, std::string assetBundleName,
                                                    Callback callback);
    static void GetErrorDataForAssetBundle(const engine::AssetPackRequest& bundleRequest);
    static long CheckAssetBundleDownloadSize(std::string_view) { return 0; }
    static void RemoveAssetBundle(std::string_view) {}

private:
    static inline engine::Handle<GoogleAssetBundleManager> instance_;
};

}  // namespace game
