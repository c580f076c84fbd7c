/*
 * Counts down to the start of a two-player race with input turned off meanwhile. Enabling records
 * the mode, and Start launches the routine only in that mode; outside it the object switches
 * itself off. Against a person, countdown holds a target second on the room's shared clock;
 * against the computer it holds the seconds left. Both ways finish in EndSteps, which starts the
 * queue replay, sets the race clock and switches the object off, and OnDisable gives input back.
 */
#include "online/GameCountdown.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/Constants.h"
#include "base/localisation/LocalizationExtention.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/InputController.h"
#include "online/AIManager.h"
#include "online/GameController.h"
#include "online/MatchProtocol.h"
#include "online/NetworkManager.h"
#include "profile/UserProfile.h"
#include "online/sound/MatchSounds.h"

namespace game {

namespace {

double NetworkTime() {
    engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms();
    return rooms ? rooms->NetworkTime() : 0.0;
}

int CeilSecond(double seconds) {
    return static_cast<int>(std::ceil(seconds));
}

}  // namespace

int GameCountdown::TargetSecond(const char* startText, double networkTime, int fallbackSeconds) {
    // The clock is cut to a whole second before adding: at 100.7 with 5 the fallback is 105. A
    // usable start time is rounded up instead, so 108.2 gives 109.
    const int fallback = static_cast<int>(networkTime) + fallbackSeconds;
    if (startText == nullptr) return fallback;
    const std::string text(startText);
    double start = 0;
    // from_chars stops at the first character it cannot use, so 12x would read as 12 without the
    // end check below. It also accepts inf and nan, hence the finite check.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), start);
    // A start time that is no number, or one far from the shared clock, would hold the board for good
    // or start it at once; the race then starts a few seconds from now, as without one.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(start) || start <= 0 ||
        std::fabs(start - networkTime) > kMaxStartTimeDistance)
        return fallback;
    return CeilSecond(start);
}

void GameCountdown::OnEnable() {
    const UserProfile* profile = UserProfile::Instance();
    inTwoPlayerMode_ = profile && profile->gameMode == GameModes::MultiplayerMode;
    if (inTwoPlayerMode_) {
        InputController::Instance().DisableInput(true);
    } else {
        gameObject().SetActive(false);
    }
}

void GameCountdown::OnDisable() {
    // Only a run that turned input off turns it on again.
    if (inTwoPlayerMode_) InputController::Instance().EnableInput(true);
}

void GameCountdown::Start() {
    if (inTwoPlayerMode_) StartCoroutine("StartRoutine", StartRoutine());
}

void GameCountdown::ShowText(const char* txtID) {
    if (txtTimer) txtTimer->text = LocalizationExtention::GetTextFromID(txtID);
}

void GameCountdown::ShowNumber(int value) {
    if (txtTimer) txtTimer->text = std::to_string(value);
}

engine::Routine GameCountdown::StartRoutine() {
    ShowText("txt_loading");
    co_await engine::WaitForSeconds{1};
    if (Constants::isAIPlayer) {
        countdown = engine::Random::Range(4, 6);
        co_await CountAgainstComputer();
        co_return;
    }
    while (NetworkTime() < 0.0001) co_await engine::NextFrame{};
    std::string startText;
    bool hasStart = false;
    if (engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms()) {
        if (const std::optional<engine::realtime::Room> room = rooms->CurrentRoom()) {
            const auto found = room->properties.find(match_protocol::kStartTimeKey);
            if (found != room->properties.end()) {
                startText = engine::realtime::ValueText(found->second);
                hasStart = true;
            }
        }
    }
    // Null stands for a room without a start time; text that is present but unusable is refused
    // inside TargetSecond.
    countdown =
        TargetSecond(hasStart ? startText.c_str() : nullptr, NetworkTime(), engine::Random::Range(4, 7));
    co_await CountAgainstPerson();
}

engine::Routine GameCountdown::CountAgainstPerson() {
    // One step a second, each ending on a whole second of the shared clock, so both copies leave the
    // count within a frame of the start time whatever their loading took.
    while (NetworkTime() < countdown) {
        // For target 109 at 105.3 the clock rounds up to 106, so 3 shows until 106, then 2, then
        // 1. Just after 108 nothing is left, and the ready text fills the last second.
        const int left = countdown - CeilSecond(NetworkTime());
        if (left <= 0) {
            ShowText("txt_ready");
            MatchSounds::Play("Ready_Sound");
        } else {
            ShowNumber(left);
            MatchSounds::Play("Select_Difficulty_Swap_Sound");
        }
        // The clock is read again here and may have passed the target by now; the minimum keeps
        // the wait from running beyond it.
        const double next = std::min(std::floor(NetworkTime()) + 1, static_cast<double>(countdown));
        co_await engine::WaitUntil{[next] { return NetworkTime() >= next; }};
    }
    char late[32];
    // A start time already past skips the loop, so this figure then tells how far behind this copy
    // was.
    std::snprintf(late, sizeof late, "%.3f", NetworkTime() - countdown);
    engine::Log::Info(std::string("match: the count ended ") + late + " s after the start time");
    co_await EndSteps();
}

engine::Routine GameCountdown::CountAgainstComputer() {
    while (countdown > 0) {
        // The last second belongs to the ready text, so numbers run one low: from 4 the screen
        // shows 3, 2, 1, then ready.
        if (countdown == 1) {
            ShowText("txt_ready");
            MatchSounds::Play("Ready_Sound");
        } else {
            ShowNumber(countdown - 1);
            MatchSounds::Play("Select_Difficulty_Swap_Sound");
        }
        co_await engine::WaitForSeconds{1};
        --countdown;
    }
    co_await EndSteps();
}

engine::Routine GameCountdown::EndSteps() {
    // The replay runs on the controller and is not awaited, so it is not tied to this object,
    // which is switched off below. It sets the ready flag itself; without a controller the board
    // is marked ready directly.
    if (GameController* match = GameController::Instance())
        match->StartCoroutine("onQoxInfoManaged", match->onQoxInfoManaged());
    else if (Gameplay* board = Gameplay::Instance())
        board->opponent.MarkReady();
    if (Constants::isAIPlayer)
        if (AIManager* ai = AIManager::Instance()) ai->AIResetForSeedMode();
    co_await engine::WaitForSeconds{1};
    if (Gameplay* board = Gameplay::Instance()) {
        // A match against the computer runs on the engine's local clock, since that path never
        // waits for the network time to start. The fraction of a second is cut off either way.
        const double start = Constants::isAIPlayer ? static_cast<double>(engine::Time::time) : NetworkTime();
        board->opponent.StartClockAt(static_cast<int>(start));
    }
    engine::Log::Info("match: the race starts");
    gameObject().SetActive(false);
}

}  // namespace game
