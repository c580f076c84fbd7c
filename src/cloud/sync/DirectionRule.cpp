/*
 * Takes the tests in a fixed order, the grant, the six levels and then the balance, and returns at
 * the first one the cloud row wins, so the reason names that test alone.
 */
#include "cloud/sync/DirectionRule.h"

#include "cloud/sync/RowValues.h"

namespace game {

SyncDecision DecideSyncDirection(const CloudItem& row, const LocalProgress& local) {
    using Direction = DataBaseManager::SyncDirection;
    const int coinsToAdd = RowInt(row, "CoinsToAdd").value_or(0);
    if (coinsToAdd > 0) return {Direction::AWSToLocal, "CoinsToAdd"};
    for (std::size_t i = 0; i < kComparedLevels.size(); ++i) {
        const bool present = row.count(kComparedLevels[i]) != 0;
        // An unreadable level stays empty and is passed over. With a local level of 1, a row level
        // of 2 wins and a row level of 1 does not.
        const std::optional<int> level = present ? RowInt(row, kComparedLevels[i]) : std::optional<int>(1);
        if (level && *level > local.levels[i]) return {Direction::AWSToLocal, kComparedLevels[i]};
    }
    const std::optional<int> balance = RowInt(row, "CoinBalance");
    if (balance && local.coins < *balance) return {Direction::AWSToLocal, "CoinBalance"};
    return {Direction::LocalToAWS, "local"};
}

}  // namespace game
