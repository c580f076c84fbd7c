/*
 * Builds the object trees of the profile screen, its "updated" notification and the difficulty
 * toast, and registers them as templates. Each builder fills the root it is given and, where the
 * root carries a screen component, stores the created texts, images and buttons in that
 * component's handles. The component does the rest at run time, so the texts set here are only
 * starting values where a handle points to them. Some object names matter too, because the
 * component looks a child up by name.
 */
#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"
#include "frame/fx/AutoDestroy.h"
#include "frame/widgets/PopupWidgets.h"
#include "profile/NickName.h"
#include "profile/popups/DifficultyChangeToast.h"
#include "profile/popups/EditProfilePopup.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

// The handle lets the listener find out whether the owner still exists, so a late click on a
// destroyed screen is ignored. The owner must be alive when this is called.
template <class T>
void OnClick(engine::Button& button, T& owner, void (T::*handler)()) {
    engine::Handle<T> handle(&owner);
    button.onClick.AddListener([handle, handler] {
        if (handle) (handle.get()->*handler)();
    });
}

// One column of the two-player totals: the number over its caption.
engine::Text& Total(GameObject& parent, const char* name, float x, const char* txtID, const char* caption) {
    // The value hangs from the top edge and the caption stands on the bottom one. In the height of
    // 110 the value takes 8 to 64 from the top and the caption 68 to 104, so they stay 4 apart; a
    // larger font box needs a taller column.
    GameObject& column = GameObject::Create(name, &parent);
    W::Place(column, {0.5f, 0.5f}, {x, 0}, {150, 110});
    W::RoundedImage(column, {150, 110}, 18, engine::Color::FromRgba8(232, 226, 214));
    engine::Text& value = W::Label(column, "Text-Value", "", "0", 40);
    W::Place(value.gameObject(), {0.5f, 1}, {0, -36}, {140, 56});
    engine::Text& label = W::Label(column, "Text-Caption", txtID, caption, 22);
    label.color = W::MutedInkColor();
    W::Place(label.gameObject(), {0.5f, 0}, {0, 24}, {140, 36});
    return value;
}

void BuildEditProfile(GameObject& root) {
    W::Stretch(root);
    // The component is added before the children because the steps below store handles in it and
    // bind clicks to it.
    auto& popup = root.AddComponent<EditProfilePopup>();
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    GameObject& content = W::Panel(root, {580, 880});

    W::Place(W::Label(content, "Text-Title", "txtEditProfile", "Profile", 42).gameObject(), {0.5f, 0.5f},
             {0, 385}, {420, 64});
    OnClick(W::CloseButton(content), popup, &EditProfilePopup::OnCloseButtonPressed);

    GameObject& picture = GameObject::Create("Avatar", &content);
    W::Place(picture, {0.5f, 0.5f}, {0, 250}, {170, 170});
    auto& image = picture.AddComponent<engine::Image>();
    // No colour is set here: setProfilePicture tints the circle by the picture's name.
    image.sprite = W::CircleSprite(170);
    popup.avatar = &image;
    // The question mark is also what RefreshInitial shows for an empty name.
    engine::Text& initial = W::Label(picture, "Text-Initial", "", "?", 80);
    initial.color = engine::Color::white();
    W::Stretch(initial.gameObject());
    popup.avatarInitial = &initial;

    OnClick(W::FlatButton(content, "btn-changeAvatar", {0.5f, 0.5f}, {0, 125}, {300, 70}, W::BlueColor(),
                          "txtChangeAvatar", "Change avatar"),
            popup, &EditProfilePopup::OnChangeAvatarButtonPressed);

    engine::Text& nickLabel = W::Label(content, "Text-NickLabel", "txtNickName", "Nickname", 26);
    nickLabel.alignment = engine::TextAnchor::MiddleLeft;
    nickLabel.color = W::MutedInkColor();
    W::Place(nickLabel.gameObject(), {0.5f, 0.5f}, {0, 45}, {480, 40});

    GameObject& field = GameObject::Create("InputField", &content);
    W::Place(field, {0.5f, 0.5f}, {-30, -15}, {420, 76});
    auto& fieldImage = W::RoundedImage(field, {420, 76}, 16, engine::Color::white());
    auto& input = field.AddComponent<engine::InputField>();
    input.targetGraphic = &fieldImage;
    // The limit comes from the nickname's own constant, so the field and the nickname rules change
    // together.
    input.characterLimit = NickName::kMaxCharacters;
    engine::Text& typed = W::Label(field, "Text", "", "", 32);
    // Without best fit the typed text keeps its size instead of shrinking as the name grows.
    typed.resizeTextForBestFit = false;
    typed.alignment = engine::TextAnchor::MiddleLeft;
    // On a stretched rect the size delta is added to the parent's size: the field of 420 by 76
    // leaves 388 by 68, a margin of 16 at the sides and 4 above and below. The placeholder takes
    // the same inset, so the hint and the typed text start at the same point.
    W::Stretch(typed.gameObject()).SetSizeDelta({-32, -8});
    input.textComponent = &typed;
    engine::Text& hint = W::Label(field, "Placeholder", "txtEnterName", "Enter a name", 30);
    hint.alignment = engine::TextAnchor::MiddleLeft;
    hint.color = engine::Color::FromRgba8(160, 160, 170);
    W::Stretch(hint.gameObject()).SetSizeDelta({-32, -8});
    input.placeholder = &hint;
    popup.inputField = &input;

    GameObject& clear = GameObject::Create("btn-clear", &content);
    // The field ends at 180 (-30 + 210) and this button starts at 193 (225 - 32), which leaves a
    // gap of 13.
    W::Place(clear, {0.5f, 0.5f}, {225, -15}, {64, 64});
    clear.AddComponent<engine::Image>().sprite = W::CircleSprite(64);
    clear.GetComponent<engine::Image>()->color = engine::Color::FromRgba8(180, 176, 168);
    OnClick(clear.AddComponent<engine::Button>(), popup, &EditProfilePopup::OnClearTextButtonPressed);
    engine::Text& cross = W::Label(clear, "Text", "", "X", 28);
    cross.color = engine::Color::white();
    W::Stretch(cross.gameObject());

    GameObject& totals = GameObject::Create("Totals", &content);
    W::Place(totals, {0.5f, 0.5f}, {0, -150}, {500, 110});
    // Columns 150 wide at -170, 0 and 170 leave gaps of 20 and span 490 of the row's 500. The win
    // ratio row below is 490 wide to line up with them.
    popup.totalMultiplayerGame = &Total(totals, "Games", -170, "txtGamesPlayed", "Games");
    popup.totalMultiplayerWon = &Total(totals, "Won", 0, "txtGamesWon", "Won");
    popup.totalMultiplayertied = &Total(totals, "Tied", 170, "txtGamesTied", "Tied");

    GameObject& ratio = GameObject::Create("WinRatio", &content);
    W::Place(ratio, {0.5f, 0.5f}, {0, -250}, {490, 60});
    engine::Text& ratioLabel = W::Label(ratio, "Text-Caption", "txtWinRatio", "Win ratio", 28);
    ratioLabel.alignment = engine::TextAnchor::MiddleLeft;
    // The offset of 160 is half the width, so the caption starts at the row's left edge; the
    // value's -80 likewise ends it at the right edge. Together they take 480 of the 490, so they
    // do not overlap.
    W::Place(ratioLabel.gameObject(), {0, 0.5f}, {160, 0}, {320, 56});
    engine::Text& ratioValue = W::Label(ratio, "Text-Value", "", "0%", 36);
    ratioValue.alignment = engine::TextAnchor::MiddleRight;
    ratioValue.color = W::GreenColor();
    W::Place(ratioValue.gameObject(), {1, 0.5f}, {-80, 0}, {160, 56});
    popup.winLossRatio = &ratioValue;

    // The save button's colour lives in its sprite: enabling and disabling only changes the alphas.
    GameObject& save = GameObject::Create("btn-save", &content);
    W::Place(save, {0.5f, 0.5f}, {0, -350}, {280, 84});
    auto& saveImage = save.AddComponent<engine::Image>();
    saveImage.sprite = W::RoundedSprite({280, 84}, 26, engine::Color::FromRgba8(250, 196, 60));
    auto& saveButton = save.AddComponent<engine::Button>();
    OnClick(saveButton, popup, &EditProfilePopup::OnSaveButtonPressed);
    // SetSaveButtonEnabled finds this label by the name "txt-send", so the two must change
    // together.
    engine::Text& send = W::Label(save, "txt-send", "txtSave", "Save", 34);
    W::Stretch(send.gameObject()).SetSizeDelta({-24, -10});
    popup.saveButton = &saveButton;
}

void BuildProfileNotification(GameObject& root) {
    auto& rect = W::Stretch(root);
    (void)rect;
    GameObject& banner = GameObject::Create("Banner", &root);
    W::Place(banner, {0.5f, 1}, {0, -150}, {460, 84});
    W::RoundedImage(banner, {460, 84}, 30, engine::Color::FromRgba8(36, 40, 58, 235));
    engine::Text& text = W::Label(banner, "Text-Message", "txtProfileUpdated", "Profile updated", 30);
    text.color = engine::Color::white();
    W::Stretch(text.gameObject()).SetSizeDelta({-30, -10});
    // The timer sits on the root, so the whole notification goes and not just the banner. Nothing
    // else here has to close it.
    auto& life = root.AddComponent<AutoDestroy>();
    life.delayToDestory = 1.8f;
}

void BuildDifficultyToast(GameObject& root) {
    W::Stretch(root);
    // No AutoDestroy is needed here, since the component schedules its own removal when enabled.
    auto& toast = root.AddComponent<DifficultyChangeToast>();
    GameObject& banner = GameObject::Create("Banner", &root);
    W::Place(banner, {0.5f, 0}, {0, 90}, {480, 80});
    W::RoundedImage(banner, {480, 80}, 28, engine::Color::FromRgba8(150, 90, 190, 235));
    // Show replaces this whole text, prefix included, so a new prefix has to be changed there as
    // well.
    engine::Text& text = W::Label(banner, "Text-Message", "", "PLAYER : ", 30);
    text.color = engine::Color::white();
    W::Stretch(text.gameObject()).SetSizeDelta({-30, -10});
    toast.message = &text;
}

}  // namespace

// The notification is registered along with the screen that spawns it; without its template,
// ProfileUpdateNotification returns without showing anything.
void EditProfilePopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kEditProfilePopup, BuildEditProfile);
    engine::Templates::Register(screen_names::kProfileNotification, BuildProfileNotification);
}

void DifficultyChangeToast::RegisterTemplate() {
    engine::Templates::Register(screen_names::kDifficultyChangeToast, BuildDifficultyToast);
}

}  // namespace game
