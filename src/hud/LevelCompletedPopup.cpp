#include "hud/LevelCompletedPopup.h"

#include <string>

#include "base/localisation/LocaleText_uGUI.h"
#include "board/scene/Gameplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/ShapeSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

engine::RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Text& Caption(GameObject& parent, const char* name, const char* txtID, const char* authored, int size,
                      Color color) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& text = object.AddComponent<engine::Text>();
    text.text = authored;
    text.fontSize = size;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = color;
    if (txtID) object.AddComponent<LocaleText_uGUI>().txtID = txtID;
    return text;
}

void MakeButton(GameObject& parent, const char* name, Vector2 at, Color color, const char* txtID,
                const char* authored, std::function<void()> onTap) {
    GameObject& object = GameObject::Create(name, &parent);
    Place(object, {0.5f, 0}, at, {220, 84});
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = engine::ShapeSprites::RoundedRect(120, 84, 24);
    image.type = engine::Image::Type::Sliced;
    image.color = color;
    object.AddComponent<engine::Button>().onClick.AddListener(std::move(onTap));
    Caption(object, "Text", txtID, authored, 32, Color::white());
}

void Build(GameObject& root) {
    auto& rect = engine::EnsureRectTransform(root);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& popup = root.AddComponent<LevelCompletedPopup>();
    root.AddComponent<engine::GraphicRaycaster>();

    GameObject& backdrop = GameObject::Create("BlackBg", &root);
    auto& backdropRect = engine::EnsureRectTransform(backdrop);
    backdropRect.SetAnchors({0, 0}, {1, 1});
    backdropRect.SetSizeDelta({0, 0});
    backdrop.AddComponent<engine::Image>().color = Color(0, 0, 0, 0.7f);

    GameObject& content = GameObject::Create("MainContent", &root);
    Place(content, {0.5f, 0.5f}, {0, 0}, {540, 460});
    auto& panel = content.AddComponent<engine::Image>();
    panel.sprite = engine::ShapeSprites::RoundedRect(96, 96, 28);
    panel.type = engine::Image::Type::Sliced;
    panel.color = Color::FromRgba8(244, 240, 232);

    GameObject& title = GameObject::Create("Text-Title", &content);
    Place(title, {0.5f, 1}, {0, -70}, {480, 80});
    Caption(title, "Text", "txtLevelComplete", "Level complete", 44, Color::FromRgba8(40, 44, 60));

    GameObject& coins = GameObject::Create("CoinReward", &content);
    Place(coins, {0.5f, 0.5f}, {0, 30}, {400, 90});
    GameObject& coin = GameObject::Create("CoinImg", &coins);
    Place(coin, {0, 0.5f}, {70, 0}, {64, 64});
    coin.AddComponent<engine::Image>().sprite =
        engine::ShapeSprites::Circle(64, Color::FromRgba8(250, 200, 40));
    GameObject& amount = GameObject::Create("CoinAmount", &coins);
    Place(amount, {0.5f, 0.5f}, {40, 0}, {260, 80});
    Caption(amount, "Text", nullptr, "+0", 44, Color::FromRgba8(40, 44, 60));

    engine::Handle<LevelCompletedPopup> handle(&popup);
    MakeButton(content, "btn-menu", {-125, 70}, Color::FromRgba8(110, 110, 130), "txtLevelCompleteMenu",
               "Menu", [handle] {
                   if (handle) handle->OnMenuButtonPressed();
               });
    MakeButton(content, "btn-next", {125, 70}, Color::FromRgba8(70, 150, 90), "txtNextLevel", "Next",
               [handle] {
                   if (handle) handle->OnNextButtonPressed();
               });
}

}  // namespace

void LevelCompletedPopup::RegisterTemplate() {
    engine::Templates::Register("LevelCompletedPopup", Build);
}

void LevelCompletedPopup::Awake() {
    RegisterMethod("OnNextButton", &LevelCompletedPopup::OnNextButton);
    RegisterMethod("OnMenuButton", &LevelCompletedPopup::OnMenuButton);
}

void LevelCompletedPopup::OnEnable() {
    buttonUsed_ = false;
    const Gameplay* board = Gameplay::Instance();
    const RemoteConfig* config = RemoteConfig::instance();
    const int paid = board && board->isBonusLevel ? board->bonuscoinscollected
                                                  : (config ? config->remoteConfigData.LevelComplete_Coins
                                                            : RemoteConfigData{}.LevelComplete_Coins);
    if (GameObject* amount = gameObject().FindChild("MainContent/CoinReward/CoinAmount/Text")) {
        if (auto* text = amount->GetComponent<engine::Text>()) text->text = "+" + std::to_string(paid);
    }
    if (board)
        FirebaseController::analytics.SetUserProperty("player_input_type",
                                                      board->joystickUsedInLevel ? "joystick" : "swipe");
    if (UIAudioController::Exists()) UIAudioController::Instance().EnableBGSoundForLevelComplete();
}

void LevelCompletedPopup::OnNextButtonPressed() {
    if (buttonUsed_) return;
    PressButton(*this, "OnNextButton");
}

void LevelCompletedPopup::OnMenuButtonPressed() {
    if (buttonUsed_) return;
    PressButton(*this, "OnMenuButton");
}

bool LevelCompletedPopup::OnBackButton() {
    if (buttonUsed_) return true;
    OnMenuButton();
    return false;
}

void LevelCompletedPopup::OnNextButton() {
    buttonUsed_ = true;
    Gameplay* board = Gameplay::Instance();
    UserProfile* profile = UserProfile::Instance();
    // With the level no longer counted as ended, the back action only closes the popup.
    if (board) board->isLevelCompleted = false;
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
    if (!board || !profile) return;
    // The next level is the one after this, unless the bonus gate still holds it.
    const int next =
        std::min(UserProfile::CurrentLevel() + 1, profile->GetLastUnlockLevel(profile->gameMode));
    const int level = std::max(next, 1);
    UserProfile::SetCurrentLevel(level, profile->GetLevelType(level));
    board->isRescueCalled = false;
    board->LoadLevel();
    board->SetGameplaySound();
}

void LevelCompletedPopup::OnMenuButton() {
    buttonUsed_ = true;
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    if (Gameplay* board = Gameplay::Instance()) board->isHomeButtonPressed = true;
    // The popup first, then the board, which routes off the level.
    stack->OnBackButtonPressed(true);
    stack->OnBackButtonPressed(true);
}

}  // namespace game
