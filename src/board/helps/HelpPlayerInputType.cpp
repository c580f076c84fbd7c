/*
 * Lets the player pick one of two input types and stores the choice on OK. The check marks
 * themselves hold the choice: Tick shows it and ArrowPadChosen reads it back. The Pressed handlers
 * play the tap sound and invoke the matching method by name after a delay. Only onOkBtn saves
 * anything; onRemoveHelpCall ends the help without storing. The board's touches are off while the
 * component is enabled.
 */
#include "board/helps/HelpPlayerInputType.h"

#include "base/AudioManager.h"
#include "base/Constants.h"
#include "engine/storage/Prefs.h"
#include "frame/sound/UIAudioController.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

// PressThen finds its methods by these strings, so a renamed method must change in both places.
void HelpPlayerInputType::Awake() {
    RegisterMethod("onOption1", &HelpPlayerInputType::onOption1);
    RegisterMethod("onOption2", &HelpPlayerInputType::onOption2);
    RegisterMethod("onPreferenceCheckmark", &HelpPlayerInputType::onPreferenceCheckmark);
    RegisterMethod("onOkBtn", &HelpPlayerInputType::onOkBtn);
    RegisterMethod("onRemoveHelpCall", &HelpPlayerInputType::onRemoveHelpCall);
}

void HelpPlayerInputType::OnEnable() {
    if (setBoardTouch) setBoardTouch(false);
    // Starts from the current setting, so OK without picking an option keeps it.
    Tick(AudioManager::JoyStickStatus);
}

void HelpPlayerInputType::Start() {
    // Repeated here in case the call was not yet set when the component was first enabled.
    if (setBoardTouch) setBoardTouch(false);
}

void HelpPlayerInputType::OnDisable() {
    if (setBoardTouch) setBoardTouch(true);
}

// Each option has an on and an off mark, and the four switch together: true shows on for option 2
// and off for option 1.
void HelpPlayerInputType::Tick(bool arrowPad) {
    Show(checkmarkOn1, !arrowPad);
    Show(checkmarkOff2, !arrowPad);
    Show(checkmarkOff1, arrowPad);
    Show(checkmarkOn2, arrowPad);
}

// A missing mark counts as not chosen. The mark's own state is read, so a hidden parent does not
// change the answer.
bool HelpPlayerInputType::ArrowPadChosen() const {
    const engine::GameObject* on2 = checkmarkOn2.get();
    return on2 && on2->activeSelf();
}

void HelpPlayerInputType::PressThen(const char* method) {
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    Invoke(method, Constants::MethodInvokeDelay);
}

void HelpPlayerInputType::onOption1Pressed() {
    PressThen("onOption1");
}
void HelpPlayerInputType::onOption2Pressed() {
    PressThen("onOption2");
}
void HelpPlayerInputType::onPreferenceCheckmarkPressed() {
    PressThen("onPreferenceCheckmark");
}
void HelpPlayerInputType::onOkBtnPressed() {
    PressThen("onOkBtn");
}
void HelpPlayerInputType::onRemoveHelp() {
    if (endHelp) PressThen("onRemoveHelpCall");
}

void HelpPlayerInputType::onOption1() {
    Tick(false);
}

void HelpPlayerInputType::onOption2() {
    Tick(true);
}

// Flips the mark only; its state is read when OK is pressed.
void HelpPlayerInputType::onPreferenceCheckmark() {
    if (engine::GameObject* mark = prefereneCheckmark.get()) mark->SetActive(!mark->activeSelf());
}

void HelpPlayerInputType::onOkBtn() {
    const engine::GameObject* mark = prefereneCheckmark.get();
    // With the mark off nothing is written, so a value stored earlier stays.
    if (mark && mark->activeSelf()) engine::Prefs::SetInt("PlayerInputTypeHelpDone", 1);
    // Saved before endHelp, which may take this help away.
    AudioManager::SetJoyStickStatus(ArrowPadChosen(), true);
    if (endHelp) endHelp(false);
}

void HelpPlayerInputType::onRemoveHelpCall() {
    if (endHelp) endHelp(false);
}

}  // namespace game
