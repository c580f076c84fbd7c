#pragma once
// The crash reports' log lines and keys, for code below the services that report them (the screen stack
// names the open screen, button taps leave a line). The start-up wiring supplies the lookup; until it
// does, and while the reporting service is not there, nothing is logged.

#include <functional>
#include <string_view>
#include <utility>

namespace game {

class CrashReportLog {
public:
    using Lookup = std::function<CrashReportLog*()>;

    virtual ~CrashReportLog() = default;

    virtual void LogCrashlyticsLogs(std::string_view logMessage) = 0;
    virtual void LogCrashlyticsCustomKeys(std::string_view key, std::string_view value) = 0;

    static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
    // The reporting service, or null.
    static CrashReportLog* Current() { return lookup_ ? lookup_() : nullptr; }

private:
    static inline Lookup lookup_;
};

}  // namespace game
