#pragma once
// The environment the installation talks to, settled at start-up from the device's public address:
// the test stores for the team's own devices, the live ones for everyone else. Only the user type is
// kept here so far; the address check and the server clock come with the cloud backend.

#include "engine/time/DateTime.h"

namespace game {

enum class GameUserType { NotDefined = 0, Local = 1, Live = 2 };

class IpAddressManager {
public:
    static inline GameUserType gameUserType = GameUserType::NotDefined;
    // The server's clock; MinValue until the clock has been settled.
    static inline engine::DateTime newServerTime = engine::DateTime::MinValue();
};

}  // namespace game
