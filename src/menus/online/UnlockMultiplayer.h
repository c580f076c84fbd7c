#pragma once
// The popup that opens the two-player mode for coins. The mode opens only when the coins were taken.

#include "base/Screen.h"

namespace engine {
class Text;
}

namespace game {

class UnlockMultiplayer final : public Screen {
public:
    static constexpr const char* kUnlockedKey = "is_multiplayer_Unlocked";

    engine::Handle<engine::Text> coinText, desc_text;

    void Awake() override;
    void OnEnable() override;
    void OnCoinButtonPressed();
    void OnCloseButtonPressed();
    // Takes the price and opens the mode for good; false, with nothing spent or stored, when the coins
    // do not cover it or cannot be taken.
    static bool BuyUnlock();

private:
    void OnCoinButton();
    void OnCloseButton();
    void ShowDescription();
};

}  // namespace game
