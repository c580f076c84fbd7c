#pragma once
// The settings popup: the sound, music, arrow-pad, vibration and chat-emoji switches, the language, the
// social login, rating, sharing, the maker's other games, support, the copyable player id, the app's
// version, the ads-personalisation and legal pages and the profile editor. It keeps nothing of its own:
// the switches live in the audio switches and the preferences, every other row opens a screen or asks
// the device.

#include <memory>
#include <string>

#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class GameObject;
class Sprite;
class Text;
}  // namespace engine

namespace game {

struct Locale;

class SettingsPopup final : public Screen {
public:
    static SettingsPopup* Instance() { return instance_.get(); }
    static void RegisterTemplate();

    // The maker's page of other games; CORRIDORS_DEVELOPER_PAGE_URL replaces it.
    static std::string DeveloperPageAddress();
    static constexpr const char* kEmojiKey = "isEmojiEnabled";
    static constexpr const char* kMultiplayerKey = "is_multiplayer_enabled";
    static constexpr float kSwitchSeconds = 0.15f;
    static constexpr float kKnobX = 30;

    // The switch rows; each holds "btnOn" with the knob "btnOn_sliced" and the highlight
    // "btnEnable_sliced".
    engine::Handle<engine::GameObject> tSound, tMusic, tJoyStick, tVibration, tEmoji;
    std::shared_ptr<engine::Sprite> onBadge, offBadge;
    std::shared_ptr<engine::AudioClip> buttonSwapSound;
    engine::Handle<engine::Text> txtUID, txtAppVersion, LanguageTxt;
    engine::Handle<engine::GameObject> Emoji, Profile;
    engine::Handle<engine::GameObject> fbButton, fbLogin, fbLogout, facebookCoinIcon, facebookCoinIcon2;
    engine::Handle<engine::GameObject> settingObj, AppleSignInButton;
    engine::Handle<engine::GameObject> AdsPersonalize, Legal;
    engine::Handle<engine::GameObject> scrollContent;
    // Read by the social logout popup; cleared on every opening and when the logout is chosen.
    bool isApple = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows a switch row on or off: the knob's picture and place and the highlight, over `duration`
    // seconds (0 sets them at once).
    void ButtonAnim(engine::GameObject& row, bool isOn, float duration);
    // "txtUserId : " and the display form of the cloud identity; the copy row copies the form alone.
    static std::string DisplayedUniqueId();
    void UpdateLoginButtonFlow() { SetSocialRows(); }

    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    void OnJoyStickButtonPressed();
    void OnVibrationButtonPressed();
    void OnEmojiButtonPressed();
    void OnProfileButtonPressed();
    void OnLanguageButtonPressed();
    void OnFacebookButtonPressed();
    void OnAppleSignInButtonPressed() {}
    void OnRateUsButtonPressed();
    void OnShareButtonPressed();
    void OnMoreGamesButtonPressed();
    void OnSupportButtonPressed();
    void OnCopyButtonPressed();
    void OnAdsPersonalizeButtonPressed();
    void OnLegalButtonPressed();
    void OnCloseButtonPressed();

private:
    void OnSoundButton();
    void OnProfileButton();
    void OnLanguageButton();
    void OnFacebookButton();
    void OnRateUsButton();
    void OnShareButton();
    void OnMoreGamesButton();
    void OnSupportButton();
    void OnCopyButton();
    void OnAdsPersonalizeButton();
    void OnLegalButton();
    void OnCloseButton();
    void ClearNativePopupFlag();

    bool SwitchTap();
    void ShowSwitches();
    void OrderRows();
    void SetSocialRows();
    void OnLoginResponse(bool success);
    void SetTexts();
    void ShowToast();
    void EnableScroll();
    engine::Routine ClearFlagWhenShared();

    engine::Subscription localeChanged_;
    engine::Subscription loginResponse_;
    static inline engine::Handle<SettingsPopup> instance_;
};

}  // namespace game
