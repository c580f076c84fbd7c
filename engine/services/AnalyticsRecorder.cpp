/*
 * Appends each report as one line of JSON to a file and reads the lines back as records. The
 * reporting calls build a JSON object and hand it to Append, which drops it in read-only mode and
 * otherwise writes it under a mutex that reading takes too. The read-only flag, the collection
 * flag and the dependency override are process-wide statics, so a setting holds for later calls
 * from anywhere. A dependency check leaves the file alone: its answer is posted to the runtime's
 * loop, and the caller polls the returned object.
 */
#include "engine/services/AnalyticsRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {

// Held by Append and by the ReadAll that opens the file, so this process does not read while it
// writes. It is not recursive: code holding it must not call either of them.
std::mutex& FileMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& DependencyOverride() {
    static std::string status;
    return status;
}

// The override wins over the environment, and the environment over the default. An empty text
// counts as unset in both.
std::string CurrentDependencyStatus() {
    if (!DependencyOverride().empty()) return DependencyOverride();
    if (const char* env = std::getenv("CORRIDORS_ANALYTICS_DEPENDENCIES"); env && *env) return env;
    return "Available";
}

std::atomic<bool>& ReadOnly() {
    static std::atomic<bool> readOnly{false};
    return readOnly;
}

std::atomic<bool>& Collecting() {
    static std::atomic<bool> collecting{true};
    return collecting;
}

void Append(const nlohmann::json& line) {
    if (ReadOnly()) return;
    // Indent -1 keeps the object on one line, and JSON escapes line breaks inside strings, so one
    // record stays one line. The replace handler substitutes invalid UTF-8, where the default one
    // would throw out of a reporting call.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(FileMutex());
    const auto path = AnalyticsRecorder::RecordPath();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Only ever a regular file of ours: a pipe under the name would hold the open until someone reads,
    // a link would send the lines elsewhere.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat info {};
    // Tests the open descriptor, not the path, so the file checked is the file written. A pipe
    // that already has a reader does open, and is turned away here.
    const bool usable = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const std::string record = text + '\n';
    const bool written =
        usable && ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    if (fd >= 0) ::close(fd);
    // Reporting must never disturb the game; the line is lost, the console says so once per call.
    if (!written) Log::Warning("analytics: cannot write " + path.string());
}

}  // namespace

std::shared_ptr<AnalyticsRecorder::DependencyCheck> AnalyticsRecorder::CheckAndFixDependencies() {
    auto check = std::make_shared<DependencyCheck>();
    // Read now, not in the posted task: a status set before the task runs affects later checks
    // only. The task shares ownership of the check, so the caller may drop its pointer early.
    std::string status = CurrentDependencyStatus();
    // The real service answers from its own thread; the answer is handed to the main loop like theirs.
    Runtime::Current().Post([check, status = std::move(status)] {
        check->status_ = status;
        check->done_ = true;
    });
    return check;
}

void AnalyticsRecorder::SetReadOnly(bool readOnly) {
    ReadOnly() = readOnly;
}

bool AnalyticsRecorder::IsReadOnly() {
    return ReadOnly();
}

void AnalyticsRecorder::SetDependencyStatus(std::string status) {
    DependencyOverride() = std::move(status);
}

void AnalyticsRecorder::LogEvent(std::string_view name, const Parameters& params) {
    if (!Collecting()) return;
    nlohmann::json line = {{"kind", "event"}, {"name", name}};
    // A default json value is null; starting from an object writes an event without parameters as
    // {}. A key given twice keeps its last value.
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [key, value] : params) fields[key] = value;
    line["params"] = std::move(fields);
    Append(line);
}

void AnalyticsRecorder::SetUserProperty(std::string_view name, std::string_view value) {
    if (!Collecting()) return;
    Append({{"kind", "user_property"}, {"name", name}, {"value", value}});
}

void AnalyticsRecorder::Log(std::string_view line) {
    Append({{"kind", "log"}, {"value", line}});
}

void AnalyticsRecorder::SetCustomKey(std::string_view key, std::string_view value) {
    Append({{"kind", "key"}, {"name", key}, {"value", value}});
}

void AnalyticsRecorder::SetAnalyticsCollectionEnabled(bool enabled) {
    // The exchange sets the flag and yields the old value in one step, so of two threads making
    // the same change one records it. From the initial on, enabling writes nothing and disabling
    // writes "off".
    if (Collecting().exchange(enabled) == enabled) return;
    Append({{"kind", "setting"}, {"name", "analytics_collection"}, {"value", enabled ? "on" : "off"}});
}

bool AnalyticsRecorder::IsAnalyticsCollectionEnabled() {
    return Collecting();
}

std::filesystem::path AnalyticsRecorder::RecordPath() {
    return Paths::DataFolder() / "analytics.jsonl";
}

std::vector<AnalyticsRecorder::Record> AnalyticsRecorder::ReadAll() {
    std::vector<Record> records;
    std::lock_guard lock(FileMutex());
    std::ifstream in(RecordPath(), std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        const auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) continue;
        Record record;
        // Gives empty text for a field that is absent or not a string, since get would throw on
        // another type.
        auto readText = [&line](const char* field) {
            const auto it = line.find(field);
            return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        record.kind = readText("kind");
        record.name = readText("name");
        record.value = readText("value");
        if (const auto params = line.find("params"); params != line.end() && params->is_object()) {
            for (const auto& [key, value] : params->items()) {
                if (value.is_string()) record.params[key] = value.get<std::string>();
            }
        }
        if (!record.kind.empty()) records.push_back(std::move(record));
    }
    return records;
}

std::vector<AnalyticsRecorder::Record> AnalyticsRecorder::ReadAll(std::string_view kind) {
    std::vector<Record> all = ReadAll();
    std::vector<Record> chosen;
    for (auto& record : all) {
        if (record.kind == kind) chosen.push_back(std::move(record));
    }
    return chosen;
}

}  // namespace engine
