#pragma once
// Work that must not hold a frame (unpacking a download, reading a folder) runs on a worker thread;
// what it gives back runs on the main thread at the start of a later frame, like web results.
//
//   Background::Run<Result<Report>>([bytes] { return Install(bytes); },
//                                   [](Result<Report> report) { Announce(report); });
//
// Jobs run one after another in the order they were given, so two jobs never write the same folder at
// once. Results belong to the runtime current at Run: if it is gone by then (a test ended), the work
// still finishes but its continuation is dropped.

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Background {
public:
    // `work` runs on the worker and gives the step to take on the main thread afterwards.
    static void RunJob(std::function<std::function<void()>()> work);

    template <class T>
    static void Run(std::function<T()> work, std::function<void(T)> done) {
        RunJob([work = std::move(work), done = std::move(done)]() -> std::function<void()> {
            auto value = std::make_shared<T>(work());
            return [done, value] { done(std::move(*value)); };
        });
    }

    // Jobs given and not yet handed back to the main thread.
    static int Pending();
    // Tests: blocks until the worker has finished every job (their results then arrive at the next
    // frame) or the limit passes. True when it finished.
    static bool WaitForWorkers(std::chrono::milliseconds limit);
    // Finishes the job at hand, drops the queued ones and stops the worker (it starts again on Run).
    static void Shutdown();
};

}  // namespace engine
