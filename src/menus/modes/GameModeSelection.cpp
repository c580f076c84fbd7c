/*
 * Runs the mode selection screen and, on an object with another name, the play button that opens
 * it. Awake registers by name the methods that Invoke calls later; OnEnable listens for locale
 * changes and, on the spawned screen, does the one-time setup of the highlight loop, the help tip
 * and the expert button's look. Mode presses go on to MainMenu, which also supplies the lock state
 * shown here. Help presses share one check and open their popup after a delay, and OnDisable drops
 * the listener and the calls still waiting.
 */
#include "menus/modes/GameModeSelection.h"

#include <string>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocaleManager.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/tips/HelpTipsPopup.h"
#include "menus/MainMenu.h"
#include "profile/UserProfile.h"

namespace game {

void GameModeSelection::Awake() {
    // Invoke finds these methods by string, so the names must match those used in OnEnable and in
    // the two help click handlers.
    RegisterMethod("OnDisplayHelpTips", &GameModeSelection::OnDisplayHelpTips);
    RegisterMethod("OpenClassicHelp", &GameModeSelection::OpenClassicHelp);
    RegisterMethod("OpenExpertHelp", &GameModeSelection::OpenExpertHelp);
}

bool GameModeSelection::IsScreenInstance() const {
    const std::string& name = gameObject().name();
    return name == "ModeSelection(Clone)" || name == screen_names::kModeSelection;
}

void GameModeSelection::OnEnable() {
    // Subscribing comes before the early return below, so it happens on each enable and not just
    // at the first setup; OnDisable is its counterpart.
    localeChanged_ =
        LocaleManager::OnLocaleChangedEvent.Subscribe([this](const Locale&) { OnLocalChanged(); });
    // The copy on the main menu only carries the play button; the screen is set up once, as it opens.
    if (setUp_ || gameObject().name() != "ModeSelection(Clone)") return;
    setUp_ = true;
    StartCoroutine("ButtonAnim", ButtonAnim());
    // The tip is scheduled as long as the MainMenuTips preference is anything but 1, a missing
    // value reading as 0.
    if (engine::Prefs::GetInt("MainMenuTips", 0) != 1) Invoke("OnDisplayHelpTips", 0.2f);
    SetExpertLook(true);
}

void GameModeSelection::OnDisable() {
    // The callback holds a bare this, so the subscription must not outlast the component.
    // CancelInvoke then drops a tip or help popup that is still waiting to open.
    localeChanged_.Reset();
    CancelInvoke();
}

void GameModeSelection::OnLocalChanged() {
    // Passing false rewrites the description alone and leaves the animation and the lock picture
    // as they were.
    if (IsScreenInstance()) SetExpertLook(false);
}

void GameModeSelection::SetExpertLook(bool pictures) {
    // The menu's rule, so the screen never shows open a mode the button then refuses.
    const bool locked = MainMenu::AreOtherModesLocked();
    engine::GameObject* description = gameObject().FindChild("SafeArea/btnExpertMode/txtExpertDesc");
    if (auto* text = description ? description->GetComponent<engine::Text>() : nullptr) {
        if (locked) {
            const UserProfile* profile = UserProfile::Instance();
            // The unlock level fills the ### marker of the locked text; with no profile it falls
            // back to 5, the same default ModeState has.
            const TextFormation level("###", std::to_string(profile ? profile->GetModeUnlockLevel() : 5));
            LocalizationExtention::setFormattedTextWithID(*text, "txtExpertLockedDesc", level);
        } else {
            LocalizationExtention::setTextWithID(*text, "txtExpertDesc");
        }
    }
    if (!pictures) return;
    if (engine::GameObject* anim = gameObject().FindChild("SafeArea/btnExpertMode/expert_anim"))
        anim->SetActive(!locked);
    if (engine::GameObject* lock = gameObject().FindChild("SafeArea/btnExpertMode/img_LockedBG"))
        lock->SetActive(locked);
}

void GameModeSelection::OnDisplayHelpTips() {
    // The tip itself belongs to the help tips popup; it points at the first highlighted button.
    // A timed call can land after the screen was closed or covered; the tip belongs only over this
    // screen while it is in front.
    StackManager* stack = StackManager::Instance();
    if (!stack || !gameObject().activeInHierarchy() || stack->PeekScreen() != &gameObject()) return;
    engine::GameObject* popup = stack->SpawnUIScreen(screen_names::kHelpTipsPopup, false, true);
    auto* tips = popup ? popup->GetComponent<HelpTipsPopup>() : nullptr;
    if (tips && !ButtonanimatorList.empty())
        tips->OnPlayHelpTip(HelpTipsPopup::kMainMenuTip, ButtonanimatorList.front().get());
}

engine::Routine GameModeSelection::ButtonAnim() {
    for (;;) {
        // Numbers are drawn without repeats: each one is erased once picked, so 0 and 1 both come
        // up before the list is filled again. If 1 is drawn first, {0} is left and the next round
        // must take 0.
        if (rndNo.empty()) rndNo = {0, 1};
        co_await engine::WaitForSeconds(1.0f);
        const int at = engine::Random::Range(0, static_cast<int>(rndNo.size()));
        const int v = rndNo[static_cast<std::size_t>(at)];
        rndNo.erase(rndNo.begin() + at);
        // A number beyond the list, or a button that no longer exists, skips the trigger but the
        // round still runs its full time. With a single button, drawing 1 is a quiet round.
        if (v < static_cast<int>(ButtonanimatorList.size())) {
            if (engine::GameObject* button = ButtonanimatorList[static_cast<std::size_t>(v)].get()) {
                if (auto* animator = button->GetComponent<engine::Animator>())
                    animator->SetTrigger("resetTrigger");
            }
        }
        co_await engine::WaitForSeconds(2.1f);
        // Together with the second at the top, a round lasts about 5.1 seconds.
        co_await engine::WaitForSeconds(2.0f);
    }
}

void GameModeSelection::OnModePlayButtonPressed() {
    engine::Log::Error("On Mode Play ");
    if (!InputController::canInput()) return;
    // Input is shut right after the check, so a quick second tap cannot spawn the screen twice.
    InputController::Instance().DisableInputForDelay(0.7f);
    StackManager::Instance()->SpawnUIScreen(screen_names::kModeSelection, false, true);
}

void GameModeSelection::OnClassicButtonPressed() {
    // The press is passed on without an input check or a lock of its own; with no MainMenu present
    // it does nothing.
    if (MainMenu* menu = MainMenu::Instance()) menu->OnClassicButtonPressed();
}

void GameModeSelection::OnExpertButtonPressed() {
    if (MainMenu* menu = MainMenu::Instance()) menu->OnExpertButtonPressed();
}

void GameModeSelection::OnMultiPlayerButtonPressed() {
    if (MainMenu* menu = MainMenu::Instance()) menu->OnMultiplayerButtonPressed();
}

// The argument must be a name registered in Awake. A press counts only while the main menu or this
// screen is on top, and that test comes before the input lock, so a refused press leaves input as
// it was.
void GameModeSelection::PressHelp(const char* method) {
    if (!InputController::canInput()) return;
    const std::string top = StackManager::Instance()->PeekScreenName();
    if (top != screen_names::kMainMenu && top != screen_names::kModeSelection) return;
    InputController::Instance().DisableInputForDelay(0.7f);
    UIAudioController::Instance().OnButtonTap();
    Invoke(method, Constants::MethodInvokeDelay);
}

void GameModeSelection::OnClassicModeHelpClicked() {
    PressHelp("OpenClassicHelp");
}
void GameModeSelection::OnExpertModeHelpClicked() {
    PressHelp("OpenExpertHelp");
}
void GameModeSelection::OpenClassicHelp() {
    StackManager::Instance()->SpawnUIScreen(screen_names::kClassicModeHelpPopup, false, true);
}
void GameModeSelection::OpenExpertHelp() {
    StackManager::Instance()->SpawnUIScreen(screen_names::kExpertModeHelpPopup, false, true);
}

void GameModeSelection::OnBackButtonPressed() {
    engine::Log::Error("OnBackButtonPressed");
    StackManager::Instance()->OnBackButtonPressed(false);
}

}  // namespace game
