// The facade's small pieces of state for other screens: the daily-puzzle window and the weekly week,
// the review-reward wait of the level-end screens and the play counters behind analytics.

#include <cctype>
#include <string>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/StoredTime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "frame/sessions/SessionManager.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "profile/windows/WeeklyWeek.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::Prefs;

constexpr double kDaySeconds = 86400;
// 23 hours in seconds, one hour (3600) short of the full day above.
constexpr double kLastHourStart = 82800;
constexpr const char* kDailyTimerKey = "Dailypuzzle_Timer";
constexpr const char* kLastHourKey = "Remaining1hour_Dp";

// The clock the player cannot move by setting the device's time.
engine::DateTime UnbiasedUtcNow() {
    return engine::Clock::SteadyUtcNow();
}

engine::DateTime WeeklyNow() {
    return Constants::IsLocalTime ? engine::Clock::Now() : UnbiasedUtcNow();
}

void SetProperty(std::string_view name, int value) {
    FirebaseController::analytics->SetUserProperty(name, std::to_string(value));
}

// Returns the count with this event included: a stored 4 becomes 5, and 5 is what analytics gets.
int Bump(const char* key) {
    const int value = Prefs::GetInt(key) + 1;
    Prefs::SetInt(key, value);
    return value;
}

std::optional<engine::DateTime> ReadOptional(const char* key) {
    return StoredTime::ReadGeneral(key);
}

// No time is stored as no key, so ReadOptional finds it absent again next time.
void WriteOptional(const char* key, const std::optional<engine::DateTime>& time) {
    if (time) {
        StoredTime::WriteGeneral(key, *time);
    } else {
        Prefs::DeleteKey(key);
    }
}

}  // namespace

// ---- Counters

void UserProfile::UpdateTotalAdsSeen(bool reset, AdPlacement /*mPlacement*/) {
    if (reset) {
        for (const char* key :
             {"TotalAdsSeen", "TotalLevelSkipAds", "TotalRescueAds", "TotalRewardedOtherAds"})
            Prefs::SetInt(key, 0);
        return;
    }
    const int total = Bump("TotalAdsSeen");
    SetProperty("Video_Watcher", total);
    const int sessions =
        SessionManager::Exists() ? SessionManager::Instance().currentSessionInfo.currentSessionCount : 0;
    // Guards the division below, and also covers the case where no session manager exists.
    if (sessions <= 0) return;
    // Whole-number division, then the highest band reached: 23 ads in 4 sessions give 5, reported
    // as "5". Below 2 nothing is sent, so a band reported earlier stands.
    const int perSession = total / sessions;
    for (int band : {7, 5, 2}) {
        if (perSession >= band) {
            FirebaseController::analytics->SetUserProperty("Adwatcher_AVG", std::to_string(band));
            return;
        }
    }
}

void UserProfile::UpdateTotalAdBannerClicked(bool reset) {
    if (reset) {
        Prefs::SetInt("TotalAdBannerClicked", 0);
        return;
    }
    SetProperty("Banner_Ad_Clicker", Bump("TotalAdBannerClicked"));
}

void UserProfile::UpdateTotalInterestitialAdsClicked(bool reset) {
    if (reset) {
        Prefs::SetInt("TotalInterestitialAdsClick", 0);
        return;
    }
    SetProperty("Interstitial_Ad_Clicker", Bump("TotalInterestitialAdsClick"));
}

void UserProfile::UpdateTotalInApps(bool reset) {
    if (reset) {
        Prefs::SetInt("TotalInApps", 0);
        return;
    }
    Bump("TotalInApps");
}

int UserProfile::GetTotalAdsSeen() const {
    return Prefs::GetInt("TotalAdsSeen");
}
int UserProfile::GetTotalAdBannerClicked() const {
    return Prefs::GetInt("TotalAdBannerClicked");
}
int UserProfile::GetShopOpenCount() const {
    return Prefs::GetInt("ShopOpenCount");
}
int UserProfile::GetTotalInApps() const {
    return Prefs::GetInt("TotalInApps");
}

// ---- Review reward

bool UserProfile::IsReviewGiftCollected(int levelNo) {
    // Read as numbers: searching the text for "4" would also find the 4 of a collected 14.
    const std::string listed = Prefs::GetString("collectedgift");
    // Here -1 means that no number is being read, which keeps it distinct from a number that is 0.
    long long current = -1;
    // Runs one step past the end so that a number closing the text is compared too. In "4,14" the
    // comma ends the 4, and the extra step ends the 14.
    for (std::size_t i = 0; i <= listed.size(); ++i) {
        const bool digit = i < listed.size() && std::isdigit(static_cast<unsigned char>(listed[i]));
        if (digit) {
            if (current < 0) current = 0;
            // Once the value reaches a billion further digits are dropped, so a long run of digits
            // cannot overflow.
            if (current < 1'000'000'000) current = current * 10 + (listed[i] - '0');
        } else if (current >= 0) {
            if (current == levelNo) return true;
            current = -1;
        }
    }
    return false;
}

engine::Routine UserProfile::CheckingForNativeRewardPopup() {
    IsReviewRewardAvailable = false;
    if (gameMode == GameModes::MultiplayerMode) co_return;
    const int level = LastUnlockLevel();
    // With no check installed the reward counts as not due.
    const bool due = IsReviewRewardPopupAvailable && IsReviewRewardPopupAvailable(level);
    if (!due || IsReviewGiftCollected(level)) {
        IsReviewRewardAvailable = false;
        co_return;
    }
    // Raised before the first wait, so that the level-end screens are already held during the 0.3
    // seconds before the popup opens.
    IsReviewRewardAvailable = true;
    co_await engine::WaitForSeconds{0.3f};
    InputController::Instance().DisableInputForDelay(1.0f);
    StackManager* stack = StackManager::Instance();
    // Without a stack the handle is empty and the loop below ends at once.
    engine::Handle<engine::GameObject> popup(stack ? stack->SpawnUIScreen(screen_names::kReviewRewardPopup)
                                                   : nullptr);
    // The popup clears the flag when it closes. One that never opened, or went without clearing it,
    // must not hold the level-end screens forever.
    while (IsReviewRewardAvailable && popup) co_await engine::NextFrame{};
    IsReviewRewardAvailable = false;
}

// ---- Daily puzzle

void UserProfile::Daily_Puzzle_timer() {
    // A stamp that does not read as a time counts as absent: the window starts afresh.
    if (const auto opened = StoredTime::ReadGeneral(kDailyTimerKey)) {
        DpEnableTime = (UnbiasedUtcNow() - *opened).TotalSeconds();
        // After more than a day the window's keys are removed, but no new stamp is written: 90000
        // seconds closes the window, and the next call finds no stamp and opens a new one.
        // Clearing the last-hour flag lets that reminder appear again in the new window.
        if (DpEnableTime > kDaySeconds) {
            for (const char* key :
                 {"DailyPuzzleLastPlayedMode", kDailyTimerKey, "NewDailyPuzlePopUp", "CoinUsed"})
                Prefs::DeleteKey(key);
            Prefs::SetInt(kLastHourKey, 0);
        }
        return;
    }
    Prefs::SetInt("NewDailyPuzlePopUp", 0);
    Prefs::SetInt("CoinUsed", 0);
    // The stamp comes from the steady clock, the same one both readers subtract it from; mixing
    // clocks would distort the elapsed time.
    StoredTime::WriteGeneral(kDailyTimerKey, UnbiasedUtcNow());
    if (!Prefs::HasKey(kLastHourKey)) Prefs::SetInt(kLastHourKey, 0);
}

void UserProfile::Remaining_1HourDailyChalange_popup() {
    // The flag is 1 once the reminder has been handled, which limits it to one showing per window.
    if (Prefs::GetInt(kLastHourKey) != 0) return;
    const auto opened = StoredTime::ReadGeneral(kDailyTimerKey);
    // The reminder needs an open window that is at least 23 hours old: at 82799 seconds it still
    // waits, at 82800 it goes ahead.
    if (!opened || (UnbiasedUtcNow() - *opened).TotalSeconds() < kLastHourStart) return;
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen("DailyChallengeEnable");
    Prefs::SetInt(kLastHourKey, 1);
}

// ---- Weekly challenge

void UserProfile::WeeklyLevelManage() {
    // The week's rules work on a plain copy of the stored state: everything is read first, Step
    // changes it, and the results are written back. A field added to the state needs both its read
    // and its write here, or its changes are lost between calls.
    WeeklyWeek week;
    week.weekStart = ReadOptional("WeeklyLevelDateTime");
    week.lastOpen = ReadOptional("WeeklyLevelLastOpenDateTime");
    week.dayPuzzle = ReadOptional("WeeklyDaypuzzle_Timer");
    week.nextDayPuzzle = Prefs::GetInt("NextDayPuzzle");
    week.lastPlayedWeeklyPuzzle = Prefs::GetInt("LastPlayedWeeklyPuzzle");
    week.totalWeeklyPuzzlePlayed = Prefs::GetString("TotalWeeklyPuzzlePlayed");

    // The same moment serves the whole step, so its decisions cannot fall on two sides of
    // midnight.
    week.Step(WeeklyNow());

    WriteOptional("WeeklyLevelDateTime", week.weekStart);
    // Unlike the two optional times around it, an absent last opening leaves the stored key alone.
    if (week.lastOpen) StoredTime::WriteGeneral("WeeklyLevelLastOpenDateTime", *week.lastOpen);
    WriteOptional("WeeklyDaypuzzle_Timer", week.dayPuzzle);
    Prefs::SetInt("NextDayPuzzle", week.nextDayPuzzle);
    Prefs::SetInt("LastPlayedWeeklyPuzzle", week.lastPlayedWeeklyPuzzle);
    if (!week.totalWeeklyPuzzlePlayed.empty())
        Prefs::SetString("TotalWeeklyPuzzlePlayed", week.totalWeeklyPuzzlePlayed);
}

}  // namespace game
