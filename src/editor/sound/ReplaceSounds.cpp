/*
 * Builds the popup that shows the sound tool's status and starts a replacement run. Build creates
 * the widgets and leaves handles to them in the screen; OnEnable passes these to
 * AudioReplaceManager, which writes its progress into them while it works.
 */
#include "editor/sound/ReplaceSounds.h"

#include "base/ScreenNames.h"
#include "editor/sound/AudioReplaceManager.h"
#include "editor/DeveloperCaption.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using namespace menuwidgets;

engine::Button& TextButton(GameObject& parent, const char* name, const char* text, engine::Vector2 at,
                           std::function<void()> onClick) {
    engine::Button& button = MakeButton(
        parent, name, ButtonLook{MenuArt::ModeColor(MenuIcon::Classic), true, true}, std::move(onClick));
    Place(button.gameObject(), {0.5f, 0}, at, {260, 88});
    Stretch(DeveloperCaption(button.gameObject(), "label", text, 32).gameObject(), 8);
    return button;
}

void Build(GameObject& root) {
    auto& screen = root.AddComponent<ReplaceSounds>();
    // Short enough for a landscape screen as well.
    GameObject& content = MakePopupFrame(root, {640, 640});
    Place(DeveloperCaption(content, "Text-Title", "Replace Sounds", 40).gameObject(), {0.5f, 1}, {0, -50}, {560, 60});
    engine::Text& status = DeveloperCaption(content, "replaceText", "", 26);
    status.alignment = engine::TextAnchor::UpperLeft;
    Place(status.gameObject(), {0.5f, 1}, {0, -290}, {540, 340});
    screen.replaceText = &status;
    // Both buttons are 260 wide and sit 145 to either side of the middle, which leaves a gap of 30
    // between them.
    screen.replaceButton =
        &TextButton(content, "btnReplace", "Replace", {-145, 70}, Call(screen, &ReplaceSounds::StartReplace));
    TextButton(content, "btnCloseSounds", "Close", {145, 70}, Call(screen, &ReplaceSounds::OnClose));
}

}  // namespace

void ReplaceSounds::RegisterTemplate() {
    engine::Templates::Register(screen_names::kReplaceSound, Build);
}

void ReplaceSounds::Awake() {
    // The name has to match the one OnClose hands to PressButton, since the closing method is
    // named there by text.
    RegisterMethod("OnCloseButton", &ReplaceSounds::OnCloseButton);
}

void ReplaceSounds::OnEnable() {
    AudioReplaceManager& manager = AudioReplaceManager::Instance();
    manager.replaced_Text = replaceText;
    manager.replaceAudioButton = replaceButton;
    // The manager keeps its text while no popup is open, so a popup opened during or after a run
    // shows the lines written so far.
    if (engine::Text* text = replaceText.get()) text->text = manager.statusText;
}

void ReplaceSounds::StartReplace() {
    if (!InputController::canInput()) return;
    // Blocks input for about half a second after the press; a press that comes later during a run
    // is ignored by the manager itself.
    InputController::Instance().DisableInputForDelay(0.5001f);
    AudioReplaceManager::Instance().StartReplacingAudio();
}

void ReplaceSounds::OnClose() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void ReplaceSounds::OnCloseButton() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

}  // namespace game
