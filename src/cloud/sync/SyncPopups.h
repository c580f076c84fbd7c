#pragma once
// The screens of a social-login sync: the progress popup shown while another account's row is still
// being fetched, and the small indicator on the canvas.

#include "base/Screen.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace game {

// "P_facebookSync": closes as soon as the sync ends, and after two minutes at the latest.
class S_FacebookSync final : public Screen {
public:
    static constexpr float kCheckSeconds = 5;
    static constexpr int kChecks = 3;
    static constexpr float kLastWaitSeconds = 105;

    engine::Handle<engine::Text> msg;

    void OnEnable() override;
    void Start() override;

private:
    engine::Routine WatchSync();
    void CloseWhenOnTop();
};

namespace sync_popups {
void RegisterTemplates();
}

}  // namespace game
