/*
 * Keeps the sent requests in one XML document held in memory and mirrored to a file. Reads and
 * changes open the log on first use, and each change goes through Save, which writes the whole
 * document. Times are stored as text, so RequestTime's ToText and Parse must stay exact opposites
 * or saved entries lose their time.
 */
#include "services/social/RequestLog.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"

namespace game {

namespace {

// Existing files hold this element name; with another one Find and EntryCount would no longer see
// their entries.
constexpr const char* kEntry = "FBReqData";

bool IsLeapYear(int year) {
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so it must already be 1 to 12.
int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads digits up to `stop` (or the end); false when there are none or anything else comes first.
bool ReadNumber(std::string_view& text, char stop, int& value) {
    const std::size_t end = stop ? text.find(stop) : text.size();
    // At most four characters are accepted, which keeps the value far from overflowing an int.
    if (end == std::string_view::npos || end == 0 || end > 4) return false;
    const auto part = text.substr(0, end);
    const auto [at, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops quietly at the first character it cannot use, so "3a" is refused only
    // because the end was not reached.
    if (error != std::errc() || at != part.data() + part.size()) return false;
    text.remove_prefix(stop ? end + 1 : end);
    return true;
}

std::filesystem::path LogPath() {
    return engine::Paths::DataFolder() / RequestLog::kFileName;
}

}  // namespace

RequestTime RequestTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string RequestTime::ToText() const {
    // Hours 0 and 12 both print as 12, told apart by AM and PM; 16 prints as 4 PM.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", month, day, year, hour12, minute, second,
                  hour < 12 ? "AM" : "PM");
    return text;
}

std::optional<RequestTime> RequestTime::Parse(std::string_view text) {
    RequestTime t;
    int hour12 = 0;
    // Each call cuts its number and separator off the front, so the order is the format. "3/5/2024
    // 4:07:09 PM" gives 3, 5, 2024, 4, 7, 9 and leaves "PM".
    if (!ReadNumber(text, '/', t.month) || !ReadNumber(text, '/', t.day) || !ReadNumber(text, ' ', t.year) ||
        !ReadNumber(text, ':', hour12) || !ReadNumber(text, ':', t.minute) ||
        !ReadNumber(text, ' ', t.second))
        return std::nullopt;
    if (text != "AM" && text != "PM") return std::nullopt;
    // The month is tested before DaysIn uses it as an index, so keep this order.
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysIn(t.year, t.month) || hour12 < 1 || hour12 > 12 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    // 12 AM becomes 0, 12 PM becomes 12 and 4 PM becomes 16.
    t.hour = hour12 % 12 + (text == "PM" ? 12 : 0);
    return t;
}

std::string RequestTime::Sortable() const {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

bool IsDayChanged(const RequestTime& currentTime, const RequestTime& previousTime) {
    // From 31 January to 1 February the day number falls but the month rises, so the result is
    // true; 9:00 and 17:00 on one date give false.
    return currentTime.year > previousTime.year || currentTime.month > previousTime.month ||
           currentTime.day > previousTime.day || currentTime.Sortable() == previousTime.Sortable();
}

engine::Result<engine::XmlDocument> RequestLog::Template() {
    auto text = engine::Resources::LoadText(kTemplate);
    if (!text) return engine::Fail("the packaged request log is missing: " + text.error());
    return engine::XmlDocument::Parse(*text);
}

engine::Status RequestLog::Open() {
    const auto path = LogPath();
    if (engine::Files::IsFile(path)) {
        auto text = engine::Files::ReadText(path);
        // A failed read and a failed parse end up in the same error, so both take the fresh start
        // below.
        auto doc = text ? engine::XmlDocument::Parse(*text)
                        : engine::Result<engine::XmlDocument>(engine::Fail(text.error()));
        if (doc) {
            doc_ = std::move(*doc);
            return engine::Status::Ok();
        }
        engine::Log::Warning("social requests: " + std::string(kFileName) + " does not read (" + doc.error() +
                             "); a fresh log starts");
        if (auto aside = engine::Files::MoveAside(path, "unreadable"); !aside)
            engine::Log::Warning("social requests: " + aside.error());
    }
    auto fresh = Template();
    if (!fresh) return engine::Fail(fresh.error());
    // Save writes doc_, so it must be set first. If the write fails, the log still counts as open
    // and works from memory.
    doc_ = std::move(*fresh);
    return Save();
}

engine::XmlNode RequestLog::Find(std::string_view meId, std::string_view fbId, std::string_view data) const {
    if (!doc_) return {};
    for (const engine::XmlNode& entry : doc_->Root().Descendants(kEntry)) {
        if (entry.Attribute("MeId") == meId && entry.Attribute("FbId") == fbId &&
            entry.Attribute("Data") == data)
            return entry;
    }
    return {};
}

RequestTime RequestLog::TimeStamp(std::string_view meId, std::string_view fbId, std::string_view data,
                                  const RequestTime& whenMissing) {
    // The result can be ignored: without a document Find returns an empty node and the caller gets
    // whenMissing.
    if (!isOpen()) (void)Open();
    const engine::XmlNode entry = Find(meId, fbId, data);
    if (!entry) return whenMissing;
    return RequestTime::Parse(entry.Attribute("TimeStamp")).value_or(RequestTime{});
}

void RequestLog::Insert(std::string_view meId, std::string_view fbId, std::string_view data,
                        std::string_view timeStamp) {
    if (!isOpen() && !Open()) return;
    // Nothing looks for an equal entry first, and TimeStamp reads the first match, so replacing a
    // time takes a Remove before the Insert. The time text must have ToText's shape to be read
    // back.
    engine::XmlNode entry = doc_->Root().AppendChild(kEntry);
    entry.SetAttribute("MeId", meId).SetAttribute("FbId", fbId).SetAttribute("Data", data);
    entry.SetAttribute("TimeStamp", timeStamp);
    if (auto saved = Save(); !saved) engine::Log::Warning("social requests: " + saved.error());
}

void RequestLog::Remove(std::string_view meId, std::string_view fbId, std::string_view data) {
    if (!isOpen() && !Open()) return;
    const engine::XmlNode entry = Find(meId, fbId, data);
    // Find searches at any depth, so the entry is removed through its own parent and not the root.
    if (!entry || !entry.Parent().RemoveChild(entry)) return;
    if (auto saved = Save(); !saved) engine::Log::Warning("social requests: " + saved.error());
}

engine::Status RequestLog::Save() const {
    if (!doc_) return engine::Fail("the request log is not open");
    return engine::Files::WriteAtomic(LogPath(), doc_->ToString());
}

void RequestLog::Clear() {
    // The template is loaded before anything is replaced, so a failure leaves the current log as
    // it was.
    auto fresh = Template();
    if (!fresh) {
        engine::Log::Warning("social requests: " + fresh.error());
        return;
    }
    doc_ = std::move(*fresh);
    if (auto saved = Save(); !saved) engine::Log::Warning("social requests: " + saved.error());
}

int RequestLog::EntryCount() {
    if (!isOpen()) (void)Open();
    return doc_ ? static_cast<int>(doc_->Root().Descendants(kEntry).size()) : 0;
}

}  // namespace game
