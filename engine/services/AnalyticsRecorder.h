#pragma once
// The analytics and crash-report service as the game talks to it, kept locally: every event, user
// property, crash-report log line and custom key is appended as one JSON line to "analytics.jsonl" in
// the data folder, where a developer (or a test) reads what the game reported.
//
// Line shapes:
//   {"kind":"event","name":"level_start_classic","params":{"level_name":"Level-3"}}
//   {"kind":"user_property","name":"player_type","value":"Expert"}
//   {"kind":"log","value":"Opened: MainMenu"}
//   {"kind":"key","name":"CurrentScreen","value":"MainMenu"}
//   {"kind":"setting","name":"analytics_collection","value":"on"}
//
// Starting the service checks its dependencies like the real one does; the answer comes back on the
// main thread a frame later. The result is a setting (SetDependencyStatus, or the environment variable
// CORRIDORS_ANALYTICS_DEPENDENCIES) so the failure path can be tried.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AnalyticsRecorder {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    struct Record {
        std::string kind;  // "event", "user_property", "log" or "key"
        std::string name;
        std::string value;
        std::map<std::string, std::string> params;
    };

    // The answer of a dependency check, available once IsDone().
    class DependencyCheck {
    public:
        bool IsDone() const { return done_; }
        // "Available" when the service can run; any other text names what is missing.
        const std::string& status() const { return status_; }

    private:
        friend class AnalyticsRecorder;
        bool done_ = false;
        std::string status_;
    };

    static std::shared_ptr<DependencyCheck> CheckAndFixDependencies();
    // What the next checks answer; empty restores the default ("Available", unless the environment says
    // otherwise).
    static void SetDependencyStatus(std::string status);

    static void LogEvent(std::string_view name, const Parameters& params = {});
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void Log(std::string_view line);
    static void SetCustomKey(std::string_view key, std::string_view value);
    // Collection of events and user properties (crash-report lines and keys are not affected); on
    // until turned off. Each change (not a repeat) is recorded as a "setting" line.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsAnalyticsCollectionEnabled();

    // While set, records are dropped instead of written: a run that must leave the data folder as it is.
    static void SetReadOnly(bool readOnly);
    static bool IsReadOnly();

    static std::filesystem::path RecordPath();
    // Every line of the record file that reads; a torn or foreign line is skipped.
    static std::vector<Record> ReadAll();
    static std::vector<Record> ReadAll(std::string_view kind);
};

}  // namespace engine
