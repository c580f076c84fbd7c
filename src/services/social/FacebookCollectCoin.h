#pragma once
// "FbCoinsCollectPopup": the login reward, already credited, with a coin that shows a moment later.

#include "base/Screen.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class FacebookCollectCoin final : public Screen {
public:
    static constexpr float kCoinDelay = 0.5f;

    engine::Handle<engine::GameObject> CoinAnim;
    engine::Handle<engine::Text> SucessText;
    engine::Handle<engine::Text> NumberText;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // Closes at once, without a sound or a delay.
    void onGreatClick();
    void coinanim();
};

}  // namespace game
