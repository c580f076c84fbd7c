/*
 * Carries the social session from the start of the SDK to the logout. A login, or a session the
 * SDK still holds, leads through the permission list to the "/me" read, and an answer with a valid
 * id replaces the current account and raises the login events. Friends and their pictures are
 * fetched separately into shared lists, with a queue of pending pictures beside each list. Graph
 * answers to these reads pass through ReadAnswer, and list entries through DataEntries, before a
 * handler uses them. The coin requests, implemented on the same class, work on the same friend
 * list and permission to read it.
 */
#include "services/social/FacebookManager.h"

#include <algorithm>

#include "base/Constants.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/InputController.h"
#include "services/social/SocialLinks.h"
#include "services/social/SocialPictures.h"

namespace game {

namespace {

using GraphResult = engine::SocialNetworkStandIn::GraphResult;

// The answer as a JSON object, or none (with a log line naming what was asked) when it failed, was
// cancelled, came empty or is not an object.
std::optional<engine::Json> ReadAnswer(const GraphResult& result, std::string_view asked) {
    if (!result.error.empty()) {
        engine::Log::Warning("social network: " + std::string(asked) + " failed: " + result.error);
        return std::nullopt;
    }
    if (result.cancelled || result.rawResult.empty()) return std::nullopt;
    auto parsed = engine::ParseJson(result.rawResult);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning("social network: the answer to " + std::string(asked) + " is not a JSON object");
        return std::nullopt;
    }
    return std::move(*parsed);
}

// A missing key and a value of another type both read as an empty string. An id sent as the number
// 123 instead of "123" therefore comes out empty and is refused by IsNetworkId.
std::string TextOf(const engine::Json& object, const char* key) {
    const auto value = object.find(key);
    return value != object.end() && value->is_string() ? value->get<std::string>() : std::string();
}

// The entries of the answer's "data" array that are objects with a network id.
std::vector<engine::Json> DataEntries(const engine::Json& answer, std::string_view asked) {
    std::vector<engine::Json> entries;
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_array()) return entries;
    for (const engine::Json& entry : *data) {
        // A bad entry costs only itself; the rest of the array is still used.
        if (entry.is_object() && FacebookManager::IsNetworkId(TextOf(entry, "id")))
            entries.push_back(entry);
        else
            engine::Log::Warning("social network: an entry of " + std::string(asked) +
                                 " without a valid id is left out");
    }
    return entries;
}

}  // namespace

void FacebookManager::Awake() {
    if (instance_) return;
    instance_ = this;
    // Only a manager without a parent is marked here; one placed under another object depends on
    // what happens to that object.
    if (!gameObject().parent()) engine::DontDestroyOnLoad(gameObject());
    // InitCallback schedules the profile read by this name.
    RegisterMethod("MeHandler", &FacebookManager::MeHandler);
}

void FacebookManager::OnEnable() {
    // The id of the last profile read is restored, so the account is known before the network has
    // answered.
    meId = engine::Prefs::GetString(kIdKey, kDefaultId);
    // Both settings must be 1. The first defaults to on and the second to off, so a fresh
    // installation, with neither stored, gets false.
    Constants::IsFacebookAvailable = engine::Prefs::GetInt("IsEnableFacebook", 1) == 1 &&
                                     engine::Prefs::GetInt("UserProfileDataInserted", 0) == 1;
    // The handler captures this manager, so OnDisable has to drop the subscription.
    pauseChanged_ = OrientationDetector::OnApplicationPauseEvent.Subscribe(
        [this](bool paused) { OnApplicationPauseEvent(paused); });
}

void FacebookManager::OnDisable() {
    pauseChanged_.Reset();
}

// ---- start --------------------------------------------------------------------------------------

void FacebookManager::InitFacebook() {
    if (sdk_.IsInitialized()) {
        sdk_.ActivateApp();
        return;
    }
    sdk_.Init([this] { InitCallback(); });
}

void FacebookManager::InitCallback() {
    if (!sdk_.IsInitialized()) {
        engine::Log::Error("social network: failed to start");
        return;
    }
    sdk_.ActivateApp();
    // A session kept from an earlier run needs no dialog: the profile read follows half a second
    // later.
    if (sdk_.IsLoggedIn()) Invoke("MeHandler", 0.5f);
}

void FacebookManager::MeHandler() {
    // Both conditions are asked at this point because either can change during the delay.
    if (SocialLinks::Online() && sdk_.IsLoggedIn()) GetGrantedPermissionList();
}

void FacebookManager::InitWithActivation() {
    // Starts the SDK without the profile read that InitCallback schedules; a session found this
    // way is picked up by the next Login.
    sdk_.Init([this] { sdk_.ActivateApp(); });
}

void FacebookManager::OnApplicationPauseEvent(bool pauseStatus) {
    // Going to the background needs nothing; the activation belongs to the return.
    if (pauseStatus) return;
    if (sdk_.IsInitialized())
        sdk_.ActivateApp();
    else
        InitWithActivation();
}

// ---- login --------------------------------------------------------------------------------------

void FacebookManager::Login() {
    if (!sdk_.IsInitialized()) {
        // The player tries again once the network is up.
        InitWithActivation();
        // Reported at once, since the start begun above does not resume this login when it
        // completes.
        OnLoginResponse.Invoke(false);
        return;
    }
    isUserFriendsPermission = false;
    // With a session already open the dialog is skipped and the profile is read again.
    if (sdk_.IsLoggedIn()) {
        GetGrantedPermissionList();
        return;
    }
    sdk_.LogInWithReadPermissions({"public_profile"},
                                  [this](const auto& result) { handleFacebookLoginResult(result); });
}

void FacebookManager::handleFacebookLoginResult(const engine::SocialNetworkStandIn::LoginResult& result) {
    // The result and the SDK's own state have to agree. Success is not announced here: listeners
    // hear of it from OnMeAnswer, once the profile is known.
    if (result.loggedIn && sdk_.IsLoggedIn()) {
        GetGrantedPermissionList();
        return;
    }
    OnLoginResponse.Invoke(false);
}

void FacebookManager::GetGrantedPermissionList() {
    if (!SocialLinks::Online()) return;
    // The block lasts a fixed two seconds and is not tied to the arrival of the answer.
    if (InputController::Exists()) InputController::Instance().DisableInputForDelay(kProfileReadBlockSeconds);
    // The list is filled only while it is empty; ClearUserAllData empties it at logout, so the
    // next account's permissions are read afresh.
    if (permissionList.empty()) {
        for (const std::string& permission : sdk_.GrantedPermissions()) {
            permissionList.emplace_back(permission, "granted");
            if (permission.find("user_friends") != std::string::npos) isUserFriendsPermission = true;
        }
    }
    GetMeData();
}

void FacebookManager::GetMeData() {
    if (!SocialLinks::Online()) return;
    sdk_.Graph("/me", "GET", [this](const GraphResult& result) { OnMeAnswer(result); });
}

void FacebookManager::OnMeAnswer(const GraphResult& result) {
    const auto me = ReadAnswer(result, "/me");
    if (!me) return;
    const std::string id = TextOf(*me, "id");
    // The check stands before the assignments, so a profile without a usable id leaves the current
    // account and the stored id as they were.
    if (!IsNetworkId(id)) {
        engine::Log::Warning("social network: the profile read came without a valid id; the login ends");
        return;
    }
    // Taken before meId is overwritten, so the old and new accounts can be compared. A first login
    // as 1234 gives previous "1" and current "1234"; reading the same account again makes the two
    // equal.
    previousFacebookId = meId;
    meName = TextOf(*me, "name");
    meId = id;
    // Stored along with meId because IsLoginProved checks the two as a pair.
    accessToken = sdk_.AccessToken();
    // Raised before the id is saved below, so a listener should take the account from meId and not
    // from the stored key.
    OnLoginResponse.Invoke(sdk_.IsLoggedIn());
    engine::Prefs::SetString(kIdKey, meId);
    if (SocialLinks::SetUserName) SocialLinks::SetUserName(meName);
    GetMyPhoto();
    // Comes last, when the id, token and name are in place and the id is saved; the own picture
    // may still be on its way.
    OnFacebookLoggedInStep();
}

void FacebookManager::OnFacebookLoggedInStep() {
    engine::Log::Info("social network: profile read");
    OnFacebookLoggedIn.Invoke();
}

// The id and token must belong together. An id that OnEnable restored from storage brings no token
// with it, since the token is not stored.
bool FacebookManager::IsLoginProved() const {
    return sdk_.VerifyToken(meId, accessToken);
}

void FacebookManager::GetMyPhoto() {
    // The picture arrives on a later frame. Through the handle, a callback that finds the manager
    // gone drops the picture instead of writing into a dead object.
    const engine::Handle<FacebookManager> self(this);
    StartCoroutine(GetFacebookImageFromIdHelper(meId, [self](std::shared_ptr<engine::Sprite> picture) {
        if (!self) return;
        self->mePhoto = std::move(picture);
        if (SocialLinks::OwnPhotoArrived) SocialLinks::OwnPhotoArrived();
    }));
}

// ---- logout -------------------------------------------------------------------------------------

void FacebookManager::Logout() {
    // Without a session nothing is cleared and no event is raised.
    if (!sdk_.IsLoggedIn()) return;
    sdk_.LogOut();
    isUserFriendsPermission = false;
    ClearUserAllData();
    OnLoginResponse.Invoke(false);
    // The list was just emptied, so listeners receive an empty one and can clear what they show.
    OnApprequestListReceived.Invoke(lstAppRequestsData);
}

// Empties the friend lists, picture queues, requests and permissions. The current id, the name and
// the stored id are not touched and outlast the logout.
void FacebookManager::ClearUserAllData() {
    lstPlayingFriendsData.clear();
    lstInvitableFriendsData.clear();
    lstAppRequestsData.clear();
    lstPlayingFriendsImage.clear();
    lstInvitableFriendsImage.clear();
    permissionList.clear();
}

// ---- pictures -----------------------------------------------------------------------------------

std::string FacebookManager::PictureUrl(std::string_view id) {
    if (!IsNetworkId(id)) return {};
    return engine::SocialNetworkStandIn::GraphHost() + "/" + std::string(id) + "/picture?type=large";
}

bool FacebookManager::IsNetworkId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    // With digits and "_" alone, an id cannot add a path step or a query to an address: "123_456"
    // passes, "me/friends" does not.
    return std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || c == '_'; });
}

void FacebookManager::GetFacebookImageFromId(const std::string& facebookId) {
    StartCoroutine(GetFacebookImageFromIdHelper(facebookId, [](std::shared_ptr<engine::Sprite>) {}));
}

// The arguments are taken by value because the routine resumes after its caller has returned, when
// references could dangle. The callback runs only with a finished picture; a bad id, a failed
// download or unreadable bytes end the routine without calling it.
engine::Routine FacebookManager::GetFacebookImageFromIdHelper(
    std::string facebookId, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
    const std::string url = PictureUrl(facebookId);
    // The download answers on a later frame, as a web request would.
    co_await engine::NextFrame{};
    if (url.empty()) {
        engine::Log::Warning("social network: no picture address for that id");
        co_return;
    }
    const GraphResult answer = sdk_.FetchPicture(url);
    if (!answer.error.empty()) {
        engine::Log::Warning("social network: picture download failed: " + answer.error);
        co_return;
    }
    auto picture = SocialPictures::FromBytes("social-" + facebookId, answer.picture);
    if (!picture) co_return;
    callback(std::move(picture));
}

// ---- friends ------------------------------------------------------------------------------------

void FacebookManager::GetOtherDataAfterVarification() {
    // Without the friends permission all three reads are skipped, the incoming coin requests among
    // them.
    if (!isUserFriendsPermission) return;
    GetPlayingFriendsList();
    GetInvitableFriendsList();
    GetAppRequestData();
}

void FacebookManager::GetPlayingFriendsList() {
    // Two or more friends count as already fetched, and listeners get the held list. With none or
    // one the network is asked again, and the answer handler leaves out ids already listed.
    if (lstPlayingFriendsData.size() > 1) {
        OnFriendsDataFetched.Invoke(lstPlayingFriendsData);
        return;
    }
    sdk_.Graph("/me/friends", "GET", [this](const GraphResult& result) { OnPlayingFriendsAnswer(result); });
}

void FacebookManager::OnPlayingFriendsAnswer(const GraphResult& result) {
    const auto answer = ReadAnswer(result, "/me/friends");
    if (!answer || !answer->contains("data")) return;
    for (const engine::Json& entry : DataEntries(*answer, "/me/friends")) {
        const std::string id = TextOf(entry, "id");
        PlayingFriendsData friendData(id, TextOf(entry, "name"), PictureUrl(id));
        // Sets the two coin flags from the request log, so they are ready before the record is
        // copied into the list.
        CheckForAppRequestData(friendData);
        const auto listed = [&](const PlayingFriendsData& f) { return f.Id == id; };
        // A friend already listed keeps the old record with its picture and flags; the new one is
        // dropped.
        if (std::none_of(lstPlayingFriendsData.begin(), lstPlayingFriendsData.end(), listed))
            lstPlayingFriendsData.push_back(friendData);
        const auto queued = [&](const ImageUrlDownload& d) { return d.Uid == id; };
        if (std::none_of(lstPlayingFriendsImage.begin(), lstPlayingFriendsImage.end(), queued))
            lstPlayingFriendsImage.emplace_back(id, friendData.URL);
    }
    // Raised before the picture queue is worked off, so names can be shown first; a picture that
    // arrives is announced by its own event.
    OnFriendsDataFetched.Invoke(lstPlayingFriendsData);
    FetchImageFromUserId();
}

void FacebookManager::FetchImageFromUserId() {
    if (!lstPlayingFriendsImage.empty()) DownloadImageFromFacebook();
}

void FacebookManager::DownloadImageFromFacebook() {
    // One picture at a time: the next one is asked once this one has answered.
    while (!lstPlayingFriendsImage.empty()) {
        const std::string uid = lstPlayingFriendsImage.front().Uid;
        // The id is copied into the callback because the queue entry it came from is erased just
        // below.
        sdk_.Graph("/" + uid + "/picture", "GET", [this, uid](const GraphResult& result) {
            if (!result.error.empty() || result.picture.empty()) return;
            auto picture = SocialPictures::FromBytes("social-" + uid, result.picture);
            if (!picture) return;
            // The friend is looked up by id when the answer comes, so changes to the list in the
            // meantime do no harm: after a logout there is simply no match.
            for (PlayingFriendsData& f : lstPlayingFriendsData) {
                if (f.Id != uid) continue;
                f.ProfilePicture = picture;
                f.HasImage = true;
            }
            OnImageDownloadCompleted.Invoke(uid);
        });
        lstPlayingFriendsImage.erase(lstPlayingFriendsImage.begin());
    }
}

engine::Routine FacebookManager::FetchServerImageAtUrl() {
    // A copy is walked because the member queue may change between frames, which would invalidate
    // the loop's references.
    const std::vector<ImageUrlDownload> queue = lstPlayingFriendsImage;
    for (const ImageUrlDownload& entry : queue) {
        co_await engine::NextFrame{};
        const GraphResult answer = sdk_.FetchPicture(entry.Url);
        auto picture =
            answer.error.empty() ? SocialPictures::FromBytes("social-" + entry.Uid, answer.picture) : nullptr;
        if (!picture) continue;
        for (PlayingFriendsData& f : lstPlayingFriendsData) {
            if (f.Id != entry.Uid) continue;
            f.ProfilePicture = picture;
            f.HasImage = true;
        }
        OnImageDownloadCompleted.Invoke(entry.Uid);
    }
    // Friends still without a picture get a second attempt through the graph route. If three of
    // five pictures arrived, the queue is rebuilt with the other two.
    lstPlayingFriendsImage.clear();
    for (const PlayingFriendsData& f : lstPlayingFriendsData)
        if (!f.HasImage) lstPlayingFriendsImage.emplace_back(f.Id, PictureUrl(f.Id));
    FetchImageFromUserId();
}

void FacebookManager::GetInvitableFriendsList() {
    // A filled list is kept until ClearUserAllData; an empty one is asked for again.
    if (!lstInvitableFriendsData.empty()) return;
    sdk_.Graph("/me/invitable_friends", "GET",
               [this](const GraphResult& result) { OnInvitableFriendsAnswer(result); });
}

void FacebookManager::OnInvitableFriendsAnswer(const GraphResult& result) {
    const auto answer = ReadAnswer(result, "/me/invitable_friends");
    if (!answer) return;
    for (const engine::Json& entry : DataEntries(*answer, "/me/invitable_friends")) {
        const std::string id = TextOf(entry, "id");
        bool silhouette = false;
        std::string url;
        // The address sits two objects deep, under picture and then data. If either is missing or
        // not an object, the friend is still listed, with an empty address and the silhouette flag
        // false.
        if (auto picture = entry.find("picture"); picture != entry.end() && picture->is_object()) {
            if (auto data = picture->find("data"); data != picture->end() && data->is_object()) {
                silhouette = data->value("is_silhouette", false);
                url = TextOf(*data, "url");
            }
        }
        const auto listed = [&](const InvitableFriendsData& f) { return f.Id == id; };
        if (std::none_of(lstInvitableFriendsData.begin(), lstInvitableFriendsData.end(), listed))
            lstInvitableFriendsData.emplace_back(id, TextOf(entry, "name"), silhouette, url);
        const auto queued = [&](const ImageUrlDownload& d) { return d.Uid == id; };
        if (std::none_of(lstInvitableFriendsImage.begin(), lstInvitableFriendsImage.end(), queued))
            lstInvitableFriendsImage.emplace_back(id, url);
    }
    if (!lstInvitableFriendsImage.empty()) StartCoroutine(FetchInviteImageAtUrl());
}

// Walks a copy of its queue, one entry per frame, like FetchServerImageAtUrl, but it raises no
// event and makes no second attempt. A finished picture shows only in the friend's HasImage and
// ProfilePicture.
engine::Routine FacebookManager::FetchInviteImageAtUrl() {
    const std::vector<ImageUrlDownload> queue = lstInvitableFriendsImage;
    for (const ImageUrlDownload& entry : queue) {
        co_await engine::NextFrame{};
        const GraphResult answer = sdk_.FetchPicture(entry.Url);
        auto picture =
            answer.error.empty() ? SocialPictures::FromBytes("social-" + entry.Uid, answer.picture) : nullptr;
        if (!picture) continue;
        for (InvitableFriendsData& f : lstInvitableFriendsData) {
            if (f.Id != entry.Uid) continue;
            f.ProfilePicture = picture;
            f.HasImage = true;
        }
    }
    lstInvitableFriendsImage.clear();
}

}  // namespace game
