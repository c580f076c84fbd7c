#pragma once
// What profile sync needs of the player's profile. The profile sits above the cloud layer, so the sync
// manager only sees this view; the start-up wiring hands it the profile's implementation.

#include <memory>
#include <vector>

#include "cloud/AttributeField.h"
#include "cloud/CloudRecords.h"
#include "cloud/sync/DirectionRule.h"
#include "cloud/sync/UploadRecords.h"

namespace game {

class ProfileSide {
public:
    virtual ~ProfileSide() = default;

    // The insert list (true) or the launch list (false) of the profile row.
    virtual std::vector<AttributeField> LaunchAttributes(bool insertRequest) = 0;
    virtual LocalProgress Progress() = 0;
    // The walk of a fetched row into the local profile, the server's grant credited, then the save
    // without a new time stamp. Attributes that do not parse keep their local value.
    virtual void ApplyRow(const CloudItem& row) = 0;
    // The profile's figures the support and feedback records carry.
    virtual UploadContext UploadFigures() = 0;
    // The first social-login reward (free coins, saved and pushed).
    virtual void PayLoginReward(int coins) = 0;
    // The coins of that reward: the remote value the login popups show.
    virtual int LoginReward() const = 0;

    // An account switch: the counters kept in preferences are reset and a fresh default profile is
    // put in memory, the player's own kept aside (nothing is saved). Keep drops the old one once the
    // new account's row is in; Restore puts it back when the switch fails.
    virtual void BeginAccountSwitch() = 0;
    virtual void KeepAccountSwitch() = 0;
    virtual void RestoreAccountSwitch() = 0;
    virtual bool AccountSwitchPending() const = 0;
};

}  // namespace game
