#pragma once
// The house-trailer list as plain text rules: the list file's rows, the version setting, and the
// countdown under a playing trailer. No scene objects in here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/housead/videos/VideoDetailsForWSA.h"

namespace game::house_video {

// Rows in file order after the header; rows naming `ownStoreId` are left out, and so are rows with
// fewer than five fields, an id that is not a whole number, or a trailer or icon name that is not a
// bare file name (each with a log line).
std::vector<VideoDetailsForWSA> ParseVideoList(std::string_view text, std::string_view ownStoreId);

// "version,count": the version (1 when it does not read) and the trailer count (0 likewise).
struct VersionSetting {
    int version = 1;
    int count = 0;
};
VersionSetting ParseVersionSetting(std::string_view value);

// The countdown under a trailer with `secondsLeft` whole seconds to go, in the language `languageCode`.
std::string TimerText(int secondsLeft, std::string_view languageCode);

}  // namespace game::house_video
