#pragma once
// A web exchange on the calling thread, for the few cloud uploads that must be done before the caller
// goes on: the frame waits while it runs, so every exchange is bounded in time (a dead server costs at
// most the time-out, never the game). TLS peers are always verified.
//
// The header names "host", "content-length" and "content-type" (in any letter case) become the
// request's own host, length and content-type; every other header is sent as it is written.

#include <string>

#include "engine/net/HttpResponse.h"
#include "engine/net/RequestSigner.h"

namespace engine {

struct BlockingRequest {
    std::string method = "GET";
    std::string url;
    HeaderList headers;
    std::string body;  // sent for any method but GET and HEAD
    double timeoutSeconds = 30.0;
    double connectTimeoutSeconds = 10.0;
};

class BlockingHttp {
public:
    // `error` is set when no answer came (no connection, time-out); any HTTP status is an answer.
    static HttpResponse Exchange(const BlockingRequest& request);
};

}  // namespace engine
