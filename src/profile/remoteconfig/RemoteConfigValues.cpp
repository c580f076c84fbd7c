/*
 * Chooses the record on each call, so a reference taken before start-up stays on the defaults.
 */
#include "profile/remoteconfig/RemoteConfigValues.h"

#include "profile/remoteconfig/RemoteConfig.h"

namespace game {

const RemoteConfigData& RemoteConfigValues() {
    static const RemoteConfigData defaults;
    const RemoteConfig* config = RemoteConfig::instance();
    return config ? config->remoteConfigData : defaults;
}

}  // namespace game
