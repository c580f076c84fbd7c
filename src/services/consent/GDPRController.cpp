/*
 * Keeps the consent record in step with the preferences, merges it with the cloud profile and
 * carries out an erasure once it is due. UserGDPR_Data is the shared copy: callers change its
 * fields and then call SetGDPR_Data, while GetGDPR_Data overwrites them from the preferences. The
 * preference "DataEraseEndDate" alone decides whether an erasure is pending, and Awake checks it
 * before loading the record. A wipe empties the preferences, resets the record and loads the
 * loading scene, leaving one flag behind so that CheckFacebookLogoutStatus can log the player out
 * later.
 */
#include "services/consent/GDPRController.h"

#include <array>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "services/social/FacebookManager.h"
#include "services/consent/ConsentTime.h"
#include "services/consent/DataWipe.h"
#include "services/consent/SupportId.h"

namespace game {

using engine::Prefs;
namespace stamp = consent_time;

namespace {

constexpr std::array<const char*, 10> kConsentRegionCurrencies = {"EUR", "BGN", "CZK", "DKK", "HRK",
                                                                  "HUF", "PLN", "RON", "SEK", "GBP"};
constexpr std::size_t kRandomPartLength = 5;

bool ReadFlag(const char* key, int defaultValue) {
    return Prefs::GetInt(key, defaultValue) == 1;
}

int FlagValue(bool flag) {
    return flag ? 1 : 0;
}

// True when `later` is a time stamp after `earlier`; an unset or unreadable `earlier` counts as long ago.
bool IsLaterThan(std::string_view later, std::string_view earlier) {
    const auto laterSeconds = stamp::ParseSeconds(later);
    if (!laterSeconds) return false;
    const auto earlierSeconds = stamp::ParseSeconds(earlier);
    return !earlierSeconds || *laterSeconds > *earlierSeconds;
}

}  // namespace

// Numbers and dates of the record are read and written by locale-independent code (from_chars,
// to_string), so no global locale is set here.
void GDPRController::Awake() {
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    // Comes before the load, so that after a due erasure the record is read from the emptied
    // preferences and not from the old ones.
    IsDeleteRequestInProcess();
    GetGDPR_Data();
    AddCountry();
}

void GDPRController::OnEnable() {
    if (Prefs::GetInt("RateUsDone", 0) == 1) Constants::RateUsBtnCnt = 10;
    if (Constants::isCreator) Constants::AIEditor = true;
    // The success flag can be ignored because the check itself asks whether someone is logged in.
    loginResponse_ = FacebookManager::OnLoginResponse.Subscribe([](bool) { CheckFacebookLogoutStatus(); });
}

void GDPRController::OnDisable() {
    loginResponse_.Reset();
}

// ---- The record

void GDPRController::GetGDPR_Data() {
    // An install that consented under an earlier consent flow is asked again.
    if (!Prefs::HasKey("GDPRPopupNewFlow")) {
        // 1 marks an install with no earlier answer, 2 one whose old "GDPRPopup" key was dropped.
        // Since this key then exists, the block runs once, and the "GDPRPopup" that
        // NewGdprPopup::Accept writes later is kept. A wipe removes the key and the block runs
        // again.
        int newFlow = 1;
        if (Prefs::HasKey("GDPRPopup")) {
            Prefs::DeleteKey("GDPRPopup");
            newFlow = 2;
        }
        Prefs::SetInt("GDPRPopupNewFlow", newFlow);
    }
    GDPR_Data& record = UserGDPR_Data;
    record.ConsentReceived = ReadFlag("ConsentReceived", 0);
    record.ConsentTimeStamp = Prefs::GetString("ConsentTimeStamp", stamp::kUnset);
    record.GDPR_user = ReadFlag("GDPR_user", 0);
    // The one flag that defaults to on: ads count as personalised until the player or the cloud
    // profile says otherwise.
    record.ads_personalized_status = ReadFlag("ads_personalized_status", 1);
    record.ads_personalized_modified = ReadFlag("ads_personalized_modified", 0);
    record.ads_personalized_timeStamp = Prefs::GetString("ads_personalized_timeStamp", stamp::kUnset);
    record.DeleteReqTime = Prefs::GetString("DataEraseEndDate", stamp::kUnset);
    record.DeleteReqStatus = ReadFlag("DeleteReqStatus", 0);
    record.DeleteReqCurretTimeStamp = Prefs::GetString("DeleteReqCurrentTimeStamp", stamp::kUnset);
}

void GDPRController::SetGDPR_Data() {
    const GDPR_Data& record = UserGDPR_Data;
    Prefs::SetInt("ConsentReceived", FlagValue(record.ConsentReceived));
    Prefs::SetString("ConsentTimeStamp", record.ConsentTimeStamp);
    Prefs::SetInt("GDPR_user", FlagValue(record.GDPR_user));
    Prefs::SetInt("ads_personalized_status", FlagValue(record.ads_personalized_status));
    Prefs::SetInt("ads_personalized_modified", FlagValue(record.ads_personalized_modified));
    Prefs::SetString("ads_personalized_timeStamp", record.ads_personalized_timeStamp);
    // The due time is not written here. Its key belongs to SetDeleteReqTime, CancelDataDeleteReq
    // and CheckForServerData, so storing a record that still holds an old DeleteReqTime cannot
    // bring back a cancelled erasure.
    Prefs::SetString("DeleteReqCurrentTimeStamp", record.DeleteReqCurretTimeStamp);
}

// ---- Consent region

void GDPRController::AddCountry() {
    // These are currency codes, despite the list's name, and checkCountry must be given a currency
    // too. Each call appends, and Awake makes the one call for the surviving controller.
    for (const char* code : kConsentRegionCurrencies) lstEuropeCountryCode.emplace_back(code);
}

void GDPRController::checkCountry(std::string_view CountryName) {
    isEuropeCountry = false;
    for (const std::string& code : lstEuropeCountryCode) {
        if (code == CountryName) isEuropeCountry = true;
    }
    // The result replaces the earlier one in both the record and the preferences. An empty or
    // unlisted code therefore puts the player outside the region.
    UserGDPR_Data.GDPR_user = isEuropeCountry;
    Prefs::SetInt("GDPR_user", FlagValue(isEuropeCountry));
}

// ---- Erasure

bool GDPRController::IsDeleteRequestInProcess() {
    if (!Prefs::HasKey("DataEraseEndDate")) return false;
    const std::string stored = Prefs::GetString("DataEraseEndDate");
    const auto due = UnixTimeStampToDateTime(stored);
    if (!due) {
        engine::Log::Warning("erasure: the stored erasure time is not a time stamp (" +
                             std::to_string(stored.size()) + " characters); nothing is wiped");
        return false;
    }
    const auto now = UnixTimeStampToDateTime(GetCurrentTime());
    // An erasure due exactly now is already due: only a positive remainder keeps it pending.
    if (now && (*due - *now).TotalMinutes() > 0) return true;

    DeleteAllPrefeerenceAndXml();
    // The record of the run becomes a fresh install's, as the emptied preferences now read.
    UserGDPR_Data = GDPR_Data{};
    // GetGDPR_Data does not fill PrivacyPolicyVersion, so the assignment above is what clears it.
    // This call also writes "GDPRPopupNewFlow" again. The due time went with the preferences, so
    // the next start does not wipe a second time.
    GetGDPR_Data();
    engine::Log::Info("erasure: the local data was wiped; starting again");
    OnLocalDataWipedEvent.Invoke();
    // Nothing that still holds the old profile or record in memory may write it back: the game starts
    // over, and its components read the empty data folder afresh.
    if (engine::SceneManager::Exists(screen_names::kLoadingScene))
        engine::SceneManager::LoadSceneAsync(screen_names::kLoadingScene);
    return false;
}

// Takes the due time as a seconds stamp, such as GetDataErasureTimestampServer returns, and does
// not check it. DeleteReqCurretTimeStamp, by which the cloud merge ranks requests, is left as it
// was.
void GDPRController::SetDeleteReqTime(std::string_view DateAndTime) {
    Prefs::SetString("DataEraseEndDate", DateAndTime);
    Prefs::SetInt("DeleteReqStatus", 1);
    UserGDPR_Data.DeleteReqStatus = true;
    UserGDPR_Data.DeleteReqTime = std::string(DateAndTime);
}

void GDPRController::CancelDataDeleteReq() {
    // Removing the key is what ends the pending state for IsDeleteRequestInProcess and for the
    // legal screen. The record and the stored "DeleteReqStatus" are not touched here.
    Prefs::DeleteKey("DataEraseEndDate");
}

void GDPRController::DeleteAllPrefeerenceAndXml() {
    const data_wipe::Outcome outcome = data_wipe::WipeDataFolder(engine::Paths::DataFolder());
    Prefs::DeleteAll();
    // Has to follow DeleteAll, which would otherwise remove it with the rest.
    Prefs::SetInt("IsRequiredToLogoutFB", 1);
    engine::Log::Info("erasure: " + std::to_string(outcome.removed) + " entries of the data folder removed" +
                      (outcome.failed ? ", " + std::to_string(outcome.failed) + " could not be" : ""));
}

void GDPRController::CheckFacebookLogoutStatus() {
    if (Prefs::GetInt("IsRequiredToLogoutFB", 0) != 1) return;
    FacebookManager* social = FacebookManager::Instance();
    // The flag stays set while nobody is logged in, so the logout remains owed and a later login
    // or start-up call settles it.
    if (!social || !social->IsUserLoggedIn()) return;
    // Cleared before the logout, so a check made while Logout runs finds nothing owed.
    Prefs::SetInt("IsRequiredToLogoutFB", 0);
    social->Logout();
}

// ---- Time stamps

std::optional<engine::DateTime> GDPRController::UnixTimeStampToDateTime(std::string_view stampText) {
    return stamp::ToDateTime(stampText);
}

std::string GDPRController::GetCurrentTime() {
    return stamp::FromDateTime(engine::Clock::UtcNow());
}

std::string GDPRController::GetCurrentTimestampServer(engine::DateTime dateTime) {
    return stamp::FromDateTime(dateTime);
}

// The server's wall-clock date, a week on at 23:59:00, written as if it were UTC.
std::string GDPRController::GetDataErasureTimestampServer(engine::DateTime dateTime) {
    if (isDevelopmentBuild) return stamp::FromDateTime(dateTime.AddMinutes(5));
    // The time of day is dropped before the week is added: 2024-12-03 10:15:30 becomes 2024-12-03
    // 23:59:00 and then 2024-12-10 23:59:00. Requests made on the same server date thus fall due
    // together.
    const engine::DateTime due = dateTime.Date().AddHours(23).AddMinutes(59).AddDays(7);
    return stamp::FromDateTime(due);
}

// ---- Support id

std::string GDPRController::GetEncryptedUniqueId(std::string_view uid) {
    if (uid.empty()) return {};
    // An id without a colon is handed back unchanged and no random part is drawn for it.
    if (uid.find(':') == std::string_view::npos) return std::string(uid);
    const std::string alphabet = support_id::Alphabet();
    std::string randomPart = Prefs::GetString("EncryptedUIDExtra", "NA");
    // The default "NA" has two characters, so it fails the length test and leads to a first draw
    // without the warning. The part is stored so that later calls encrypt with the same one; a
    // wipe removes it and the next call draws anew.
    const bool drawn =
        randomPart.size() == kRandomPartLength && randomPart.find_first_not_of(alphabet) == std::string::npos;
    if (!drawn) {
        if (randomPart != "NA")
            engine::Log::Warning(
                "support id: the stored random part is not five alphabet characters; drawn again");
        randomPart.clear();
        for (std::size_t i = 0; i < kRandomPartLength; ++i)
            randomPart += alphabet[static_cast<std::size_t>(engine::Random::Range(0, int(alphabet.size())))];
        Prefs::SetString("EncryptedUIDExtra", randomPart);
    }
    return support_id::Encrypt(uid, randomPart, alphabet);
}

std::string GDPRController::GetDecryptedUniqueId(std::string_view uid) {
    return support_id::Decrypt(uid, support_id::Alphabet());
}

// ---- Cloud merge

void GDPRController::CheckForServerData(const ServerConsentData& profileData) {
    // The ads choice and the erasure request are merged separately, each by its own stamp. For the
    // ads choice the later stamp wins: a profile stamp of 200 replaces a local 100 or "NULL",
    // while an equal one changes nothing.
    GDPR_Data& record = UserGDPR_Data;
    // A stamp that does not read (the profile's "NA" before anything was set) counts as unset.
    if (stamp::ParseSeconds(profileData.ads_personalized_timeStamp) &&
        IsLaterThan(profileData.ads_personalized_timeStamp, record.ads_personalized_timeStamp)) {
        record.ads_personalized_modified = profileData.ads_personalized_modified;
        record.ads_personalized_status = profileData.ads_personalized_status;
        record.ads_personalized_timeStamp = profileData.ads_personalized_timeStamp;
    }
    if (stamp::ParseSeconds(profileData.delete_request_current_timestamp)) {
        // True only when both stamps read and the profile's is not later, so a tie keeps the local
        // request. With no readable local stamp the profile's request is taken.
        const bool recordIsNewer =
            stamp::ParseSeconds(record.DeleteReqCurretTimeStamp) &&
            !IsLaterThan(profileData.delete_request_current_timestamp, record.DeleteReqCurretTimeStamp);
        if (recordIsNewer) {
            // Stored before leaving, because the ads choice may have been merged above.
            SetGDPR_Data();
            return;
        }
        record.DeleteReqStatus = profileData.delete_request_status;
        record.DeleteReqTime = profileData.delete_request_timestamp;
        record.DeleteReqCurretTimeStamp = profileData.delete_request_current_timestamp;
        // The pending erasure changes only if the profile's due time reads as a stamp. The status
        // then decides: true sets the key here as well, false withdraws it. With an unreadable due
        // time the key stays as it is.
        if (stamp::ParseSeconds(profileData.delete_request_timestamp)) {
            if (profileData.delete_request_status) {
                Prefs::SetString("DataEraseEndDate", profileData.delete_request_timestamp);
            } else {
                Prefs::DeleteKey("DataEraseEndDate");
            }
        }
    }
    SetGDPR_Data();
}

bool GDPRController::IsGDRPShow() {
    // True until "GDPRShow" is stored with something other than 0.
    return Prefs::GetInt("GDPRShow", 0) == 0;
}

}  // namespace game
