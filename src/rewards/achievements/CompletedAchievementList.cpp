/*
 * Reads the joined list text into entries and builds the text of a single entry. Parse cuts the
 * text at ";" and each piece at "_", and a malformed piece costs only itself, not the rest of the
 * list.
 */
#include "rewards/achievements/CompletedAchievementList.h"

#include <algorithm>
#include <cctype>

#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Empty pieces are kept, so "6_1_0;" gives "6_1_0" and "". The parts are views into the text and
// must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t cut = text.find(separator);
        parts.push_back(text.substr(0, cut));
        if (cut == std::string_view::npos) return parts;
        text.remove_prefix(cut + 1);
    }
}

// Nine digits reach 999999999 at most, which fits a 32-bit int; Parse relies on this when it uses
// the parsed star without a check.
bool IsDecimal(std::string_view text) {
    return !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

void Refuse(std::string_view entry, std::string_view why) {
    engine::Log::Warning("Achievement list entry \"" + std::string(entry.substr(0, 40)) +
                         "\" skipped: " + std::string(why));
}

}  // namespace

std::vector<CompletedAchievementEntry> CompletedAchievementList::Parse(std::string_view text) {
    std::vector<CompletedAchievementEntry> entries;
    if (text.empty() || text == "NA") return entries;
    if (text.size() > kMaxTextLength) {
        engine::Log::Warning("Achievement list of " + std::to_string(text.size()) +
                             " characters refused; at most " + std::to_string(kMaxTextLength) + " are read");
        return entries;
    }
    for (std::string_view entry : Split(text, ';')) {
        const std::vector<std::string_view> fields = Split(entry, '_');
        // A trailing ";" ends up here too, as an empty entry with one field.
        if (fields.size() != 3) {
            Refuse(entry, "an entry is an id, a star and a flag joined by \"_\"");
            continue;
        }
        if (!IsDecimal(fields[0]) || !IsDecimal(fields[1])) {
            Refuse(entry, "its id and star must be decimal numbers");
            continue;
        }
        // The flag has to be present for the count of three, but its value is neither checked nor
        // kept.
        entries.push_back({std::string(fields[0]), *engine::Numbers::ParseInt(fields[1])});
    }
    return entries;
}

std::string CompletedAchievementList::Entry(std::string_view id, int star, bool completed) {
    return std::string(id) + "_" + std::to_string(star) + (completed ? "_1" : "_0");
}

}  // namespace game
