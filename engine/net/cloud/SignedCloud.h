#pragma once
// The cloud platform over the engine's own signed requests: identity pools (GetId, then
// GetCredentialsForIdentity for the keys, unless fixed keys are set), the document database's JSON
// protocol and the object storage's REST calls, each signed with signature version 4 and sent
// through the engine's web requests, so every completion arrives on the main thread.
//
// The identity id of each pool is kept in the preferences ("CloudIdentityId." + pool), where
// credentials made later for the pool find it. Keys, tokens and "Authorization" values are never
// logged nor handed to the observer.

#include <functional>
#include <memory>
#include <string>

#include "engine/net/RequestSigner.h"
#include "engine/net/cloud/CloudClient.h"
#include "engine/net/cloud/ServiceEndpoint.h"

namespace engine::cloud {

struct SignedCloudSettings {
    ServiceEndpoint database{"https", "dynamodb.{region}.amazonaws.com", 0};
    ServiceEndpoint identity{"https", "cognito-identity.{region}.amazonaws.com", 0};
    ServiceEndpoint storage{"https", "{bucket}.s3{-region}.amazonaws.com", 0};
    // Keys every request is signed with; with an empty key id they come from the identity pool.
    SigningKeys fixedKeys;
    double timeoutSeconds = 30.0;
};

// One request as it went out, for tests and tools: no keys, no signature.
struct SentRequest {
    std::string service;  // "dynamodb", "cognito-identity", "s3"
    std::string region;
    std::string action;  // the database or identity target, or the storage method
    std::string url;
};

class SignedCloud final : public CloudPlatform {
public:
    explicit SignedCloud(SignedCloudSettings settings);
    ~SignedCloud() override;

    std::shared_ptr<IdentityCredentials> MakeCredentials(std::string poolId, std::string region) override;
    std::shared_ptr<DatabaseClient> MakeDatabaseClient(std::shared_ptr<IdentityCredentials> credentials,
                                                       std::string region) override;
    std::shared_ptr<StorageClient> MakeStorageClient(std::shared_ptr<IdentityCredentials> credentials,
                                                     std::string region) override;

    // Sees every request before it is sent.
    void SetObserver(std::function<void(const SentRequest&)> observer);

    static std::string IdentityCacheKey(std::string_view poolId);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine::cloud
