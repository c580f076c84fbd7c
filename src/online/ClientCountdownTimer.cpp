/*
 * Holds the board still while a connection overlay is up and counts down in whole seconds.
 * Enabling pauses the game, locks the board's touch and starts the tick routine; disabling lifts
 * the pause and the lock. Time in the background is measured by the pause handler and passed on
 * through pauseTime, which the next tick subtracts and zeroes. If the count runs out on the
 * lost-link kind, the screens give way to the main menu.
 */
#include "online/ClientCountdownTimer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"

namespace game {

namespace {
constexpr int kPlayerInternet = static_cast<int>(Gameplay::LoadingType::PlayerInternetCountDown);
}

void ClientCountdownTimer::OnEnable() {
    paused_ =
        OrientationDetector::OnApplicationPauseEvent.Subscribe([this](bool paused) { OnAppPause(paused); });
    Constants::isGamePause = true;
    if (Gameplay* board = Gameplay::Instance()) {
        board->isShowLoading = true;
        board->move.isTouchBoard = false;
        thisLoadingType = static_cast<int>(board->loadingType);
    }
    if (thisLoadingType == kPlayerInternet) {
        countdown = kConnectionLostSeconds;
        if (txtMessage) txtMessage->text = LocalizationExtention::GetTextFromID("txt_connectionLostDesc");
    }
    pauseTime = 0;
    // A run left from an earlier enable is stopped first; two at once would count double.
    StopCoroutine("Tick");
    StartCoroutine("Tick", Tick());
}

void ClientCountdownTimer::OnDisable() {
    if (Gameplay* board = Gameplay::Instance()) board->move.isTouchBoard = true;
    Constants::isGamePause = false;
    paused_.Reset();
}

void ClientCountdownTimer::OnAppPause(bool paused) {
    if (paused) {
        pauseStart = engine::Time::realtimeSinceStartup;
    } else {
        pauseEnd = engine::Time::realtimeSinceStartup;
        // Adds rather than assigns, so two trips to the background between ticks are both charged.
        pauseTime += pauseEnd - pauseStart;
    }
}

engine::Routine ClientCountdownTimer::Tick() {
    while (true) {
        if (countdown <= 0) {
            if (thisLoadingType == kPlayerInternet) {
                engine::Log::Info("match: the link did not come back; back to the main menu");
                if (Gameplay* board = Gameplay::Instance()) board->DestroyOtherScreen();
                if (StackManager* stack = StackManager::Instance()) {
                    if (engine::GameObject* top = stack->PopScreeen()) engine::Destroy(*top);
                    stack->SpawnUIScreen(screen_names::kMainMenu);
                }
            }
            co_return;
        }
        if (pauseTime > 0) {
            // Rounds up and replaces this tick's ordinary step: at 40, an absence of 5.2 s leaves
            // 34. The floor of 0 lets the next pass end the count.
            countdown = std::max(0, countdown - static_cast<int>(std::ceil(pauseTime)));
            pauseTime = 0;
        } else {
            --countdown;
        }
        if (txtTimer) txtTimer->text = std::to_string(countdown);
        co_await engine::WaitForSeconds{1};
    }
}

}  // namespace game
