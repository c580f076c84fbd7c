#pragma once
// Where one cloud service is reached: a scheme, a host pattern with "{region}", "{-region}" and
// "{bucket}" to fill in, and a port. The public services follow their region in the host name; a
// local server answers every region on one address.

#include <string>
#include <string_view>

namespace engine::cloud {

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

}  // namespace engine::cloud
