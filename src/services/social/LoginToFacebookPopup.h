#pragma once
// "LoginToFacebookPopup": the start-up invitation to log in with the social network for a coin reward.
// Closing it lets the main menu's start-up chain go on.

#include "base/Screen.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class LoginToFacebookPopup final : public Screen {
public:
    // The "and get" line laid out alone, when the coin picture is hidden.
    static constexpr engine::Vector2 kAloneSize{255, 48};
    static constexpr engine::Vector2 kAlonePosition{0, -20};
    static constexpr int kAloneFontSize = 28;

    engine::Handle<engine::Text> coinTxt;
    engine::Handle<engine::Text> GetCoin;
    engine::Handle<engine::GameObject> CoinImage;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnConnectButtonPressed();
    void OnNoThanksButtonPressed();

private:
    void onLoginBtn();
    void onCloseBtn();
};

}  // namespace game
