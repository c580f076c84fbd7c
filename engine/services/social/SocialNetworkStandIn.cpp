/*
 * Answers login, graph, picture and request-dialog calls from a local JSON account, running each
 * callback before the method returns. Settings held in one process-wide static come first; for the
 * login outcome and the account, environment variables and then built-in defaults follow. The
 * account is loaded and parsed anew for each question, so an edited file counts from the next call
 * on. The session, a user id with its token, belongs to the object: the constructor loads it from
 * disk, and login and logout write it back.
 */
#include "engine/services/social/SocialNetworkStandIn.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/codec/ImageData.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {

// An empty optional means nothing is forced, and the lookup goes on to the environment. The
// answers are keyed by the exact graph path.
struct Settings {
    std::optional<SocialNetworkStandIn::LoginOutcome> login;
    std::optional<std::string> accountFile;
    std::optional<std::string> accountJson;
    bool dialogSends = true;
    std::map<std::string, std::string> answers;
};

Settings& Held() {
    static Settings settings;
    return settings;
}

// Makes an unset variable and an empty one look the same to callers, and keeps a null pointer from
// being turned into a string.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

constexpr const char* kSessionFile = "SocialSession.json";
constexpr const char* kDefaultAccount =
    R"({"me": {"id": "1000000000000001", "name": "Alex Rivers"}, "friends": [], "invitable_friends": [],)"
    R"( "apprequests": []})";

// The first source that is set wins, even if no file exists there: Account checks for the file and
// falls back to the built-in account, not to the next path.
std::filesystem::path AccountPath() {
    if (Held().accountFile) return *Held().accountFile;
    if (const std::string path = Env("CORRIDORS_SOCIAL_ACCOUNT"); !path.empty()) return path;
    return Paths::DataFolder() / "SocialAccount.json";
}

// The account the network answers for, and the folder its pictures are named from.
Json Account(std::filesystem::path* folder = nullptr) {
    // Starts from the built-in account, which stays in force when the file is missing or
    // unreadable. The base folder moves only when a file was really read, because only then do
    // relative picture paths belong beside it.
    std::string text = kDefaultAccount;
    std::filesystem::path base = Paths::DataFolder();
    if (Held().accountJson) {
        text = *Held().accountJson;
    } else if (const auto path = AccountPath(); Files::IsFile(path)) {
        if (auto read = Files::ReadText(path)) {
            text = *read;
            base = path.parent_path();
        } else {
            Log::Warning("social network: the account file cannot be read: " + read.error());
        }
    }
    if (folder) *folder = base;
    // Text that was found but is not a JSON object does not bring back the built-in account. The
    // empty object returned has no "me", so a login ends in an error and the lists come out empty.
    auto parsed = ParseJson(text);
    if (!parsed || !parsed->is_object()) {
        Log::Warning("social network: the account file is not a JSON object; nobody answers");
        return Json::object();
    }
    return *parsed;
}

// Gives an empty string when "me" is missing or its id is not a JSON string; a numeric id counts
// as none. The login turns that into an error.
std::string MeId() {
    const Json account = Account();
    const auto me = account.find("me");
    if (me == account.end() || !me->is_object()) return {};
    const auto id = me->find("id");
    return id != me->end() && id->is_string() ? id->get<std::string>() : std::string();
}

// Only the exact words "cancel" and "fail" change the outcome. Any other value, or none, logs in.
SocialNetworkStandIn::LoginOutcome Outcome() {
    if (Held().login) return *Held().login;
    const std::string value = Env("CORRIDORS_SOCIAL_LOGIN");
    if (value == "cancel") return SocialNetworkStandIn::LoginOutcome::Cancelled;
    if (value == "fail") return SocialNetworkStandIn::LoginOutcome::Failed;
    return SocialNetworkStandIn::LoginOutcome::In;
}

// A plain picture of the network's own for someone without one: a disc on a colour of their id.
Bytes DrawnPicture(std::string_view id) {
    constexpr int kSide = 96;
    std::uint32_t hash = 2166136261u;
    // The same id gives the same colour on each run. The cast keeps bytes above 127 from being
    // sign-extended, which would make the hash depend on whether char is signed.
    for (char c : id) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // The remainders are 0 to 119, so red is 60 to 179, green 80 to 199 and blue 110 to 229: each
    // fits a byte and stays darker than the light figure.
    const std::uint8_t r = 60 + hash % 120, g = 80 + (hash >> 8) % 120, b = 110 + (hash >> 16) % 120;
    Bytes rgba(static_cast<std::size_t>(kSide * kSide * 4));
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The head is a disc of radius 18 around (48, 38.4). The body is one of radius 36
            // around (48, 100.8), below the last row, 95, so only its top shows, as shoulders
            // starting near row 65.
            const float dx = x - kSide / 2.0f, dy = y - kSide * 0.4f;
            const float by = y - kSide * 1.05f;
            const bool head = dx * dx + dy * dy < 18.0f * 18.0f;
            const bool body = dx * dx + by * by < 36.0f * 36.0f;
            // Four bytes per pixel, row by row: x = 1, y = 2 starts at byte (2 * 96 + 1) * 4 =
            // 772.
            std::uint8_t* pixel = &rgba[static_cast<std::size_t>((y * kSide + x) * 4)];
            const bool light = head || body;
            pixel[0] = light ? 240 : r;
            pixel[1] = light ? 240 : g;
            pixel[2] = light ? 245 : b;
            pixel[3] = 255;
        }
    }
    auto png = ImageData(kSide, kSide, std::move(rgba)).EncodePng();
    return png ? *png : Bytes{};
}

// The picture of a person of the account ("me" or a friend), as bytes.
SocialNetworkStandIn::GraphResult PictureOf(std::string_view id) {
    SocialNetworkStandIn::GraphResult result;
    std::filesystem::path folder;
    // Must live to the end of the function, since the person found below is a pointer into it.
    const Json account = Account(&folder);
    const Json* person = nullptr;
    const auto matches = [&](const Json& entry) {
        return entry.is_object() && entry.value("id", std::string()) == id;
    };
    if (auto me = account.find("me"); me != account.end() && matches(*me)) person = &*me;
    for (const char* list : {"friends", "invitable_friends"}) {
        auto people = account.find(list);
        // The first place with a match wins, in the order "me", friends, invitable friends; later
        // lists are then skipped. Within one list the loop runs on, so the last entry with that id
        // is taken.
        if (person || people == account.end() || !people->is_array()) continue;
        for (const Json& entry : *people)
            if (matches(entry)) person = &entry;
    }
    if (!person) {
        result.error = "no such user";
        return result;
    }
    const std::string file = person->value("picture", std::string());
    if (file.empty()) {
        result.picture = DrawnPicture(id);
        return result;
    }
    auto path = Paths::Inside(folder, file);
    // A path that Paths::Inside turns down becomes a failed read, so both cases leave through the
    // one error below.
    auto bytes = path ? Files::ReadBytes(*path) : Result<Bytes>(Fail(path.error()));
    if (!bytes) {
        result.error = "the picture cannot be read: " + bytes.error();
        return result;
    }
    result.picture = std::move(*bytes);
    return result;
}

// Wraps the list in an object under "data". A missing list, or one that is not an array, gives an
// empty array there instead of an error.
std::string ListAnswer(const Json& account, const char* list) {
    const auto entries = account.find(list);
    Json answer = {{"data", entries != account.end() && entries->is_array() ? *entries : Json::array()}};
    return DumpJson(answer);
}

}  // namespace

SocialNetworkStandIn::SocialNetworkStandIn() {
    // A login lasts until the player logs out, over runs.
    const auto path = Paths::DataFolder() / kSessionFile;
    // Without a session file the object simply starts logged out.
    if (!Files::IsFile(path)) return;
    auto text = Files::ReadText(path);
    auto session = text ? ParseJson(*text) : Result<Json>(Fail("unreadable"));
    if (!session || !session->is_object()) return;
    loggedInId_ = session->value("user", std::string());
    token_ = session->value("token", std::string());
    // Id and token are kept both or neither. IsLoggedIn looks at the id alone, so an id without a
    // token would pass for a login.
    if (loggedInId_.empty() || token_.empty()) loggedInId_.clear(), token_.clear();
}

void SocialNetworkStandIn::Init(const std::function<void()>& onInitComplete) {
    // Set before the callback, which runs inside this call and may already ask IsInitialized.
    initialized_ = true;
    Log::Info("social network: started");
    if (onInitComplete) onInitComplete();
}

void SocialNetworkStandIn::ActivateApp() {
    ++activations_;
    Log::Info("social network: app activated");
}

// Only a successful login touches the session: after a cancelled or failed one, a user who was
// logged in before still is. The permissions asked for are logged and do not affect the result.
void SocialNetworkStandIn::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                    const std::function<void(const LoginResult&)>& callback) {
    std::string asked;
    for (const auto& permission : permissions) asked += (asked.empty() ? "" : ",") + permission;
    Log::Info("social network: login dialog for " + asked);
    LoginResult result;
    switch (Outcome()) {
        case LoginOutcome::Cancelled:
            result.cancelled = true;
            Log::Info("social network: the player closed the login dialog");
            break;
        case LoginOutcome::Failed:
            result.error = "the network refused the login";
            Log::Info("social network: the login failed");
            break;
        case LoginOutcome::In: {
            const std::string id = MeId();
            if (id.empty()) {
                result.error = "the account has no id";
                Log::Warning("social network: the account has no id; nobody logs in");
                break;
            }
            loggedInId_ = id;
            // The number comes from the counter that AppRequest also uses, so the two share one
            // sequence within an object. For the built-in account a first login gives
            // "sn-1-1000000000000001", and the next request sent is "req2".
            token_ = "sn-" + std::to_string(++requestsSent_) + "-" + id;
            // Saved before the callback runs, so the callback sees the finished login both in the
            // object and on disk.
            SaveSession();
            result.loggedIn = true;
            Log::Info("social network: logged in");
            break;
        }
    }
    if (callback) callback(result);
}

void SocialNetworkStandIn::LogOut() {
    loggedInId_.clear();
    token_.clear();
    // Writes empty strings over the old session rather than deleting the file; the constructor
    // reads those as logged out.
    SaveSession();
    Log::Info("social network: logged out");
}

std::vector<std::string> SocialNetworkStandIn::GrantedPermissions() const {
    if (!IsLoggedIn()) return {};
    return {"public_profile"};
}

// Only the latest token matches: a new login replaces it, and after a logout nothing passes.
bool SocialNetworkStandIn::VerifyToken(std::string_view userId, std::string_view token) const {
    return IsLoggedIn() && !token.empty() && token == token_ && userId == loggedInId_;
}

void SocialNetworkStandIn::Graph(std::string_view path, std::string_view method,
                                 const std::function<void(const GraphResult&)>& callback) {
    // Recorded before any check, so calls that end in an error are listed too.
    graphCalls_.push_back({std::string(path), std::string(method)});
    Log::Info("social network: " + std::string(method) + " " + std::string(path));
    GraphResult result;
    if (!IsLoggedIn()) {
        // The order of the branches matters. Being logged out beats everything, a fixed answer
        // beats the account but only for GET, and a DELETE succeeds on any path without changing
        // the account. Any other method is answered like a GET from the account.
        result.error = "no user is logged in";
    } else if (auto fixed = Held().answers.find(std::string(path));
               fixed != Held().answers.end() && method == "GET") {
        result.rawResult = fixed->second;
    } else if (method == "DELETE") {
        result.rawResult = R"({"success": true})";
    } else {
        const Json account = Account();
        if (path == "/me") {
            const auto me = account.find("me");
            // An account without "me" gives an empty text and no error.
            result.rawResult = me != account.end() ? DumpJson(*me) : std::string();
        } else if (path == "/me/friends" || path == "/me/invitable_friends" || path == "/me/apprequests") {
            result.rawResult = ListAnswer(account, path == "/me/friends"             ? "friends"
                                                   : path == "/me/invitable_friends" ? "invitable_friends"
                                                                                     : "apprequests");
        } else if (path.size() > 9 && path.front() == '/' && path.substr(path.size() - 8) == "/picture") {
            // Cuts the leading slash and the eight characters of "/picture". For "/42/picture", 11
            // characters long, it takes 11 - 9 = 2 from position 1, "42". The length check above
            // ensures an id of at least one character.
            result = PictureOf(path.substr(1, path.size() - 9));
        } else {
            result.error = "unknown path";
        }
    }
    if (callback) callback(result);
}

void SocialNetworkStandIn::AppRequest(const AppRequestDialog& dialog,
                                      const std::function<void(const AppRequestResult&)>& callback) {
    // Kept even when nothing is sent, so the list holds each dialog opened and not just the sent
    // ones.
    dialogs_.push_back(dialog);
    std::string to;
    for (const auto& id : dialog.to) to += (to.empty() ? "" : ",") + id;
    Log::Info("social network: request dialog \"" + dialog.data + "\" to " + (to.empty() ? "anyone" : to));
    AppRequestResult result;
    // Otherwise the result stays empty, which is how a caller recognises a dialog closed without
    // sending.
    if (Held().dialogSends && IsLoggedIn()) {
        result.requestId = "req" + std::to_string(++requestsSent_);
        result.to = dialog.to;
    }
    if (callback) callback(result);
}

SocialNetworkStandIn::GraphResult SocialNetworkStandIn::FetchPicture(std::string_view url) const {
    const std::string host = GraphHost() + "/";
    const std::string_view tail = "/picture?type=large";
    GraphResult result;
    // The length test comes before the tail is cut out, so the subtraction there cannot wrap below
    // zero. It also demands at least one character of id between host and tail.
    if (url.substr(0, host.size()) != host || url.size() <= host.size() + tail.size() ||
        url.substr(url.size() - tail.size()) != tail) {
        result.error = "not a picture address of the network: " + std::string(url);
        return result;
    }
    return PictureOf(url.substr(host.size(), url.size() - host.size() - tail.size()));
}

// The host is given without a closing slash, because FetchPicture appends one before comparing.
std::string SocialNetworkStandIn::GraphHost() {
    const std::string host = Env("CORRIDORS_SOCIAL_GRAPH_HOST");
    return host.empty() ? "https://graph.social.test" : host;
}

void SocialNetworkStandIn::SaveSession() const {
    const auto path = Paths::DataFolder() / kSessionFile;
    const Json session = {{"user", loggedInId_}, {"token", token_}};
    // A failed write costs only the persistence: the login or logout still holds in memory, but
    // the next run will not see it.
    if (auto saved = Files::WriteAtomic(path, DumpJson(session)); !saved)
        Log::Warning("social network: the session cannot be kept: " + saved.error());
}

void SocialNetworkStandIn::SetLoginOutcome(std::optional<LoginOutcome> outcome) {
    Held().login = outcome;
}
void SocialNetworkStandIn::SetAccountFile(std::optional<std::string> path) {
    Held().accountFile = std::move(path);
}
void SocialNetworkStandIn::SetAccountJson(std::optional<std::string> json) {
    Held().accountJson = std::move(json);
}
void SocialNetworkStandIn::SetGraphAnswer(const std::string& path, std::optional<std::string> raw) {
    if (raw)
        Held().answers[path] = std::move(*raw);
    else
        Held().answers.erase(path);
}
void SocialNetworkStandIn::SetRequestDialogSends(bool sends) {
    Held().dialogSends = sends;
}
// Covers the static settings alone. Existing objects keep their session and records, and the
// session file stays.
void SocialNetworkStandIn::Reset() {
    Held() = Settings{};
}

}  // namespace engine
