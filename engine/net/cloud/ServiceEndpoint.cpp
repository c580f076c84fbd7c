/*
 * Turns an endpoint setting into the base address of service requests. Parse splits the text into
 * scheme, host pattern and port, and BaseUrl joins them again once Host has filled the pattern's
 * placeholders.
 */
#include "engine/net/cloud/ServiceEndpoint.h"

#include <cctype>
#include <cstdlib>

namespace engine::cloud {

namespace {

// The search goes on behind the inserted text, so a replacement that contains the placeholder is
// not expanded again.
void Replace(std::string& text, std::string_view what, std::string_view with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string ServiceEndpoint::Host(std::string_view region, std::string_view bucket) const {
    std::string host = hostPattern;
    std::string lower(region);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Without a region, or with us-east-1, the suffix vanishes: "s3{-region}" gives "s3", but
    // "s3-eu-west-1" for eu-west-1.
    const bool plain = lower.empty() || lower == "us-east-1";
    Replace(host, "{-region}", plain ? std::string() : "-" + std::string(region));
    Replace(host, "{region}", region);
    Replace(host, "{bucket}", bucket);
    return host;
}

std::string ServiceEndpoint::BaseUrl(std::string_view region, std::string_view bucket) const {
    std::string url = scheme + "://" + Host(region, bucket);
    if (port > 0) url += ":" + std::to_string(port);
    return url;
}

bool ServiceEndpoint::Parse(std::string_view text, ServiceEndpoint& out) {
    const auto sep = text.find("://");
    if (sep == std::string_view::npos || sep == 0) return false;
    ServiceEndpoint parsed;
    parsed.scheme = std::string(text.substr(0, sep));
    std::string_view rest = text.substr(sep + 3);
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) rest = rest.substr(0, slash);
    // A colon with a closing brace somewhere behind it belongs to a placeholder and starts no
    // port.
    if (const auto colon = rest.rfind(':');
        colon != std::string_view::npos && rest.find('}', colon) == std::string_view::npos) {
        const std::string digits(rest.substr(colon + 1));
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
        parsed.port = std::atoi(digits.c_str());
        rest = rest.substr(0, colon);
    }
    if (rest.empty()) return false;
    parsed.hostPattern = std::string(rest);
    out = parsed;
    return true;
}

}  // namespace engine::cloud
