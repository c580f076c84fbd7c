#pragma once
// The in-level display of the board screen: the combo-power offer with its free first use, its rewarded
// video and its payout, the customise-shop button, the creator panel and the countdown faces. The board
// asks it at each level start whether to offer the combo power.

#include "ads/AdPlacement.h"
#include "board/model/BoardTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "hud/ComboPowerOffer.h"

namespace engine {
class Text;
}

namespace game {

class Gameplay;

class GamePlayUI final : public engine::Component {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    static GamePlayUI* Instance() { return instance_.get(); }
    static void ResetStatics() { instance_.Reset(); }
    // The "GamePlayUI" template: the display layer the board screen instantiates over its HUD.
    static void RegisterTemplate();

    ObjectRef ExpertModeTimer, ClassicModeGiftTimer, MultiPlayerTimer, BonusLevelTimer, RescueTimerAnim;
    ObjectRef CreatorUIGP;
    ObjectRef rewardedPowerVideo;  // children "root/firstTime", "root/everyTime", "root/coinpos"
    engine::Handle<engine::Text> comboCoinValue;
    bool isVideoPowersAvailable = true;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Decides and lays out the combo-power offer; true when it started the combo-power help.
    bool ResetWatchVideoPowers(bool forhelp);
    void OnWatchVideoButtonPressed();
    void OnWatchVideoButton();
    engine::Routine OnComboPowerVideoWatched();
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);
    void AdMobAds_OnAdVideoFailed(AdPlacement placement);
    void OnSpotShopButtonPressed();
    void OnSpotShopButton();
    void GoToEditor();

    // The inputs of the offer rule as this run, the remote values and the loaded level give them.
    ComboOfferInputs CurrentOfferInputs(bool forhelp) const;

    // ---- countdowns: extra time, the ten-second alert, tick sounds, zero and the reset of an attempt
    // (hud/countdown/GamePlayUICountdown.cpp)
    // The seconds a video or a rescue adds, and the seconds the rescue popup promises.
    static constexpr int kExtraTimeSeconds = 30;
    void RegisterCountdownMethods();
    void ResetTimer();
    void DisableTimerAlert();
    void OnExtraTimeVideoButtonPressed();
    void OnExtraTimeVideo();
    void OnAddMoreTimeToTimer();
    void OnRescuedTimer();
    void SetAlertOfRemaining10Seconds();
    void PlayTimerTikSound();
    void PauseTimerTikSound();
    void OnTimeCompletes();
    // Arming a countdown at a level's start; no flow of the game calls these yet.
    void SetTimerOfCurrentLevel(MazeDifficulty CurruntMazeDifficulty);
    void SetTimerOfCurrentMaze(int curruntDifficulty, int CurruntMazeTimer);
    // The maze countdown's seconds: a level file's -1 reads by difficulty (Easy 120, Medium 90, Hard 60).
    static int MazeTimerSeconds(int curruntDifficulty, int CurruntMazeTimer, bool retry);

private:
    void ComboPowerPayout();
    void FreeCoinsPayout();
    void ShowLook(ComboLook look);

    static inline engine::Handle<GamePlayUI> instance_;
    engine::Subscription completed_, failed_;
};

}  // namespace game
