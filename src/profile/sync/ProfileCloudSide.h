#pragma once
// The profile as the cloud sync sees it: the insert and launch lists of the profile row, the walk of a
// fetched row into the local record, and the account switch of a social login.

#include <memory>
#include <optional>

#include "cloud/sync/ProfileSide.h"

namespace game {

class UserProfileData;

class ProfileCloudSide final : public ProfileSide {
public:
    ProfileCloudSide();
    ~ProfileCloudSide() override;

    std::vector<AttributeField> LaunchAttributes(bool insertRequest) override;
    LocalProgress Progress() override;
    void ApplyRow(const CloudItem& row) override;
    UploadContext UploadFigures() override;
    void PayLoginReward(int coins) override;
    int LoginReward() const override;
    void BeginAccountSwitch() override;
    void KeepAccountSwitch() override;
    void RestoreAccountSwitch() override;
    bool AccountSwitchPending() const override { return static_cast<bool>(stashed_); }

private:
    std::unique_ptr<UserProfileData> stashed_;
};

}  // namespace game
