#pragma once
// Which copy of the profile wins a launch fetch: the cloud row or the local record. The cloud wins on
// a pending server grant, on any mode where it has gone further, or on a higher balance; a tie keeps
// the local copy.

#include <array>
#include <string>

#include "cloud/CloudRecords.h"
#include "cloud/DataBaseManager.h"

namespace game {

// The local figures the rule compares, in the order of kComparedLevels.
struct LocalProgress {
    int coins = 0;
    std::array<int, 6> levels{1, 1, 1, 1, 1, 1};
};

inline constexpr std::array<const char*, 6> kComparedLevels = {
    "LastUnlockLevel",     "LastUnlockLevelEnemy", "LastUnlockLevelSlippery",
    "LastUnlockLevelTrap", "LastUnlockLevelHard",  "LastUnlockLevelClassicBonus"};

struct SyncDecision {
    DataBaseManager::SyncDirection direction = DataBaseManager::SyncDirection::LocalToAWS;
    std::string reason;  // the deciding test, for the log line and the tests
};

// A level absent from the row counts as 1; one that does not parse, like a row without a readable
// "CoinBalance", never makes the cloud win on that figure.
SyncDecision DecideSyncDirection(const CloudItem& row, const LocalProgress& local);

}  // namespace game
