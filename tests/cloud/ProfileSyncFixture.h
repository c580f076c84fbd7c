#pragma once
// The cloud layer on a scripted cloud with a live profile facade, the sync manager and the social
// manager woken, and the profile's side of the sync handed over as the game wires it.

#include <cstdlib>
#include <memory>
#include <string>

#include "base/Constants.h"
#include "engine/services/social/SocialNetworkStandIn.h"
#include "cloud/DataBaseManager.h"
#include "profile/DataKeyCheck.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"
#include "profile/sync/ProfileCloudSide.h"
#include "services/social/FacebookManager.h"
#include "services/consent/GDPRController.h"
#include "tests/cloud/CloudLayerFixture.h"

namespace cloudtest {

inline constexpr const char* kPlayerId = "us-west-2:5b2d1c3e-9a7f-4e61-b0d2-3c4b5a697887";
inline constexpr const char* kOtherId = "us-west-2:99999999-8888-4777-8666-555555555555";

class ProfileSyncFixture : public CloudLayerFixture {
protected:
    void SetUp() override {
        CloudLayerFixture::SetUp();
        unsetenv("CORRIDORS_DATA_KEY");
        game::DataKeyCheck::Forget();
        game::Constants::ResetToDefaults();
        game::UserProfile::ResetStatics();
        game::UserProfileData::writesBlocked = false;
        game::GDPRController::UserGDPR_Data = {};
        game::AWSManager::SetUniqueId(kPlayerId);
        cloud_->AddTable(game::DataBaseManager::TABLE_UserProfile, "UniqueId");
        cloud_->AddTable(game::DataBaseManager::TABLE_Constants, "ConstantName");
        cloud_->AddTable(game::DataBaseManager::TABLE_SupportData, "RegisterDate");
        profile_ = &Make("UserProfile").AddComponent<game::UserProfile>();
        facebook_ = &Make("FacebookManager").AddComponent<game::FacebookManager>();
        game::DataBaseManager::SetProfileSide(std::make_shared<game::ProfileCloudSide>());
        manager_ = &Make("DataBaseManager").AddComponent<game::DataBaseManager>();
    }
    void TearDown() override {
        engine::SocialNetworkStandIn::Reset();
        game::DataBaseManager::SetProfileSide(nullptr);
        unsetenv("CORRIDORS_DATA_KEY");
        game::DataKeyCheck::Forget();
        CloudLayerFixture::TearDown();
    }

    game::UserProfileData& Data() { return profile_->Data(); }
    // A full login through the network as the account `id` (logging out whoever was in first).
    void LoginAs(const std::string& id) {
        engine::SocialNetworkStandIn::SetAccountJson(R"({"me": {"id": ")" + id + R"(", "name": "Player"}})");
        if (!facebook_->IsInitialized()) facebook_->InitFacebook();
        facebook_->Logout();
        facebook_->Login();
    }
    const engine::cloud::DbItem* PlayerRow(const char* id = kPlayerId) const {
        return cloud_->Row(game::DataBaseManager::TABLE_UserProfile, id);
    }

    game::UserProfile* profile_ = nullptr;
    game::FacebookManager* facebook_ = nullptr;
    game::DataBaseManager* manager_ = nullptr;
};

}  // namespace cloudtest
