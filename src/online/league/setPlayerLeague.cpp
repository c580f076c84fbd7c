/*
 * Shows the player's league as a star and a ring, and on the winner screen plays the move from the
 * earlier standing to the present one. OnEnable stores the rank and both leagues before it starts
 * barFillAnim, which reads them after its waits. The animation then takes one of three paths: a
 * drop, a rise, or a plain fill within the same league.
 */
#include "online/league/setPlayerLeague.h"

#include <algorithm>
#include <string>

#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "online/GamePlayContoller.h"
#include "profile/UserProfile.h"

namespace game {

// League n runs from entry n - 1 of the table to entry n. With thresholds 0, 100, 300, a rank of
// 150 in league 2 gives (150 - 100) / (300 - 100) = 0.25. Clamping the league to 1..last keeps
// both indexes inside the table.
float setPlayerLeague::getBlueRingFillValue(int userRank, int userLeague, const std::vector<int>& thresholds) {
    if (thresholds.size() < 2) return 1.0f;
    const int last = static_cast<int>(thresholds.size()) - 1;
    userLeague = std::clamp(userLeague, 1, last);
    const int upper = thresholds[static_cast<std::size_t>(userLeague)];
    const int lower = thresholds[static_cast<std::size_t>(userLeague - 1)];
    // A league without width (only in a broken table) shows as full rather than dividing by nothing.
    if (upper <= lower) return 1.0f;
    const int d = userRank >= lower ? userRank - lower : userRank;
    if (d <= 0) return 0.0f;
    return std::clamp(static_cast<float>(d) / static_cast<float>(upper - lower), 0.0f, 1.0f);
}

float setPlayerLeague::getBlueRingFillValue(int userRank, int userLeague) const {
    return getBlueRingFillValue(userRank, userLeague, UserProfile::LeagueThresholds());
}

engine::Color setPlayerLeague::StarColour(int league) {
    static constexpr engine::Color kStars[UserProfile::kLeagueCount] = {
        engine::Color::FromRgba8(176, 141, 87),  engine::Color::FromRgba8(160, 170, 180),
        engine::Color::FromRgba8(230, 190, 60),  engine::Color::FromRgba8(90, 200, 120),
        engine::Color::FromRgba8(70, 170, 230),  engine::Color::FromRgba8(150, 110, 230),
        engine::Color::FromRgba8(230, 100, 160), engine::Color::FromRgba8(240, 120, 50),
        engine::Color::FromRgba8(220, 60, 60),   engine::Color::FromRgba8(255, 215, 0)};
    return kStars[UserProfile::ClampLeague(league) - 1];
}

void setPlayerLeague::ShowStar(engine::Image* image, int league) {
    if (image) image->color = StarColour(league);
}

void setPlayerLeague::OnEnable() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    // Without a win to show, the flag is cleared, so the widget starts at the current rank and
    // plays nothing.
    if (isWinnerScreen && GamePlayContoller::lastIMWinner == 0) isWinnerScreen = false;
    rank_ = profile->GetUserRank(false);
    // The earlier rank is floored at 0 before its league is looked up.
    const int shownRank = isWinnerScreen ? std::max(0, profile->GetUserRank(true)) : rank_;
    preUserLeague = profile->GetUserLeague(shownRank);
    if (starValue) starValue->text = std::to_string(preUserLeague);
    ShowStar(starimg.get(), preUserLeague);
    if (!BlueRing) return;
    BlueRing->fillAmount = getBlueRingFillValue(shownRank, preUserLeague);
    _UserLeague = profile->GetUserLeague(rank_);
    if (isWinnerScreen) StartCoroutine("barFillAnim", barFillAnim());
}

// Compares the target with the ring's present fill, so it must run before the tween starts moving
// the ring. An equal fill counts as neither up nor down.
void setPlayerLeague::playBarFill(float fillValue) {
    if (!BlueRing) return;
    if (fillValue > BlueRing->fillAmount) ++barUpSounds;
    else if (fillValue < BlueRing->fillAmount) ++barDownSounds;
}

// starImg1 takes the new league's colour and starImg2 the old one's; showing starImg1's parent and
// hiding starimg swaps the single star for the pair.
void setPlayerLeague::ShowStarChange() {
    ShowStar(starImg1.get(), _UserLeague);
    ShowStar(starImg2.get(), preUserLeague);
    if (starImg1 && starImg1->gameObject().parent()) starImg1->gameObject().parent()->SetActive(true);
    if (starimg) starimg->gameObject().SetActive(false);
    if (starValue) starValue->text = std::to_string(_UserLeague);
}

engine::Routine setPlayerLeague::barFillAnim() {
    co_await engine::WaitForSeconds{1.0f};
    const bool dropped = _UserLeague < preUserLeague;
    const bool rose = _UserLeague > preUserLeague;
    if (dropped && starImg1) {
        co_await engine::WaitForSeconds{0.2f};
        // A drop enters the lower league from its top, so the ring is set full and then falls to
        // the target.
        if (BlueRing) BlueRing->fillAmount = 1;
    }
    co_await engine::WaitForSeconds{1.0f};
    float target = getBlueRingFillValue(rank_, _UserLeague);
    // A rise fills the old league's ring to the end; the fill within the new league is not shown
    // here.
    if (rose) target = 1;
    if (dropped && starImg1) {
        ++starChangeSounds;
        ShowStarChange();
        co_await engine::WaitForSeconds{0.5f};
        playBarFill(target);
        if (BlueRing) engine::DOFillAmount(*BlueRing, target, 0.5f);
        co_return;
    }
    if (rose && starImg1) {
        playBarFill(target);
        if (BlueRing) engine::DOFillAmount(*BlueRing, 1.0f, 0.5f);
        co_await engine::WaitForSeconds{0.5f};
        ++starChangeSounds;
        ShowStarChange();
        // The stored number is the highest league celebrated so far. After league 3, falling to 2
        // and climbing back gives 3 < 3, so the screen stays closed. It starts at 1, so league 1
        // is never celebrated.
        if (engine::Prefs::GetInt(kCelebratedKey, 1) < _UserLeague) {
            engine::Prefs::SetInt(kCelebratedKey, _UserLeague);
            co_await engine::WaitForSeconds{1.0f};
            engine::Log::Info("league " + std::to_string(_UserLeague) + " reached for the first time");
            openedLevelUp = true;
            if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(screen_names::kLevelUpScreen);
        }
        co_return;
    }
    // Reached when the league did not change, or when there is no starImg1 to play the star change
    // with.
    playBarFill(target);
    if (BlueRing) engine::DOFillAmount(*BlueRing, target, 0.5f);
}

}  // namespace game
