/*
 * Runs the match clock as a coroutine against endTime, a moment on the real-time clock. OnEnable
 * picks the length, resets the faces and starts onTimer, which first lines endTime up with the
 * other player and then redraws about once a second. When less than a second is left it reports to
 * GamePlayUI, once per run. The room is reached through a single static MatchClockLink that all
 * clocks share.
 */
#include "hud/countdown/TimerManag.h"

#include <cmath>
#include <cstdio>

#include "board/scene/Gameplay.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "hud/GamePlayUI.h"
#include "hud/countdown/CountdownMode.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

bool InOnlineMatch() {
    return CountdownMode() == GameModes::MultiplayerMode;
}

// An online match wins over the board's bonus flag, so a bonus board played online keeps the match
// length and the "mm:ss" text.
bool OnBonusLevelOffline() {
    const Gameplay* board = Gameplay::Instance();
    return !InOnlineMatch() && board && board->isBonusLevel;
}

constexpr const char* kMatchRingTween = "MatchClockRing";

float Now() {
    return engine::Time::realtimeSinceStartup;
}

// Each function gets a working default because onTimer calls them unchecked, and calling an empty
// std::function throws.
MatchClockLink DefaultLink() {
    MatchClockLink link;
    link.networkTime = [] { return static_cast<double>(engine::Time::realtimeSinceStartup); };
    link.againstComputer = [] { return false; };
    link.opponentInactive = [] { return false; };
    link.sendStartStamp = [](double) {};
    return link;
}

}  // namespace

MatchClockLink& TimerManag::Link() {
    static MatchClockLink link = DefaultLink();
    return link;
}

void TimerManag::ResetLink() {
    // Assigns into the same object, so references taken earlier from Link() stay valid; the
    // received stamp goes back to 0 too.
    Link() = DefaultLink();
}

TimerManag* TimerManag::Instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<TimerManag>();
    return instance_.get();
}

void TimerManag::Awake() {
    if (!instance_) instance_ = this;
}

void TimerManag::OnDestroy() {
    // Only the registered clock clears the handle; destroying another copy leaves it in place.
    if (instance_.get() == this) instance_.Reset();
}

std::string TimerManag::FormatSeconds(int elapsed) {
    if (OnBonusLevelOffline()) return std::to_string(elapsed);
    // 75 seconds become 7500: 7500 / 6000 is 1 and the remaining 1500 / 100 is 15, which reads
    // "01:15".
    const int hundredths = 100 * elapsed;
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", hundredths / 6000, (hundredths % 6000) / 100);
    return text;
}

void TimerManag::OnEnable() {
    if (OnBonusLevelOffline()) {
        TotalTime = engine::Prefs::GetInt("BonusTimer", 30);
    } else {
        const RemoteConfig* config = RemoteConfig::instance();
        TotalTime = config ? config->remoteConfigData.multiplayer_GamePlayTime : 120;
    }
    if (TimeText) TimeText->text = FormatSeconds(TotalTime);
    if (RedPin) {
        engine::Tweens::Kill(RedPin->transform());
        RedPin->transform().localEulerAngles = {0, 0, 0};
        // One full turn over the whole run; it moves the pin only until ShowRemaining kills it and
        // sets a tween of its own each second.
        engine::DOLocalRotate(RedPin->transform(), {0, 0, -360}, static_cast<float>(TotalTime),
                              engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear);
    }
    if (WatchBg) {
        engine::Tweens::Kill(kMatchRingTween);
        WatchBg->fillAmount = 1;
    }
    endTime = Now() + static_cast<float>(TotalTime);
    // Set before the coroutine starts, because its loop tests this value before the first
    // ShowRemaining; a 0 left by an earlier run would end the new one at once.
    timeDifference = endTime - Now();
    StopCoroutine("onTimer");
    StartCoroutine("onTimer", onTimer());
}

engine::Routine TimerManag::onTimer() {
    TimeUPCalledFlag = true;
    // endTime is already fixed, so this second belongs to the run and is not added to it.
    co_await engine::WaitForSeconds{1};
    MatchClockLink& link = Link();
    if (InOnlineMatch()) {
        const bool computer = link.againstComputer();
        const double shared = computer ? static_cast<double>(Now()) : link.networkTime();
        if (Gameplay* board = Gameplay::Instance()) board->opponent.StartClockAt(static_cast<int>(shared));
        // Against the computer there is no shared time and endTime stays. With a received stamp of
        // 100 and a shared time of 103, endTime moves 3 seconds earlier.
        if (!computer) {
            // The later side shortens its own run by how far the other one is ahead.
            if (link.PhotonTimeSpeedMode > 0 && !link.opponentInactive())
                endTime -= static_cast<float>(link.networkTime() - link.PhotonTimeSpeedMode);
            link.sendStartStamp(link.networkTime());
        }
    }
    // With 1.4 s left the text shows 1 and the loop goes round again; at 0.4 s it shows zero,
    // waits one more second and leaves. Waiting for the opponent does not move endTime, so that
    // time is lost from the run.
    while (timeDifference >= 1) {
        if (InOnlineMatch()) {
            co_await engine::WaitUntil{[] {
                const Gameplay* board = Gameplay::Instance();
                return !board || board->opponent.MultiplayerGameRedy;
            }};
        }
        ShowRemaining();
        co_await engine::WaitForSeconds{1};
    }
    // Cleared so that the next match does not shorten its run by this match's stamp.
    link.PhotonTimeSpeedMode = 0;
    timeDifference = 0;
    // onTimeUPCalled is public and lowers the flag, so a time-up already reported from elsewhere
    // is not reported again.
    if (TimeUPCalledFlag) onTimeUPCalled();
}

void TimerManag::ShowRemaining() {
    // Taken from the clock each time, so late frames do not add up to a drift.
    timeDifference = endTime - Now();
    // 60 of 120 seconds gives 0.5, a half ring and the pin at 180 degrees. Under one second it is
    // 0, so the face empties together with the text.
    const float fraction = timeDifference < 1 ? 0 : timeDifference / static_cast<float>(TotalTime);
    if (WatchBg) {
        engine::Tweens::Kill(kMatchRingTween);
        engine::DOFillAmount(*WatchBg, fraction, 1).SetEase(engine::Ease::Linear).SetId(kMatchRingTween);
    }
    if (RedPin) {
        engine::Tweens::Kill(RedPin->transform());
        engine::DOLocalRotate(RedPin->transform(), {0, 0, fraction * 360}, 1).SetEase(engine::Ease::Linear);
    }
    if (timeDifference < 0) timeDifference = 0;
    if (TimeText) TimeText->text = FormatSeconds(static_cast<int>(timeDifference));
}

void TimerManag::onTimeUPCalled() {
    TimeUPCalledFlag = false;
    if (GamePlayUI* ui = GamePlayUI::Instance()) ui->OnTimeCompletes();
}

}  // namespace game
