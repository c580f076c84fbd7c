#pragma once
// A web request in flight. Awaitable from a routine (co_await op;) and pollable (IsDone). Its
// response is filled on the main thread at the start of a frame, never while game code runs.

#include <atomic>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/codec/ImageData.h"
#include "engine/core/Result.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpOperation {
public:
    explicit HttpOperation(HttpRequest request) : request_(std::move(request)) {}

    bool IsDone() const { return done_; }
    const HttpRequest& request() const { return request_; }
    // Valid once done.
    const HttpResponse& response() const { return response_; }
    bool ok() const { return done_ && response_.ok(); }
    long status() const { return response_.status; }
    // The transport error, or "HTTP <status>" for an answer that is not 2xx; empty when ok.
    std::string error() const;

    std::string Text() const { return response_.text(); }
    const Bytes& Data() const { return response_.body; }
    Result<ImageData> Image() const;
    Result<std::shared_ptr<AudioClip>> Audio() const;

    // Asks the worker to give up; the operation then ends with `cancelled` set.
    void Cancel() { cancelRequested_ = true; }
    bool cancelRequested() const { return cancelRequested_; }

private:
    friend struct HttpDelivery;
    HttpRequest request_;
    HttpResponse response_;
    bool done_ = false;
    std::atomic<bool> cancelRequested_{false};
};

}  // namespace engine
