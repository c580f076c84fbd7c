#pragma once
// Web requests on worker threads (libcurl). Send returns at once; the result is handed to the main
// thread at the start of a later frame, where the operation becomes done and the callback runs.
//
//   engine::Routine FetchCatalogue() {
//       auto op = Http::Get(url, {{"Accept", "text/csv"}}, 10);
//       co_await op;
//       if (!op->ok()) { Log::Warning("catalogue: " + op->error()); co_return; }
//       Use(op->Text());
//   }
//
// Send from the main thread. At most four requests run at once; the rest wait their turn in order.
// Results belong to the runtime that was current at Send: if it is gone by then (a test ended), the
// operation is still completed but its callback is dropped.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpOperation.h"

namespace engine {

class Http {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using Callback = std::function<void(const HttpOperation&)>;

    static std::shared_ptr<HttpOperation> Send(HttpRequest request, Callback onDone = {});
    static std::shared_ptr<HttpOperation> Get(std::string url, Headers headers = {},
                                              double timeoutSeconds = 30.0, Callback onDone = {});
    static std::shared_ptr<HttpOperation> Post(std::string url, std::string body, Headers headers = {},
                                               double timeoutSeconds = 30.0, Callback onDone = {});
    static std::shared_ptr<HttpOperation> Download(std::string url, std::filesystem::path file,
                                                   double timeoutSeconds = 60.0, Callback onDone = {});

    // Requests sent and not yet handed back to the main thread.
    static int Pending();
    // Tests: blocks until every worker has finished its requests (their results then arrive at the
    // next frame) or the limit passes. True when they finished.
    static bool WaitForWorkers(std::chrono::milliseconds limit);
    // Cancels everything in flight and stops the workers (they start again on the next Send).
    static void Shutdown();
};

}  // namespace engine
