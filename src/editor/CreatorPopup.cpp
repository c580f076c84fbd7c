/*
 * Builds the panel's widgets in code and ties them to the component's methods. The level has its
 * home in UserProfile and the bonus countdown in the preferences: OnEnable copies both into the
 * widgets, and edits are written back as they happen. Typing and the steppers set the level as an
 * easy one, and OnDisable reads the text a last time for its bonus suffix. The stepper, sounds and
 * close buttons go through PressButton, which is given the name of a method registered in Awake.
 */
#include "editor/CreatorPopup.h"

#include <charconv>

#include "base/AudioManager.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "editor/DeveloperCaption.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/core/objects/Templates.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/widgets/MenuWidgets.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::GameObject;
using namespace menuwidgets;

// Shown while no "BonusTimer" is stored in the preferences.
constexpr int kBonusTimerDefault = 30;

// The position counts from the parent's centre with y upwards, unlike the title and the level
// field, which hang from the top edge.
engine::Button& TextButton(GameObject& parent, const char* name, const char* text, engine::Vector2 at,
                           engine::Vector2 size, std::function<void()> onClick) {
    engine::Button& button = MakeButton(
        parent, name, ButtonLook{MenuArt::ModeColor(MenuIcon::Classic), true, true}, std::move(onClick));
    Place(button.gameObject(), {0.5f, 0.5f}, at, size);
    Stretch(DeveloperCaption(button.gameObject(), "label", text, 30).gameObject(), 8);
    return button;
}

// The component is added before the widgets because their callbacks bind to it. Its three handles
// are filled as the matching widgets are made, and the methods below do nothing to a widget whose
// handle is empty.
void Build(GameObject& root) {
    auto& panel = root.AddComponent<CreatorPopup>();
    GameObject& content = MakePopupFrame(root, {640, 780});
    Place(DeveloperCaption(content, "Text-Title", "Level Creator", 40).gameObject(), {0.5f, 1}, {0, -55}, {520, 60});

    // The level number with its steppers.
    GameObject& field = GameObject::Create("LevelInput", &content);
    Place(field, {0.5f, 1}, {0, -150}, {240, 80});
    auto& fieldImage = field.AddComponent<engine::Image>();
    fieldImage.color = engine::Color::white();
    auto& input = field.AddComponent<engine::InputField>();
    input.targetGraphic = &fieldImage;
    engine::Text& typed = DeveloperCaption(field, "Text", "", 34);
    Stretch(typed.gameObject(), 6);
    input.textComponent = &typed;
    // Listens to notified changes only. OnEnable and Step write the text without notifying, so
    // their own writes do not come back through here.
    input.onValueChanged.AddListener([&panel](const std::string&) { panel.onValueChang(); });
    panel.inputField = &input;
    TextButton(content, "btnPrevious", "<", {-200, 260}, {100, 80},
               Call(panel, &CreatorPopup::OnPreButtonPressed));
    TextButton(content, "btnNext", ">", {200, 260}, {100, 80},
               Call(panel, &CreatorPopup::OnNextButtonPressed));

    // The bonus countdown and the buttons that set it.
    Place(DeveloperCaption(content, "Text-Bonus", "Bonus timer", 28).gameObject(), {0.5f, 0.5f}, {-120, 150},
          {260, 50});
    engine::Text& timer = DeveloperCaption(content, "bonustimerTxt", "", 34);
    Place(timer.gameObject(), {0.5f, 0.5f}, {120, 150}, {120, 50});
    panel.bonustimerTxt = &timer;
    // Four buttons 130 wide at a pitch of 150 stand at -225, -75, 75 and 225, centred in the panel
    // with gaps of 20.
    float x = -225;
    for (int seconds : {15, 30, 45, 60}) {
        engine::Handle<CreatorPopup> handle(&panel);
        // The seconds are captured by value, since the callback outlives this turn of the loop,
        // and the handle is tested at the press.
        TextButton(content, ("btnBonus" + std::to_string(seconds)).c_str(), std::to_string(seconds).c_str(),
                   {x, 80}, {130, 70}, [handle, seconds] {
                       if (handle) handle->OnBonusTimerBtn(seconds);
                   });
        x += 150;
    }

    // The switch between packaged levels and the editor's files.
    GameObject& toggle = GameObject::Create("tSound", &content);
    Place(toggle, {0.5f, 0.5f}, {0, -20}, {520, 80});
    toggle.AddComponent<engine::Image>().color = engine::Color(0.9f, 0.9f, 0.94f, 1);
    toggle.AddComponent<engine::Button>().onClick.AddListener(Call(panel, &CreatorPopup::OnSoundBtnPressed));
    Place(DeveloperCaption(toggle, "Text", "Editor's levels", 28).gameObject(), {0, 0.5f}, {150, 0}, {280, 60});
    // ButtonAnim finds the two images by the paths "btnOn/btnEnable_sliced" and
    // "btnOn/btnOn_sliced". It skips a path it cannot find, so a renamed object would stop
    // following the switch without any error.
    GameObject& knobRow = GameObject::Create("btnOn", &toggle);
    Place(knobRow, {1, 0.5f}, {-90, 0}, {120, 60});
    GameObject& enable = GameObject::Create("btnEnable_sliced", &knobRow);
    Stretch(enable);
    auto& enableImage = enable.AddComponent<engine::Image>();
    enableImage.color = engine::Color(0.3f, 0.75f, 0.4f, 1);
    // Neither this image nor the knob takes taps, which leaves them to the button on the whole
    // row.
    enableImage.raycastTarget = false;
    GameObject& knob = GameObject::Create("btnOn_sliced", &knobRow);
    Place(knob, {0.5f, 0.5f}, {30, 0}, {56, 56});
    // The knob gets no colour here; ButtonAnim sets it when the panel is enabled.
    auto& knobImage = knob.AddComponent<engine::Image>();
    knobImage.raycastTarget = false;
    panel.tSound = &toggle;

    TextButton(content, "btnEditor", "Editor", {-150, -140}, {270, 90},
               Call(panel, &CreatorPopup::GoToEditor));
    TextButton(content, "btnSounds", "Sounds", {150, -140}, {270, 90},
               Call(panel, &CreatorPopup::OnSoundsButtonPressed));
    TextButton(content, "btnClose", "Close", {0, -280}, {240, 84},
               Call(panel, &CreatorPopup::OnCloseButtonPressed));
}

}  // namespace

void CreatorPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kCreatorPopup, Build);
}

// "12" gives level 12 as easy, "12-b" the same number as bonus, and "12-x" falls back to easy.
// "0", "-b" and "12 " give nothing.
std::optional<std::pair<int, LevelType>> CreatorPopup::LevelOfText(std::string_view text) {
    const auto dash = text.find('-');
    const std::string_view number = text.substr(0, dash);
    int level = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), level);
    // The end test refuses trailing characters that from_chars leaves unread, and the error test
    // refuses a number too large for an int.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || level < 1)
        return std::nullopt;
    const bool bonus = dash != std::string_view::npos && text.substr(dash + 1) == "b";
    return std::pair{level, bonus ? LevelType::Bonus : LevelType::Easy};
}

// These names must match the ones handed to PressButton below; change both together.
void CreatorPopup::Awake() {
    RegisterMethod("OnPreButton", &CreatorPopup::OnPreButton);
    RegisterMethod("OnNextButton", &CreatorPopup::OnNextButton);
    RegisterMethod("OnCloseButton", &CreatorPopup::OnCloseButton);
    RegisterMethod("OnSoundsButton", &CreatorPopup::OnSoundsButton);
}

// The level is written without notifying, because onValueChang would otherwise store it again as
// an easy level just for opening the panel.
void CreatorPopup::OnEnable() {
    if (engine::InputField* input = inputField.get())
        input->SetTextWithoutNotify(std::to_string(UserProfile::CurrentLevel()));
    if (engine::Text* timer = bonustimerTxt.get())
        timer->text = std::to_string(engine::Prefs::GetInt("BonusTimer", kBonusTimerDefault));
    const UserProfile* profile = UserProfile::Instance();
    // Without a profile the switch is drawn as off.
    ButtonAnim(profile && profile->LoadPersistant, 0);
}

void CreatorPopup::OnDisable() {
    // Closing commits the text a last time, with the bonus kind for "-b".
    const engine::InputField* input = inputField.get();
    if (!input) return;
    // This is the one place where the suffix counts: typing "12-b" has so far set level 12 as
    // easy, and now it becomes a bonus level. A text that names no level leaves the last one set.
    if (const auto level = LevelOfText(input->text()))
        UserProfile::SetCurrentLevel(level->first, level->second);
}

// Runs during typing, so half-finished texts are normal: an emptied field names no level and the
// current one stays.
void CreatorPopup::onValueChang() {
    const engine::InputField* input = inputField.get();
    if (!input) return;
    if (const auto level = LevelOfText(input->text()))
        UserProfile::SetCurrentLevel(level->first, LevelType::Easy);
}

// The press and the action are split: this hands over the name, and OnPreButton does the step.
void CreatorPopup::OnPreButtonPressed() {
    PressButton(*this, "OnPreButton", ButtonSound::Close);
}

void CreatorPopup::OnNextButtonPressed() {
    PressButton(*this, "OnNextButton", ButtonSound::Close);
}

void CreatorPopup::OnPreButton() {
    Step(-1);
}

void CreatorPopup::OnNextButton() {
    Step(1);
}

void CreatorPopup::Step(int by) {
    engine::InputField* input = inputField.get();
    if (!input) return;
    // A text that names no level steps from the current one.
    const auto level = LevelOfText(input->text());
    const int from = level ? level->first : UserProfile::CurrentLevel();
    // Level 1 is the floor, so stepping down from it stays at 1. Stepping up from "12-b" gives
    // "13": the suffix is dropped from the text and the level is set as easy.
    const int to = std::max(1, from + by);
    UserProfile::SetCurrentLevel(to, LevelType::Easy);
    input->SetTextWithoutNotify(std::to_string(to));
}

// The preference is written even when the label is gone; OnEnable reads it back the next time.
void CreatorPopup::OnBonusTimerBtn(int val) {
    engine::Prefs::SetInt("BonusTimer", val);
    if (engine::Text* timer = bonustimerTxt.get()) timer->text = std::to_string(val);
}

void CreatorPopup::OnSoundBtnPressed() {
    if (!InputController::canInput()) return;
    // Input is held off for about half a second so that a quick second tap does not flip the
    // switch straight back.
    InputController::Instance().DisableInputForDelay(0.5001f);
    AudioManager::ToggleSoundStatus();
    UserProfile* profile = UserProfile::Instance();
    // Without a profile there is no setting to flip, so the knob stays where it is.
    if (!profile) return;
    profile->LoadPersistant = !profile->LoadPersistant;
    ButtonAnim(profile->LoadPersistant, 0.15f);
}

// Draws the state at once and changes no setting, so OnEnable can call it just to show what is
// stored.
void CreatorPopup::ButtonAnim(bool status, float /*delay*/) {
    GameObject* row = tSound.get();
    if (!row) return;
    if (GameObject* knob = row->FindChild("btnOn/btnOn_sliced")) {
        if (auto* image = knob->GetComponent<engine::Image>())
            image->color = status ? engine::Color(0.2f, 0.6f, 0.3f, 1) : engine::Color(0.55f, 0.55f, 0.6f, 1);
        // The knob is 56 wide in a row of 120, so an offset of 30 either way puts its outer edge
        // at 58, 2 short of the row's end.
        engine::EnsureRectTransform(*knob).SetAnchoredPosition({status ? 30.0f : -30.0f, 0});
    }
    if (GameObject* enable = row->FindChild("btnOn/btnEnable_sliced")) {
        // The off state hides the green track by its alpha and leaves the object active.
        if (auto* image = enable->GetComponent<engine::Image>())
            image->color = engine::Color(0.3f, 0.75f, 0.4f, status ? 1.0f : 0.0f);
    }
}

// Starts the scene load directly, without the PressButton step the sounds and close buttons take.
void CreatorPopup::GoToEditor() {
    engine::SceneManager::LoadSceneAsync(screen_names::kGameEditor);
}

void CreatorPopup::OnSoundsButtonPressed() {
    PressButton(*this, "OnSoundsButton");
}

void CreatorPopup::OnSoundsButton() {
    StackManager::Instance()->SpawnUIScreen(screen_names::kReplaceSound, false, true);
}

void CreatorPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

// Only leaves the screen; committing the level text is the work of OnDisable.
void CreatorPopup::OnCloseButton() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

}  // namespace game
