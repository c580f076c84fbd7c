#pragma once
// The rate-us popups: the rating-page offer, the like-the-game question and the five-star rating, whose
// slider acts when the player lets go: five stars lead to the store, fewer close it with a thank-you.

#include "base/Screen.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class RateUsPopup final : public Screen {
public:
    bool isLikedGame = false;

    void Awake() override;
    void OnDisable() override;
    void OnRateUsButtonPressed();
    void OnNoThanksButtonPressed();

private:
    void OnRateUsButton();
    void CloseSelf();
};

class LikeTheGame final : public Screen {
public:
    bool LikedOurGame = false;

    void Awake() override;
    void OnDisable() override;
    void OnYesButtonPressed();
    void OnNoButtonPressed();

private:
    void OnYesButton();
    void OnNoButton();
};

class RateUsStarPopup final : public Screen {
public:
    engine::Slider* starSlider = nullptr;
    engine::Image* rateButtonImg = nullptr;
    engine::GameObject* textThankYou = nullptr;
    engine::GameObject* textBad = nullptr;
    engine::GameObject* textGood = nullptr;
    engine::GameObject* parentOfEnableStar = nullptr;
    int previousValue = 0;
    int onPointerUpUpdateValue = 0;
    bool isTouch = false;
    bool isLikedGame = false;
    bool isRatePressed = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRateButtonPressed();
    void OnCloseButtonPressed();
    void OnSliderValueChanged(float value);
    void TouchUP();

private:
    void OnRateButton();
    void OnCloseButton();
    void SetRateButton(bool usable);
    int sliderListener_ = 0;
    int releaseListener_ = 0;
};

}  // namespace game
