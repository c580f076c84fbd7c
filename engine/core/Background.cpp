#include "engine/core/Background.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct Job {
    std::function<std::function<void()>()> work;
    std::function<void()> then;
    std::weak_ptr<int> owner;  // the delivery hook of the runtime current at Run
};

struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::shared_ptr<Job>> queue;
    std::vector<std::shared_ptr<Job>> finished;
    std::thread thread;
    bool running = false;
    bool stopping = false;
    int pending = 0;

    // Main thread only.
    Subscription hook;
    std::weak_ptr<int> hookToken;
    const Runtime* hookRuntime = nullptr;

    ~Worker();
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

void WorkerLoop() {
    Worker& worker = TheWorker();
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(worker.mutex);
            worker.wake.wait(lock, [&] { return worker.stopping || !worker.queue.empty(); });
            if (worker.stopping) return;
            job = std::move(worker.queue.front());
            worker.queue.pop_front();
            worker.running = true;
        }
        job->then = job->work();
        job->work = nullptr;
        std::lock_guard lock(worker.mutex);
        worker.running = false;
        worker.finished.push_back(std::move(job));
        if (worker.queue.empty()) worker.idle.notify_all();
    }
}

void Deliver(const std::shared_ptr<int>& token) {
    Worker& worker = TheWorker();
    std::vector<std::shared_ptr<Job>> ready;
    {
        std::lock_guard lock(worker.mutex);
        auto& finished = worker.finished;
        for (auto it = finished.begin(); it != finished.end();) {
            const auto owner = (*it)->owner.lock();
            if (owner && owner != token) {
                ++it;  // another live runtime's: leave it
                continue;
            }
            ready.push_back(std::move(*it));
            it = finished.erase(it);
        }
        worker.pending -= static_cast<int>(ready.size());
    }
    for (const auto& job : ready) {
        if (job->then && job->owner.lock() == token) job->then();
    }
}

void EnsureDeliveryHook(Worker& worker) {
    const Runtime& current = Runtime::Current();
    if (worker.hookRuntime == &current && !worker.hookToken.expired()) return;
    auto token = std::make_shared<int>(0);
    worker.hookToken = token;
    worker.hookRuntime = &current;
    worker.hook = Runtime::Current().AddFrameHook(FramePhase::BeforeUpdate, [token] { Deliver(token); });
}

void Stop(Worker& worker) {
    {
        std::lock_guard lock(worker.mutex);
        worker.stopping = true;
    }
    worker.wake.notify_all();
    if (worker.thread.joinable()) worker.thread.join();
    std::lock_guard lock(worker.mutex);
    worker.pending -= static_cast<int>(worker.queue.size() + worker.finished.size());
    worker.queue.clear();
    worker.finished.clear();
    worker.stopping = false;
    worker.idle.notify_all();
}

Worker::~Worker() {
    Stop(*this);
}

}  // namespace

void Background::RunJob(std::function<std::function<void()>()> work) {
    Worker& worker = TheWorker();
    EnsureDeliveryHook(worker);
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->owner = worker.hookToken;
    {
        std::lock_guard lock(worker.mutex);
        ++worker.pending;
        worker.queue.push_back(std::move(job));
        if (!worker.thread.joinable()) worker.thread = std::thread(WorkerLoop);
    }
    worker.wake.notify_one();
}

int Background::Pending() {
    Worker& worker = TheWorker();
    std::lock_guard lock(worker.mutex);
    // Finished work of a runtime that is gone will never be handed over by it; end it here.
    auto& finished = worker.finished;
    for (auto it = finished.begin(); it != finished.end();) {
        if ((*it)->owner.expired()) {
            it = finished.erase(it);
            --worker.pending;
        } else {
            ++it;
        }
    }
    return worker.pending;
}

bool Background::WaitForWorkers(std::chrono::milliseconds limit) {
    Worker& worker = TheWorker();
    std::unique_lock lock(worker.mutex);
    return worker.idle.wait_for(lock, limit, [&] { return !worker.running && worker.queue.empty(); });
}

void Background::Shutdown() {
    Stop(TheWorker());
}

}  // namespace engine
