#pragma once
// "LifeRefillPopup": sells a refill of lives for a rewarded video or for coins, and closes itself
// once the lives are full.

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class LifeRefillPopup final : public Screen {
public:
    static void RegisterTemplate();

    // What the thanks screen opened last was given to show: the lives the refill really added. The
    // thanks screen belongs to the two-player screens and reads it when it opens.
    static inline int ThanksForLifeValue = 0;

    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> youHaveText;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::GameObject> haveLivesGroup;
    engine::Handle<engine::GameObject> noLivesGroup;
    engine::Handle<engine::GameObject> videoButton;
    engine::Handle<engine::GameObject> coinButton;

    int videoRefillAmount = 3;
    int coinPrice = 200;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnVideoButtonPressed();
    void OnCoinButtonPressed();
    void OnCloseButtonPressed();

private:
    void OnVideoButton();
    void OnCoinButton();
    void OnCloseButton();
    void OnVideoCompleted(AdPlacement placement);
    void FinishVideoRefill();
    void OnCountUpdated(int count, bool isFull);
    void Close();
    void OpenThanks(int added);

    engine::Subscription count_;
    engine::Subscription videoDone_;
    engine::Subscription videoFailed_;
};

}  // namespace game
