#pragma once
// The daily puzzle's reminder in the last hour of its window: next leads to the daily puzzle popup.

#include "base/Screen.h"

namespace game {

class DailyChallengeEnable final : public Screen {
public:
    static void RegisterTemplate();

    void Awake() override;
    bool OnBackButton() override { return true; }
    void onNextButtonPressed();
    void onCloseBtnPressed();

private:
    void onNextButton();
    void onCloseBtn();
};

}  // namespace game
