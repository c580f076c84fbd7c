#pragma once
// A per-location frequency plan for interstitials, parsed from two configuration texts:
// "Location@2,2,2_Other@1,3" gives each location its cumulative positions, "2,2" each its ad type.

#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class Ads_Location {
    ClassicLevelComplete = 0,
    FunModeLevelComplete = 1,
    MultiplayerLevelComplete = 2,
    LevelFail = 3,
    CustomiseBack = 4,
    DailyRewardBack = 5,
    AchivementClaimBack = 6,
    WeeklyDayComplete = 7,
};

enum class ADType { interstitial = 0, interstitial_video = 1, alternate = 2, custom = 3 };

struct AdsFrequenciesManager {
    std::string location;
    std::vector<int> freq;
    ADType adType = ADType::interstitial;
    int Ad_customRange_Interstitial = 0;
    int Ad_customRange_Interstitial_video = 0;
    int interstitial_video_count = 0;
    int interstitial_count = 0;
    int CurruntOccurenceCount = 0;

    void ResetCounters();
};

// Resets the counters of the records already there and appends the plan's records to them. Entries
// without positions are dropped; values that are not whole numbers, or are 0, add nothing.
void ParseAdsFrequencies(std::vector<AdsFrequenciesManager>& list, std::string_view adsFrequency,
                         std::string_view adsType);

}  // namespace game
