/*
 * Builds the small scene that popup and screen tests share and puts global state back after each
 * test. BuildScene makes the canvas and the stack first, then the singletons and the profile;
 * profile() and Top() depend on it having run. KeepWarnings is a separate step, so a test that
 * wants the warnings of the building itself has to call it earlier.
 */
#include "tests/shared/MiniSceneFixture.h"

#include "base/Constants.h"
#include "base/localisation/LocaleManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game::testing {

void MiniSceneFixture::TearDown() {
    // The sink writes into this fixture, so it goes first and nothing logged during the teardown
    // is kept.
    logSink_.Reset();
    AppFixture::TearDown();
    engine::Screen::Reset();
    InputController::ResetGate();
    Constants::ResetToDefaults();
}

void MiniSceneFixture::KeepWarnings() {
    logSink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
        // The comparison takes in the levels above Warning as well.
        if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
    });
}

engine::GameObject& MiniSceneFixture::BuildScene() {
    engine::GameObject& canvas = Make("Canvas");
    engine::EnsureRectTransform(canvas);
    canvas.AddComponent<engine::Canvas>();
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {640, 1136};
    scaler.matchWidthOrHeight = 1;
    Make("StackManager").AddComponent<StackManager>().UICanvas = &canvas;
    InputController::Instance();
    LocaleManager::Instance();
    UIAudioController::Instance();
    profile_ = &Make("UserProfile").AddComponent<UserProfile>();
    return canvas;
}

std::string MiniSceneFixture::Top() const {
    return StackManager::Instance()->PeekScreenName();
}

}  // namespace game::testing
