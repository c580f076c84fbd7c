#pragma once
// The game's one door to the social network: starting it once consent is settled, the login and the
// profile read that follows it (handed to the cloud sync), the own picture, the logout, the two friend
// lists with their picture queues, and the coin requests between friends with their local log.
// The first manager to wake registers itself and is kept across scene loads; a later one is left alone.
//
// Everything the network sends is outside input: a malformed answer ends the read as a failed one
// would, and ids are checked before they go into a graph path or a picture address.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/services/social/SocialNetworkStandIn.h"
#include "services/social/FacebookRecords.h"
#include "services/social/RequestLog.h"

namespace engine {
class Sprite;
}

namespace game {

class FacebookManager final : public engine::Component {
public:
    static FacebookManager* Instance() { return instance_.get(); }

    // The id of a player who never logged in.
    static constexpr const char* kDefaultId = "1";
    static constexpr const char* kIdKey = "FacebookId";
    static constexpr const char* kLifeSentKey = "LifeSentFromMessage";
    static constexpr float kProfileReadBlockSeconds = 2;

    // A login attempt's or a logout's outcome (true: logged in and the profile read).
    static inline engine::Event<bool> OnLoginResponse;
    // A playing friend's picture arrived; carries the friend's id.
    static inline engine::Event<const std::string&> OnImageDownloadCompleted;
    static inline engine::Event<const std::vector<PlayingFriendsData>&> OnFriendsDataFetched;
    static inline engine::Event<const std::vector<AppRequestsData>&> OnApprequestListReceived;
    // A profile read is done: the cloud sync merges the account when the installation has a cloud
    // identity.
    static inline engine::Event<> OnFacebookLoggedIn;

    using AppRequestsCallback = std::function<void(bool, const std::vector<std::string>&)>;
    AppRequestsCallback appRequestsCallback;

    std::vector<PlayingFriendsData> lstPlayingFriendsData;
    std::vector<InvitableFriendsData> lstInvitableFriendsData;
    std::vector<AppRequestsData> lstAppRequestsData;
    std::vector<ImageUrlDownload> lstPlayingFriendsImage;
    std::vector<ImageUrlDownload> lstInvitableFriendsImage;
    std::string meName;
    std::string meId = kDefaultId;
    std::string previousFacebookId = kDefaultId;
    std::string defaultId = kDefaultId;
    std::shared_ptr<engine::Sprite> mePhoto;
    std::vector<std::pair<std::string, std::string>> permissionList;
    bool isUserFriendsPermission = false;
    RequestLog xdoc_fbData;
    std::string FbData_XML_Name = RequestLog::kFileName;
    bool isAppRequesCalled = false;
    // The token the network issued with the latest login.
    std::string accessToken;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- start, login, logout ------------------------------------------------------------------
    void InitFacebook();
    void Login();
    bool IsUserLoggedIn() const { return sdk_.IsLoggedIn(); }
    bool IsInitialized() const { return sdk_.IsInitialized(); }
    int activations() const { return sdk_.activations(); }
    void Logout();
    void ClearUserAllData();
    // Whether the current id came with a token the network issued for it: only a proved id may switch
    // the player's account.
    bool IsLoginProved() const;

    // ---- friends and pictures --------------------------------------------------------------------
    void GetFacebookImageFromId(const std::string& facebookId);
    void GetOtherDataAfterVarification();
    void GetPlayingFriendsList();
    void GetInvitableFriendsList();
    void FetchImageFromUserId();
    void DownloadImageFromFacebook();
    engine::Routine FetchServerImageAtUrl();
    engine::Routine FetchInviteImageAtUrl();
    // "<graph host>/<id>/picture?type=large"; empty for an id that is not the network's.
    static std::string PictureUrl(std::string_view id);
    // Ids the network hands out: digits, with "_" between the parts of a request id.
    static bool IsNetworkId(std::string_view id);

    // ---- coin requests between friends ----------------------------------------------------------
    void Parse_DataFiles();
    void Insert_FBAppRequestNode(const std::string& meId, const std::string& fbId, const std::string& data,
                                 const std::string& timeStamp);
    void Remove_FBAppRequestNode(const std::string& meId, const std::string& fbId, const std::string& data);
    void CommitFacebookDataXML();
    void DeleteAppRequestData();
    RequestTime Get_RequestTimeStamp(const std::string& meId, const std::string& fbId,
                                     const std::string& data, const RequestTime& now);
    // The current local time; tests set `Clock` to move it.
    static inline std::function<RequestTime()> Clock;
    static RequestTime CurrentTimeStep();
    static bool IsDayChanged(const RequestTime& currentTime, const RequestTime& previousTime) {
        return game::IsDayChanged(currentTime, previousTime);
    }
    void CheckForAppRequestData(PlayingFriendsData& data);
    void UpdateRequest();
    void SendAppRequest(const std::string& title, const std::string& msg, const std::string& data,
                        const std::string& to, AppRequestsCallback completionHandler);
    void GetAppRequestData();
    void DeleteAppRequests(const std::string& requestId);
    void NativeInviteFriendsDialog(const std::string& Title, const std::string& Msg);

    // The network this manager talks to.
    engine::SocialNetworkStandIn& sdk() { return sdk_; }
    const engine::SocialNetworkStandIn& sdk() const { return sdk_; }

private:
    void InitCallback();
    void MeHandler();
    void handleFacebookLoginResult(const engine::SocialNetworkStandIn::LoginResult& result);
    void GetGrantedPermissionList();
    void GetMeData();
    void OnMeAnswer(const engine::SocialNetworkStandIn::GraphResult& result);
    void GetMyPhoto();
    engine::Routine GetFacebookImageFromIdHelper(
        std::string facebookId, std::function<void(std::shared_ptr<engine::Sprite>)> callback);
    void OnFacebookLoggedInStep();
    void OnApplicationPauseEvent(bool pauseStatus);
    void OnPlayingFriendsAnswer(const engine::SocialNetworkStandIn::GraphResult& result);
    void OnInvitableFriendsAnswer(const engine::SocialNetworkStandIn::GraphResult& result);
    void OnAppRequestsAnswer(const engine::SocialNetworkStandIn::GraphResult& result);
    void InitWithActivation();

    engine::SocialNetworkStandIn sdk_;
    engine::Subscription pauseChanged_;
    static inline engine::Handle<FacebookManager> instance_;
};

}  // namespace game
