#include "cloud/CloudSettings.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace game {

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

using Values = std::map<std::string, std::string, std::less<>>;

Values ReadValues() {
    Values values;
    if (const char* file = std::getenv("CORRIDORS_CLOUD_SETTINGS"); file && *file) {
        if (auto text = engine::Files::ReadText(file)) {
            std::string_view rest = *text;
            while (!rest.empty()) {
                const auto end = rest.find('\n');
                const std::string line = Trim(rest.substr(0, end));
                rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
                const auto equals = line.find('=');
                if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
                values[Trim(line.substr(0, equals))] = Trim(line.substr(equals + 1));
            }
        } else {
            engine::Log::Warning("cloud settings: cannot read " + std::string(file) + ": " + text.error());
        }
    }
    static constexpr const char* kNames[] = {
        "CORRIDORS_CLOUD_WEB_SERVICE",      "CORRIDORS_CLOUD_OFFICE_ADDRESSES",
        "CORRIDORS_CLOUD_APP_IDENTITY",     "CORRIDORS_CLOUD_GAME_NAME",
        "CORRIDORS_CLOUD_POOL_TEST",        "CORRIDORS_CLOUD_POOL_LIVE",
        "CORRIDORS_CLOUD_ENDPOINT",         "CORRIDORS_CLOUD_DYNAMODB_ENDPOINT",
        "CORRIDORS_CLOUD_COGNITO_ENDPOINT", "CORRIDORS_CLOUD_S3_ENDPOINT",
        "CORRIDORS_CLOUD_ACCESS_KEY_ID",    "CORRIDORS_CLOUD_SECRET_ACCESS_KEY",
        "CORRIDORS_CLOUD_SESSION_TOKEN",    "CORRIDORS_CLOUD_BUCKET_TEST",
        "CORRIDORS_CLOUD_BUCKET_LIVE"};
    for (const char* name : kNames) {
        if (const char* value = std::getenv(name); value && *value) values[name] = value;
    }
    return values;
}

std::optional<CloudSettings>& Stored() {
    static std::optional<CloudSettings> settings;
    return settings;
}

}  // namespace

CloudSettings CloudSettings::Read() {
    const Values values = ReadValues();
    auto get = [&](std::string_view name) {
        const auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    };
    CloudSettings settings;
    settings.webService = get("CORRIDORS_CLOUD_WEB_SERVICE");
    while (!settings.webService.empty() && settings.webService.back() == '/') settings.webService.pop_back();
    std::string_view offices = values.count("CORRIDORS_CLOUD_OFFICE_ADDRESSES")
                                   ? std::string_view(values.find("CORRIDORS_CLOUD_OFFICE_ADDRESSES")->second)
                                   : std::string_view();
    while (!offices.empty()) {
        const auto comma = offices.find(',');
        if (std::string address = Trim(offices.substr(0, comma)); !address.empty())
            settings.officeAddresses.push_back(address);
        offices = comma == std::string_view::npos ? std::string_view() : offices.substr(comma + 1);
    }
    settings.appIdentity = get("CORRIDORS_CLOUD_APP_IDENTITY");
    if (std::string name = get("CORRIDORS_CLOUD_GAME_NAME"); !name.empty()) settings.gameName = name;
    settings.identityPoolTest = get("CORRIDORS_CLOUD_POOL_TEST");
    settings.identityPoolLive = get("CORRIDORS_CLOUD_POOL_LIVE");
    auto endpoint = [&](std::string_view name, ServiceEndpoint& target) {
        const std::string text = get(name);
        if (!text.empty() && !ServiceEndpoint::Parse(text, target))
            engine::Log::Warning("cloud settings: " + std::string(name) + " is not scheme://host[:port]");
    };
    if (const std::string shared = get("CORRIDORS_CLOUD_ENDPOINT"); !shared.empty()) {
        ServiceEndpoint one;
        if (ServiceEndpoint::Parse(shared, one)) {
            settings.endpointSet = true;
            settings.database = one;
            settings.identity = one;
            settings.storage = one;
            settings.storage.hostPattern = "{bucket}." + one.hostPattern;
        } else {
            engine::Log::Warning("cloud settings: CORRIDORS_CLOUD_ENDPOINT is not scheme://host[:port]");
        }
    }
    settings.accessKeyId = get("CORRIDORS_CLOUD_ACCESS_KEY_ID");
    settings.secretAccessKey = get("CORRIDORS_CLOUD_SECRET_ACCESS_KEY");
    settings.sessionToken = get("CORRIDORS_CLOUD_SESSION_TOKEN");
    settings.levelBucketTest = get("CORRIDORS_CLOUD_BUCKET_TEST");
    settings.levelBucketLive = get("CORRIDORS_CLOUD_BUCKET_LIVE");
    endpoint("CORRIDORS_CLOUD_DYNAMODB_ENDPOINT", settings.database);
    endpoint("CORRIDORS_CLOUD_COGNITO_ENDPOINT", settings.identity);
    endpoint("CORRIDORS_CLOUD_S3_ENDPOINT", settings.storage);
    return settings;
}

const CloudSettings& CloudSettings::Current() {
    if (!Stored()) Stored() = Read();
    return *Stored();
}

void CloudSettings::Set(CloudSettings settings) {
    Stored() = std::move(settings);
}

}  // namespace game
