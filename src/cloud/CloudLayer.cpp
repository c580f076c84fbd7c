#include "cloud/CloudLayer.h"

#include "cloud/AWSManager.h"
#include "engine/core/Log.h"

namespace game {

std::shared_ptr<engine::cloud::SignedCloud> CloudLayer::MakeSignedCloud(const CloudSettings& settings) {
    engine::cloud::SignedCloudSettings signedSettings;
    signedSettings.database = settings.database;
    signedSettings.identity = settings.identity;
    signedSettings.storage = settings.storage;
    if (!settings.accessKeyId.empty() && !settings.secretAccessKey.empty())
        signedSettings.fixedKeys = {settings.accessKeyId, settings.secretAccessKey, settings.sessionToken};
    return std::make_shared<engine::cloud::SignedCloud>(std::move(signedSettings));
}

bool CloudLayer::Choose(const CloudSettings& settings) {
    if (!settings.endpointSet) return false;
    AWSManager::UseCloud(MakeSignedCloud(settings));
    engine::Log::Info(
        std::string("cloud: the signed client is in use (") +
        (settings.accessKeyId.empty() ? "keys from the identity pool" : "keys from the settings") + ")");
    return true;
}

}  // namespace game
