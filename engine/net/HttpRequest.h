#pragma once
// What to ask a web server. Only http and https addresses are followed, redirects included.

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, DELETE, HEAD...
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;              // sent for any method but GET and HEAD
    double timeoutSeconds = 30.0;  // the whole exchange, connection included; 0 waits for ever
    // When set, a successful (2xx) body goes to this file (written whole, atomically) instead of
    // into memory. The path is the caller's; build it from outside input only through Paths::Inside.
    std::filesystem::path downloadTo;
    std::size_t maxBodyBytes = 256u << 20;  // a longer body fails the request
};

}  // namespace engine
