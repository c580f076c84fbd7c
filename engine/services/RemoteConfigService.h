#pragma once
// The remote-configuration service, as a game reaches it: fetch values (with a cache expiration),
// activate the fetched set, then read activated values by key. Values come from a JSON object at an
// address named in a setting: a file path ("file://" optional) or an "http://" / "https://" address,
// whose members are the keys ({"Energy_maxLivesCount": 7, "wrongMovePercentage": "5,7,9"}). The
// address is CORRIDORS_REMOTE_CONFIG from the environment unless SetAddress names one; without an
// address every fetch fails, as it would offline.
//
// A fetch from a file or over HTTP completes on a later frame (the file is read on a thread of its
// own, the request on a web worker); a scripted fetch and every activation complete at once. An
// answer is at most kMaxValuesBytes and nested at most a few levels; anything else fails the fetch
// with one log line, and only a regular file is read at a file address. The tasks they return can be
// awaited from a routine. Tests can script the next fetch's outcome and the clock.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RemoteConfigService {
public:
    using Clock = std::chrono::system_clock;

    enum class TaskStatus { Running, Completed, Faulted, Canceled };
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Invalid, Throttled, Error };

    class Task {
    public:
        Task();
        bool IsDone() const;
        TaskStatus status() const;

    private:
        friend class RemoteConfigService;
        struct State;
        std::shared_ptr<State> state_;
    };

    struct ConfigInfo {
        LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
        Clock::time_point fetchTime{};         // of the last successful fetch
        Clock::time_point throttledEndTime{};  // when a throttled fetch may be tried again
    };

    // What the next fetch does instead of reading the address.
    enum class ScriptedFetch { FromAddress, Pending, Throttled, Failed, Canceled };

    // The values are about a hundred short numbers and texts; a megabyte leaves plenty of room.
    static constexpr std::size_t kMaxValuesBytes = std::size_t(1) << 20;

    static RemoteConfigService& Instance();

    std::shared_ptr<Task> FetchAsync(std::chrono::seconds cacheExpiration);
    // Makes the last fetched values the active ones.
    std::shared_ptr<Task> ActivateAsync();

    ConfigInfo Info() const;
    // Keys of the active values, sorted.
    std::vector<std::string> Keys() const;
    // An active value as text: strings as they are, numbers in JSON's form, booleans "true"/"false".
    std::optional<std::string> GetValue(std::string_view key) const;

    void SetAddress(std::string address);
    std::string Address() const;

    // Tests.
    void ScriptNextFetch(ScriptedFetch outcome, Clock::time_point throttledUntil = {});
    void SetClock(std::function<Clock::time_point()> now);
    // How many fetches read the address (a fetch served from the service's cache does not).
    int AddressReads() const;
    // Blocks until every file read in flight has finished (its outcome is then recorded) or the limit
    // passes. True when they finished.
    bool WaitForFileReads(std::chrono::milliseconds limit) const;
    void Reset();

    struct Shared;

private:
    RemoteConfigService();
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
