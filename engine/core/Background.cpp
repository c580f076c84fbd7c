/*
 * Runs jobs one at a time, in the order queued, on a single thread started by the first job. Each
 * job returns a follow-up function, which goes to the hand-back together with the owner taken when
 * the job was queued. The mutex guards the queue and the running and stopping flags. Shutdown lets
 * the current job finish and drops the waiting ones; a later RunJob starts a new thread.
 */
#include "engine/core/Background.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/MainThreadHandBack.h"

namespace engine {

namespace {

struct Job {
    std::function<std::function<void()>()> work;
    MainThreadHandBack::Owner owner;  // the runtime current at Run
};

struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::shared_ptr<Job>> queue;
    std::thread thread;
    bool running = false;
    bool stopping = false;
    MainThreadHandBack handBack;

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
            // Tested before the queue, so a stop leaves waiting jobs unstarted.
            if (worker.stopping) return;
            job = std::move(worker.queue.front());
            worker.queue.pop_front();
            worker.running = true;
        }
        // Runs without the lock, so others can queue jobs meanwhile.
        std::function<void()> then = job->work();
        // Releases what the work captured before the result is handed over.
        job->work = nullptr;
        // Handed over before the worker counts as idle: whoever waited for it finds the result there.
        worker.handBack.Finish(std::move(job->owner), [then = std::move(then)](bool forOwner) {
            if (forOwner && then) then();
        });
        std::lock_guard lock(worker.mutex);
        worker.running = false;
        if (worker.queue.empty()) worker.idle.notify_all();
    }
}

void Stop(Worker& worker) {
    {
        std::lock_guard lock(worker.mutex);
        worker.stopping = true;
    }
    worker.wake.notify_all();
    // Joined without holding the mutex, which the worker needs to finish its current job.
    if (worker.thread.joinable()) worker.thread.join();
    std::lock_guard lock(worker.mutex);
    // Each waiting job had its own Take in RunJob; with three left, three are forgotten. The count
    // must come before the clear.
    worker.handBack.Forget(static_cast<int>(worker.queue.size()));
    worker.handBack.DropFinished();
    worker.queue.clear();
    worker.stopping = false;
    worker.idle.notify_all();
}

Worker::~Worker() {
    Stop(*this);
}

}  // namespace

void Background::RunJob(std::function<std::function<void()>()> work) {
    Worker& worker = TheWorker();
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->owner = worker.handBack.Take();
    {
        std::lock_guard lock(worker.mutex);
        worker.queue.push_back(std::move(job));
        // Under the lock, so two callers cannot both start a thread.
        if (!worker.thread.joinable()) worker.thread = std::thread(WorkerLoop);
    }
    worker.wake.notify_one();
}

int Background::Pending() {
    return TheWorker().handBack.Pending();
}

bool Background::WaitForWorkers(std::chrono::milliseconds limit) {
    Worker& worker = TheWorker();
    std::unique_lock lock(worker.mutex);
    // False means the limit passed with work still queued or running.
    return worker.idle.wait_for(lock, limit, [&] { return !worker.running && worker.queue.empty(); });
}

void Background::Shutdown() {
    Stop(TheWorker());
}

}  // namespace engine
