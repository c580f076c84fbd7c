/*
 * Sends signed HTTP requests to the database, the object storage and the identity service. A
 * request method starts a routine that first awaits Ready, which fetches credentials from the web
 * service if none are held; if there are still none, the callback hears a failure and the request
 * is not sent. Otherwise the request is built for the current region, signed and sent, and the
 * answer is reduced to what the callback takes. The routines share the environment, the regions
 * and the session token. An answer that reports an expired token empties it, which makes the next
 * request fetch a new one.
 */
#include "cloud/rest/AwsRest.h"

#include <algorithm>

#include "cloud/CloudSettings.h"
#include "cloud/IpAddressManager.h"
#include "cloud/rest/DatabaseBodies.h"
#include "engine/codec/Crypto.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/net/BlockingHttp.h"
#include "engine/net/Http.h"
#include "engine/net/UrlText.h"

namespace game {

namespace {

constexpr const char* kJsonType = "application/x-amz-json-1.0";
constexpr const char* kLiveBasePath = "/revedav/zqapi/";
constexpr const char* kTestBasePath = "/revedav2/zqapi/";

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

}  // namespace

// A port of 0 is left out and an empty path becomes "/". The path is escaped here only; Signed
// hands the signer the unescaped one.
std::string AwsRest::Address::Url() const {
    std::string url = scheme + "://" + host;
    if (port > 0) url += ":" + std::to_string(port);
    return url + engine::UrlText::Escape(path.empty() ? "/" : path, true);
}

void AwsRest::Awake() {
    RegisterOrRemove();
    const CloudSettings& settings = CloudSettings::Current();
    IdentityPoolIdTest = settings.identityPoolTest;
    IdentityPoolIdLive = settings.identityPoolLive;
    // The live address is only a starting value; SetUpEnvironment sets it again once it has chosen
    // the environment.
    NEWFBDatabaseURL = BaseAddress(Database::Live);
}

// The result ends in a slash, so callers append a script name such as "api_t.php" directly.
std::string AwsRest::BaseAddress(Database environment) {
    return CloudSettings::Current().webService +
           (environment == Database::Test ? kTestBasePath : kLiveBasePath);
}

std::string AwsRest::Md5Sum(std::string_view text) {
    const auto digest = engine::Crypto::Md5(engine::AsBytes(text));
    return engine::Crypto::Hex(engine::ByteView(digest.data(), digest.size()));
}

// ---- credentials --------------------------------------------------------------------------------

engine::Routine AwsRest::SetUpEnvironment() {
    // From ten counted errors on, no more credentials are asked for and waiting requests report
    // failure. One pass can count two errors, one for the time and one for the token, so five
    // fully failed passes are enough.
    if (FatchingErrorCounter >= 10) co_return;
    const GameUserType user = IpAddressManager::gameUserType;
    // An emptied token gets past this test although DB is already set, which is how expired
    // credentials are replaced.
    if (DB != Database::NotDefined && !sessionToken.empty()) co_return;
    // Anything but Local, NotDefined included, selects the live environment. A request made before
    // IpAddressManager has settled the user type therefore goes to the live one.
    if (user == GameUserType::Local) {
        DB = Database::Test;
        IdentityPoolId = IdentityPoolIdTest;
        regionForCognito = regionForCognitoTest;
        regionForDB = regionForDBTest;
        regionForS3 = regionForS3Test;
        NEWFBDatabaseURL = BaseAddress(Database::Test);
    } else {
        DB = Database::Live;
        IdentityPoolId = IdentityPoolIdLive;
        regionForCognito = regionForCognitoLive;
        regionForDB = regionForDBLive;
        regionForS3 = regionForS3Live;
        NEWFBDatabaseURL = BaseAddress(Database::Live);
    }
    co_await FatchToken();
}

engine::Routine AwsRest::GetServerTime(std::function<void(const std::string&)> callback) {
    auto op = engine::Http::Get(NEWFBDatabaseURL + "api_t.php", {}, RequestTimeOut);
    co_await op;
    // Failure is reported as the text "-1", which FatchToken compares with, so the two must stay
    // the same.
    if (callback) callback(op->ok() ? op->Text() : std::string("-1"));
}

engine::Routine AwsRest::FatchToken() {
    std::string time = "-1";
    // The lambda may hold a reference to the local time because this routine stays suspended, with
    // its locals alive, until GetServerTime has finished.
    co_await GetServerTime([this, &time](const std::string& answer) {
        if (answer == "-1") {
            ++FatchingErrorCounter;
            engine::Log::Warning("ISSUE IN SERVER TIME FATCHING");
        } else {
            engine::Log::Info("SERVER TIME FATCHED : " + answer);
        }
        time = answer;
    });
    const CloudSettings& settings = CloudSettings::Current();
    // key2 is the hex MD5 of the app identity, a comma and the time; key1 carries the same time
    // text. After a failed time lookup both are built from "-1" and the request is still sent.
    const engine::Json request = {
        {"key2", Md5Sum(settings.appIdentity + "," + time)}, {"key1", time}, {"game", settings.gameName}};
    // Written by hand: the service reads the members in this order.
    const std::string body = "{\"key2\":" + engine::DumpJson(request["key2"]) +
                             ",\"key1\":" + engine::DumpJson(request["key1"]) +
                             ",\"game\":" + engine::DumpJson(request["game"]) + "}";
    auto op = engine::Http::Post(NEWFBDatabaseURL + "api_token.php", body,
                                 {{"Content-Type", "application/json"}}, RequestTimeOut);
    co_await op;
    if (!op->ok()) {
        ++FatchingErrorCounter;
        engine::Log::Warning("GetAWSToken REQUEST ERROR : " + op->error());
        co_return;
    }
    auto parsed = engine::ParseJson(op->Text());
    // An answer that is not a JSON object changes neither the credentials nor the error counter.
    if (!parsed || !parsed->is_object()) co_return;
    const engine::Json& answer = *parsed;
    if (answer.contains("AccessKeyId")) {
        // A member that is missing or not a string leaves its field as it was. If the session
        // token stays empty, HasCredentials remains false.
        auto copy = [&](const char* name, std::string& field) {
            if (answer.contains(name) && answer[name].is_string()) field = answer[name].get<std::string>();
        };
        copy("AccessKeyId", AWSAccessKey);
        copy("SecretKey", AWSSecretKey);
        copy("SessionToken", sessionToken);
    } else if (answer.contains("error") && answer["error"].is_object() &&
               answer["error"].contains("status")) {
        const engine::Json& status = answer["error"]["status"];
        engine::Log::Warning("GetAWSToken SERVER ERROR :  " +
                             (status.is_string() ? status.get<std::string>() : engine::DumpJson(status)));
        ++FatchingErrorCounter;
    }
}

engine::Routine AwsRest::Ready() {
    // Returning from here does not promise credentials, since the fetch can fail or be refused by
    // the error limit. That is why the routines test HasCredentials after awaiting it.
    if (DB == Database::NotDefined || sessionToken.empty()) co_await SetUpEnvironment();
}

bool AwsRest::HasCredentials() const {
    return DB != Database::NotDefined && !sessionToken.empty();
}

void AwsRest::NoteRefusal(long status, std::string_view answer) {
    // The status alone is not enough, because 400 and 403 also stand for other refusals. The
    // refused request is not repeated; its callback still hears the failure.
    if ((status == 400 || status == 403) && answer.find("ExpiredToken") != std::string_view::npos) {
        engine::Log::Warning(
            "cloud: the credentials have expired; new ones are fetched for the next request");
        sessionToken.clear();
    }
}

// ---- signing and transport ----------------------------------------------------------------------

engine::RequestSigner AwsRest::Signer(std::string_view region, std::string_view service) const {
    // A signer is made for each use, so it carries the keys and the token held at that moment.
    return engine::RequestSigner({AWSAccessKey, AWSSecretKey, sessionToken}, std::string(region),
                                 std::string(service));
}

engine::HttpRequest AwsRest::Signed(std::string_view method, const Address& address,
                                    engine::HeaderList headers, std::string body, std::string_view region,
                                    std::string_view service) const {
    // If the caller already put a payload hash in the headers, that same value is signed, so
    // header and signature agree. IdentityHeaders has none, and for those requests the body is
    // hashed here.
    std::string payloadHash;
    for (const auto& [name, value] : headers) {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lower == "x-amz-content-sha256") payloadHash = value;
    }
    if (payloadHash.empty()) payloadHash = engine::RequestSigner::PayloadHash(body);
    Signer(region, service)
        .SignHeaders(method, address.host, address.port, address.scheme, address.path, headers, payloadHash,
                     SigningClock());
    // The request is filled after signing, so that whatever the signer added to the header list is
    // sent as well.
    engine::HttpRequest request;
    request.method = std::string(method);
    request.url = address.Url();
    for (auto& [name, value] : headers) {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // Only the spelling of these three names changes. Header names are case-insensitive in
        // HTTP and are signed in lower case, so the signature still holds.
        const bool own = lower == "host" || lower == "content-length" || lower == "content-type";
        request.headers.emplace_back(own ? lower : name, value);
    }
    request.body = std::move(body);
    request.timeoutSeconds = RequestTimeOut;
    return request;
}

engine::HeaderList AwsRest::DatabaseHeaders(std::string_view target, std::string_view body) const {
    return {{"X-Amz-Content-SHA256", engine::RequestSigner::PayloadHash(body)},
            {"content-length", std::to_string(body.size())},
            {"x-amz-target", std::string(target)},
            {"Content-Type", kJsonType},
            {"X-Amz-Security-Token", sessionToken}};
}

engine::HeaderList AwsRest::IdentityHeaders(std::string_view target) const {
    return {{"x-amz-target", std::string(target)},
            {"Content-Type", kJsonType},
            {"X-Amz-Security-Token", sessionToken}};
}

engine::HeaderList AwsRest::ObjectGetHeaders() const {
    // A GET has no body, so the fixed hash of an empty payload is used.
    return {{"X-Amz-Content-SHA256", std::string(engine::RequestSigner::kEmptyPayloadHash)},
            {"content-type", "text/plain"},
            {"X-Amz-Security-Token", sessionToken}};
}

engine::HeaderList AwsRest::ObjectPutHeaders(std::string_view body) const {
    return {{"X-Amz-Content-SHA256", engine::RequestSigner::PayloadHash(body)},
            {"content-length", std::to_string(body.size())},
            {"content-type", "text/plain"},
            {"X-Amz-Security-Token", sessionToken}};
}

engine::HeaderList AwsRest::ChunkedPutHeaders(std::uint64_t payloadLength) const {
    // The two lengths differ: the decoded length counts the payload alone, while content-length
    // also counts the frame with its signature around each chunk. It is computed in advance
    // because the headers are signed before the body exists, so it has to use the same chunk size
    // as PutChunkedRoutine.
    return {{"X-Amz-Content-SHA256", std::string(engine::RequestSigner::kStreamingPayload)},
            {"content-encoding", "aws-chunked"},
            {"content-type", "text/plain"},
            {"X-Amz-Decoded-Content-Length", std::to_string(payloadLength)},
            {"X-Amz-Security-Token", sessionToken},
            {"content-length",
             std::to_string(engine::RequestSigner::ChunkedBodyLength(payloadLength, kChunkSize))}};
}

AwsRest::Address AwsRest::DatabaseAddress() const {
    const ServiceEndpoint& endpoint = CloudSettings::Current().database;
    return {endpoint.scheme, endpoint.Host(regionForDB), "/", endpoint.port};
}

AwsRest::Address AwsRest::IdentityAddress() const {
    const ServiceEndpoint& endpoint = CloudSettings::Current().identity;
    return {endpoint.scheme, endpoint.Host(regionForCognito), "/", endpoint.port};
}

AwsRest::Address AwsRest::ObjectAddress(std::string_view bucket, std::string_view key,
                                        std::string_view region) const {
    const ServiceEndpoint& endpoint = CloudSettings::Current().storage;
    // The bucket goes into the host and the key into the path. An empty key gives "/", the
    // bucket's root, which the listings use.
    return {endpoint.scheme, endpoint.Host(region, bucket), "/" + std::string(key), endpoint.port};
}

std::shared_ptr<engine::HttpOperation> AwsRest::SendDatabase(std::string_view target, std::string body) {
    // The headers are made before the body is moved away, since they contain its hash and its
    // length.
    engine::HeaderList headers = DatabaseHeaders(target, body);
    return engine::Http::Send(
        Signed("POST", DatabaseAddress(), std::move(headers), std::move(body), regionForDB, "dynamodb"));
}

bool AwsRest::Delivered(const engine::HttpResponse& answer) {
    // A status above 0 means that a server answered, even if it answered with an error such as
    // 403.
    return answer.status > 0;
}

engine::HttpResponse AwsRest::Exchange(const engine::HttpRequest& request) {
    engine::BlockingRequest blocking;
    blocking.method = request.method;
    blocking.url = request.url;
    blocking.headers = request.headers;
    blocking.body = request.body;
    // Unlike the awaited operations, this call returns the answer itself, so the routine does not
    // suspend while the exchange runs.
    engine::HttpResponse answer = engine::BlockingHttp::Exchange(blocking);
    // An error text together with a status falls through to the next branch, so an expired token
    // is noticed there. Callers of Exchange need not call NoteRefusal themselves.
    if (!answer.error.empty() && !Delivered(answer)) {
        engine::Log::Warning("\n-- HTTP call failed with exception " + answer.error);
    } else if (answer.status != 200) {
        engine::Log::Warning("\n-- HTTP call failed, status code: " + std::to_string(answer.status));
        NoteRefusal(answer.status, answer.text());
    }
    return answer;
}

// ---- database -----------------------------------------------------------------------------------

void AwsRest::InsertReq(std::string tableName, std::vector<Item> items, WriteCallback callback) {
    // The body is built now, before the wait for credentials; only the headers and the signature
    // depend on them.
    StartCoroutine(WriteRoutine("DynamoDB_20120810.PutItem", DatabaseBodies::PutItem(tableName, items),
                                std::move(callback)));
}

void AwsRest::UpdateReq(std::string tableName, std::vector<Item> keys, std::vector<Item> items,
                        AWSUpdateType type, WriteCallback callback) {
    StartCoroutine(WriteRoutine("DynamoDB_20120810.UpdateItem",
                                DatabaseBodies::UpdateItem(tableName, keys, items, type),
                                std::move(callback)));
}

void AwsRest::DeleteReq(std::string tableName, std::vector<Item> keys, WriteCallback callback) {
    StartCoroutine(WriteRoutine("DynamoDB_20120810.DeleteItem", DatabaseBodies::DeleteItem(tableName, keys),
                                std::move(callback)));
}

void AwsRest::QuaryReq(std::string tableName, std::vector<Item> conditions, std::string projectionExpression,
                       std::string indexName, RowsCallback callback) {
    StartCoroutine(ReadRoutine("DynamoDB_20120810.Query",
                               DatabaseBodies::Query(tableName, conditions, projectionExpression, indexName),
                               std::move(callback)));
}

void AwsRest::ScanReq(std::string tableName, std::vector<Item> conditions, RowsCallback callback) {
    StartCoroutine(ReadRoutine("DynamoDB_20120810.Scan", DatabaseBodies::Scan(tableName, conditions),
                               std::move(callback)));
}

engine::Routine AwsRest::WriteRoutine(std::string target, std::string body, WriteCallback callback) {
    co_await Ready();
    if (!HasCredentials()) {
        engine::Log::Warning("cloud: no credentials, " + target + " not sent");
        if (callback) callback(false);
        co_return;
    }
    auto op = SendDatabase(target, std::move(body));
    co_await op;
    if (!op->ok()) NoteRefusal(op->status(), op->Text());
    // DynamoDB answers a write that returns no attributes with exactly "{}". A request body that
    // asked for old or new values would be reported as failed here.
    if (callback) callback(op->ok() && op->Text() == "{}");
}

engine::Routine AwsRest::ReadRoutine(std::string target, std::string body, RowsCallback callback) {
    co_await Ready();
    if (!HasCredentials()) {
        engine::Log::Warning("cloud: no credentials, " + target + " not sent");
        if (callback) callback(false, {});
        co_return;
    }
    auto op = SendDatabase(target, std::move(body));
    co_await op;
    if (!op->ok()) NoteRefusal(op->status(), op->Text());
    // A query that matches nothing still has an "Items" member, so it gives true with no rows.
    // False means that the request itself failed.
    const bool ok = op->ok() && op->Text().find("Items") != std::string::npos;
    if (callback) callback(ok, ok ? DatabaseBodies::Rows(op->Text()) : std::vector<CloudRow>{});
}

// ---- object storage -----------------------------------------------------------------------------

void AwsRest::GetS3Object(std::string bucketWithPath, std::string key, bool returnText,
                          std::string regionOverride, ObjectCallback callback) {
    StartCoroutine(GetObjectRoutine(std::move(bucketWithPath), std::move(key), returnText,
                                    std::move(regionOverride), std::move(callback)));
}

engine::Routine AwsRest::GetObjectRoutine(std::string bucketWithPath, std::string key, bool returnText,
                                          std::string regionOverride, ObjectCallback callback) {
    co_await Ready();
    if (!HasCredentials()) {
        if (callback) callback(false, {}, "no cloud credentials");
        co_return;
    }
    // The text up to the first slash is the bucket and the rest goes in front of the key:
    // "packs/a/b" with "x.zip" becomes bucket "packs" and key "a/b/x.zip". The path must not end
    // in a slash, because "packs/a/" would give "a//x.zip".
    std::string bucket = bucketWithPath;
    if (const auto slash = bucketWithPath.find('/'); slash != std::string::npos) {
        bucket = bucketWithPath.substr(0, slash);
        std::string folders;
        std::string_view rest = std::string_view(bucketWithPath).substr(slash + 1);
        while (true) {
            const auto next = rest.find('/');
            folders += std::string(rest.substr(0, next)) + "/";
            if (next == std::string_view::npos) break;
            rest = rest.substr(next + 1);
        }
        key = folders + key;
    }
    // An override of two characters or fewer after trimming, such as an empty text or blanks,
    // falls back to regionForS3. The chosen region is used for both the host and the signature,
    // which have to match.
    const std::string region = Trimmed(regionOverride).size() > 2 ? regionOverride : regionForS3;
    auto op = engine::Http::Send(
        Signed("GET", ObjectAddress(bucket, key, region), ObjectGetHeaders(), {}, region, "s3"));
    co_await op;
    if (!op->ok()) {
        NoteRefusal(op->status(), op->Text());
        if (callback) callback(false, {}, op->error());
        co_return;
    }
    // The bytes are passed on in any case; the text stays empty unless returnText asked for it.
    if (callback) callback(true, op->Data(), returnText ? op->Text() : std::string());
}

std::string AwsRest::PresignedUrlForQuaryParameters(std::string_view bucketName,
                                                    std::string_view prefix) const {
    const Address address = ObjectAddress(bucketName, "", regionForS3);
    // The same list feeds the URL text and the signature. A parameter added to only one of them
    // would make the service reject the URL.
    const engine::HeaderList query = {{"X-Amz-Expires", std::to_string(kPresignedSeconds)},
                                      {"list-type", "2"},
                                      {"prefix", std::string(prefix)},
                                      {"X-Amz-Security-Token", sessionToken}};
    std::string text;
    for (const auto& [name, value] : query)
        text += (text.empty() ? "" : "&") + name + "=" + engine::UrlText::Escape(value);
    const std::string auth =
        Signer(regionForS3, "s3")
            .PresignQuery(engine::RequestSigner::HostHeader(address.host, address.port, address.scheme), "/",
                          query, SigningClock());
    return address.Url() + "?" + text + "&" + auth;
}

void AwsRest::ListS3Object(std::string bucketName, std::string prefix, TextCallback callback) {
    StartCoroutine(ListRoutine(std::move(bucketName), std::move(prefix), std::move(callback)));
}

engine::Routine AwsRest::ListRoutine(std::string bucketName, std::string prefix, TextCallback callback) {
    co_await Ready();
    if (!HasCredentials()) {
        if (callback) callback(false, {});
        co_return;
    }
    // The signature and the token are already in the URL, so no headers are signed for this
    // request.
    auto op = engine::Http::Get(PresignedUrlForQuaryParameters(bucketName, prefix), {}, RequestTimeOut);
    co_await op;
    if (!op->ok()) NoteRefusal(op->status(), op->Text());
    if (callback) callback(op->ok(), op->ok() ? op->Text() : std::string());
}

// The prefix is not used: the request goes to the bucket's root without a query, so the listing is
// not narrowed.
void AwsRest::ListS3Object_Main(std::string bucketName, std::string /*prefix*/, TextCallback callback) {
    StartCoroutine(ListMainRoutine(std::move(bucketName), std::move(callback)));
}

engine::Routine AwsRest::ListMainRoutine(std::string bucketName, TextCallback callback) {
    co_await Ready();
    if (!HasCredentials()) {
        if (callback) callback(false, {});
        co_return;
    }
    const engine::HttpResponse answer = Exchange(
        Signed("GET", ObjectAddress(bucketName, "", regionForS3), ObjectGetHeaders(), {}, regionForS3, "s3"));
    const bool ok = answer.error.empty() && answer.status == 200;
    if (callback) callback(ok, ok ? answer.text() : std::string());
}

void AwsRest::PutS3Object(std::string bucketName, std::string key, std::string content,
                          AnswerCallback callback) {
    StartCoroutine(
        PutRoutine(std::move(bucketName), std::move(key), std::move(content), std::move(callback)));
}

engine::Routine AwsRest::PutRoutine(std::string bucketName, std::string key, std::string content,
                                    AnswerCallback callback) {
    co_await Ready();
    if (!HasCredentials()) {
        if (callback) callback(false, {});
        co_return;
    }
    engine::HeaderList headers = ObjectPutHeaders(content);
    const engine::HttpResponse answer = Exchange(Signed("PUT", ObjectAddress(bucketName, key, regionForS3),
                                                        std::move(headers), content, regionForS3, "s3"));
    // The whole answer is passed on even after a failure, so the caller can read the status and
    // the error text. Only a 200 counts as success.
    if (callback) callback(answer.error.empty() && answer.status == 200, answer);
}

std::string AwsRest::ChunkedPayload(std::string_view content) {
    std::string block;
    // The content and a line break are repeated until the block has at least 1024 bytes, and the
    // block is then written 66 times. "abc" takes 4 bytes a round, so 256 rounds make 1024 bytes
    // and the payload has 67584. The line break lets the loop end for empty content too.
    do {
        block += std::string(content) + "\n";
    } while (block.size() < 1024);
    std::string payload;
    payload.reserve(block.size() * 66);
    for (int i = 0; i < 66; ++i) payload += block;
    return payload;
}

void AwsRest::PutS3ObjectChunked(std::string bucketName, std::string key, std::string content,
                                 AnswerCallback callback) {
    StartCoroutine(
        PutChunkedRoutine(std::move(bucketName), std::move(key), std::move(content), std::move(callback)));
}

engine::Routine AwsRest::PutChunkedRoutine(std::string bucketName, std::string key, std::string content,
                                           AnswerCallback callback) {
    co_await Ready();
    if (!HasCredentials()) {
        if (callback) callback(false, {});
        co_return;
    }
    const std::string payload = ChunkedPayload(content);
    const Address address = ObjectAddress(bucketName, key, regionForS3);
    engine::HeaderList headers = ChunkedPutHeaders(payload.size());
    // One time serves the header signature and all chunk signatures. Reading the clock again for a
    // chunk could give a different time and break the chain.
    const engine::DateTime when = SigningClock();
    const engine::RequestSigner signer = Signer(regionForS3, "s3");
    const engine::SignedParts seed =
        signer.SignHeaders("PUT", address.host, address.port, address.scheme, address.path, headers,
                           engine::RequestSigner::kStreamingPayload, when);
    std::string body;
    // Each chunk's signature includes the one before it, starting from the signature of the
    // headers, so chunks have to be signed and appended in order.
    std::string previous = seed.signature;
    // Each read of up to a chunk's size becomes one signed chunk; an empty one closes the body.
    const std::string_view rest(payload);
    // The start is clamped because substr throws when it lies past the end. With chunks of 100
    // bytes and a payload of 250, the pieces are 100, 100 and 50 bytes; then 300 is clamped to 250
    // and yields the empty closing piece. That one is framed before the loop stops, since the
    // service needs it to see the end.
    for (std::size_t at = 0;; at += kChunkSize) {
        const std::string_view piece = rest.substr(std::min(at, rest.size()), kChunkSize);
        previous = signer.ChunkSignature(when, previous, engine::AsBytes(piece));
        body += engine::RequestSigner::ChunkFrame(engine::AsBytes(piece), previous);
        if (piece.empty()) break;
    }
    // Signed is not used here, because the headers were already signed above and signing again
    // would not fit the seed of the chunks.
    engine::HttpRequest request;
    request.method = "PUT";
    request.url = address.Url();
    request.headers = headers;
    request.body = std::move(body);
    const engine::HttpResponse answer = Exchange(request);
    if (callback) callback(answer.error.empty() && answer.status == 200, answer);
}

void AwsRest::PresignedUrl(std::string bucketName, std::string key, TextCallback callback) {
    StartCoroutine(PresignRoutine(std::move(bucketName), std::move(key), std::move(callback)));
}

engine::Routine AwsRest::PresignRoutine(std::string bucketName, std::string key, TextCallback callback) {
    co_await Ready();
    if (!HasCredentials()) {
        if (callback) callback(false, {});
        co_return;
    }
    const Address address = ObjectAddress(bucketName, key, regionForS3);
    // This works like the listing URL, but the object's path is signed in place of the root, so
    // the link is good for this key only.
    const engine::HeaderList query = {{"X-Amz-Expires", std::to_string(kPresignedSeconds)},
                                      {"X-Amz-Security-Token", sessionToken}};
    std::string text;
    for (const auto& [name, value] : query)
        text += (text.empty() ? "" : "&") + name + "=" + engine::UrlText::Escape(value);
    const std::string auth =
        Signer(regionForS3, "s3")
            .PresignQuery(engine::RequestSigner::HostHeader(address.host, address.port, address.scheme),
                          address.path, query, SigningClock());
    // Success means that the URL was built. The storage is not asked, so the object may not exist.
    if (callback) callback(true, address.Url() + "?" + text + "&" + auth);
}

// ---- identity -----------------------------------------------------------------------------------

void AwsRest::GetCognito(TextCallback callback) {
    StartCoroutine(CognitoRoutine(std::move(callback)));
}

engine::Routine AwsRest::CognitoRoutine(TextCallback callback) {
    co_await Ready();
    if (!HasCredentials()) {
        engine::Log::Error("AWSRESTERR : no cloud credentials");
        if (callback) callback(false, {});
        co_return;
    }
    // DumpJson adds the quotes around the pool id and escapes it.
    std::string body = "{\"IdentityPoolId\": " + engine::DumpJson(engine::Json(IdentityPoolId)) + "}";
    auto op = engine::Http::Send(
        Signed("POST", IdentityAddress(),
               IdentityHeaders("com.amazonaws.cognito.identity.model.AWSCognitoIdentityService.GetId"),
               std::move(body), regionForCognito, "cognito-identity"));
    co_await op;
    std::string id;
    // The id stays empty if the request failed, the text is not a JSON object or the member is not
    // a string, so the single test below covers all these failures.
    if (op->ok() && op->Text().find("IdentityId") != std::string::npos) {
        if (auto parsed = engine::ParseJson(op->Text()); parsed && parsed->is_object() &&
                                                         parsed->contains("IdentityId") &&
                                                         (*parsed)["IdentityId"].is_string())
            id = (*parsed)["IdentityId"].get<std::string>();
    }
    if (id.empty()) {
        // Only a failed request can report an expired token; a good answer without an id leaves
        // the credentials alone.
        if (!op->ok()) NoteRefusal(op->status(), op->Text());
        engine::Log::Error("AWSRESTERR : " +
                           (op->ok() ? std::string("no IdentityId in the answer") : op->error()));
        if (callback) callback(false, {});
        co_return;
    }
    engine::Log::Error("HERE.." + id);
    if (callback) callback(true, id);
}

}  // namespace game
