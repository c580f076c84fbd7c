#pragma once
// A short rush countdown with a draining ring: counts the configured rush time down to 0, one second a
// step, and hides the whole countdown a second after 0.

#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CountTimerManage final : public engine::Component {
public:
    int TimeValue = 5;
    engine::Handle<engine::Text> TimeNoTxt;
    engine::Handle<engine::Image> TimerBg;
    int tickSounds = 0;  // sounds played while the countdown was in sight
    int zeroSounds = 0;

    void OnEnable() override;

private:
    engine::Routine Run();
    engine::GameObject* Whole() const;
};

}  // namespace game
