#pragma once
// The end of a won weekly day, over the board: the day's coins (paid again for a rewarded video), the
// picture board with every won day's groups and the day just won fading in, and once the week is won
// the whole picture with the claim box. Two layouts, portrait and landscape, with the same objects.
// Closing it closes the board too, whose home path leads back to the weekly screen.

#include <memory>
#include <string>

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/Screen.h"
#include "rewards/achievements/AchievementRecords.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class HexaPictureBoard;

class WeeklyLevelCompleteScreen final : public Screen {
public:
    static constexpr int kDayReward = 100;
    static void RegisterTemplate();

    // The text of the reward: "X 100", or "X 200" once doubled.
    [[nodiscard]] static std::string RewardText(int value, bool makeDouble);
    // No thanks ends on the whole picture only for a won week: seven won days and the day counter at 7.
    [[nodiscard]] static bool ShowsWeekComplete(const std::string& playedFlags, int lastPlayedWeeklyPuzzle);

    engine::Handle<engine::GameObject> potraitContainer;
    engine::Handle<engine::GameObject> landscapeContainer;
    engine::Handle<engine::GameObject> wellDone_P, wellDone_L;
    engine::Handle<engine::GameObject> goodJob_P, goodJob_L;
    engine::Handle<engine::GameObject> doubleRewardButton_P, doubleRewardButton_L;
    engine::Handle<engine::GameObject> thanksbtn_p, thanksbtn_l;
    engine::Handle<engine::Text> rewadTxt_P, rewadTxt_L;
    engine::Handle<engine::GameObject> coinCollectFrom_P, coinCollectFrom_L;
    engine::Handle<engine::GameObject> coinCollectTarget_P, coinCollectTarget_L;
    engine::Handle<engine::Text> coinBalance_P, coinBalance_L;  // the counters the coins land on
    bool isThroughButton = false;
    engine::Handle<HexaPictureBoard> board;
    std::string puzzlePath;  // set by tests; otherwise the week's locator names it

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool OnBackButton() override;

    void OnOrientationChanged(engine::ScreenOrientation currentOrientation);
    void giveRewardData(const RewardData& rewardData, bool makeDouble);

    void OnPlayWithVideoButtonPressed();
    void OnNoThanksButtonPressed();
    void OnBackBtnPressed();
    void OnClaimBoxBtnPressed();

    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);
    void AdMobAds_OnAdVideoFailed(AdPlacement placement);

private:
    void OnVideoButton();
    void OnNoThanksButton();
    void onOkBtn();
    void OnClaimBox();
    void OnVideoAdCompleted();
    engine::Routine LoadHexaPuzzle(int levelNo);
    void StartCoinFlights(int coins);
    engine::Routine CoinCollectingAnimation(int coinsToAdd, engine::Handle<engine::GameObject> from_ImgIcon,
                                            engine::Handle<engine::GameObject> target_ImgCoin,
                                            engine::Handle<engine::Text> counter);
    void ShowWholePicture();
    void ShowWeekComplete();
    static bool WeekIsWon();
    void OnPieceFaded(engine::Image& image, bool portrait);
    void PopScreens(int count);

    engine::Subscription videoDone_;
    engine::Subscription videoFailed_;
    engine::Subscription orientation_;
    engine::Handle<engine::GameObject> boardScreen_;  // the board this screen stands over
    bool doubled_ = false;
    int shownBalance_ = 0;  // what the counters show while coins are in the air
};

}  // namespace game
