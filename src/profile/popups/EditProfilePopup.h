#pragma once
// The profile screen: the player's picture, the two-player totals and win ratio, and the name field
// whose text becomes the nickname; a button leads to the avatar tab of the customisation shop.

#include <functional>
#include <string>

#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "profile/CustomiseData_Scriptable.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace game {

class EditProfilePopup final : public Screen {
public:
    static void RegisterTemplate();
    // Opens the given tab of the shop screen just spawned; the customisation subsystem sets it.
    static inline std::function<void(engine::GameObject& shop, Origin tab)> SelectShopTab;

    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Button> saveButton;
    std::string nickName;
    engine::Handle<engine::Image> avatar;
    engine::Handle<engine::Text> avatarInitial;
    engine::Handle<engine::Text> totalMultiplayerGame;
    engine::Handle<engine::Text> totalMultiplayerWon;
    engine::Handle<engine::Text> totalMultiplayertied;
    engine::Handle<engine::Text> winLossRatio;
    std::string previousSp;  // the picture shown last; empty for none

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSaveButtonPressed();
    void OnChangeAvatarButtonPressed();
    void OnCloseButtonPressed();
    void OnClearTextButtonPressed();

    void setProfilePicture();
    void OnAvatarChanged() { setProfilePicture(); }
    void ProfileUpdateNotification();

    // Won x 100 / (won + lost), the fraction dropped, then "%"; "0%" with no decisive game.
    static std::string WinRatioText(int won, int lost);
    // The colour a picture name is shown in while pictures are drawn by code.
    static engine::Color PictureColor(const std::string& picture);

private:
    void OnSaveButton();
    void OnChangeAvatarButton();
    void OnCloseButton();
    void OnClearTextButton();
    void SetSaveButtonEnabled(bool enabled);
    void RefreshInitial();
    void CloseScreen();

    engine::Subscription avatarChanged_;
};

}  // namespace game
