// The coin requests between friends: once a calendar day per friend and kind, remembered in the local
// request log; the incoming list with duplicates and invitations deleted on the network; the invitation.

#include <algorithm>
#include <sstream>

#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "services/social/FacebookManager.h"
#include "services/social/SocialLinks.h"

namespace game {

namespace {

// These words serve both as the data sent with a request and as the kind under which the log keeps
// it. Changing one would cut the game off from entries already saved and from requests already
// sent.
constexpr const char* kSendCoins = "send_coins";
constexpr const char* kAskCoins = "ask_coins";

// "12,34" gives two parts. An empty text gives none, a trailing comma adds none, and two commas in
// a row leave an empty part between them.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

std::string TextOf(const engine::Json& object, const char* key) {
    const auto value = object.find(key);
    return value != object.end() && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

// ---- the log ------------------------------------------------------------------------------------

void FacebookManager::Parse_DataFiles() {
    // A log that cannot be opened is reported and nothing more; the caller is not told.
    if (auto opened = xdoc_fbData.Open(); !opened)
        engine::Log::Warning("social requests: the log cannot be opened: " + opened.error());
}

void FacebookManager::Insert_FBAppRequestNode(const std::string& me, const std::string& fbId,
                                              const std::string& data, const std::string& timeStamp) {
    xdoc_fbData.Insert(me, fbId, data, timeStamp);
}

void FacebookManager::Remove_FBAppRequestNode(const std::string& me, const std::string& fbId,
                                              const std::string& data) {
    xdoc_fbData.Remove(me, fbId, data);
}

void FacebookManager::CommitFacebookDataXML() {
    // As with opening, a failed save ends in a log line and does not reach the caller.
    if (auto saved = xdoc_fbData.Save(); !saved) engine::Log::Warning("social requests: " + saved.error());
}

void FacebookManager::DeleteAppRequestData() {
    xdoc_fbData.Clear();
}

RequestTime FacebookManager::Get_RequestTimeStamp(const std::string& me, const std::string& fbId,
                                                  const std::string& data, const RequestTime& now) {
    return xdoc_fbData.TimeStamp(me, fbId, data, now);
}

RequestTime FacebookManager::CurrentTimeStep() {
    return Clock ? Clock() : RequestTime::Now();
}

// ---- the day rule on the friends ----------------------------------------------------------------

void FacebookManager::CheckForAppRequestData(PlayingFriendsData& data) {
    // The account comes from the registered manager when there is one, and from this object
    // otherwise.
    const FacebookManager* registered = Instance();
    const std::string me = registered ? registered->meId : meId;
    // Without a real account there is nothing to look up, so the flags stay as they were, which is
    // false for a new record.
    if (me.empty() || me == kDefaultId) return;
    // One reading of the clock: a friend without an entry counts as changed, so free.
    const RequestTime now = CurrentTimeStep();
    // Sending and asking are logged apart, so having sent coins today does not use up today's
    // request for coins.
    data.CanSendCoins = IsDayChanged(now, Get_RequestTimeStamp(me, data.Id, kSendCoins, now));
    data.CanRequestCoins = IsDayChanged(now, Get_RequestTimeStamp(me, data.Id, kAskCoins, now));
}

// Brings the flags of the whole friend list up to date. For each friend and kind, a new day
// removes the old log entry and sets the flag; on the same day the entry stays and the flag is
// false.
void FacebookManager::UpdateRequest() {
    for (PlayingFriendsData& friendData : lstPlayingFriendsData) {
        if (friendData.Id == meId) continue;
        for (const char* kind : {kSendCoins, kAskCoins}) {
            // One reading serves both the lookup and the comparison, so midnight cannot fall
            // between them.
            const RequestTime now = CurrentTimeStep();
            const bool changed = IsDayChanged(now, Get_RequestTimeStamp(meId, friendData.Id, kind, now));
            if (changed) Remove_FBAppRequestNode(meId, friendData.Id, kind);
            (std::string_view(kind) == kSendCoins ? friendData.CanSendCoins : friendData.CanRequestCoins) =
                changed;
        }
    }
}

// ---- sending ------------------------------------------------------------------------------------

void FacebookManager::SendAppRequest(const std::string& title, const std::string& msg,
                                     const std::string& data, const std::string& to,
                                     AppRequestsCallback completionHandler) {
    // Stored before the checks, because the early failure below answers through this member too.
    // It holds one handler, that of the latest call.
    appRequestsCallback = std::move(completionHandler);
    if (!sdk_.IsInitialized() || !sdk_.IsLoggedIn()) {
        // The SDK is started for a later attempt; this request is still reported as failed and is
        // not sent afterwards.
        if (!sdk_.IsInitialized()) InitWithActivation();
        if (appRequestsCallback) appRequestsCallback(false, {});
        return;
    }
    engine::SocialNetworkStandIn::AppRequestDialog dialog;
    dialog.message = msg;
    dialog.to = SplitAtCommas(to);
    dialog.data = data;
    dialog.title = title;
    // The dialog can outlive this manager, so its answer goes through a handle and is dropped when
    // the manager is gone.
    const engine::Handle<FacebookManager> self(this);
    sdk_.AppRequest(dialog, [self, data](const engine::SocialNetworkStandIn::AppRequestResult& result) {
        if (!self) return;
        FacebookManager& manager = *self;
        std::vector<std::string> recipients;
        bool success = false;
        // A request id is the sign that the request went out. Without one the handler gets false
        // and an empty list, and neither flags nor log change.
        if (!result.requestId.empty()) {
            for (const std::string& recipient : result.to) {
                recipients.push_back(recipient);
                // While this setting is not zero, recipients are still reported to the handler,
                // but their flags and log entries are left alone.
                if (engine::Prefs::GetInt(kLifeSentKey, 0) != 0) continue;
                auto found =
                    std::find_if(manager.lstPlayingFriendsData.begin(), manager.lstPlayingFriendsData.end(),
                                 [&](const PlayingFriendsData& f) { return f.Id == recipient; });
                // A recipient who is not among the playing friends has no flags to clear and gets
                // no log entry.
                if (found == manager.lstPlayingFriendsData.end()) continue;
                if (data == kSendCoins)
                    found->CanSendCoins = false;
                else if (data == kAskCoins)
                    found->CanRequestCoins = false;
                else
                    continue;
                // The old entry goes first, so the friend and kind are left with the time of this
                // sending, which the next day check compares against.
                manager.Remove_FBAppRequestNode(manager.meId, recipient, data);
                manager.Insert_FBAppRequestNode(manager.meId, recipient, data, CurrentTimeStep().ToText());
            }
            success = true;
        }
        // Called after the flags and log are updated, so the handler sees the new state, and
        // before the setting is put back to zero.
        if (manager.appRequestsCallback) manager.appRequestsCallback(success, recipients);
        engine::Prefs::SetInt(kLifeSentKey, 0);
    });
}

// ---- incoming requests --------------------------------------------------------------------------

void FacebookManager::GetAppRequestData() {
    if (SocialLinks::Online() && !isAppRequesCalled) {
        if (sdk_.IsInitialized() && sdk_.IsLoggedIn()) {
            // Set before the call because the answer handler clears it. Were it set afterwards, an
            // answer delivered within the call would leave it true and block later reads.
            isAppRequesCalled = true;
            sdk_.Graph("/me/apprequests", "GET", [this](const auto& result) { OnAppRequestsAnswer(result); });
            return;
        }
        if (!sdk_.IsInitialized()) InitWithActivation();
    }
    // Reached when offline, logged out, not started or already waiting for an answer: listeners
    // get the list held so far.
    OnApprequestListReceived.Invoke(lstAppRequestsData);
}

void FacebookManager::OnAppRequestsAnswer(const engine::SocialNetworkStandIn::GraphResult& result) {
    // Cleared before the answer is examined, so a failed read does not keep the next one from
    // starting.
    isAppRequesCalled = false;
    UpdateRequest();
    std::optional<engine::Json> answer;
    if (result.error.empty() && !result.cancelled && !result.rawResult.empty()) {
        auto parsed = engine::ParseJson(result.rawResult);
        if (parsed && parsed->is_object())
            answer = std::move(*parsed);
        else
            engine::Log::Warning("social network: the answer to /me/apprequests is not a JSON object");
    }
    // Stays null after a failed read; the list is then left as it was and still sent to listeners
    // below.
    const engine::Json* data = answer && answer->contains("data") ? &(*answer)["data"] : nullptr;
    if (data && data->is_array()) {
        for (const engine::Json& entry : *data) {
            if (!entry.is_object()) continue;
            const auto from = entry.find("from");
            // A request without a sender object gets an empty one, so the sender's id and name
            // read as empty strings.
            const engine::Json sender =
                from != entry.end() && from->is_object() ? *from : engine::Json::object();
            const std::string kind = TextOf(entry, "data");
            AppRequestsData request(TextOf(entry, "id"), TextOf(sender, "id"), kind, TextOf(sender, "name"),
                                    kind, kind);
            // The word may stand anywhere in the data. Invitations are deleted on the network and
            // never enter the list.
            if (kind.find("invite") != std::string::npos) {
                DeleteAppRequests(request.request_id);
                continue;
            }
            // The same sender with the same data counts as one request. If 7_1 is listed and 7_2
            // arrives as its twin, 7_2 is deleted on the network; when 7_1 itself is read again,
            // its id matches and it stays.
            const auto same = std::find_if(
                lstAppRequestsData.begin(), lstAppRequestsData.end(),
                [&](const auto& r) { return r.sender_uid == request.sender_uid && r.data == request.data; });
            if (same == lstAppRequestsData.end())
                lstAppRequestsData.push_back(std::move(request));
            else if (same->request_id != request.request_id)
                DeleteAppRequests(request.request_id);
        }
    }
    OnApprequestListReceived.Invoke(lstAppRequestsData);
}

void FacebookManager::DeleteAppRequests(const std::string& requestId) {
    // Only an id of the network's own shape becomes a graph path: an empty or path-like one would delete
    // something else.
    if (!IsNetworkId(requestId)) {
        engine::Log::Warning("social network: no delete for a request without a valid id");
        return;
    }
    // No callback is passed, so the outcome of the delete is not followed up.
    sdk_.Graph(requestId, "DELETE", nullptr);
}

// ---- invitation ---------------------------------------------------------------------------------

void FacebookManager::NativeInviteFriendsDialog(const std::string& Title, const std::string& Msg) {
    if (!SocialLinks::Online()) return;
    // The call ends after starting the SDK; the invitation does not open by itself once the start
    // is done.
    if (!sdk_.IsInitialized()) {
        InitWithActivation();
        return;
    }
    if (!sdk_.IsLoggedIn()) return;
    // While the invitation is open, this makes GetAppRequestData answer with the held list instead
    // of asking the network.
    isAppRequesCalled = true;
    engine::SocialNetworkStandIn::AppRequestDialog dialog;
    dialog.message = Msg;
    // Limits the choice to people who do not use the app yet.
    dialog.filters = {"app_non_users"};
    dialog.maxRecipients = 0;
    dialog.title = Title;
    const engine::Handle<FacebookManager> self(this);
    sdk_.AppRequest(dialog, [self](const engine::SocialNetworkStandIn::AppRequestResult&) {
        if (!self) return;
        // Released whatever the player chose, since the result is not looked at; otherwise
        // incoming requests would stay blocked.
        self->isAppRequesCalled = false;
        self->UpdateRequest();
    });
}

}  // namespace game
