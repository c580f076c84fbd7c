/*
 * Builds the scene the gift and shop tests run in and gives them shared helpers. SetUp brings
 * global state such as the constants, sounds, input gate and screen size to known values before
 * the scene is built, and TearDown undoes the ad flags and device overrides a test may have
 * changed. The helpers open popups through the screen stack and read their text by object path.
 */
#include "GiftFixture.h"

#include "ads/AdMobController.h"
#include "base/AudioManager.h"
#include "base/Constants.h"
#include "engine/audio/Audio.h"
#include "engine/device/Device.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "startup/GameSetup.h"
#include "tests/shared/VideoAds.h"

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
    KeepWarnings();
    BuildScene();
    Step();
}

void GiftFixture::TearDown() {
    // These flags are static, so a changed value would carry over into the next test.
    AdMobController::videoFill = true;
    AdMobController::videoFails = false;
    MiniSceneFixture::TearDown();
    engine::Device::ResetOverrides();
    AudioManager::ResetToDefaults();
}

RemoteConfigData& GiftFixture::Remote() {
    // Made on first request; the Step gives the new component a frame before its data is handed
    // out.
    if (!RemoteConfig::instance()) {
        Make("RemoteConfig").AddComponent<RemoteConfig>();
        Step();
    }
    return RemoteConfig::instance()->remoteConfigData;
}

engine::GameObject& GiftFixture::Open(const std::string& name) {
    engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen(name, false, true);
    EXPECT_NE(screen, nullptr) << name;
    return *screen;
}

std::string GiftFixture::TextAt(const std::string& path) const {
    engine::GameObject* object = Find(path);
    // A miss comes back as marked text, so a failed comparison names the wrong path.
    if (!object) return "<no " + path + ">";
    auto* text = object->GetComponent<engine::Text>();
    if (!text) {
        engine::GameObject* inner = object->FindChild("Text");
        text = inner ? inner->GetComponent<engine::Text>() : nullptr;
    }
    return text ? text->text.get() : "<no text at " + path + ">";
}

void GiftFixture::VideoReady(bool ready) {
    SetVideoReady(ready);
}

}  // namespace game::testing
