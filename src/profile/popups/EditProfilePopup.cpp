/*
 * Fills the profile screen from the saved profile whenever it is enabled, and turns the text of
 * the name field into the stored nickname. The Pressed methods hand a method name to PressButton,
 * and the private methods registered under those names in Awake do the work. Listeners on the
 * field keep nickName and the save button in step with the editing; saving passes nickName to the
 * profile data, which may refuse it. Picture changes arrive through a subscription held while the
 * screen is enabled.
 */
#include "profile/popups/EditProfilePopup.h"

#include <functional>
#include <string>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

constexpr float kBlockSeconds = 1.0f;

// "NA" counts as no name, so OnEnable passes over it and tries the next source.
bool IsName(const std::string& name) {
    return !name.empty() && name != "NA";
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

}  // namespace

// Both the sum and the product are computed as long long: 30,000,000 wins times 100 would already
// overflow an int. With 2 won and 1 lost, 200 / 3 gives "66%".
std::string EditProfilePopup::WinRatioText(int won, int lost) {
    const long long decisive = static_cast<long long>(won) + lost;
    if (decisive <= 0) return "0%";
    return std::to_string(static_cast<long long>(won) * 100 / decisive) + "%";
}

// The hash picks one of six colours, so a name keeps its colour during a run and two names may
// share one. std::hash may differ between standard libraries, so the result is not fit to be saved
// or compared across devices.
engine::Color EditProfilePopup::PictureColor(const std::string& picture) {
    static const engine::Color kColors[] = {
        engine::Color::FromRgba8(64, 120, 200), engine::Color::FromRgba8(70, 150, 90),
        engine::Color::FromRgba8(200, 80, 70),  engine::Color::FromRgba8(150, 90, 190),
        engine::Color::FromRgba8(230, 150, 50), engine::Color::FromRgba8(40, 150, 160),
    };
    return kColors[std::hash<std::string>{}(picture) % std::size(kColors)];
}

void EditProfilePopup::Awake() {
    RegisterMethod("OnSaveButton", &EditProfilePopup::OnSaveButton);
    RegisterMethod("OnChangeAvatarButton", &EditProfilePopup::OnChangeAvatarButton);
    RegisterMethod("OnCloseButton", &EditProfilePopup::OnCloseButton);
    RegisterMethod("OnClearTextButton", &EditProfilePopup::OnClearTextButton);
}

void EditProfilePopup::OnEnable() {
    avatarChanged_ = UserProfile::OnAvatarChangedEvent.Subscribe([this] { OnAvatarChanged(); });
    setProfilePicture();

    UserProfile* profile = UserProfile::Instance();
    if (profile) {
        const UserProfileData& data = profile->Data();
        const int won = data._TotalMultiplayerWon;
        const int lost = data._TotalMultiplayerLost;
        const int tied = data._TotalMultiplayerTied;
        // Ties count as games here but not in the ratio: 3 won, 1 lost and 2 tied show 6 games and
        // 75%.
        if (totalMultiplayerGame) totalMultiplayerGame->text = std::to_string(won + lost + tied);
        if (totalMultiplayerWon) totalMultiplayerWon->text = std::to_string(won);
        if (totalMultiplayertied) totalMultiplayertied->text = std::to_string(tied);
        if (winLossRatio) winLossRatio->text = WinRatioText(won, lost);
    }
    // Nothing has been edited yet, so saving starts disabled; the listeners added below enable it.
    SetSaveButtonEnabled(false);

    if (!inputField) return;
    if (profile) {
        const UserProfileData& data = profile->Data();
        if (IsName(data._UserNickName)) {
            // The name goes in without notification and before the listeners are attached, so
            // filling the field does not count as an edit.
            inputField->SetTextWithoutNotify(data._UserNickName);
        } else if (IsName(data._UserName)) {
            inputField->SetTextWithoutNotify(data._UserName);
        }
    }
    // setProfilePicture took the initial while the field still held its earlier text, so it is
    // taken again now that the name is in.
    RefreshInitial();
    // The text reaches nickName when editing ends, while onValueChanged only switches the button.
    // Ending with an empty field keeps the earlier nickName but disables saving.
    inputField->onEndEdit.AddListener([this](const std::string& text) {
        if (!text.empty()) nickName = text;
        SetSaveButtonEnabled(!text.empty());
    });
    inputField->onValueChanged.AddListener(
        [this](const std::string& text) { SetSaveButtonEnabled(!text.empty()); });
}

// OnEnable adds its listeners anew each time, so without this removal they would pile up with
// every opening. It also drops listeners that other code put on these two events.
void EditProfilePopup::OnDisable() {
    avatarChanged_.Reset();
    if (inputField) {
        inputField->onEndEdit.RemoveAllListeners();
        inputField->onValueChanged.RemoveAllListeners();
    }
}

void EditProfilePopup::SetSaveButtonEnabled(bool enabled) {
    if (!saveButton) return;
    saveButton->interactable = enabled;
    const float alpha = enabled ? 1.0f : 0.2f;
    if (auto* image = saveButton->GetComponent<engine::Image>()) {
        image->color = engine::Color(1, 1, 1, alpha);
    }
    // The label is found by its object name, so renaming it in the template would leave it at full
    // strength while the button fades.
    if (engine::GameObject* label = saveButton->gameObject().FindChild("txt-send")) {
        if (auto* text = label->GetComponent<engine::Text>()) {
            text->color = engine::Color::FromRgba8(104, 60, 5);
            SetAlpha(text, alpha);
        }
    }
}

void EditProfilePopup::setProfilePicture() {
    const UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    const std::string picture = profile->GetProfilePicture();
    if (avatar) avatar->color = PictureColor(picture);
    RefreshInitial();
    if (picture != previousSp) {
        // Only a change while the screen is open is news; opening it is not.
        if (!previousSp.empty()) ProfileUpdateNotification();
        // Remembering the picture keeps a repeated event with the same picture from raising a
        // second notification.
        previousSp = picture;
    }
}

void EditProfilePopup::RefreshInitial() {
    // Pictures are drawn by code for now: the first letter of the name stands on the picture's colour.
    if (!avatarInitial || !inputField) return;
    const std::string& name = inputField->text();
    // A UTF-8 character may take several bytes, and those after the first have the form 10xxxxxx.
    // For a name starting with the bytes C3 A9, the length grows from 1 to 2, so the letter is not
    // cut in half.
    std::size_t length = name.empty() ? 0 : 1;
    while (length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) ++length;
    avatarInitial->text = name.empty() ? "?" : name.substr(0, length);
}

void EditProfilePopup::OnSaveButtonPressed() {
    PressButton(*this, "OnSaveButton", ButtonSound::Tap, kBlockSeconds);
}
void EditProfilePopup::OnChangeAvatarButtonPressed() {
    PressButton(*this, "OnChangeAvatarButton", ButtonSound::Tap, kBlockSeconds);
}
void EditProfilePopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close, kBlockSeconds);
}
void EditProfilePopup::OnClearTextButtonPressed() {
    PressButton(*this, "OnClearTextButton", ButtonSound::Close, kBlockSeconds);
}

// A missing profile takes the same path as a refused name: the button is disabled and the screen
// stays open.
void EditProfilePopup::OnSaveButton() {
    UserProfile* profile = UserProfile::Instance();
    // A name with nothing printable in it is refused: the screen stays, so the player sees it was not taken.
    if (!profile || !profile->Data().setUserNickName(nickName)) {
        SetSaveButtonEnabled(false);
        return;
    }
    // The field shows what the setter stored, not what was typed, in case the two differ.
    if (inputField) inputField->SetTextWithoutNotify(profile->Data()._UserNickName);
    CloseScreen();
    // The notification is placed on the canvas and not under this screen, so it can outlast the
    // closing.
    ProfileUpdateNotification();
}

void EditProfilePopup::OnChangeAvatarButton() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    engine::GameObject* shop = stack->SpawnUIScreen(screen_names::kCustomizeShopPopup, false, true);
    // The hook is set from outside; while it is empty, the shop still opens but no tab is chosen
    // for it.
    if (shop && SelectShopTab) SelectShopTab(*shop, Origin::profile);
}

void EditProfilePopup::OnCloseButton() {
    CloseScreen();
}

void EditProfilePopup::OnClearTextButton() {
    // Emptying the field alone would not do, since the end-of-edit listener ignores empty text and
    // would keep the old nickName.
    nickName.clear();
    // SetText, unlike SetTextWithoutNotify, lets the value listener run, which disables saving.
    if (inputField) inputField->SetText("");
}

void EditProfilePopup::CloseScreen() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void EditProfilePopup::ProfileUpdateNotification() {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::GameObject* note = engine::Templates::Instantiate(screen_names::kProfileNotification, canvas);
    if (!note) return;
    note->SetName("Profile_Notification");
    if (auto* rect = note->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
    note->transform().localScale = engine::Vector3::one();
}

}  // namespace game
