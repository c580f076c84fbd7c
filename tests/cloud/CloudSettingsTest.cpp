/*
 * Checks how cloud settings become the addresses that requests go to, by comparing strings. Two
 * tests work on endpoint values alone: one builds URLs from the defaults, the other parses text
 * into scheme, host pattern and port and fills the pattern in again. The last writes a settings
 * file, names it in the environment and reads it, so that parsed values end in the same URL
 * building.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cloud/CloudSettings.h"
#include "engine/storage/Files.h"
#include "engine/testing/AppFixture.h"

namespace {

using game::CloudSettings;
using game::ServiceEndpoint;

TEST(CloudSettingsTest, StorageHostsLeaveOutOnlyTheDefaultRegion) {
    const ServiceEndpoint storage = CloudSettings{}.storage;
    const std::pair<const char*, const char*> cases[] = {
        {"us-west-2", "https://levels.s3-us-west-2.amazonaws.com"},
        {"ap-southeast-1", "https://levels.s3-ap-southeast-1.amazonaws.com"},
        {"us-east-1", "https://levels.s3.amazonaws.com"},
        {"US-EAST-1", "https://levels.s3.amazonaws.com"},
        {"", "https://levels.s3.amazonaws.com"},
    };
    for (const auto& [region, url] : cases) EXPECT_EQ(storage.BaseUrl(region, "levels"), url) << region;
    // The database host names its region after a dot, where the storage host joins it with a
    // hyphen.
    EXPECT_EQ(CloudSettings{}.database.BaseUrl("us-west-2"), "https://dynamodb.us-west-2.amazonaws.com");
}

TEST(CloudSettingsTest, EndpointsParseSchemeHostPatternAndPort) {
    ServiceEndpoint endpoint;
    ASSERT_TRUE(ServiceEndpoint::Parse("http://{bucket}.localhost:4566", endpoint));
    EXPECT_EQ(endpoint.scheme, "http");
    EXPECT_EQ(endpoint.hostPattern, "{bucket}.localhost");
    EXPECT_EQ(endpoint.port, 4566);
    EXPECT_EQ(endpoint.BaseUrl("us-west-2", "b"), "http://b.localhost:4566");
    ASSERT_TRUE(ServiceEndpoint::Parse("https://dynamodb.{region}.example.org/", endpoint));
    // Zero stands for no port given. The same endpoint held 4566 before, so this also shows that
    // parsing replaces the old port.
    EXPECT_EQ(endpoint.port, 0);
    EXPECT_EQ(endpoint.Host("eu-west-1"), "dynamodb.eu-west-1.example.org");
    // In turn: no scheme separator, no host, a port that is not a number, and an empty scheme.
    for (const char* bad : {"no-scheme", "http://", "http://host:port", "://host"})
        EXPECT_FALSE(ServiceEndpoint::Parse(bad, endpoint)) << bad;
}

class CloudSettingsFileTest : public engine::testing::AppFixture {};

TEST_F(CloudSettingsFileTest, TheFileIsReadAndTheEnvironmentWins) {
    const auto file = dataDir() / "cloud.env";
    ASSERT_TRUE(engine::Files::WriteAtomic(
        file, std::string_view("# local cloud\n"
                               "CORRIDORS_CLOUD_WEB_SERVICE=http://127.0.0.1:9/\n"
                               "CORRIDORS_CLOUD_OFFICE_ADDRESSES= 198.51.100.1 ,,203.0.113.7\n"
                               "CORRIDORS_CLOUD_ENDPOINT=http://127.0.0.1:5000\n"
                               "CORRIDORS_CLOUD_POOL_LIVE=us-west-2:from-file\n")));
    ::setenv("CORRIDORS_CLOUD_SETTINGS", file.c_str(), 1);
    ::setenv("CORRIDORS_CLOUD_POOL_LIVE", "us-west-2:from-environment", 1);
    // Must run while both variables are set; they are removed before the first expectation so that
    // a failure cannot leave them to later tests.
    const CloudSettings settings = CloudSettings::Read();
    ::unsetenv("CORRIDORS_CLOUD_SETTINGS");
    ::unsetenv("CORRIDORS_CLOUD_POOL_LIVE");
    EXPECT_EQ(settings.webService, "http://127.0.0.1:9");
    // Blanks around an entry are trimmed and the empty entry between the two commas is dropped.
    EXPECT_EQ(settings.officeAddresses, (std::vector<std::string>{"198.51.100.1", "203.0.113.7"}));
    EXPECT_EQ(settings.identityPoolLive, "us-west-2:from-environment");
    EXPECT_EQ(settings.database.BaseUrl("us-west-2"), "http://127.0.0.1:5000");
    // The one endpoint setting serves both services; for storage the bucket goes in front of the
    // host.
    EXPECT_EQ(settings.storage.BaseUrl("us-west-2", "b"), "http://b.127.0.0.1:5000");
    EXPECT_TRUE(settings.appIdentity.empty());  // nothing is built in
}

}  // namespace
