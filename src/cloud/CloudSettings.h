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
//
// Without an endpoint a service is reached at the cloud's public address for its region.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ServiceEndpoint {
    std::string scheme = "https";
    std::string hostPattern;
    int port = 0;  // 0: the scheme's own

    // "{-region}" is "-" and the region, or nothing for "us-east-1" and an empty region.
    std::string Host(std::string_view region, std::string_view bucket = {}) const;
    // scheme://host[:port], without a path.
    std::string BaseUrl(std::string_view region, std::string_view bucket = {}) const;
    // "scheme://pattern[:port]"; false when it is not one.
    static bool Parse(std::string_view text, ServiceEndpoint& out);
};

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

    // Read once on first use; Set replaces it (tests, tools).
    static const CloudSettings& Current();
    static void Set(CloudSettings settings);
    // The settings a file of NAME=VALUE lines and the environment give (the environment wins).
    static CloudSettings Read();
};

}  // namespace game
