/*
 * Drives the settings screen: it shows the stored switch values, flips them on a tap, and opens
 * other screens or asks the device for the remaining rows. Taps enter through the public handlers
 * ending in Pressed; most of these only check input, play a sound and schedule a private method by
 * its name, so the work runs a moment later. Those names have to be registered in Awake first.
 * Opening the popup fills it in stages: OnEnable sets switches and row order, Start the social
 * rows and texts, and a delayed call reveals the scrolling column. The Facebook, rating and
 * sharing rows share one flag on the user profile, raised at the tap and lowered on a different
 * path for each.
 */
#include "menus/settings/SettingsPopup.h"

#include <cstdlib>
#include <string>

#include "base/AudioManager.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocaleManager.h"
#include "base/localisation/LocalizationExtention.h"
#include "cloud/AWSManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/sound/VibrationController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "services/social/FacebookManager.h"
#include "services/social/NativeShareController.h"
#include "services/consent/GDPRController.h"

namespace game {

namespace {

// Longer than the 0.15 s knob slide, so a slide has ended before the next switch tap is accepted.
constexpr float kSwitchBlockSeconds = 0.5001f;
constexpr float kEmojiBlockSeconds = 1.0f;
// The rating call reports nothing back here, so the flag it raised is lowered after a fixed time
// instead.
constexpr float kRateFlagSeconds = 3.0f;
// Must stay below the 0.5 s input block of the consent rows, so that their screen is requested
// while further taps are still refused.
constexpr float kConsentRowDelay = 0.3f;
constexpr float kScrollDelay = 0.25f;
// The template builds five switch rows first, so as a zero-based index this is the place right
// after them, ahead of the profile row.
constexpr int kAdsRowPlace = 5;
// Serves as the template's key, the spawned object's name and the name searched for, so it has to
// equal the key used in RegisterTemplate.
constexpr const char* kToastName = "CustomToast";

// Falls back to default values while no remote config exists, so callers need no null check. The
// fallback is static because a reference to it is returned.
const RemoteConfigData& Config() {
    static const RemoteConfigData defaults;
    const RemoteConfig* config = RemoteConfig::instance();
    return config ? config->remoteConfigData : defaults;
}

// A missing key counts as on, and so does any value but 0. This differs from EmojiOn: a stored 2
// means on here and off there.
bool MultiplayerEnabled() {
    return engine::Prefs::GetInt(SettingsPopup::kMultiplayerKey, 1) != 0;
}

bool EmojiOn() {
    return engine::Prefs::GetInt(SettingsPopup::kEmojiKey, 1) == 1;
}

// Does nothing without a profile. Whoever raises the flag must make sure some later path lowers
// it, or rotation stays held back.
void SetNativePopupFlag(bool value) {
    if (UserProfile* profile = UserProfile::Instance()) profile->isNativePopupOpens(value);
}

// A name the stack can't open leaves only a warning in the log; the caller isn't told. Without a
// stack manager the call does nothing.
void Spawn(std::string_view screen) {
    if (StackManager* stack = StackManager::Instance()) {
        if (!stack->SpawnUIScreen(screen, false, true))
            engine::Log::Warning("settings: no screen \"" + std::string(screen) + "\" to open");
    }
}

// Takes empty handles, so callers can pass rows that were not wired up.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

std::string SettingsPopup::DeveloperPageAddress() {
    // A variable that is set but empty is treated like an unset one, so the address can't come out
    // blank.
    if (const char* named = std::getenv("CORRIDORS_DEVELOPER_PAGE_URL"); named && *named) return named;
    return "https://play.google.com/store/apps/developer?id=Corridors+Games";
}

// Both the id label and the clipboard take their text from here, which keeps what the player sees
// and what is copied the same.
std::string SettingsPopup::DisplayedUniqueId() {
    return GDPRController::GetEncryptedUniqueId(AWSManager::UniqueId());
}

void SettingsPopup::Awake() {
    // The first popup to wake keeps the slot; a second one leaves it alone.
    if (!instance_) instance_ = this;
    // Each string must match the one passed to Invoke or PressButton exactly. The compiler can't
    // check this, so rename both places together.
    RegisterMethod("OnSoundButton", &SettingsPopup::OnSoundButton);
    RegisterMethod("OnProfileButton", &SettingsPopup::OnProfileButton);
    RegisterMethod("OnLanguageButton", &SettingsPopup::OnLanguageButton);
    RegisterMethod("OnFacebookButton", &SettingsPopup::OnFacebookButton);
    RegisterMethod("OnRateUsButton", &SettingsPopup::OnRateUsButton);
    RegisterMethod("OnShareButton", &SettingsPopup::OnShareButton);
    RegisterMethod("OnMoreGamesButton", &SettingsPopup::OnMoreGamesButton);
    RegisterMethod("OnSupportButton", &SettingsPopup::OnSupportButton);
    RegisterMethod("OnCopyButton", &SettingsPopup::OnCopyButton);
    RegisterMethod("OnAdsPersonalizeButton", &SettingsPopup::OnAdsPersonalizeButton);
    RegisterMethod("OnLegalButton", &SettingsPopup::OnLegalButton);
    RegisterMethod("OnCloseButton", &SettingsPopup::OnCloseButton);
    RegisterMethod("ClearNativePopupFlag", &SettingsPopup::ClearNativePopupFlag);
    RegisterMethod("EnableScroll", &SettingsPopup::EnableScroll);
}

void SettingsPopup::OnDestroy() {
    // Only the popup holding the slot empties it, so destroying a second one doesn't unhook the
    // first.
    if (instance_.get() == this) instance_ = nullptr;
}

void SettingsPopup::OnEnable() {
    isApple = false;
    // Emoji is the same object as tEmoji in the template, so a hidden emoji row still gets its
    // knob set by ShowSwitches below.
    if (!MultiplayerEnabled()) {
        SetActive(Emoji, false);
        SetActive(Profile, false);
    }
    // Both callbacks capture this popup, so the subscriptions are members and are dropped in
    // OnDisable.
    localeChanged_ = LocaleManager::OnLocaleChangedEvent.Subscribe([this](const Locale&) { SetTexts(); });
    loginResponse_ =
        FacebookManager::OnLoginResponse.Subscribe([this](bool success) { OnLoginResponse(success); });
    // Instance() is reached only after Exists() says yes, and a locale may still not be chosen; in
    // either case the label keeps its old text.
    if (LanguageTxt && LocaleManager::Exists() && LocaleManager::Instance().currentLocale)
        LanguageTxt->text = LocaleManager::Instance().currentLocale->languageTitle;
    ShowSwitches();
    OrderRows();
    // The column is built inactive, so the rows stay unseen until this call arrives.
    Invoke("EnableScroll", kScrollDelay);
}

void SettingsPopup::Start() {
    SetSocialRows();
    SetTexts();
}

void SettingsPopup::OnDisable() {
    if (MainMenu* menu = MainMenu::Instance()) menu->CheckForDelete();
    // Dropping both here keeps a closed popup from reacting to locale or login events; OnEnable
    // subscribes again.
    localeChanged_.Reset();
    loginResponse_.Reset();
}

void SettingsPopup::EnableScroll() {
    // The column is switched on before the texts are set again, so the labels inside it are filled
    // while active.
    SetActive(scrollContent, true);
    SetTexts();
}

// ---- switches ------------------------------------------------------------------------------------

void SettingsPopup::ButtonAnim(engine::GameObject& row, bool isOn, float duration) {
    // The paths are relative to the row and must match the names given in SwitchRow. A missing
    // part is skipped and the other is still updated.
    engine::GameObject* knob = row.FindChild("btnOn/btnOn_sliced");
    engine::GameObject* highlight = row.FindChild("btnOn/btnEnable_sliced");
    if (knob) {
        if (auto* image = knob->GetComponent<engine::Image>()) image->sprite = isOn ? onBadge : offBadge;
        if (auto* rect = knob->GetComponent<engine::RectTransform>()) {
            // A slide still running from an earlier call would go on pulling the knob to the old
            // side.
            engine::Tweens::Kill(*rect);
            // Measured from the track's centre. With a 112 wide track and a 40 wide knob, the
            // knob's outer edge reaches 30 + 20 = 50 of 56, which leaves a 6 unit rim.
            const float x = isOn ? kKnobX : -kKnobX;
            if (duration <= 0) {
                rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
            } else {
                engine::DOAnchorPosX(*rect, x, duration).SetEase(engine::Ease::Linear);
            }
        }
    }
    if (highlight) {
        if (auto* image = highlight->GetComponent<engine::Image>()) {
            engine::Tweens::Kill(*image);
            // The highlight covers the whole track, so at 0 the plain track colour shows through.
            const float alpha = isOn ? 1.0f : 0.0f;
            if (duration <= 0) {
                image->SetAlpha(alpha);
            } else {
                engine::DOFade(*image, alpha, duration).SetEase(engine::Ease::Linear);
            }
        }
    }
}

void SettingsPopup::ShowSwitches() {
    // Duration 0 puts each knob in place without a slide, since opening the popup changes no
    // setting.
    if (tSound) ButtonAnim(*tSound, AudioManager::SoundStatus, 0);
    if (tMusic) ButtonAnim(*tMusic, AudioManager::MusicStatus, 0);
    if (tJoyStick) {
        // Only the exact value 1 shows the arrow-pad row; 0 or 2 hides it, and a hidden row is not
        // redrawn.
        const bool shown = Config().joystick_in_game == 1;
        tJoyStick->SetActive(shown);
        if (shown) ButtonAnim(*tJoyStick, AudioManager::JoyStickStatus, 0);
    }
    if (tVibration) {
        // On a device without vibration support the row disappears, whatever its stored status.
        const bool shown = VibrationController::Instance().isSupportVibation;
        tVibration->SetActive(shown);
        if (shown) ButtonAnim(*tVibration, AudioManager::VibrateStatus, 0);
    }
    if (tEmoji) ButtonAnim(*tEmoji, EmojiOn(), 0);
}

// Ignored while input is blocked; otherwise blocks it and plays the switch sound at once.
bool SettingsPopup::SwitchTap() {
    // The block is set before the caller toggles anything, so a quick double tap flips a switch
    // once. A false result tells the caller to change nothing.
    if (!InputController::canInput()) return false;
    InputController::Instance().DisableInputForDelay(kSwitchBlockSeconds);
    UIAudioController::Instance().OnPlayAudioOneShot(buttonSwapSound);
    return true;
}

void SettingsPopup::OnSoundButtonPressed() {
    // The sound switch waits for its own click to play before it silences the effects.
    if (SwitchTap()) Invoke("OnSoundButton", Constants::MethodInvokeDelay);
}

void SettingsPopup::OnSoundButton() {
    // The toggle has to come first, because the next line reads the status again to pick the side
    // the knob slides to.
    AudioManager::ToggleSoundStatus();
    if (tSound) ButtonAnim(*tSound, AudioManager::SoundStatus, kSwitchSeconds);
}

void SettingsPopup::OnMusicButtonPressed() {
    if (!SwitchTap()) return;
    // Unlike the sound switch, this flips within the tap itself, with no delay after the click.
    AudioManager::ToggleMusicStatus();
    if (tMusic) ButtonAnim(*tMusic, AudioManager::MusicStatus, kSwitchSeconds);
}

void SettingsPopup::OnJoyStickButtonPressed() {
    if (!SwitchTap()) return;
    AudioManager::ToggleJoyStickStatus();
    if (tJoyStick) ButtonAnim(*tJoyStick, AudioManager::JoyStickStatus, kSwitchSeconds);
}

void SettingsPopup::OnVibrationButtonPressed() {
    if (!SwitchTap()) return;
    AudioManager::ToggleVibrateStatus();
    if (tVibration) ButtonAnim(*tVibration, AudioManager::VibrateStatus, kSwitchSeconds);
}

void SettingsPopup::OnEmojiButtonPressed() {
    // Repeats the steps of SwitchTap rather than calling it, because this row blocks input for 1 s
    // instead of 0.5001 s.
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(kEmojiBlockSeconds);
    UIAudioController::Instance().OnPlayAudioOneShot(buttonSwapSound);
    // Anything but 1 counts as off, so it turns on.
    const bool on = !EmojiOn();
    // Stores a plain 1 or 0. A stored 7 reads as off, so the tap writes 1 and the next one writes
    // 0.
    engine::Prefs::SetInt(kEmojiKey, on ? 1 : 0);
    if (tEmoji) ButtonAnim(*tEmoji, on, kSwitchSeconds);
}

// ---- rows that open something ------------------------------------------------------------------

void SettingsPopup::OnProfileButtonPressed() {
    PressButton(*this, "OnProfileButton");
}
void SettingsPopup::OnProfileButton() {
    Spawn(screen_names::kEditProfilePopup);
}

void SettingsPopup::OnLanguageButtonPressed() {
    PressButton(*this, "OnLanguageButton");
}
void SettingsPopup::OnLanguageButton() {
    Spawn("SelectLanguage");
}

void SettingsPopup::OnFacebookButtonPressed() {
    // Checked before the flag is raised: a refused tap would raise it with no later step to lower
    // it.
    if (!InputController::canInput()) return;
    // The login's system dialog must not be turned away by a rotation.
    SetNativePopupFlag(true);
    PressButton(*this, "OnFacebookButton");
}

// Each path that ends without a login dialog lowers the flag itself. Only the Login() path leaves
// it up, for OnLoginResponse to lower.
void SettingsPopup::OnFacebookButton() {
    UserProfile* profile = UserProfile::Instance();
    // A missing profile is handled like a missing connection.
    if (!profile || !profile->isInternetAvailable(false)) {
        // No dialog comes: rotation is free again at once.
        SetNativePopupFlag(false);
        Spawn(screen_names::kConnectionLostPopup);
        return;
    }
    FacebookManager* social = FacebookManager::Instance();
    if (!social) {
        SetNativePopupFlag(false);
        return;
    }
    if (!social->IsUserLoggedIn()) {
        social->Login();
    } else {
        // Cleared before the logout popup is spawned, because that popup reads it.
        isApple = false;
        SetNativePopupFlag(false);
        Spawn("DisconnectingFromFacebookPopup");
    }
}

void SettingsPopup::OnRateUsButtonPressed() {
    // Same order as the Facebook row: refuse first, then raise the flag.
    if (!InputController::canInput()) return;
    SetNativePopupFlag(true);
    PressButton(*this, "OnRateUsButton");
}
void SettingsPopup::OnRateUsButton() {
    if (UserProfile* profile = UserProfile::Instance()) profile->OnRateus();
    // Scheduled even when there was no profile to ask for a rating.
    Invoke("ClearNativePopupFlag", kRateFlagSeconds);
}

void SettingsPopup::ClearNativePopupFlag() {
    SetNativePopupFlag(false);
}

void SettingsPopup::OnShareButtonPressed() {
    if (!InputController::canInput()) return;
    SetNativePopupFlag(true);
    PressButton(*this, "OnShareButton");
}

void SettingsPopup::OnShareButton() {
    static constexpr const char* kShareTexts[] = {"txtShare_GeneralShare1", "txtShare_GeneralShare2"};
    // The 2 is the number of entries in kShareTexts; adding a text means raising this bound as
    // well.
    const std::string id = kShareTexts[engine::Random::Range(0, 2)];
    const std::string message = LocalizationExtention::GetTextFromID(id);
    NativeShareController::Instance().Share(message);
    engine::Log::Info("settings: shared " + id);
    StartCoroutine(ClearFlagWhenShared());
}

// The share sheet opens at the end of this frame; after it the sheet is done with the screen, and
// rotation is free again.
engine::Routine SettingsPopup::ClearFlagWhenShared() {
    co_await engine::WaitForEndOfFrame{};
    // This second wait moves the lowering into the next frame; after the first alone it would fall
    // in the frame in which the sheet opens.
    co_await engine::NextFrame{};
    SetNativePopupFlag(false);
}

void SettingsPopup::OnMoreGamesButtonPressed() {
    PressButton(*this, "OnMoreGamesButton");
}
void SettingsPopup::OnMoreGamesButton() {
    engine::Device::OpenURL(DeveloperPageAddress());
}

void SettingsPopup::OnSupportButtonPressed() {
    PressButton(*this, "OnSupportButton");
}
void SettingsPopup::OnSupportButton() {
    Spawn("SupportPopup");
}

void SettingsPopup::OnCopyButtonPressed() {
    PressButton(*this, "OnCopyButton");
}

void SettingsPopup::OnCopyButton() {
    // Copies the id alone, without the translated caption that SetTexts puts in front of it.
    engine::Device::SetClipboardText(DisplayedUniqueId());
    ShowToast();
}

void SettingsPopup::ShowToast() {
    // One toast at a time: a second copy while it shows copies again and adds nothing.
    if (gameObject().FindChild(kToastName)) return;
    engine::GameObject* toast = engine::Templates::Instantiate(kToastName, &gameObject());
    // Instantiation can give nothing; the id has been copied by then, so only the note is lost.
    if (!toast) return;
    // The check at the top finds a running toast by this name, so without it repeated taps could
    // stack toasts.
    toast->SetName(kToastName);
    toast->transform().localScale = engine::Vector3::one();
    if (auto* rect = toast->GetComponent<engine::RectTransform>()) {
        // Anchors at opposite corners and zero offsets make the toast exactly as large as the
        // popup.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    // The template centres the note; here it is lifted 180 units above the middle.
    if (engine::GameObject* background = toast->FindChild("img-bg")) {
        if (auto* rect = background->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, 180});
    }
}

void SettingsPopup::OnAdsPersonalizeButtonPressed() {
    if (!InputController::canInput()) return;
    // Sets its own block and delay instead of using PressButton. The screen is requested at 0.3 s
    // and taps return at 0.5 s, so a double tap can't queue two screens.
    InputController::Instance().DisableInputForDelay(0.5f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("OnAdsPersonalizeButton", kConsentRowDelay);
}
void SettingsPopup::OnAdsPersonalizeButton() {
    // The status is read when the delayed call runs, not at the tap. While personalisation is on,
    // the page for turning it off opens, and the reverse.
    Spawn(GDPRController::UserGDPR_Data.ads_personalized_status ? "PersonalizeOfferOff"
                                                                : "PersonalizeOfferOn");
}

void SettingsPopup::OnLegalButtonPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("OnLegalButton", kConsentRowDelay);
}
void SettingsPopup::OnLegalButton() {
    Spawn("PersonalizeOfferLegal");
}

void SettingsPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}
void SettingsPopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

// ---- rows set from state -----------------------------------------------------------------------

void SettingsPopup::OrderRows() {
    // With consent given the row goes to the end, and the legal step below then pushes it to
    // second last. Without consent it moves up to follow the switches.
    if (AdsPersonalize) {
        if (GDPRController::UserGDPR_Data.ads_personalized_status) {
            AdsPersonalize->SetAsLastSibling();
        } else {
            AdsPersonalize->SetSiblingIndex(kAdsRowPlace);
        }
    }
    // Has to run after the ads row is moved, or that row could end up below this one.
    if (Legal) Legal->SetAsLastSibling();
}

// Sets the whole social block from the current login state. Start calls it, and
// UpdateLoginButtonFlow offers it to other code.
void SettingsPopup::SetSocialRows() {
    if (fbButton) {
        if (engine::GameObject* line = fbButton->FindChild("imgLine_sliced")) line->SetActive(true);
    }
    SetActive(AppleSignInButton, false);
    // Without Facebook the block's slot is hidden as a whole, so the reward and login state below
    // are not needed.
    if (!Constants::IsFacebookAvailable) {
        SetActive(fbButton, false);
        SetActive(settingObj, false);
        return;
    }
    // Both icons get the same configured amount, which replaces the "100" they are built with.
    const std::string reward = std::to_string(Config().fb_login_reward);
    for (const auto& icon : {facebookCoinIcon, facebookCoinIcon2}) {
        if (!icon) continue;
        if (engine::GameObject* text = icon->FindChild("100_text")) {
            if (auto* label = text->GetComponent<engine::Text>()) label->text = reward;
        }
    }
    const FacebookManager* social = FacebookManager::Instance();
    // A missing manager counts as logged out, so the login row is shown.
    const bool loggedIn = social && social->IsUserLoggedIn();
    SetActive(fbLogout, loggedIn);
    SetActive(fbLogin, !loggedIn);
    // Without a login the player's picture returns to the default photo, and OnLoginResponse does
    // the same after a failed one.
    if (!loggedIn) {
        if (UserProfile* profile = UserProfile::Instance())
            profile->playerDisplayImage = profile->defaultPhoto;
    }
}

// Updates the rows directly from the result and does not ask the manager again. The reward text is
// left as SetSocialRows wrote it.
void SettingsPopup::OnLoginResponse(bool success) {
    // The login's dialog is over either way.
    SetNativePopupFlag(false);
    if (success) {
        if (fbButton) {
            if (engine::GameObject* line = fbButton->FindChild("imgLine_sliced")) line->SetActive(true);
        }
        SetActive(AppleSignInButton, false);
        SetActive(fbLogin, false);
        SetActive(fbLogout, true);
    } else {
        SetActive(fbLogin, true);
        SetActive(fbLogout, false);
        if (UserProfile* profile = UserProfile::Instance())
            profile->playerDisplayImage = profile->defaultPhoto;
    }
}

// Runs from Start, from EnableScroll and on each locale change while the popup is enabled. Labels
// that are not wired are skipped.
void SettingsPopup::SetTexts() {
    if (LanguageTxt && LocaleManager::Exists() && LocaleManager::Instance().currentLocale)
        LanguageTxt->text = LocaleManager::Instance().currentLocale->languageTitle;
    if (txtUID)
        txtUID->text = LocalizationExtention::GetTextFromID("txtUserId") + " : " + DisplayedUniqueId();
    if (txtAppVersion)
        txtAppVersion->text =
            LocalizationExtention::GetTextFromID("txt_version") + " " + engine::Device::Version();
}

}  // namespace game
