/*
 * Brings the game from a clean state to its main menu on a clock that moves only when told to.
 * SetUp resets the process-wide state and installs the clock, the test then adjusts the protected
 * flags and preferences, and Launch turns those flags into stored preferences before it starts the
 * game and steps frames until the menu is active. Flags changed after Launch have no effect on
 * that run. TearDown releases the same global state, so SetUp and TearDown can also be called in
 * pairs inside one test to launch several times.
 */
#include "DailyFixture.h"

#include <gtest/gtest.h>

#include "base/Constants.h"
#include "base/Screen.h"
#include "engine/core/objects/Templates.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/DeviceRotation.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "online/NetworkManager.h"
#include "services/social/FacebookManager.h"
#include "startup/GameSetup.h"

namespace game::testing {

void DailyFixture::SetUp() {
    AppFixture::SetUp();
    // These settings are static and outlive a test, so each one is put back before the launch
    // instead of relying on the previous test to have left them at their defaults.
    engine::Screen::Reset();
    DeviceRotation::Reset();
    InputController::ResetGate();
    Constants::ResetToDefaults();
    NetworkManager::UseRooms(nullptr);
    // 10 April 2026, 09:00, which is day 100 of the year (31 + 28 + 31 + 10). Tests that check a
    // stored day number rely on this date.
    clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2026, 4, 10, 9, 0).value());
    engine::Clock::SetSource(clock);
    engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    for (const char* key : {"MainMenuTips", "OnCustomizeHelpTip", "OnClassicEpisodeHelpTip"})
        engine::Prefs::SetInt(key, 1);
}

void DailyFixture::Launch(int sessions) {
    Constants::isCreator = creatorBuild;
    // The social login is offered once the player's cloud row exists.
    engine::Prefs::SetInt("UserProfileDataInserted", socialAvailable ? 1 : 0);
    if (consentGiven) {
        engine::Prefs::SetInt("GDPRPopup", 1);
        engine::Prefs::SetInt("GDPRPopupNewFlow", 2);
    }
    // The launch counts itself as one more session.
    engine::Prefs::SetInt("currentSessionCount", sessions - 1);
    GameSetup::RegisterAll();
    // Registered only if RegisterAll has not supplied a board, so a real Gameplay template takes
    // precedence. The check also keeps a second launch in the same process from registering the
    // placeholder twice.
    if (!engine::Templates::Exists("Gameplay")) {
        engine::Templates::Register("Gameplay", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<Screen>();
        });
    }
    GameSetup::Start();
    // The limit turns a launch that never reaches the menu into a failed assertion below instead
    // of an endless loop. Both singletons are looked up anew each frame because they come into
    // being during the start.
    for (int frame = 0; frame < 2000; ++frame) {
        const StackManager* stack = StackManager::Instance();
        if (stack && MainMenu::Instance() && stack->GameWindowStack.size() > 0 &&
            MainMenu::Instance()->gameObject().activeInHierarchy())
            break;
        Step();
    }
    ASSERT_NE(MainMenu::Instance(), nullptr);
    // The social network's stand-in wakes with the game; its login state is the test's.
    if (loggedIn) {
        if (FacebookManager* social = FacebookManager::Instance()) {
            social->InitFacebook();
            social->Login();
        }
    }
    // Proves that the start added exactly one session, since the popup rules depend on this
    // number.
    ASSERT_EQ(engine::Prefs::GetInt("currentSessionCount", 0), sessions);
}

void DailyFixture::TearDown() {
    // The base goes first, while the manual clock is still the source, so anything it runs on the
    // way down reads the test's time.
    AppFixture::TearDown();
    engine::Clock::SetSource(nullptr);
    engine::Screen::Reset();
    DeviceRotation::Reset();
    InputController::ResetGate();
    Constants::ResetToDefaults();
    engine::Device::SetReachability(std::nullopt);
}

std::string DailyFixture::Top() const {
    return StackManager::Instance()->PeekScreenName();
}

MainMenu& DailyFixture::Menu() const {
    return *MainMenu::Instance();
}

// Sends a click through the event system, so unlike a direct handler call it depends on the object
// being active and on input being accepted. A failed ASSERT here leaves only this function; the
// calling test runs on.
void DailyFixture::Tap(const std::string& path) {
    engine::GameObject* target = Find(path);
    ASSERT_NE(target, nullptr) << path;
    ASSERT_TRUE(target->activeInHierarchy()) << path;
    const engine::Rect rect = target->GetComponent<engine::RectTransform>()->worldRect();
    engine::EventSystem::Get().InjectClick(rect.center());
    Step();
}

}  // namespace game::testing
