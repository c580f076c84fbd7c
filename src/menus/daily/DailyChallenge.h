#pragma once
// The daily puzzle's popup: both rewards, the stage of the day's two plays, the unlock of the second
// play by coins or a rewarded video, the window's countdown, and the start of the level.

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class DailyChallenge final : public Screen {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Text> FirstRewardText;
    engine::Handle<engine::Text> SecondRewardText;
    engine::Handle<engine::Text> txt_24HoutTimer;
    engine::Handle<engine::GameObject> FirstRewardImg;
    engine::Handle<engine::GameObject> SecondRewardImg;
    engine::Handle<engine::GameObject> Play_btn;
    engine::Handle<engine::GameObject> lock_btn;
    engine::Handle<engine::GameObject> video_btn;
    engine::Handle<engine::GameObject> tick_btn;
    engine::Handle<engine::GameObject> coin_btn;
    engine::Handle<engine::GameObject> Play2_btn;
    engine::Handle<engine::Text> coinLabel;  // the price on the coin button
    int coinvalue = 10;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    bool OnBackButton() override { return true; }

    void StartTimer();
    void DP24HoursTimer();
    engine::Routine StartGame(float delay);
    void videoBtnFade();

    void onPlayBtnPressed();
    void onPlay2BtnPressed();
    void OnWatchVideoBtnPressed();
    void CoinButtonPressed();
    void onCloseBtnPressed();

    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);
    void AdMobAds_OnAdVideoFailed(AdPlacement placement);

private:
    void onPlayBtn();
    void OnVideoButton();
    void OnCoinButton();
    void OnVideoAdCompleted();
    void onCloseBtn();

    engine::Subscription videoDone_;
    engine::Subscription videoFailed_;
    bool starting_ = false;
};

}  // namespace game
