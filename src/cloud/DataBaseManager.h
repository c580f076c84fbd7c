#pragma once
// Keeps the player's local profile and its cloud row in step. It fetches the row whenever the cloud
// identity is announced and at every later session, inserts a row for a new player, decides per fetch
// which copy wins, handles a social login into the same or another account, reads the constants table
// and sends the player's support and feedback messages.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ProfileEnums.h"
#include "base/Singleton.h"
#include "cloud/AttributeField.h"
#include "cloud/CloudRecords.h"
#include "engine/core/Event.h"

namespace game {

class ProfileSide;
struct SessionInfo;

class DataBaseManager final : public Singleton<DataBaseManager> {
public:
    enum class SyncDirection { NotDefined = 0, AWSToLocal = 1, LocalToAWS = 2 };

    static constexpr const char* TABLE_UserProfile = "Vantor_UserProfile";
    static constexpr const char* TABLE_Constants = "Vantor_Constants";
    static constexpr const char* TABLE_SupportData = "SupportData";
    static constexpr const char* TABLE_FeedbackData = "zq_feedbackdata";
    static constexpr const char* kInsertedKey = "UserProfileDataInserted";
    static constexpr const char* kEnableFacebookKey = "IsEnableFacebook";
    // Which screen must be on top for the update offer.
    static constexpr const char* kUpdateCheckScreen = "MainMenu";
    static constexpr const char* kReviewPath = "/revedav/support/zqproducts/userreview.php";

    // The player's row exists in the cloud (found or inserted).
    static inline engine::Event<> OnDataInsertTedInAws;

    // The profile's view (the start-up wiring sets it; tests their own).
    static void SetProfileSide(std::shared_ptr<ProfileSide> side);
    static ProfileSide* Side();
    // Calls into the menus, which sit above this layer: the wiring sets them.
    static inline std::function<void()> UpdateLockStatusOfModes;
    static inline std::function<void(GameModes)> CheckForRuntimeLevels;

    engine::Handle<engine::GameObject> CommonSync;
    engine::Handle<engine::GameObject> FacebookSyncGameObjet;
    bool removedFBSyncLoading = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- the row ----------------------------------------------------------------------------
    static std::vector<AttributeField> GetUserDataAttributesForLaunch(bool insertRequest);
    void GetUserDataFromAWS();
    void InsertNewUserDataInAWS();
    void SyncGameData(const std::optional<CloudItem>& row, SyncDirection sd);
    void SyncGameUserProfileData(const std::optional<CloudItem>& row, SyncDirection sd,
                                 bool IsLevelSCompared);
    void UpdateUserProfileData();

    // ---- social login -----------------------------------------------------------------------
    void FacebookSync();
    // The same merge for a sign-in with the other store's account; it pays no reward.
    void AppleSync();
    void firsttimeloginrewardprocess(int kind);
    void ResetSyncData(const std::optional<CloudItem>& row);
    void FacebookLoginPopUp();
    void removeFBSyncLoading();
    void DestroySync();
    void ShowSyncIndicator();

    // ---- the cloud overlay ------------------------------------------------------------------
    void EnableCommonSyncWithLayer(bool ShouldCallDisableLoading, float delay);
    void EnableCommonSync(bool ShouldCallDisableLoading, float delay);
    void DisableCommonSync(bool DisableForcefully);

    // ---- constants table --------------------------------------------------------------------
    void FillConstantsData(const std::vector<CloudItem>& rows);
    void CheckForGameUpdate(const std::optional<std::string>& retrievedVersion);

    // ---- uploads ----------------------------------------------------------------------------
    // `done` hears whether the record reached the table (never without a connection).
    void SendSupportDataToAWS(std::string email, std::string message, std::string queryType,
                              std::function<void(bool)> done = {});
    void SendFeedbackDataToAWS(std::string email, std::string message, std::string name);
    void SubmitUserQuery(std::string email, std::string queryType, std::string comment);

    // The last direction the rule chose and why (tests, the log).
    SyncDirection lastDirection = SyncDirection::NotDefined;
    std::string lastReason;

private:
    void OnSessionChanged(const SessionInfo& session);
    void OnRowQueried(const std::optional<std::vector<CloudItem>>& rows);
    void OnFacebookRows(const std::optional<std::vector<CloudItem>>& rows, int loginCase);
    void OnAppleRows(const std::optional<std::vector<CloudItem>>& rows, int loginCase);
    void RowExists();
    void ShowSyncIndicatorLater();

    engine::Subscription idFetched_;
    engine::Subscription sessionChanged_;
    engine::Subscription facebookLogin_;
    std::string switchedFromId_;  // the identity before an account switch, for its failure
};

}  // namespace game
