#include "menus/housead/videos/VideoList.h"

#include <algorithm>
#include <cctype>

#include "ads/house/SpotAdCatalogue.h"
#include "base/ExtentionMenthods.h"
#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"

namespace game::house_video {

namespace {

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

std::string TrimEnd(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(0, end));
}

}  // namespace

std::vector<VideoDetailsForWSA> ParseVideoList(std::string_view text, std::string_view ownStoreId) {
    std::vector<VideoDetailsForWSA> rows;
    const std::vector<std::string> lines = spot_ad::SplitList(text, '\n');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (spot_ad::Trim(lines[i]).empty()) continue;
        const std::vector<std::string> fields = spot_ad::SplitList(lines[i], ',');
        if (fields.size() == 1) continue;
        if (fields.size() < 5) {
            engine::Log::Warning("house videos: row " + std::to_string(i) + " has fewer than five fields");
            continue;
        }
        const auto id = engine::Numbers::ParseInt(WithoutBlanks(fields[0]));
        if (!id) {
            engine::Log::Warning("house videos: row " + std::to_string(i) + " has no numeric id");
            continue;
        }
        const std::string video = TrimEnd(WithoutBlanks(fields[2]));
        const std::string store = TrimEnd(WithoutBlanks(fields[3]));
        const std::string image = TrimEnd(WithoutBlanks(fields[4]));
        if (!spot_ad::IsBareFileName(video + ".mp4") || !spot_ad::IsBareFileName(image + ".png")) {
            engine::Log::Warning("house videos: row " + std::to_string(i) + " names no plain file");
            continue;
        }
        if (store == ownStoreId) continue;
        rows.emplace_back(*id, TrimEnd(fields[1]), store, video, image);
    }
    return rows;
}

VersionSetting ParseVersionSetting(std::string_view value) {
    const auto comma = value.find(',');
    VersionSetting setting;
    setting.version = ExtentionMenthods::TryParseInt(value.substr(0, comma), 1);
    setting.count = comma == std::string_view::npos ? 0 : ExtentionMenthods::TryParseInt(value.substr(comma + 1), 0);
    return setting;
}

std::string TimerText(int secondsLeft, std::string_view languageCode) {
    if (secondsLeft <= 0) return {};
    if (languageCode == "EN") return std::to_string(secondsLeft) + " seconds remaining";
    return std::to_string(secondsLeft);
}

}  // namespace game::house_video
