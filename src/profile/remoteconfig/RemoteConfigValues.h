#pragma once
// The values in use: the remote-configuration record once its component is up, else the built-in
// defaults, so readers before start-up (and tests without the component) still get sound values.

#include "profile/remoteconfig/RemoteConfigData.h"

namespace game {

const RemoteConfigData& RemoteConfigValues();

}  // namespace game
