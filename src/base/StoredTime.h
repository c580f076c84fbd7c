#pragma once
// Times kept in the preferences. Sessions and the lives clock keep the 64-bit binary form as signed
// decimal text; the daily and weekly windows keep the "en-US" general form. Either way a text that
// does not read back as a time counts as absent (one warning line): the keys are ours, but a damaged
// store must never stop a launch or a countdown.

#include <optional>
#include <string_view>

#include "engine/time/DateTime.h"

namespace game {

class StoredTime {
public:
    StoredTime() = delete;

    static void WriteBinary(std::string_view key, const engine::DateTime& time);
    static std::optional<engine::DateTime> ReadBinary(std::string_view key);

    static void WriteGeneral(std::string_view key, const engine::DateTime& time);
    static std::optional<engine::DateTime> ReadGeneral(std::string_view key);
};

}  // namespace game
