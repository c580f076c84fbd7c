/*
 * Runs the loading screen from first frame to removal. Start launches the coroutine that loads the
 * main scene and records its real progress, while a repeating ShowProgress moves a separate paced
 * value that the bar displays. The scene-loaded event raises that value to at least 99 and sets
 * isMainSceneLoaded; once the paced value has passed 100 and the flag is set, removal is
 * scheduled.
 */
#include "frame/loading/LoadingScene.h"

#include <algorithm>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocaleManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Scene.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/widgets/Image.h"
#include "frame/orientation/DeviceRotation.h"
#include "frame/orientation/OrientationDetector.h"

namespace game {

namespace {
// The paced value starts after 1 s and moves ten times a second, so the bar is already under way
// when the load begins at 1.5 s.
constexpr float kFirstProgressDelay = 1.0f;
constexpr float kProgressRate = 0.1f;
constexpr float kLoadDelay = 1.5f;
constexpr float kRemovalDelay = 0.5f;
}  // namespace

void LoadingScene::Awake() {
    RegisterMethod("ShowProgress", &LoadingScene::ShowProgress);
    RegisterMethod("DestroyLoadingScene", &LoadingScene::DestroyLoadingScene);
    RegisterMethod("ChangeAnimation", &LoadingScene::ChangeAnimation);
    if (Constants::isCreator) DeviceRotation::SetOrientation(ScreenOrientation::Portrait);
}

void LoadingScene::OnEnable() {
    // Subscribed before Start begins the load, so the main scene's arrival cannot be missed.
    sceneLoaded_ = engine::SceneManager::sceneLoaded.Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
    CheckForUserLanguage();
}

void LoadingScene::OnDisable() {
    // The callback holds a bare pointer to this component, so it must not outlive it.
    sceneLoaded_.Reset();
}

void LoadingScene::Start() {
    StartCoroutine(LoadMainScene());
    ApplyCanvasMatch();
    ShowBar();
    engine::Tweens::SetTweensCapacity(500, 50);
}

std::string LoadingScene::GetSystemLanguageCode() {
    return LocaleManager::LanguageCodeFor(engine::Device::Language());
}

void LoadingScene::CheckForUserLanguage() {
    // A non-zero setting leaves the language alone. A device language with no matching locale
    // changes nothing either.
    if (engine::Prefs::GetInt("systemLanguageOnLaunch", 0) != 0) return;
    const std::string code = GetSystemLanguageCode();
    LocaleManager& locales = LocaleManager::Instance();
    const auto it = std::find_if(locales.locales.begin(), locales.locales.end(),
                                 [&](const Locale& locale) { return locale.languageLocale == code; });
    if (it == locales.locales.end()) return;
    locales.ChangeLocale(*it, false);
}

float LoadingScene::CanvasMatchFor(bool landscape, float aspectRatio) {
    if (!landscape) return 1;
    // The flag is never cleared here: after one extra-tall landscape screen, later landscape calls
    // return 0.77 whatever their ratio.
    if (aspectRatio > OrientationDetector::kExtraTallRatio) isExtraTallResolutionDetected = true;
    return isExtraTallResolutionDetected ? 0.77f : 0.7f;
}

void LoadingScene::ApplyCanvasMatch() {
    engine::GameObject* canvas = gameObject().parent();
    engine::CanvasScaler* scaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    const bool landscape =
        OrientationDetector::Instance().currentOrientation == ScreenOrientation::LandscapeLeft;
    // Computed even without a scaler, since the call also records whether the screen is extra
    // tall.
    const float match = CanvasMatchFor(landscape, OrientationDetector::ScreenAspectRatio());
    if (scaler) scaler->matchWidthOrHeight = match;
}

engine::Routine LoadingScene::LoadMainScene() {
    InvokeRepeating("ShowProgress", kFirstProgressDelay, kProgressRate);
    co_await engine::WaitForSeconds{kLoadDelay};
    // The engine builds scenes on the main thread over a few frames; there is no priority to lower.
    auto load = engine::SceneManager::LoadSceneAsync(screen_names::kMainScene);
    while (!load->isDone()) {
        // Progress is a fraction turned into percent, and the maximum keeps the recorded value
        // from falling back.
        ProgressValue = std::max(ProgressValue, load->progress() * 100);
        co_await engine::NextFrame{};
    }
    // The loop ends without recording the last progress, so it is taken once more.
    ProgressValue = std::max(ProgressValue, load->progress() * 100);
}

engine::Routine LoadingScene::LoadingAnim() {
    co_await engine::WaitForSeconds{delayTime};
}

void LoadingScene::ShowProgress() {
    // While both values are below 80 the step is random, with 2 more when the bar trails by over
    // 5: at 30 with the load at 50, a step of 1.4 gives 31.4, and the gap of 18.6 raises it to
    // 33.4.
    if (ProgressValue < 80 && lastLoadingPercentage < 80) {
        lastLoadingPercentage += engine::Random::Range(1.0f, 1.8f);
        if (ProgressValue - lastLoadingPercentage > 5) lastLoadingPercentage += 2;
    } else if (lastLoadingPercentage < ProgressValue) {
        // Closing in on the real progress, the bar slows to a crawl above 99.
        lastLoadingPercentage += lastLoadingPercentage > 99 ? 0.05f : 0.5f;
    } else {
        // The paced value has caught up with the load or passed it, and moves on regardless, so a
        // slow load does not stop the bar short of 100.
        lastLoadingPercentage += 0.7f;
    }
    const bool passed = lastLoadingPercentage > 100;
    // Held at 100 until the main scene is there: each further tick steps past 100 again, so the
    // test below is repeated.
    if (passed) lastLoadingPercentage = 100;
    ShowBar();
    if (passed && isMainSceneLoaded) {
        // Stopping the ticks first ensures that removal is scheduled only once.
        CancelInvoke("ShowProgress");
        Invoke("DestroyLoadingScene", kRemovalDelay);
    }
}

void LoadingScene::ShowBar() {
    // A sliver from the first frame, so the bar reads as a bar before the paced value starts.
    constexpr float kLeast = 0.04f;
    if (progressFill) progressFill->fillAmount = std::clamp(lastLoadingPercentage / 100, kLeast, 1.0f);
}

void LoadingScene::OnSceneLoaded(engine::Scene& scene) {
    if (scene.name() != screen_names::kMainScene) return;
    // Jumping to 99 keeps the wait short after a quick load, and the maximum never moves the bar
    // backwards.
    lastLoadingPercentage = std::max(lastLoadingPercentage, 99.0f);
    isMainSceneLoaded = true;
    ShowBar();
    engine::Log::Info("MainScene loaded");
}

void LoadingScene::DestroyLoadingScene() {
    // The screen was kept across the switch under its own canvas; both go.
    engine::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    engine::Destroy(*root);
    engine::Log::Info("loading screen removed");
}

}  // namespace game
