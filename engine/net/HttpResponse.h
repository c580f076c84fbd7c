#pragma once
// What came back. `error` is set when the exchange itself failed (no connection, time-out, a body
// too large, cancelled); an answer with any HTTP status is not an error, but only 2xx is ok().

#include <string>
#include <utility>
#include <vector>

#include "engine/codec/Bytes.h"

namespace engine {

struct HttpResponse {
    long status = 0;  // 0 when no answer came
    std::vector<std::pair<std::string, std::string>> headers;
    Bytes body;  // empty for downloads to a file
    std::string error;
    bool timedOut = false;
    bool cancelled = false;

    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    std::string text() const { return AsText(body); }
    // First header of that name, compared without case; empty when absent.
    std::string Header(std::string_view name) const;
};

}  // namespace engine
