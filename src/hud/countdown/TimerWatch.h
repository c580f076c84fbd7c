#pragma once
// The watch face of the level countdown in enemy mode: a fill that empties and a hand that turns
// once round over the face's run, the time as "mm:ss", and the ten-second alert with its video offer.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

class TimerWatch final : public engine::Component {
public:
    // The first face that woke; later copies leave it in place.
    static TimerWatch* instance() { return instance_.get(); }
    static void ResetStatics() { instance_.Reset(); }

    float time = 60;
    engine::Handle<engine::Image> maskImage;
    engine::Handle<engine::GameObject> Arrow;
    engine::Handle<engine::GameObject> alertShowVideo;
    engine::Handle<engine::Text> timer_text;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ResetClock();
    void ClockUpdate();
    void ResetAndStart();
    void colorChangeStatus(bool isFromStart);
    void DisbaleAlertVideo();
    void TimerUpdate(const std::string& text);
    engine::AudioSource* TickSound() const;

private:
    engine::Text* TimeText() const;

    static inline engine::Handle<TimerWatch> instance_;
    engine::Subscription timeShown_;
};

}  // namespace game
