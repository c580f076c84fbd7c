#include "GiftFixture.h"

#include "ads/AdMobController.h"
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "startup/GameSetup.h"

namespace game::testing {

void GiftFixture::SetUp() {
    AppFixture::SetUp();
    Constants::ResetToDefaults();
    AudioManager::ResetToDefaults();
    InputController::ResetGate();
    engine::Screen::SetSize(540, 960);
    engine::Audio::UseSilent();
    GameSetup::RegisterAll();
    engine::Prefs::SetInt("GDPRPopup", 1);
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

void GiftFixture::TearDown() {
    logSink_.Reset();
    AdMobController::videoFill = true;
    AdMobController::videoFails = false;
    AppFixture::TearDown();
    engine::Device::ResetOverrides();
    engine::Screen::Reset();
    InputController::ResetGate();
    Constants::ResetToDefaults();
    AudioManager::ResetToDefaults();
}

RemoteConfigData& GiftFixture::Remote() {
    if (!RemoteConfig::instance()) {
        Make("RemoteConfig").AddComponent<RemoteConfig>();
        Step();
    }
    return RemoteConfig::instance()->remoteConfigData;
}

std::string GiftFixture::Top() const {
    return StackManager::Instance()->PeekScreenName();
}

engine::GameObject& GiftFixture::Open(const std::string& name) {
    engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen(name, false, true);
    EXPECT_NE(screen, nullptr) << name;
    return *screen;
}

std::string GiftFixture::TextAt(const std::string& path) const {
    engine::GameObject* object = Find(path);
    if (!object) return "<no " + path + ">";
    auto* text = object->GetComponent<engine::Text>();
    if (!text) {
        engine::GameObject* inner = object->FindChild("Text");
        text = inner ? inner->GetComponent<engine::Text>() : nullptr;
    }
    return text ? text->text.get() : "<no text at " + path + ">";
}

void GiftFixture::VideoReady(bool ready) {
    if (!AdMobController::instance()) {
        Make("Ads").AddComponent<AdMobController>();
        AdMobController::Init();
    }
    AdMobController::videoFill = ready;
}

}  // namespace game::testing
