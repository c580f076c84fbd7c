#pragma once
// "ReviewRewardPopup": the gift before a level at which a store review is due. It pays as it opens
// (coins and hint powers from the plan's reward text) and remembers the level in "collectedgift";
// the claim button only shows the opening of the gift, the great button closes it.

#include <memory>
#include <vector>

#include "base/Screen.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class AudioClip;
}  // namespace engine

namespace game {

class ReviewRewardPopup final : public Screen {
public:
    engine::GameObject* claimButtonObj = nullptr;
    engine::GameObject* greatButtonObj = nullptr;
    engine::GameObject* enjoyRewardObj = nullptr;
    engine::GameObject* freeRewardObj = nullptr;
    engine::GameObject* rewardObj = nullptr;
    engine::GameObject* giftObj = nullptr;
    engine::GameObject* animationObj = nullptr;
    engine::GameObject* animatorHolderObj = nullptr;
    engine::RectTransform* powerCoinTrans = nullptr;
    engine::RectTransform* powerHintTrans = nullptr;
    engine::RectTransform* powerPanelTrans = nullptr;
    engine::Text* hintValueText = nullptr;
    engine::Text* coinValueText = nullptr;
    engine::Image* PowerInAnimation = nullptr;
    engine::Image* PowerOrignal = nullptr;
    std::shared_ptr<engine::AudioClip> giftSoundClip;
    std::shared_ptr<engine::AudioClip> Claim;
    // 0: the hint power, 1: the swap power.
    std::vector<std::shared_ptr<engine::Sprite>> PowerArray;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClaimButtonPressed();
    void OnGreatButtonPressed();

private:
    void PauseTime();
    void OnGreatButton();
    engine::Routine ClaimRoutine();
};

}  // namespace game
