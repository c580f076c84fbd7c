/*
 * Turns the two configuration texts into frequency records. The first text is split by '_' into
 * entries, by '@' into location and steps, and by ',' into single steps; the second is then laid
 * over the list by index to set the ad types.
 */
#include "ads/AdsFrequenciesManager.h"

#include <charconv>

namespace game {

namespace {

// Empty parts are kept, so an empty text gives one empty part. The parts are views into the text,
// which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The whole piece must be a number: an empty piece, "2x" or " 2" fails.
bool ParseInt(std::string_view text, int& value) {
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, value);
    return ec == std::errc{} && ptr == last;
}

}  // namespace

void AdsFrequenciesManager::ResetCounters() {
    Ad_customRange_Interstitial = 0;
    Ad_customRange_Interstitial_video = 0;
    interstitial_video_count = 0;
    interstitial_count = 0;
    CurruntOccurenceCount = 0;
}

void ParseAdsFrequencies(std::vector<AdsFrequenciesManager>& list, std::string_view adsFrequency,
                         std::string_view adsType) {
    for (AdsFrequenciesManager& record : list) record.ResetCounters();
    if (!adsFrequency.empty()) {
        for (std::string_view entry : Split(adsFrequency, '_')) {
            const std::vector<std::string_view> pieces = Split(entry, '@');
            if (pieces.size() < 2) continue;
            AdsFrequenciesManager record;
            record.location = std::string(pieces[0]);
            int running = 0;
            for (std::string_view value : Split(pieces[1], ',')) {
                int step = 0;
                if (!ParseInt(value, step) || step == 0) continue;
                // Steps become running positions: "2,2,2" is stored as 2, 4, 6 and "1,3" as 1, 4.
                running += step;
                record.freq.push_back(running);
            }
            if (!record.freq.empty()) list.push_back(std::move(record));
        }
    }
    const std::vector<std::string_view> types = Split(adsType, ',');
    for (std::size_t i = 0; i < types.size() && i < list.size(); ++i) {
        int type = 0;
        // A type outside 0 to 2, or one that is no number, leaves the record's type as it was.
        if (ParseInt(types[i], type) && type >= 0 && type <= 2) list[i].adType = static_cast<ADType>(type);
    }
}

}  // namespace game
