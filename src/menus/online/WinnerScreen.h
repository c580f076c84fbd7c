#pragma once
// The screen after a two-player match: who played and how it ended, and the way back to the menu. The
// rewards, the rematch and the league widget come later; this one only tells the result.

#include "base/Screen.h"

namespace engine {
class Text;
}

namespace game {

class WinnerScreen final : public Screen {
public:
    engine::Handle<engine::Text> txtResult, txtOpponent;
    int shownResult = -2;  // the result it shows: 1 win, 0 tie, -1 loss

    static const char* ResultTextID(int result);

    void Awake() override;
    void OnEnable() override;
    void OnHomeButtonPressed();

private:
    void OnHomeButton();
};

}  // namespace game
