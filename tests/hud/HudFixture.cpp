#include "HudFixture.h"

#include "base/AudioManager.h"
#include "base/Constants.h"
#include "base/localisation/LocaleManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "online/GameController.h"
#include "online/NetworkManager.h"
#include "startup/GameSetup.h"

namespace game::testing {

void HudFixture::SetUp() {
    AppFixture::SetUp();
    Constants::ResetToDefaults();
    AudioManager::ResetToDefaults();
    InputController::ResetGate();
    Gameplay::ResetStatics();
    GamePlayUI::ResetStatics();
    GameController::ResetForTests();
    NetworkManager::ResetForTests();
    engine::Screen::SetSize(540, 960);
    audio = &engine::Audio::UseSilent();
    GameSetup::RegisterAll();
    engine::Prefs::SetInt("GDPRPopup", 1);  // a returning player: no consent popup over the menu
    logSink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
        if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    engine::GameObject& canvas = Make("Canvas");
    engine::EnsureRectTransform(canvas);
    canvas.AddComponent<engine::Canvas>();
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {640, 1136};
    scaler.matchWidthOrHeight = 1;
    auto& stack = Make("StackManager").AddComponent<StackManager>();
    stack.UICanvas = &canvas;
    InputController::Instance();
    LocaleManager::Instance();
    UIAudioController::Instance();
    profile_ = &Make("UserProfile").AddComponent<UserProfile>();
    Step();
}

void HudFixture::TearDown() {
    logSink_.Reset();
    Gameplay::levelFileOverride.reset();
    AppFixture::TearDown();
    engine::Device::ResetOverrides();
    engine::Screen::Reset();
    InputController::ResetGate();
    Constants::ResetToDefaults();
    AudioManager::ResetToDefaults();
}

std::filesystem::path HudFixture::Level(const std::string& name) {
    return std::filesystem::path(CORRIDORS_FIXTURES) / "levels" / "Levels" / name;
}

Gameplay& HudFixture::OpenLevel(const std::string& name) {
    Gameplay::levelFileOverride = Level(name);
    engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen("Gameplay");
    EXPECT_NE(screen, nullptr);
    // The board's drawing, its intro and the token's appearance take about a second and a half.
    Advance(2.5);
    return *screen->GetComponent<Gameplay>();
}

std::string HudFixture::Top() const {
    return StackManager::Instance()->PeekScreenName();
}

std::vector<std::string> HudFixture::OneShots() const {
    std::vector<std::string> names;
    for (const engine::AudioCall& call : audio->CallsOf(engine::AudioCall::Kind::PlayOneShot))
        names.push_back(call.clip);
    return names;
}

}  // namespace game::testing
