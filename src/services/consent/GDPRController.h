#pragma once
// The player's consent record and what hangs on it: the consent answer and its time, whether the player
// counts as living in the consent region (by the store's price currency), the personalised-ads choice,
// a requested data erasure and the local wipe once it is due, the social-network logout a wipe leaves
// owed, and the support id the settings screen shows.
//
// The record lives in the preferences (flags as 0 and 1, time stamps as whole seconds since 1970 in
// text, "NULL" when unset). One controller exists per run; it wakes with the main scene, is kept across
// scene loads, and a later one removes its own object.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"

namespace game {

// The consent record, as GDPRController::GDPR_Data.
struct GDPR_Data {
    bool ConsentReceived = false;
    std::string ConsentTimeStamp = "NULL";
    std::string PrivacyPolicyVersion = "NULL";
    bool GDPR_user = false;
    bool ads_personalized_status = true;
    bool ads_personalized_modified = false;
    std::string ads_personalized_timeStamp = "NULL";
    std::string DeleteReqTime = "NULL";
    bool DeleteReqStatus = false;
    std::string DeleteReqCurretTimeStamp = "NULL";
};

class GDPRController final : public Singleton<GDPRController> {
public:
    using GDPR_Data = game::GDPR_Data;

    // The consent fields of the player's cloud profile, as the cloud merge reads them.
    struct ServerConsentData {
        std::string ads_personalized_timeStamp;
        bool ads_personalized_modified = false;
        bool ads_personalized_status = true;
        std::string delete_request_current_timestamp;
        std::string delete_request_timestamp;
        bool delete_request_status = false;
    };

    static GDPRController* Registered() { return instance_.get(); }
    // The record of the run.
    static inline GDPR_Data UserGDPR_Data;

    std::vector<std::string> lstEuropeCountryCode;
    bool isEuropeCountry = false;
    std::string PrivacyPolicyVersion = "1.0.0";
    // The app's short name, sent with erasure requests.
    std::string GameName = "Corridors";

    // Raised after a wipe, just before the game starts again from the loading scene.
    static inline engine::Event<> OnLocalDataWipedEvent;
    // A development build puts an erasure five minutes after the request instead of a week on.
    static inline bool isDevelopmentBuild = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // True while an erasure is pending and not yet due; once due it wipes the local data, starts the
    // game again from the loading scene and answers false. A stored time that does not read as a time
    // stamp counts as not due: nothing is wiped, one log line.
    static bool IsDeleteRequestInProcess();
    static void GetGDPR_Data();
    static void SetGDPR_Data();
    void AddCountry();
    // The region test by ISO 4217 code (exact, case-sensitive); writes "GDPR_user" at once.
    void checkCountry(std::string_view CountryName);
    static void SetDeleteReqTime(std::string_view DateAndTime);
    static void CancelDataDeleteReq();

    static std::optional<engine::DateTime> UnixTimeStampToDateTime(std::string_view stamp);
    static std::string GetCurrentTime();
    static std::string GetCurrentTimestampServer(engine::DateTime dateTime);
    static std::string GetDataErasureTimestampServer(engine::DateTime dateTime);

    // The wipe: the data folder (the engine's folders spared, links never followed), every preference,
    // then "IsRequiredToLogoutFB" = 1. Running components keep what they hold in memory.
    static void DeleteAllPrefeerenceAndXml();
    static void CheckFacebookLogoutStatus();
    void OnInitCompleted(bool /*success*/) { CheckFacebookLogoutStatus(); }
    void OnLoginCompleted(bool /*success*/) { CheckFacebookLogoutStatus(); }

    static std::string GetEncryptedUniqueId(std::string_view uid);
    static std::string GetDecryptedUniqueId(std::string_view uid);

    static void CheckForServerData(const ServerConsentData& profileData);
    static bool IsGDRPShow();

private:
    engine::Subscription loginResponse_;
};

}  // namespace game
