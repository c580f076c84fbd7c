/*
 * Fetches a JSON object of settings from a file or web address, keeps its members as text, and
 * hands them out only after activation. FetchAsync tries a scripted outcome, then the cache, then
 * the address; however the address is read, the answer ends in RecordFetched, which fills the
 * fetched map. ActivateAsync copies that map into the active one, the sole source for Keys and
 * GetValue. This state lives in one Shared block under one mutex, and callbacks hold their own
 * reference to it.
 */
#include "engine/services/RemoteConfigService.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"

namespace engine {

// The task and the pending callback share this record, so an answer has somewhere to go even if
// the caller drops its task. The status is atomic because IsDone polls it without the service's
// mutex.
struct RemoteConfigService::Task::State {
    std::atomic<TaskStatus> status{TaskStatus::Running};
};

RemoteConfigService::Task::Task() : state_(std::make_shared<State>()) {}

bool RemoteConfigService::Task::IsDone() const {
    return state_->status.load() != TaskStatus::Running;
}
RemoteConfigService::TaskStatus RemoteConfigService::Task::status() const {
    return state_->status.load();
}

// The mutex guards the data below. It is not recursive, and the clock function is called with it
// held, so a clock must not call back into the service.
struct RemoteConfigService::Shared {
    mutable std::mutex mutex;
    // Unset means the environment names the address; a set but empty string overrides the
    // environment and makes an address fetch fail.
    std::optional<std::string> address;
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
    ScriptedFetch scripted = ScriptedFetch::FromAddress;
    Clock::time_point scriptedThrottleEnd{};
    ConfigInfo info;
    std::optional<Clock::time_point> lastSuccess;
    std::map<std::string, std::string, std::less<>> fetched;
    std::map<std::string, std::string, std::less<>> active;
    int addressReads = 0;
    int fileReadsRunning = 0;
    std::condition_variable fileReadDone;
};

namespace {

bool IsHttp(std::string_view address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// Flattens the top-level members to text: 7 becomes "7" and true becomes "true". A bad document
// fails as a whole, while an empty object is a valid, empty set.
Result<std::map<std::string, std::string, std::less<>>> ParseValues(std::string_view text) {
    auto json = ParseJson(text, JsonLimits{.maxDepth = 32, .maxBytes = RemoteConfigService::kMaxValuesBytes});
    if (!json) return Fail("remote values are not JSON: " + json.error());
    if (!json->is_object()) return Fail("remote values are not a JSON object");
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : json->items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            values[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            values[key] = DumpJson(value);
        } else {
            values[key] = DumpJson(value);  // arrays and objects keep their JSON text
        }
    }
    return values;
}

}  // namespace

RemoteConfigService::RemoteConfigService() : shared_(std::make_shared<Shared>()) {}

RemoteConfigService& RemoteConfigService::Instance() {
    static RemoteConfigService service;
    return service;
}

namespace {

// Where a task's status is kept; the task's own record stays private to the service.
using TaskStatusCell = std::atomic<RemoteConfigService::TaskStatus>;

// Answers a fetch the test scripted; false when the address is to be read.
bool AnswerScripted(RemoteConfigService::Shared& shared, RemoteConfigService::ScriptedFetch scripted,
                    TaskStatusCell& status) {
    using LastFetchStatus = RemoteConfigService::LastFetchStatus;
    using FetchFailureReason = RemoteConfigService::FetchFailureReason;
    using TaskStatus = RemoteConfigService::TaskStatus;
    // FetchAsync calls this with the mutex held, so the writes need no lock here. No scripted
    // outcome touches the fetched values or the last success time.
    switch (scripted) {
        case RemoteConfigService::ScriptedFetch::Pending:
            // The task completes although the info says Pending, so a caller has to look at both.
            shared.info.lastFetchStatus = LastFetchStatus::Pending;
            status = TaskStatus::Completed;
            return true;
        case RemoteConfigService::ScriptedFetch::Throttled:
            shared.info.lastFetchStatus = LastFetchStatus::Failure;
            shared.info.lastFetchFailureReason = FetchFailureReason::Throttled;
            shared.info.throttledEndTime = shared.scriptedThrottleEnd;
            status = TaskStatus::Faulted;
            return true;
        case RemoteConfigService::ScriptedFetch::Failed:
        case RemoteConfigService::ScriptedFetch::Canceled:
            shared.info.lastFetchStatus = LastFetchStatus::Failure;
            shared.info.lastFetchFailureReason = FetchFailureReason::Error;
            status = scripted == RemoteConfigService::ScriptedFetch::Failed ? TaskStatus::Faulted
                                                                            : TaskStatus::Canceled;
            return true;
        case RemoteConfigService::ScriptedFetch::FromAddress:
            break;
    }
    return false;
}

// Records the outcome of reading the address, on whichever thread read it.
void RecordFetched(RemoteConfigService::Shared& shared, TaskStatusCell& status, Result<std::string> text) {
    using LastFetchStatus = RemoteConfigService::LastFetchStatus;
    using TaskStatus = RemoteConfigService::TaskStatus;
    // Takes the lock itself, so callers must have released it. Info and values change together
    // under it, and the status is stored last: whoever sees the task done and then calls Info gets
    // this outcome or a newer one.
    std::lock_guard guard(shared.mutex);
    auto values = text ? ParseValues(*text)
                       : Result<std::map<std::string, std::string, std::less<>>>(Fail(text.error()));
    if (!values) {
        Log::Warning("remote config fetch failed: " + values.error());
        // The earlier fetched values and success time stay, so activation after a failure still
        // yields the last good set.
        shared.info.lastFetchStatus = LastFetchStatus::Failure;
        shared.info.lastFetchFailureReason = RemoteConfigService::FetchFailureReason::Error;
        status = TaskStatus::Faulted;
        return;
    }
    // Replaces the whole set rather than merging, so a key absent from the new answer is gone
    // after the next activation.
    shared.fetched = std::move(*values);
    shared.lastSuccess = shared.now();
    shared.info.lastFetchStatus = LastFetchStatus::Success;
    shared.info.fetchTime = *shared.lastSuccess;
    status = TaskStatus::Completed;
}

using Complete = std::function<void(Result<std::string>)>;

void ReadOverHttp(const std::string& address, Complete complete) {
    HttpRequest request;
    request.url = address;
    request.headers = {{"Accept", "application/json"}};
    request.timeoutSeconds = 15.0;
    request.maxBodyBytes = RemoteConfigService::kMaxValuesBytes;
    Http::Send(std::move(request), [complete = std::move(complete)](const HttpOperation& op) {
        complete(op.ok() ? Result<std::string>(op.Text()) : Result<std::string>(Fail(op.error())));
    });
}

// Off the main thread like a web address: a slow disk or a large file must not hold a frame. Only a
// regular file of bounded size is read; a pipe or a device is refused at once. The caller has counted
// the read as running.
void ReadFileOffThread(std::shared_ptr<RemoteConfigService::Shared> shared, const std::string& address,
                       Complete complete) {
    const std::string path = address.rfind("file://", 0) == 0 ? address.substr(7) : address;
    std::thread([shared = std::move(shared), path, complete = std::move(complete)] {
        // Must come before the lock below, because completing takes the same mutex, and before the
        // count drops, so that WaitForFileReads returns true only once the outcome is recorded.
        complete(Files::ReadText(path, RemoteConfigService::kMaxValuesBytes));
        std::lock_guard guard(shared->mutex);
        --shared->fileReadsRunning;
        shared->fileReadDone.notify_all();
    }).detach();
}

}  // namespace

std::shared_ptr<RemoteConfigService::Task> RemoteConfigService::FetchAsync(
    std::chrono::seconds cacheExpiration) {
    auto task = std::make_shared<Task>();
    auto state = task->state_;
    std::unique_lock lock(shared_->mutex);
    const Clock::time_point now = shared_->now();
    // Takes the script and clears it in one step, so it governs a single fetch. It is consulted
    // ahead of the cache, so a scripted failure shows even when cached values are fresh.
    const ScriptedFetch scripted = std::exchange(shared_->scripted, ScriptedFetch::FromAddress);
    if (AnswerScripted(*shared_, scripted, state->status)) return task;

    // Within the expiration the service answers from what it fetched last time.
    if (shared_->lastSuccess && now - *shared_->lastSuccess < cacheExpiration) {
        // With an expiration of 3600 seconds and a success at 1000, a fetch at 4599 ends here
        // (3599 < 3600) and one at 4600 reads again. The fetch time is left as it was.
        shared_->info.lastFetchStatus = LastFetchStatus::Success;
        state->status = TaskStatus::Completed;
        return task;
    }

    const std::string address = shared_->address ? *shared_->address : [] {
        const char* fromEnvironment = std::getenv("CORRIDORS_REMOTE_CONFIG");
        return std::string(fromEnvironment ? fromEnvironment : "");
    }();
    ++shared_->addressReads;

    Complete complete = [shared = shared_, state](Result<std::string> text) {
        RecordFetched(*shared, state->status, std::move(text));
    };
    if (address.empty()) {
        // The lock has to go first: complete runs right here, and RecordFetched locks the same
        // mutex.
        lock.unlock();
        complete(Fail("no remote-configuration address is set"));
    } else if (IsHttp(address)) {
        lock.unlock();
        ReadOverHttp(address, std::move(complete));
    } else {
        // Counted while the lock is still held, so a wait that starts after this call returns
        // cannot miss the read.
        ++shared_->fileReadsRunning;
        lock.unlock();
        ReadFileOffThread(shared_, address, std::move(complete));
    }
    return task;
}

std::shared_ptr<RemoteConfigService::Task> RemoteConfigService::ActivateAsync() {
    auto task = std::make_shared<Task>();
    std::lock_guard lock(shared_->mutex);
    // A copy, so the fetched set can be activated again. Before the first successful fetch this
    // activates an empty set.
    shared_->active = shared_->fetched;
    task->state_->status = TaskStatus::Completed;
    return task;
}

RemoteConfigService::ConfigInfo RemoteConfigService::Info() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->info;
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::lock_guard lock(shared_->mutex);
    std::vector<std::string> keys;
    for (const auto& [key, value] : shared_->active) keys.push_back(key);
    return keys;
}

std::optional<std::string> RemoteConfigService::GetValue(std::string_view key) const {
    std::lock_guard lock(shared_->mutex);
    const auto it = shared_->active.find(key);
    if (it == shared_->active.end()) return std::nullopt;
    return it->second;
}

void RemoteConfigService::SetAddress(std::string address) {
    std::lock_guard lock(shared_->mutex);
    shared_->address = std::move(address);
}

std::string RemoteConfigService::Address() const {
    std::lock_guard lock(shared_->mutex);
    if (shared_->address) return *shared_->address;
    const char* fromEnvironment = std::getenv("CORRIDORS_REMOTE_CONFIG");
    return fromEnvironment ? fromEnvironment : "";
}

void RemoteConfigService::ScriptNextFetch(ScriptedFetch outcome, Clock::time_point throttledUntil) {
    std::lock_guard lock(shared_->mutex);
    shared_->scripted = outcome;
    shared_->scriptedThrottleEnd = throttledUntil;
}

void RemoteConfigService::SetClock(std::function<Clock::time_point()> now) {
    std::lock_guard lock(shared_->mutex);
    // An empty function brings the system clock back.
    shared_->now = now ? std::move(now) : [] { return Clock::now(); };
}

bool RemoteConfigService::WaitForFileReads(std::chrono::milliseconds limit) const {
    std::unique_lock lock(shared_->mutex);
    // Waiting releases the mutex, which the reading thread needs to record its outcome. Web
    // requests are not counted, so they are not waited for.
    return shared_->fileReadDone.wait_for(lock, limit, [this] { return shared_->fileReadsRunning == 0; });
}

int RemoteConfigService::AddressReads() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->addressReads;
}

void RemoteConfigService::Reset() {
    // A fetch still running on another thread writes into the old state, which nothing reads any more.
    shared_ = std::make_shared<Shared>();
}

}  // namespace engine
