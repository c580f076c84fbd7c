#pragma once
// "AlreadyClaimedRewardPopup": this social account had its login reward on an earlier device or login.

#include "base/Screen.h"

namespace game {

class AlreadyClaimedReward final : public Screen {
public:
    void Awake() override;
    void OnDisable() override;

    void onCloseButtonClick();

private:
    void onCloseButton();
};

}  // namespace game
