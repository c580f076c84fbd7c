#pragma once
// Which cloud the game talks to: the signed client whenever the settings name an endpoint
// (CORRIDORS_CLOUD_ENDPOINT), the recording stand-in otherwise.

#include <memory>

#include "cloud/CloudSettings.h"
#include "engine/net/cloud/SignedCloud.h"

namespace game {

class CloudLayer {
public:
    // The signed client on the settings' endpoints, with their keys when they name any.
    static std::shared_ptr<engine::cloud::SignedCloud> MakeSignedCloud(const CloudSettings& settings);
    // Puts the signed client behind AWSManager when the settings name an endpoint; true when it did.
    static bool Choose(const CloudSettings& settings);
};

}  // namespace game
