#pragma once
// The loading screen of the first scene. It applies the device language once, scales its canvas by the
// screen's shape, loads "MainScene" in the background while a paced progress value runs, and removes
// itself shortly after the main scene is there. The paced value decides when it goes and is what its
// bar shows.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Image;
class Scene;
}  // namespace engine

namespace game {

class LoadingScene final : public engine::Component {
public:
    float ProgressValue = 0;          // highest load progress seen, in percent
    float lastLoadingPercentage = 0;  // the paced value, in percent
    bool isMainSceneLoaded = false;
    bool isExtraTallResolutionDetected = false;
    float delayTime = 0.5f;
    // The bar's fill (drawn by the screen's art); may be absent.
    engine::Handle<engine::Image> progressFill;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The language code for the device's language ("EN" for a language the game does not have).
    static std::string GetSystemLanguageCode();
    // Applies the device language while the player has not picked one by hand.
    void CheckForUserLanguage();

    void ShowProgress();
    void DestroyLoadingScene();

    // The loading canvas's match value for a screen of this shape.
    float CanvasMatchFor(bool landscape, float aspectRatio);

private:
    engine::Routine LoadMainScene();
    engine::Routine LoadingAnim();
    void ChangeAnimation() {}
    void OnSceneLoaded(engine::Scene& scene);
    void ApplyCanvasMatch();
    void ShowBar();

    engine::Subscription sceneLoaded_;
};

}  // namespace game
