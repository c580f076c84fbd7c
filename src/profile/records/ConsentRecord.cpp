/*
 * Copies a consent answer into the profile in memory first and saves afterwards, so a failed save
 * costs only the stored copy and is logged.
 */
#include "profile/records/ConsentRecord.h"

#include "engine/core/Log.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"

namespace game {

void ConsentRecord::Write(UserProfile& profile, const std::string& timeStamp,
                          std::string_view policyVersion) {
    profile.IsGdprDone = true;
    UserProfileData& data = profile.Data();
    data.ConsentReceived = true;
    data.ConsentTimeStamp = timeStamp;
    data.PrivacyPolicyVersion = std::string(policyVersion);
    if (!data.ads_personalized_modified) {
        // The modified flag stays unset here, so a later Write sets this default again with its
        // newer time.
        data.ads_personalized_status = true;
        data.ads_personalized_timeStamp = timeStamp;
    }
    if (engine::Status saved = data.UserProfileDataClassToXml(false); !saved)
        engine::Log::Warning("consent: the answer is kept for this run only: " + saved.error());
}

}  // namespace game
