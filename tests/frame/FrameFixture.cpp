/*
 * Builds the small scene the frame tests share and takes it down again. SetUp resets constants and
 * the input gate, creates the canvas and the stack manager, then registers a template per screen
 * name, so that tests can spawn those screens by name. Stack events are recorded as text in
 * statusEvents for as long as the subscription lives.
 */
#include "FrameFixture.h"

#include "engine/storage/Prefs.h"
#include "frame/stack/QuitGamePopup.h"
#include "menus/MainMenu.h"

namespace game::testing {

void FrameFixture::SetUp() {
    AppFixture::SetUp();
    Constants::ResetToDefaults();
    InputController::ResetGate();
    // A player who answered the consent popup on an earlier launch: the menu opens nothing over itself.
    engine::Prefs::SetInt("GDPRPopup", 1);
    canvas_ = &Make("Canvas");
    engine::GameObject& holder = Make("StackManager");
    auto& manager = holder.AddComponent<StackManager>();
    manager.UICanvas = canvas_;
    InputController::Instance();

    for (const char* name :
         {"PausePopup", "EpisodeScreen", "WeeklyScreen", "LevelCompletedPopup", "LevelFailedPopup",
          "GiftPopup", "CommonPopup", "GDPRPopup", "opponentFindScreen"}) {
        engine::Templates::Register(name, [](engine::GameObject& root) { root.AddComponent<VetoScreen>(); });
    }
    engine::Templates::Register("QuitGamePopup",
                                [](engine::GameObject& root) { root.AddComponent<QuitGamePopup>(); });
    status_ = StackManager::OnScreenStatusChangedEvent.Subscribe(
        [this](bool spawned, const std::string& name, bool) {
            statusEvents.push_back((spawned ? "+" : "-") + name);
        });
}

void FrameFixture::TearDown() {
    // The handler captures this fixture, so it is unsubscribed before the base class takes the
    // scene down and screens closing then could still report.
    status_.Reset();
    AppFixture::TearDown();
    InputController::ResetGate();
}

engine::GameObject& FrameFixture::Prespawn(const std::string& name, bool isScreen) {
    engine::GameObject& screen = engine::GameObject::Create(name, canvas_);
    // Deactivated before its component is added, so the screen first becomes active when the stack
    // opens it.
    screen.SetActive(false);
    if (name == "MainMenu") {
        screen.AddComponent<MainMenu>();
    } else {
        screen.AddComponent<VetoScreen>();
    }
    stack().prespawedScreens.push_back(PrespawedScreen{&screen, isScreen});
    return screen;
}

std::vector<std::string> FrameFixture::StackNames() const {
    std::vector<std::string> names;
    for (const auto& entry : StackManager::Instance()->GameWindowStack) {
        // Empty entries are skipped, so the result can be shorter than the stack itself.
        if (entry) names.push_back(entry->name());
    }
    return names;
}

}  // namespace game::testing
