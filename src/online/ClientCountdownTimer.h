#pragma once
// The 61-second countdown on the board's connection overlay while this copy's link is stalled. Time
// spent in the background counts against it; at zero the match attempt is left for the main menu.

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Text;
}

namespace game {

class ClientCountdownTimer final : public engine::Component {
public:
    static constexpr int kConnectionLostSeconds = 61;

    int countdown = 31;
    int thisLoadingType = 3;  // the board's overlay kind; only 3 (this copy's link) counts down
    engine::Handle<engine::Text> txtTimer, txtMessage;
    float pauseStart = 0, pauseEnd = 0, pauseTime = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnAppPause(bool paused);

private:
    engine::Routine Tick();
    engine::Subscription paused_;
};

}  // namespace game
