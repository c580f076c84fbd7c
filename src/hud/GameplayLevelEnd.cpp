// The display's side of an attempt's end: the match clock goes, the bonus countdown no longer draws
// above the screens that follow, and a completed level stops its countdown and takes the alert away.

#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/ui/Canvas.h"
#include "hud/GamePlayUI.h"
#include "hud/countdown/TimerController.h"

namespace game {

void Gameplay::HideLevelEndTimers() {
    GamePlayUI* ui = GamePlayUI::Instance();
    if (!ui) return;
    if (outcome.CurruntLevelStatus == LevelStatus::Completed) {
        TimerController& countdown = TimerController::Instance();
        countdown.StopTimer();
        countdown.ResetAllData();
        ui->DisableTimerAlert();
    }
    if (gameplay_steps::CurrentMode() == GameModes::MultiplayerMode && ui->MultiPlayerTimer)
        ui->MultiPlayerTimer->SetActive(false);
    if (isBonusLevel && ui->BonusLevelTimer) {
        if (auto* canvas = ui->BonusLevelTimer->GetComponent<engine::Canvas>())
            canvas->overrideSorting = false;
    }
}

}  // namespace game
