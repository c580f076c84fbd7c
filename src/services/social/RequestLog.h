#pragma once
// The coin requests the player sent, one "FBReqData" element per (own id, friend id, kind), with the
// time it went out, so each kind goes to one friend at most once a calendar day. Kept as plain XML in
// the data folder and written whole after every change; a fresh log starts from the packaged template.
// The day rule and the time texts live here too.

#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/Xml.h"
#include "engine/core/Result.h"

namespace game {

// A local date and time to the second; the default is the smallest one.
struct RequestTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const RequestTime&) const = default;

    static RequestTime Now();
    // "3/5/2024 4:07:09 PM": month/day/year, 12-hour clock with seconds and AM/PM.
    std::string ToText() const;
    // The same shape back; none for anything else (a day that the month does not hold included).
    static std::optional<RequestTime> Parse(std::string_view text);
    // "yyyy-MM-dd HH:mm:ss".
    std::string Sortable() const;
};

// True when the current year, month number or day of the month is greater than the previous one (each
// compared on its own), or both times print the same to the second.
bool IsDayChanged(const RequestTime& currentTime, const RequestTime& previousTime);

class RequestLog {
public:
    static constexpr const char* kFileName = "FacebookData.xml";
    static constexpr const char* kTemplate = "DataFiles/FacebookData";

    // The file in the data folder, made from the template first when there is none. A file that does not
    // read as XML is put aside and a fresh log started, with a log line.
    engine::Status Open();
    bool isOpen() const { return doc_.has_value(); }

    // The time of the first entry anywhere in the log that matches all three; `whenMissing` when none
    // does, the smallest time when its text does not parse.
    RequestTime TimeStamp(std::string_view meId, std::string_view fbId, std::string_view data,
                          const RequestTime& whenMissing);
    void Insert(std::string_view meId, std::string_view fbId, std::string_view data,
                std::string_view timeStamp);
    // Removes the first matching entry and saves; without a match nothing is written.
    void Remove(std::string_view meId, std::string_view fbId, std::string_view data);
    engine::Status Save() const;
    // A fresh copy of the template over the file.
    void Clear();
    int EntryCount();

private:
    engine::XmlNode Find(std::string_view meId, std::string_view fbId, std::string_view data) const;
    static engine::Result<engine::XmlDocument> Template();

    std::optional<engine::XmlDocument> doc_;
};

}  // namespace game
