#pragma once
// The staged entrance and exit of the result popups: the body slides in from the left, a white panel
// stretches behind it, then the headline and the listed items appear one by one; on exit the inner
// panel collapses and the body leaves to the right. Input stays blocked from the enable until the
// intro is over, or until the popup goes away before that.

#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"

namespace engine {
class AudioClip;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class PopUpTrasitionAnim final : public engine::Component {
public:
    engine::RectTransform* MainContent = nullptr;
    float MainContentAnimFrom = 640;
    float delayForMContent = 0.5f;
    engine::RectTransform* Content = nullptr;
    engine::RectTransform* KeyPanel = nullptr;
    engine::RectTransform* WhiteImageToStretch = nullptr;
    float Top = 0;
    float Bottom = 0;
    float delayForContent = 0.5f;
    float BetweenDelay = 0.5f;
    engine::Transform* TopContentAnim = nullptr;
    std::vector<engine::Transform*> AlphaBendList;
    std::vector<engine::Transform*> WatchVideoBtn;
    std::vector<engine::Transform*> ScaleBendList;
    float TransformHight = 0;
    // Template data the transition never plays.
    std::shared_ptr<engine::AudioClip> introSound;
    float IntroDelay = 0;
    bool isNotPlayIntroSound = false;

    void OnEnable() override;
    void OnDisable() override;
    void SpawnAnim();
    void DispawnAnim();

private:
    engine::Routine Intro();
    void StartIntro();
    bool LandscapeLeft() const;

    // This popup shut the input gate and has not yet handed it back.
    bool holdsInput_ = false;
};

}  // namespace game
