#pragma once
// The bonus level's countdown on its bar: it starts two seconds after its face shows, turns red with a
// tick and a shake in the last ten seconds and, at zero, ends the bonus level through the board.

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/sprites/Sprite.h"
#include "hud/countdown/Countdown.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

class TimerControllerBonus final : public Countdown<TimerControllerBonus> {
public:
    float TotalTime = 30;
    std::shared_ptr<engine::Sprite> timergreen, timerred;
    engine::Handle<engine::Animator> shakeanim;
    engine::Handle<engine::Text> TimerText;
    engine::Handle<engine::Image> bar;

    void OnEnable() override;
    void OnDisable() override { UnsubscribeEvents(); }

    void ShowTime(bool isStartTimer);
    void StartTimer() override;
    void CalculateTime() override;
    void StopTimer() override;
    // The tick sound: the audio source on the face.
    engine::AudioSource* TickSound() const;

protected:
    bool FollowsPause() const override;
    bool FollowsScreens() const override;
    void ShowRemaining() override;
    void OnTenSecondsLeft() override;

private:
    void ShowAlertLook(bool alert);
};

}  // namespace game
