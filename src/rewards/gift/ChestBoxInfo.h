#pragma once
// The chest info over the level-complete popup: the three tier gifts with what each pays, the gift bar as
// it stands, and a claim that opens the gift as soon as the first tier is reached.

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class ChestBoxInfo final : public Screen {
public:
    using Obj = engine::Handle<engine::GameObject>;

    static void RegisterTemplate();

    // Card and container heights by the number of rewards on a card (1, 2, 3 or more).
    struct CardHeights {
        float card = 0;
        float container = 0;
    };
    static CardHeights HeightsFor(int rewards);
    // The label of a claim that cannot be made yet.
    static constexpr float kDisabledLabelAlpha = 0.5f;
    // A bar read this full shows as full, whatever it holds.
    static constexpr float kOverfullBar = 1.1f;

    Obj claim_btn;
    engine::Handle<engine::Image> barImage;
    std::vector<std::shared_ptr<engine::Sprite>> gift_sprites;  // 0 coin, 1 hint power, 2 swap power
    std::vector<Obj> gift_reward_bg;                            // green, blue, red
    float PreBarFillValue = 0;
    std::vector<std::string> coinValueGift1, coinValueGift2, coinValueGift3;

    void Awake() override;
    void OnEnable() override;

    void OnClaimButtonPressed();
    void OnCloseButtonPressed();

    // The tier a claim now logs: "green", "blue", "red", or empty below the first tier.
    static std::string_view ClaimTier(float bar, float tier1, float tier2, float tier3);

private:
    void FillCard(engine::GameObject& card, std::string_view rewards);
    void ShowBar();
    void OnClaimButton();
    void OnCloseButton();
};

}  // namespace game
