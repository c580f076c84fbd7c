/*
 * Starts the whole game afresh for each test and drives it through injected clicks, the back key
 * and the screen stack. SetUp first puts process-wide state back to its defaults, then applies the
 * fixture's flags to the constants, the prefs and the network, and only then registers the
 * templates and starts the game, so start-up already sees those choices. Derived fixtures
 * therefore have to set their flags before calling it. TearDown restores the same statics so that
 * nothing leaks into the next test. The helpers assume a started game, since they go through its
 * singletons.
 */
#include "MenuFixture.h"

#include "tests/shared/VideoAds.h"

#include <functional>

#include "base/Constants.h"
#include "base/Screen.h"
#include "board/scene/Gameplay.h"
#include "engine/core/objects/Templates.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/DeviceRotation.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "online/NetworkManager.h"
#include "profile/UserProfile.h"
#include "startup/GameSetup.h"

namespace game::testing {

void MenuFixture::SetUp() {
    AppFixture::SetUp();
    engine::Screen::Reset();
    DeviceRotation::Reset();
    InputController::ResetGate();
    Constants::ResetToDefaults();
    // Comes after the reset to defaults, which could otherwise undo the choice.
    Constants::isCreator = creatorBuild;
    if (consentGiven) {
        engine::Prefs::SetInt("GDPRPopup", 1);
        // Answered under the current consent flow, first tip not seen yet: not asked again.
        engine::Prefs::SetInt("GDPRPopupNewFlow", 1);
    }
    if (tipsSeen) {
        for (const char* key : {"MainMenuTips", "OnCustomizeHelpTip", "OnClassicEpisodeHelpTip"})
            engine::Prefs::SetInt(key, 1);
    }
    engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    if (realtimeService) {
        // The rooms are built on a reference to this server, so the fixture owns it and keeps it
        // for the whole test.
        realtimeServer_ = std::make_unique<engine::realtime::LocalRealtimeServer>();
        NetworkManager::UseRooms(std::make_unique<engine::realtime::LocalRealtimeRooms>(*realtimeServer_));
    } else {
        NetworkManager::UseRooms(nullptr);
    }
    if (beforeStart) beforeStart();
    GameSetup::RegisterAll();
    // The board is its own subsystem; where it is not linked in, a bare screen of its name stands in.
    if (!engine::Templates::Exists("Gameplay")) {
        engine::Templates::Register("Gameplay", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<Screen>();
        });
    }
    GameSetup::Start();
    Advance(8);
    // With consent given the network's start and the first video are done at once, so a video is
    // ready whatever the start-up's timing.
    if (consentGiven) game::testing::SetVideoReady(true);
}

void MenuFixture::TearDown() {
    // The base is torn down before the statics are reset, so whatever it changes in them on the
    // way out is put back as well.
    AppFixture::TearDown();
    engine::Screen::Reset();
    DeviceRotation::Reset();
    InputController::ResetGate();
    Constants::ResetToDefaults();
    engine::Device::SetReachability(std::nullopt);
    // Rooms go before the server they refer to; the other order would leave them with a dangling
    // reference.
    NetworkManager::UseRooms(nullptr);
    realtimeServer_.reset();
}

void MenuFixture::Tap(const std::string& path) {
    // Matches the prefix at position 0 only: "modeRootP/btnClassicMode" becomes
    // "Canvas/MainMenu/SafeArea/modeRootP/btnClassicMode", while "Canvas/PausePopup" stays as it
    // is.
    const std::string full = path.rfind("Canvas/", 0) == 0 ? path : "Canvas/MainMenu/SafeArea/" + path;
    engine::GameObject* target = Find(full);
    // A fatal assertion returns from this helper only, so the calling test carries on after a
    // failed tap.
    ASSERT_NE(target, nullptr) << full;
    ASSERT_TRUE(target->activeInHierarchy()) << full;
    const engine::Rect rect = target->GetComponent<engine::RectTransform>()->worldRect();
    engine::EventSystem::Get().InjectClick(rect.center());
    Step();
}

void MenuFixture::LeaveBoardToMenu() {
    Advance(3);  // the level's start plays out before the board takes the back key
    // A help on show takes the first back key.
    if (const Gameplay* board = Gameplay::Instance(); board && board->hints.isHelpAvailable) {
        StackManager::Instance()->OnBackButtonPressed(false);
        Advance(1);
    }
    StackManager::Instance()->OnBackButtonPressed(false);
    Advance(1);
    ASSERT_EQ(Top(), "PausePopup");
    // Depth-first search by name, so the button is found however deep the popup nests it. A
    // std::function is used because the lambda has to call itself.
    const std::function<engine::GameObject*(engine::GameObject&)> leave = [&](engine::GameObject& o) {
        if (o.name() == "btn-leave") return &o;
        for (engine::GameObject* child : o.children()) {
            if (engine::GameObject* found = leave(*child)) return found;
        }
        // The cast gives this return the same type as the others; a bare nullptr would break the
        // lambda's return type deduction.
        return static_cast<engine::GameObject*>(nullptr);
    };
    engine::GameObject* button = leave(*Find("Canvas/PausePopup"));
    ASSERT_NE(button, nullptr);
    Tap(button->Path());
    Advance(1);
    // Without episodes, as in the creator build, the board was entered straight from the menu and
    // this extra step back is skipped.
    if (Top() == "EpisodeScreen") {
        StackManager::Instance()->OnBackButtonPressed(false);
        Advance(1);
    }
    ASSERT_EQ(Top(), "MainMenu");
}

std::string MenuFixture::Top() const {
    return StackManager::Instance()->PeekScreenName();
}

UserProfile& MenuFixture::Profile() const {
    return *UserProfile::Instance();
}

void MenuFixture::UnlockClassic(int level) {
    // Only the classic level changes; bonus progress is kept separately, and a test that needs it
    // sets it itself.
    Profile().SetLastUnlockLevel(level, GameModes::ClassicMode);
    MainMenu::Instance()->UpdateLockStatusOfModes();
}

std::string MenuFixture::TextAt(engine::GameObject* object) {
    // A null object and an object without a Text both give "<no text>", so a wrong path fails a
    // text comparison instead of dereferencing null.
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<no text>");
}

}  // namespace game::testing
