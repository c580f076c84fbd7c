#pragma once
// The social network, as far as the game talks to it: starting the service, app activations, login and
// logout, graph reads and deletes, and the app-request dialog. Everything happens locally and at once,
// each step with a log line, so a player sees what happened and tests can read what was asked.
//
// Settings:
// - the login dialog's outcome: SetLoginOutcome (tests), else CORRIDORS_SOCIAL_LOGIN = "in" (default),
//   "cancel" or "fail";
// - the account the network answers for: SetAccountJson or SetAccountFile (tests), else
//   CORRIDORS_SOCIAL_ACCOUNT, else
//   "SocialAccount.json" in the data folder; without a readable file a built-in player with no friends.
//   The file is a JSON object: "me" {"id", "name", "picture"}, "friends" [{"id", "name", "picture"}],
//   "invitable_friends" [{"id", "name", "is_silhouette", "picture"}], "apprequests" [the graph's own
//   request objects]; a "picture" is a PNG or JPEG path relative to the file (without one the network
//   draws a plain picture of its own). Graph answers are the file's values as the network's JSON text.
// - the graph host of picture addresses: CORRIDORS_SOCIAL_GRAPH_HOST, else "https://graph.social.test".
//
// A login lasts over runs: the logged-in account is kept in "SocialSession.json" in the data folder.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Bytes.h"

namespace engine {

class SocialNetworkStandIn {
public:
    enum class LoginOutcome { In, Cancelled, Failed };

    struct LoginResult {
        bool loggedIn = false;
        bool cancelled = false;
        std::string error;
    };
    // A graph answer as the network gives it: an error text, a cancelled flag, the raw JSON text and, for
    // picture paths, the picture's bytes.
    struct GraphResult {
        std::string error;
        bool cancelled = false;
        std::string rawResult;
        Bytes picture;
    };
    struct AppRequestDialog {
        std::string message;
        std::vector<std::string> to;
        std::vector<std::string> filters;
        std::optional<int> maxRecipients;
        std::string data;
        std::string title;
    };
    // A sent request's id (empty when the dialog was closed without sending) and who got it.
    struct AppRequestResult {
        std::string requestId;
        std::vector<std::string> to;
    };
    struct GraphCall {
        std::string path;
        std::string method;
    };

    SocialNetworkStandIn();

    bool IsInitialized() const { return initialized_; }
    void Init(const std::function<void()>& onInitComplete);
    void ActivateApp();
    int activations() const { return activations_; }

    bool IsLoggedIn() const { return !loggedInId_.empty(); }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  const std::function<void(const LoginResult&)>& callback);
    void LogOut();
    // The permissions the current access token carries; none while logged out.
    std::vector<std::string> GrantedPermissions() const;
    // The token the network issued for the logged-in account, and whether a token is one it issued for
    // that account.
    const std::string& AccessToken() const { return token_; }
    bool VerifyToken(std::string_view userId, std::string_view token) const;

    // GET or DELETE on a graph path ("/me", "/me/friends", "/me/invitable_friends", "/me/apprequests",
    // "/<id>/picture", a request id to delete).
    void Graph(std::string_view path, std::string_view method,
               const std::function<void(const GraphResult&)>& callback);
    void AppRequest(const AppRequestDialog& dialog,
                    const std::function<void(const AppRequestResult&)>& callback);

    // A picture address the network hands out, fetched like a web download: the bytes, or an error.
    GraphResult FetchPicture(std::string_view url) const;
    static std::string GraphHost();

    const std::vector<GraphCall>& graphCalls() const { return graphCalls_; }
    const std::vector<AppRequestDialog>& dialogs() const { return dialogs_; }

    // ---- settings --------------------------------------------------------------------------------
    static void SetLoginOutcome(std::optional<LoginOutcome> outcome);
    static void SetAccountFile(std::optional<std::string> path);
    // The account file's content itself (pictures then resolve against the data folder).
    static void SetAccountJson(std::optional<std::string> json);
    // The raw text a GET of `path` answers instead of the account's (tests: answers the network should
    // never give); std::nullopt puts the account's answer back.
    static void SetGraphAnswer(const std::string& path, std::optional<std::string> raw);
    // Whether the app-request dialog sends (default) or the player closes it.
    static void SetRequestDialogSends(bool sends);
    // Forgets the settings (tests).
    static void Reset();

private:
    bool initialized_ = false;
    int activations_ = 0;
    std::string loggedInId_;
    std::string token_;
    int requestsSent_ = 0;
    std::vector<GraphCall> graphCalls_;
    std::vector<AppRequestDialog> dialogs_;

    void SaveSession() const;
};

}  // namespace engine
