#pragma once
// The daily puzzle once both of the window's plays are done: the time until a new window opens, and a
// close button. It only reads the window; the upkeep that would open a new one runs elsewhere.

#include "base/Screen.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class DailyChallengeDisable final : public Screen {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Text> txt_24HoutTimer;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    bool OnBackButton() override { return true; }

    void DP24HoursTimer1();
    void onCloseBtnPressed();

private:
    void onCloseBtn();
};

}  // namespace game
