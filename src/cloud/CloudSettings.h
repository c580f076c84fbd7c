#pragma once
// Where the cloud lives and what the game shares with the maker's web service. None of it is built
// in: it is read from the environment, after the NAME=VALUE lines of the file named by
// CORRIDORS_CLOUD_SETTINGS (the file that scripts/cloud-server.sh writes serves as is):
//
//   CORRIDORS_CLOUD_WEB_SERVICE       base address of the web service ("https://host[:port]")
//   CORRIDORS_CLOUD_OFFICE_ADDRESSES  the development office's public addresses, comma-separated
//   CORRIDORS_CLOUD_APP_IDENTITY      the identity text shared with the web service
//   CORRIDORS_CLOUD_GAME_NAME         the app's name as the token request sends it
//   CORRIDORS_CLOUD_POOL_TEST / _LIVE the identity pools of the two environments
//   CORRIDORS_CLOUD_ENDPOINT          one address for every service (a local server); storage puts
//                                     the bucket in front of its host
//   CORRIDORS_CLOUD_DYNAMODB_ENDPOINT, _COGNITO_ENDPOINT, _S3_ENDPOINT
//                                     one service's address: scheme, host pattern ("{region}",
//                                     "{-region}" and "{bucket}" filled in) and port
//   CORRIDORS_CLOUD_ACCESS_KEY_ID, _SECRET_ACCESS_KEY, _SESSION_TOKEN
//                                     keys to sign every request with; without them the keys
//                                     come from the identity pool for the installation's identity
//   CORRIDORS_CLOUD_BUCKET_TEST / _LIVE the buckets of the level packs in the two environments
//
// With CORRIDORS_CLOUD_ENDPOINT set the game talks to the cloud through the signed client; without
// it the recording stand-in answers.
//
// Without an endpoint a service is reached at the cloud's public address for its region.

#include <string>
#include <string_view>
#include <vector>

#include "engine/net/cloud/ServiceEndpoint.h"

namespace game {

using ServiceEndpoint = engine::cloud::ServiceEndpoint;

struct CloudSettings {
    std::string webService;
    std::vector<std::string> officeAddresses;
    std::string appIdentity;
    std::string gameName = "Corridors";
    std::string identityPoolTest;
    std::string identityPoolLive;
    ServiceEndpoint database{"https", "dynamodb.{region}.amazonaws.com", 0};
    ServiceEndpoint identity{"https", "cognito-identity.{region}.amazonaws.com", 0};
    ServiceEndpoint storage{"https", "{bucket}.s3{-region}.amazonaws.com", 0};
    // True when CORRIDORS_CLOUD_ENDPOINT was given: the game then uses the real cloud layer.
    bool endpointSet = false;
    std::string accessKeyId;
    std::string secretAccessKey;
    std::string sessionToken;
    std::string levelBucketTest;
    std::string levelBucketLive;

    // Read once on first use; Set replaces it (tests, tools).
    static const CloudSettings& Current();
    static void Set(CloudSettings settings);
    // The settings a file of NAME=VALUE lines and the environment give (the environment wins).
    static CloudSettings Read();
};

}  // namespace game
