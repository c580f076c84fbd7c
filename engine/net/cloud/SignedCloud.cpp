/*
 * Turns identity, database and storage calls into HTTP requests and their answers back into pages,
 * objects or an error text. A client call goes to its Send, which asks the credentials' WithKeys
 * for keys; these come from the settings, from memory or from identity requests. Shared::Build
 * then assembles and signs the request, Note reports it and Http::Send carries it. Settings,
 * observer and pool keys sit in one Shared that the cloud, its credentials and its clients own
 * together, so those objects keep working after the SignedCloud is gone. Errors travel as strings,
 * an empty one meaning success.
 */
#include "engine/net/cloud/SignedCloud.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/codec/Json.h"
#include "engine/codec/Xml.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/UrlText.h"
#include "engine/net/cloud/DatabaseJson.h"
#include "engine/storage/Prefs.h"
#include "engine/time/DateTime.h"

namespace engine::cloud {

namespace {

constexpr const char* kDatabaseType = "application/x-amz-json-1.0";
constexpr const char* kIdentityType = "application/x-amz-json-1.1";
constexpr std::size_t kMaxDatabaseAnswer = std::size_t(16) << 20;
constexpr std::size_t kMaxObject = std::size_t(128) << 20;
constexpr std::size_t kMaxListedKeys = 10000;
constexpr std::size_t kMaxIdLength = 128;
// Keys are renewed this long before the service says they expire.
constexpr double kKeyMarginSeconds = 60.0;

// A text member of an answer; empty when it is absent or not text.
std::string TextMember(const Json& object, const char* name) {
    if (!object.is_object()) return {};
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Keeps a service's message from flooding an error text: 200 bytes pass unchanged, while 250
// become the first 200 and three dots, 203 in all.
std::string Clipped(std::string text) {
    if (text.size() > 200) text = text.substr(0, 200) + "...";
    return text;
}

// An identity id as the service writes them: "region:" and a GUID, nothing that could break a key.
bool IsIdentityId(const std::string& id) {
    // The colon is required, so "eu-west-1:12ab" passes while "12ab" does not; an empty id or one
    // above 128 bytes fails too.
    if (id.empty() || id.size() > kMaxIdLength || id.find(':') == std::string::npos) return false;
    return std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == ':' || c == '-'; });
}

// The error a database or identity answer names ("ResourceNotFoundException: ..."), or its status.
std::string JsonServiceError(const HttpOperation& op) {
    if (!op.response().error.empty()) return op.response().error;
    if (auto parsed = ParseJson(op.Text()); parsed && parsed->is_object()) {
        std::string type = TextMember(*parsed, "__type");
        // The type may carry a namespace in front of a '#': "a.b#ThrottlingException" is cut to
        // "ThrottlingException"; without a '#' it stays whole.
        if (const auto hash = type.rfind('#'); hash != std::string::npos) type = type.substr(hash + 1);
        std::string message = TextMember(*parsed, "message");
        if (message.empty()) message = TextMember(*parsed, "Message");
        if (!type.empty()) return Clipped(type + (message.empty() ? "" : ": " + message));
    }
    return "HTTP " + std::to_string(op.status());
}

// The error a storage answer names ("NoSuchKey: ..."), or its status.
std::string StorageError(const HttpOperation& op) {
    if (!op.response().error.empty()) return op.response().error;
    if (auto doc = XmlDocument::Parse(op.Text()); doc && doc->Root()) {
        const std::string code = doc->Root().Child("Code").Text();
        if (!code.empty()) return Clipped(code + ": " + doc->Root().Child("Message").Text());
    }
    return "HTTP " + std::to_string(op.status());
}

}  // namespace

// State common to one SignedCloud and the credentials and clients made from it, each holding it by
// shared_ptr. Nothing here locks, so it relies on calls and completions staying on one thread.
struct SignedCloud::Shared {
    SignedCloudSettings settings;
    std::function<void(const SentRequest&)> observer;
    // Temporary keys of one pool with their expiry in Unix seconds. The 0 it starts with lies in
    // the past, so keys without an expiry would not be reused.
    struct PoolKeys {
        SigningKeys keys;
        double expiresAt = 0;
    };
    // Keyed by pool id, so credentials objects made for the same pool through one SignedCloud
    // share their keys and spare each other the identity requests.
    std::map<std::string, PoolKeys> poolKeys;

    bool HasFixedKeys() const { return !settings.fixedKeys.accessKeyId.empty(); }

    // The request, signed with `keys` when given; query names and values as they read.
    HttpRequest Build(const SigningKeys* keys, std::string_view service, std::string_view region,
                      std::string_view method, const ServiceEndpoint& endpoint, std::string_view bucket,
                      std::string path, HeaderList query, HeaderList headers, std::string body) const {
        // The signature scheme wants the query ordered by name. Sorting once, before the URL is
        // built, keeps the URL and the signed list in the same order: prefix=a and list-type=2
        // become ?list-type=2&prefix=a.
        std::sort(query.begin(), query.end());
        // Path and query are escaped only for the URL; the signer below gets them unescaped.
        std::string url = endpoint.BaseUrl(region, bucket) + UrlText::Escape(path, true);
        for (std::size_t i = 0; i < query.size(); ++i)
            url += (i == 0 ? "?" : "&") + UrlText::Escape(query[i].first) + "=" +
                   UrlText::Escape(query[i].second);
        if (keys) {
            const std::string payloadHash = RequestSigner::PayloadHash(body);
            // One time serves both the X-Amz-Date header and the signature; reading the clock
            // twice could give two different seconds and a refused request.
            const DateTime when = DateTime::UtcNow();
            headers.emplace_back("X-Amz-Content-SHA256", payloadHash);
            // Temporary keys come with a session token, which the service needs beside the
            // signature; it goes in before Sign so that it reaches the signer. Fixed keys may
            // leave it empty.
            if (!keys->sessionToken.empty()) headers.emplace_back("X-Amz-Security-Token", keys->sessionToken);
            headers.emplace_back("X-Amz-Date", RequestSigner::AmzDate(when));
            // Host is built from the same endpoint, region and bucket as the URL, because the
            // service checks the signature against the host it was reached at.
            headers.emplace_back("Host", RequestSigner::HostHeader(endpoint.Host(region, bucket),
                                                                   endpoint.port, endpoint.scheme));
            const RequestSigner signer(*keys, std::string(region), std::string(service));
            // Sign gets the headers gathered so far. Changing the path, query, body or these
            // headers afterwards would make the signature wrong, so Authorization is the one
            // header added later.
            const SignedParts parts =
                signer.Sign({std::string(method), path, query, headers, payloadHash}, when);
            headers.emplace_back("Authorization", parts.authorization);
        }
        HttpRequest request;
        request.method = std::string(method);
        request.url = std::move(url);
        request.headers = std::move(headers);
        request.body = std::move(body);
        request.timeoutSeconds = settings.timeoutSeconds;
        return request;
    }

    void Note(std::string_view service, std::string_view region, std::string_view action,
              const std::string& url) const {
        if (observer) observer({std::string(service), std::string(region), std::string(action), url});
    }
};

namespace {

using Shared = SignedCloud::Shared;
using KeysDone = std::function<void(const std::string& error, const SigningKeys& keys)>;

// Finds the keys for one pool and keeps its identity id in Prefs. Its callbacks hold
// shared_from_this(), so an object must be owned by a shared_ptr, as MakeCredentials sees to, and
// lives until its requests are answered.
class SignedCredentials final : public IdentityCredentials,
                                public std::enable_shared_from_this<SignedCredentials> {
public:
    SignedCredentials(std::shared_ptr<Shared> shared, std::string poolId, std::string region)
        : shared_(std::move(shared)), poolId_(std::move(poolId)), region_(std::move(region)) {}

    const std::string& poolId() const override { return poolId_; }
    const std::string& region() const override { return region_; }

    std::string GetCachedIdentityId() const override {
        return Prefs::GetString(SignedCloud::IdentityCacheKey(poolId_));
    }

    // Asks the service each time, even when an id is cached; WithKeys is where the cache is
    // consulted first. A good answer replaces the stored id.
    void GetIdentityIdAsync(std::function<void(const std::string& error)> done) override {
        const Json body = {{"IdentityPoolId", poolId_}};
        auto self = shared_from_this();
        SendIdentity("GetId", body, [self, done](const std::string& error, const Json& answer) {
            if (!error.empty()) return done(error);
            const std::string id = TextMember(answer, "IdentityId");
            // A malformed id is refused before it reaches Prefs, where it would be read back and
            // sent with later key requests.
            if (!IsIdentityId(id)) {
                Log::Warning("cloud identity: the answer holds no usable identity id");
                return done("no identity id in the answer");
            }
            // Stored before done runs, because KeysForIdentity, called from done, reads the id
            // back from Prefs.
            Prefs::SetString(SignedCloud::IdentityCacheKey(self->poolId_), id);
            done({});
        });
    }

    // Drops the id and the keys together: keys left behind would still sign as the old identity.
    // The next WithKeys starts again at GetId unless fixed keys are set.
    void Clear() override {
        Prefs::DeleteKey(SignedCloud::IdentityCacheKey(poolId_));
        shared_->poolKeys.erase(poolId_);
    }

    // The keys to sign with: the fixed ones, or the pool's for this installation's identity.
    void WithKeys(KeysDone done) {
        // With fixed keys, or with pool keys still fresh, done runs before this method returns;
        // otherwise it runs when an identity answer arrives.
        if (shared_->HasFixedKeys()) return done({}, shared_->settings.fixedKeys);
        const auto known = shared_->poolKeys.find(poolId_);
        // Keys expiring at 1000 are used while the time is below 940. The margin leaves a request
        // time to arrive before its keys run out.
        if (known != shared_->poolKeys.end() &&
            known->second.expiresAt > DateTime::UtcNow().ToUnixSeconds() + kKeyMarginSeconds)
            return done({}, known->second.keys);
        auto self = shared_from_this();
        // A new installation needs two requests, GetId and then the keys; one with a stored id
        // needs only the second.
        if (GetCachedIdentityId().empty()) {
            GetIdentityIdAsync([self, done](const std::string& error) {
                if (!error.empty()) return done(error, {});
                self->KeysForIdentity(done);
            });
            return;
        }
        KeysForIdentity(std::move(done));
    }

private:
    void KeysForIdentity(KeysDone done) {
        const Json body = {{"IdentityId", GetCachedIdentityId()}};
        auto self = shared_from_this();
        SendIdentity(
            "GetCredentialsForIdentity", body, [self, done](const std::string& error, const Json& answer) {
                if (!error.empty()) return done(error, {});
                const auto found = answer.find("Credentials");
                const Json credentials = found != answer.end() ? *found : Json::object();
                Shared::PoolKeys keys;
                if (credentials.is_object()) {
                    keys.keys.accessKeyId = TextMember(credentials, "AccessKeyId");
                    keys.keys.secretAccessKey = TextMember(credentials, "SecretKey");
                    keys.keys.sessionToken = TextMember(credentials, "SessionToken");
                    const auto expires = credentials.find("Expiration");
                    const Json expiration = expires != credentials.end() ? *expires : Json();
                    // Expiration is read as Unix seconds. When it is not a number the keys count
                    // as good for an hour, so with the 60 second margin they are renewed after 59
                    // minutes.
                    keys.expiresAt = expiration.is_number() ? expiration.get<double>()
                                                            : DateTime::UtcNow().ToUnixSeconds() + 3600.0;
                }
                // Checked before storing, so an unusable answer leaves the earlier entry in
                // poolKeys as it was. The session token may be empty.
                if (keys.keys.accessKeyId.empty() || keys.keys.secretAccessKey.empty())
                    return done("no credentials in the answer", {});
                self->shared_->poolKeys[self->poolId_] = keys;
                done({}, keys.keys);
            });
    }

    // Identity requests are signed only with fixed keys; the pool answers them unsigned otherwise.
    void SendIdentity(std::string_view action, const Json& body,
                      std::function<void(const std::string&, const Json&)> done) const {
        const std::string target = "AWSCognitoIdentityService." + std::string(action);
        const SigningKeys* keys = shared_->HasFixedKeys() ? &shared_->settings.fixedKeys : nullptr;
        HttpRequest request =
            shared_->Build(keys, "cognito-identity", region_, "POST", shared_->settings.identity, {}, "/", {},
                           {{"X-Amz-Target", target}, {"Content-Type", kIdentityType}}, DumpJson(body));
        request.maxBodyBytes = 1 << 20;
        // Note has to come before the move below, which may empty request.url.
        shared_->Note("cognito-identity", region_, action, request.url);
        Http::Send(std::move(request), [done](const HttpOperation& op) {
            if (!op.ok()) return done(JsonServiceError(op), Json());
            auto parsed = ParseJson(op.Text());
            if (!parsed || !parsed->is_object()) return done("unreadable identity answer", Json());
            done({}, *parsed);
        });
    }

    std::shared_ptr<Shared> shared_;
    std::string poolId_;
    std::string region_;
};

// Gives null for null or for credentials of another platform; the clients accept that and fail
// each call with an error in its place.
std::shared_ptr<SignedCredentials> AsSigned(const std::shared_ptr<IdentityCredentials>& credentials) {
    return std::dynamic_pointer_cast<SignedCredentials>(credentials);
}

class SignedDatabase final : public DatabaseClient {
public:
    SignedDatabase(std::shared_ptr<Shared> shared, std::shared_ptr<SignedCredentials> credentials,
                   std::string region)
        : shared_(std::move(shared)), credentials_(std::move(credentials)), region_(std::move(region)) {}

    const std::string& region() const override { return region_; }

    void Scan(ScanRequest request, ReadDone done) override {
        Send("Scan", DatabaseJson::ScanBody(request), [done](const std::string& error, const Json& answer) {
            done(error.empty() ? DatabaseJson::ReadPage(answer) : ReadAnswer{error, {}, {}});
        });
    }
    void Query(QueryRequest request, ReadDone done) override {
        Send("Query", DatabaseJson::QueryBody(request), [done](const std::string& error, const Json& answer) {
            done(error.empty() ? DatabaseJson::ReadPage(answer) : ReadAnswer{error, {}, {}});
        });
    }
    void UpdateItem(UpdateItemRequest request, WriteDone done) override {
        Send("UpdateItem", DatabaseJson::UpdateBody(request),
             [done](const std::string& error, const Json&) { done({error}); });
    }
    void PutItem(PutItemRequest request, WriteDone done) override {
        Send("PutItem", DatabaseJson::PutBody(request),
             [done](const std::string& error, const Json&) { done({error}); });
    }
    void DeleteItem(DeleteItemRequest request, WriteDone done) override {
        Send("DeleteItem", DatabaseJson::DeleteBody(request),
             [done](const std::string& error, const Json&) { done({error}); });
    }

private:
    // Turns a body into one signed POST. The action appears only in the X-Amz-Target header, as in
    // "DynamoDB_20120810.Scan", while the path stays "/".
    void Send(std::string action, Json body, std::function<void(const std::string&, const Json&)> done) {
        if (!credentials_) return done("no credentials of this cloud", Json());
        // Copies for the callback, which captures no this: the client may be destroyed while keys
        // or the answer are awaited.
        auto shared = shared_;
        const std::string region = region_;
        credentials_->WithKeys([shared, region, action, text = DumpJson(body), done](
                                   const std::string& error, const SigningKeys& keys) {
            if (!error.empty()) return done(error, Json());
            HttpRequest request = shared->Build(
                &keys, "dynamodb", region, "POST", shared->settings.database, {}, "/", {},
                {{"X-Amz-Target", "DynamoDB_20120810." + action}, {"Content-Type", kDatabaseType}}, text);
            request.maxBodyBytes = kMaxDatabaseAnswer;
            shared->Note("dynamodb", region, action, request.url);
            Http::Send(std::move(request), [done](const HttpOperation& op) {
                if (!op.ok()) return done(JsonServiceError(op), Json());
                auto parsed = ParseJson(op.Text());
                if (!parsed || !parsed->is_object()) return done("unreadable database answer", Json());
                done({}, *parsed);
            });
        });
    }

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<SignedCredentials> credentials_;
    std::string region_;
};

class SignedStorage final : public StorageClient {
public:
    SignedStorage(std::shared_ptr<Shared> shared, std::shared_ptr<SignedCredentials> credentials,
                  std::string region)
        : shared_(std::move(shared)), credentials_(std::move(credentials)), region_(std::move(region)) {}

    const std::string& region() const override { return region_; }

    void GetObject(std::string bucket, std::string key, ObjectDone done) override {
        // The bucket argument may carry folders, which move to the front of the key: folders "a/"
        // and key "b.png" give the path "/a/b.png". No slash is added between them here.
        auto [name, folders] = SplitBucketPath(bucket);
        Send("GET", name, "/" + folders + key, {}, {}, kMaxObject,
             [done](const std::string& error, const HttpOperation* op) {
                 // op is null when error is set, so this test has to come before op is touched.
                 if (!error.empty()) return done({error, std::nullopt});
                 if (!op->ok()) return done({StorageError(*op), std::nullopt});
                 done({{}, op->Data()});
             });
    }

    void ListObjects(std::string bucket, std::string prefix, ListDone done) override {
        Send("GET", bucket, "/", {{"list-type", "2"}, {"prefix", prefix}}, {}, kMaxDatabaseAnswer,
             [done](const std::string& error, const HttpOperation* op) {
                 if (!error.empty()) return done({error, {}});
                 if (!op->ok()) return done({StorageError(*op), {}});
                 auto doc = XmlDocument::Parse(op->Text());
                 if (!doc || !doc->Root()) return done({"unreadable listing", {}});
                 ListAnswer answer;
                 for (const XmlNode& entry : doc->Root().Children("Contents")) {
                     // Stops at 10000 keys; what was gathered so far is delivered as a success.
                     if (answer.keys.size() >= kMaxListedKeys) break;
                     answer.keys.push_back(entry.Child("Key").Text());
                 }
                 done(answer);
             });
    }

    void PutObject(std::string bucket, std::string key, Bytes content, PutDone done) override {
        auto [name, folders] = SplitBucketPath(bucket);
        Send("PUT", name, "/" + folders + key, {}, AsText(content), 1 << 20,
             [done](const std::string& error, const HttpOperation* op) {
                 if (!error.empty()) return done({error});
                 done({op->ok() ? std::string() : StorageError(*op)});
             });
    }

private:
    // `done` gets the error of obtaining keys, or the finished exchange.
    void Send(std::string method, std::string bucket, std::string path, HeaderList query, std::string body,
              std::size_t maxAnswer, std::function<void(const std::string&, const HttpOperation*)> done) {
        if (!credentials_) return done("no credentials of this cloud", nullptr);
        auto shared = shared_;
        const std::string region = region_;
        // The callback uses only locals, so [=] copies them and leaves this out; naming a member
        // such as region_ here would capture a this that may be gone.
        credentials_->WithKeys([=](const std::string& error, const SigningKeys& keys) {
            if (!error.empty()) return done(error, nullptr);
            HeaderList headers;
            if (method == "PUT")
                headers = {{"Content-Type", "application/octet-stream"}, {"x-amz-acl", "private"}};
            HttpRequest request = shared->Build(&keys, "s3", region, method, shared->settings.storage, bucket,
                                                path, query, std::move(headers), body);
            request.maxBodyBytes = maxAnswer;
            shared->Note("s3", region, method, request.url);
            // op is lent for the length of this callback, so done must copy out what it wants to
            // keep.
            Http::Send(std::move(request), [done](const HttpOperation& op) { done({}, &op); });
        });
    }

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<SignedCredentials> credentials_;
    std::string region_;
};

}  // namespace

SignedCloud::SignedCloud(SignedCloudSettings settings) : shared_(std::make_shared<Shared>()) {
    shared_->settings = std::move(settings);
}

SignedCloud::~SignedCloud() = default;

// Prefs key for a pool's id: pool "p1" gives "CloudIdentityId.p1". Changing the prefix would lose
// stored ids, and installations would ask for new identities.
std::string SignedCloud::IdentityCacheKey(std::string_view poolId) {
    return "CloudIdentityId." + std::string(poolId);
}

// Reaches clients that already exist too, since Note reads the observer from Shared at each
// request. An empty function turns it off.
void SignedCloud::SetObserver(std::function<void(const SentRequest&)> observer) {
    shared_->observer = std::move(observer);
}

std::shared_ptr<IdentityCredentials> SignedCloud::MakeCredentials(std::string poolId, std::string region) {
    return std::make_shared<SignedCredentials>(shared_, std::move(poolId), std::move(region));
}

std::shared_ptr<DatabaseClient> SignedCloud::MakeDatabaseClient(
    std::shared_ptr<IdentityCredentials> credentials, std::string region) {
    return std::make_shared<SignedDatabase>(shared_, AsSigned(credentials), std::move(region));
}

std::shared_ptr<StorageClient> SignedCloud::MakeStorageClient(
    std::shared_ptr<IdentityCredentials> credentials, std::string region) {
    return std::make_shared<SignedStorage>(shared_, AsSigned(credentials), std::move(region));
}

}  // namespace engine::cloud
