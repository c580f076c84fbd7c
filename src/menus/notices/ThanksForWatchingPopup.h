#pragma once
// The thanks after a paid rewarded video: what it paid, the coins flying into the counter as it counts
// up, and an OK that, over a finished level, also moves on to the next level.

#include <vector>

#include "base/Screen.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ThanksForWatchingPopup final : public Screen {
public:
    static void RegisterTemplate();
    // Opens the thanks for `coins` already paid; null when no screen stack is up.
    static ThanksForWatchingPopup* Show(int coins);

    engine::Handle<engine::Text> txtCoinValue, txtPowerValue, txtCoinCredite;
    engine::Handle<engine::GameObject> coinAnimObj, coinContainer, PowerRoot;
    int coinValue = 0;
    int powerValue = 0;
    engine::Handle<engine::Text> coinText;
    int curValue = 0;

    // The numbers the counter shows from `start` on as it counts `coins` up, the total last.
    static std::vector<int> CountUpValues(int start, int coins);
    // The pause between two of those numbers.
    static float CountUpInterval(int coins);

    void Start() override;
    void OnOkButtonPressed();

private:
    engine::Routine Opening();
    engine::Routine CountUp();
    engine::Routine OkRoutine();
    // This popup, then a gift popup and a league screen under it when there are.
    void ClosePopups();
    bool okStarted_ = false;
};

}  // namespace game
