#pragma once
// The gift ring of the level countdown in classic and hard modes: the gift box of the gift bar's stage
// inside a ring that empties while a hand goes once round, and the ten-second alert that shakes the
// box and may offer a video for more time.

#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "engine/render/sprites/Sprite.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
}  // namespace engine

namespace game {

class TimerGiftBox final : public engine::Component {
public:
    static TimerGiftBox* instance() { return instance_.get(); }
    static void ResetStatics() { instance_.Reset(); }

    float time = 60;
    engine::Handle<engine::Image> maskRingFilled;
    engine::Handle<engine::GameObject> Arrow;
    engine::Handle<engine::GameObject> alertShowVideo;
    std::vector<std::shared_ptr<engine::Sprite>> giftBoxSprites;
    engine::Handle<engine::Image> currentGiftBoxImage;  // its parent carries the box's animator

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ResetClock();
    void ClockUpdate();
    void ResetAndStart();
    void PlayIntroAnim();
    void OnShowAlertVideoStatus(bool isShowStatus);
    void DisbaleAlertVideo();
    engine::AudioSource* TickSound() const;

    // The sprite of the gift bar's stage: 0 below the first threshold, 1 below the second, 2 below
    // the third, and the first again once the bar is full.
    static int GiftBoxStage(float barFill, float level1, float level2, float level3);

private:
    engine::Animator* BoxAnimator() const;
    engine::GameObject* Part(const char* name) const;

    static inline engine::Handle<TimerGiftBox> instance_;
};

}  // namespace game
