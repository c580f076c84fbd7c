#pragma once
// "AchievementCollectVideo": shows the reward an achievement target paid (the store has already
// credited it when the popup opens: the coins fly to the counter and it counts up to the balance) and
// offers a rewarded video that pays twice the reward once more, credited as soon as the video ends.
// Closing it hands control back to the achievement screen, whose row then animates.

#include <memory>

#include "ads/AdPlacement.h"
#include "base/ProfileEnums.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AchievementCollectVideo final : public Screen {
public:
    static constexpr const char* kScreenName = "AchievementCollectVideo";
    static constexpr int kFlyingCoins = 9;
    static void RegisterTemplate();

    int rewardValue = 5;
    GameDataType rewardType = GameDataType::Coin;
    engine::Handle<engine::Text> CoinVal;
    engine::Handle<engine::Text> CoinSign;
    engine::Handle<engine::GameObject> TitleText;
    engine::Handle<engine::GameObject> WatchVideoBtn;
    engine::Handle<engine::GameObject> NoThanksBtn;
    engine::Handle<engine::GameObject> GreatVideoBtn;
    engine::Handle<engine::GameObject> glowPar;
    engine::Handle<engine::GameObject> coinAnim;
    engine::Handle<engine::GameObject> targetObj;
    engine::Handle<engine::Image> coinContainerImage;
    std::shared_ptr<engine::AudioClip> CoinCollectSound;
    bool isFromWatchAd = false;
    bool isGotReward = false;
    int coinRemain = 0;
    int d_coinRemain = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnBackBtnPressed();
    void OnDoubleVideoButtonPressed();

private:
    void onOkBtn();
    void OnVideoButton();
    void ShowRewardValue();
    void ShowBasePayment();
    void OnVideoAdCompleted();
    void OnVideoCompleted(AdPlacement placement);
    void OnVideoFailed(AdPlacement placement);
    void EndPayment();
    void SetTitle(const char* txtID);
    void ShowOnlyConfirmation();
    bool VideoReady() const;
    // The coin counter's text: the balance of the reward's kind.
    engine::Text* CounterText() const;
    int Balance() const;
    engine::Routine OpeningRoutine();
    engine::Routine CountDown();
    engine::Routine CountUp(int from, int to);
    engine::Routine CoinFlight();

    bool videoPaid_ = false;
    engine::Subscription videoCompleted_;
    engine::Subscription videoFailed_;
};

}  // namespace game
