#pragma once
// The day's reward: face-down cards, one pick, a roll through the shared random source, the reward
// paid at once and the day marked taken; a video pays twice the reward again. Closing it lets the
// main menu go on with its start-up popups.

#include <memory>
#include <vector>

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "rewards/achievements/AchievementRecords.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class DailyRewardPopup final : public Screen {
public:
    using Obj = engine::Handle<engine::GameObject>;

    static constexpr int kDailyAchievementId = 7;
    static constexpr int kFlyingCoins = 9;
    static constexpr float kCoinFlightDelay = 3.5f;

    static void RegisterTemplate();
    // What a roll of 1 to 100 pays: 1-10 75 coins, 11-25 50 coins, 26-50 25 coins, 51-100 a hint power.
    [[nodiscard]] static RewardData RewardForRoll(int roll);
    // Raised when a popup closes; the main menu sits above this folder and listens.
    static inline engine::Event<> OnPopupClosed;

    // Template parts.
    Obj cardAnimObj, cardAnimBlackBg, doubleRewardBtn, nothanks_text, okBtn, coinImg, AnimTarget;
    std::vector<Obj> cards;
    engine::Handle<engine::Image> RewardImg;
    engine::Handle<engine::Text> rewadTxt;
    std::vector<std::shared_ptr<engine::Sprite>> reward_sprites;
    std::shared_ptr<engine::AudioClip> cardFlipSound, CoinCollectSound;

    RewardData rewardData;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void onCardSelected(engine::RectTransform& card);
    void onDoubleRewardBtnPressed();
    void onOkBtnPressed();
    void onCloseBtnPressed();

    bool picked() const { return picked_; }

private:
    void onCard(engine::RectTransform& card);
    void giveRewardData(const RewardData& reward, bool makeDouble);
    engine::Routine CoinFlight();
    void onDoubleRewardBtn();
    void onOkBtn();
    void onCloseBtn();
    void OnAdVideoCompleted(AdPlacement placement);

    bool picked_ = false;
    bool videoPaid_ = false;
    engine::Subscription videoCompleted_, videoFailed_, orientationChanged_;
};

}  // namespace game
