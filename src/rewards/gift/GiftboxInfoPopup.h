#pragma once
// The explanation of the two-player gift, opened from the winner screen; it only closes.

#include "base/Screen.h"

namespace game {

class GiftboxInfoPopup final : public Screen {
public:
    static void RegisterTemplate();

    void Awake() override;
    void OnCloseButtonPressed();

private:
    void OnCloseButton();
};

}  // namespace game
