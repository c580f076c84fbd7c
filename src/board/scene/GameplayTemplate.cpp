// The "Gameplay" screen template: the background, the board's roots, the single-player and two-player
// HUD panels with the buttons the board switches, the bonus coin the load copies and the loading bar.
// The board finds everything through the fields set here; the names are those the board and the
// tests look up.

#include <cstring>

#include "board/scene/Gameplay.h"
#include "board/effects/IceRootScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/ShapeSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/stack/StackManager.h"
#include "frame/layout/CustomAnchorSetter.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

engine::RectTransform& Stretch(GameObject& object) {
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

// The last part of a path below the HUD root, for the objects the board reaches by path.
const char* LeafName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

GameObject& Node(GameObject& parent, const char* name) {
    GameObject& object = GameObject::Create(name, &parent);
    Stretch(object);
    return object;
}

GameObject& Placed(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

// Where an object sits in portrait and in landscape, where the HUD moves beside the turned board.
void Orient(GameObject& object, Vector2 anchorP, Vector2 positionP, Vector2 anchorL, Vector2 positionL) {
    auto& setter = object.AddComponent<CustomAnchorSetter>();
    setter.doUpdatePosition = true;
    setter.Anchor_min_P = setter.Anchor_max_P = anchorP;
    setter.Anchor_min_L = setter.Anchor_max_L = anchorL;
    setter.Position_P = positionP;
    setter.Position_L = positionL;
}

engine::Image& Fill(GameObject& object, Color color, bool takesTaps = false) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = takesTaps;
    return image;
}

engine::Text& Label(GameObject& parent, const char* name, const char* text, int size, Color color) {
    GameObject& object = Node(parent, name);
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = color;
    return label;
}

// A round button with its "bg" child, which theme tints and the ice-stuck pulse reach for.
GameObject& HudButton(GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                      const char* caption) {
    GameObject& button = Placed(parent, name, anchor, position, {96, 96});
    Fill(button, Color(1, 1, 1, 0), true);
    button.AddComponent<engine::Button>();
    GameObject& bg = Node(button, "bg");
    auto& image = Fill(bg, Color::white());
    image.sprite = engine::ShapeSprites::Circle(96, Color::FromRgba8(52, 62, 96));
    Label(button, "Text", caption, 20, Color::white());
    return button;
}

std::vector<std::shared_ptr<engine::Sprite>> BackgroundSprites() {
    static const std::vector<Color> tones = {
        Color::FromRgba8(38, 46, 78), Color::FromRgba8(30, 60, 70), Color::FromRgba8(70, 36, 60),
        Color::FromRgba8(44, 44, 52), Color::FromRgba8(26, 52, 96), Color::FromRgba8(64, 48, 30),
        Color::FromRgba8(20, 56, 40), Color::FromRgba8(80, 84, 96), Color::FromRgba8(56, 62, 70),
        Color::FromRgba8(48, 30, 80), Color::FromRgba8(12, 12, 16), Color::FromRgba8(0, 0, 0, 0),
        Color::FromRgba8(30, 70, 90)};
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (std::size_t theme = 0; theme < tones.size(); ++theme) {
        // Theme 11 draws no background picture.
        sprites.push_back(theme == 11 ? nullptr : engine::ShapeSprites::RoundedRect(16, 16, 0, tones[theme]));
    }
    return sprites;
}

void BuildHud(Gameplay& board, GameObject& root) {
    GameObject& hud = Node(root, "NormalGamePlay");
    board.NormalGamePlay = &hud;
    GameObject& top = Placed(hud, "TopContainer", {0.5f, 1}, {0, -70}, {600, 120});
    Orient(top, {0.5f, 1}, {0, -70}, {0, 1}, {170, -70});
    GameObject& levelParent = Node(top, "obj_LevelParent");
    board.levelNoText = &Label(levelParent, "txt_levelNo", "", 40, Color::white());
    GameObject& difficulty =
        Placed(levelParent, LeafName(kDifficultyTextPath), {0.5f, 0}, {0, -20}, {500, 40});
    difficulty.AddComponent<engine::Text>().fontSize = 22;
    difficulty.SetActive(false);
    for (const char* debug : {kAccuracyTextPath, kPlayerTypeTextPath}) {
        GameObject& text = Placed(top, LeafName(debug), {0, 0}, {120, -20}, {220, 40});
        text.AddComponent<engine::Text>().fontSize = 20;
        text.SetActive(false);
    }
    GameObject& pause = HudButton(top, "PauseButton", {1, 0.5f}, {-60, 0}, "II");
    Orient(pause, {1, 0.5f}, {-60, 0}, {0.5f, 0.5f}, {0, -120});
    engine::Handle<Gameplay> handle(&board);
    pause.GetComponent<engine::Button>()->onClick.AddListener([handle] {
        if (handle) handle->OnPausePlay();
    });

    GameObject& bottom = Placed(hud, "BottomContainer", {0.5f, 0}, {0, 90}, {600, 120});
    Orient(bottom, {0.5f, 0}, {0, 90}, {1, 0.5f}, {-100, 0});
    GameObject& reset = HudButton(bottom, "ResetButton", {0.5f, 0.5f}, {-200, 0}, "Reset");
    reset.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    reset.AddComponent<engine::Canvas>().sortingOrder = 1;
    Orient(reset, {0.5f, 0.5f}, {-200, 0}, {0.5f, 0.5f}, {0, 180});
    board.ResetBtnObject = &reset;
    board.SkipButton = &HudButton(bottom, "SkipButton", {0.5f, 0.5f}, {200, 0}, "Skip");
    Orient(*board.SkipButton, {0.5f, 0.5f}, {200, 0}, {0.5f, 0.5f}, {0, -180});
    board.SkipButton->SetActive(false);
    board.CoinButton = &HudButton(bottom, "CoinButton", {0.5f, 0.5f}, {-80, 0}, "Coins");
    Orient(*board.CoinButton, {0.5f, 0.5f}, {-80, 0}, {0.5f, 0.5f}, {0, 60});
    board.CoinButton->SetActive(false);
    GameObject& customize = Placed(bottom, "CustomizeButton", {0.5f, 0.5f}, {80, 0}, {96, 96});
    Orient(customize, {0.5f, 0.5f}, {80, 0}, {0.5f, 0.5f}, {0, -60});
    board.CustomizeBtnBg = &HudButton(customize, "CustomizeBtnBg", {0.5f, 0.5f}, {0, 0}, "Theme");

    GameObject& powers = Placed(hud, "PowerUpContainer", {0.5f, 0}, {0, 0}, {600, 0});
    Orient(powers, {0.5f, 0}, {0, 0}, {0, 0}, {-80, 0});
    board.PowerUpContainer = &powers;
    GameObject& hint = HudButton(powers, "HintPowerButton", {0.5f, 0}, {240, 190}, "Hint");
    Fill(Node(Node(hint, "power_highlight_letter"), "img_SkipLevelPowerBG"), Color(1, 1, 1, 0));
    board.HintPowerObject = &hint;
    GameObject& particle = Node(hint, "HintPowerCountIncreaseParticle");
    particle.AddComponent<engine::ParticleSystem>();
    particle.SetActive(false);
    board.HintPowerCountIncreaseParticle = &particle;
    GameObject& joystick = Placed(hud, "JoyStick", {0.5f, 0}, {0, 260}, {200, 200});
    joystick.SetActive(false);
    board.JoyStickObj = &joystick;
    GameObject& hard = Placed(hud, "HardLevel", {0.5f, 1}, {0, -150}, {200, 40});
    Label(hard, "Text", "HARD", 26, Color::FromRgba8(240, 90, 80));
    hard.SetActive(false);
    board.HardLevel = &hard;
}

void BuildOnlineHud(Gameplay& board, GameObject& root) {
    GameObject& hud = Node(root, "MultiplayerGamePlay");
    board.MultiplayerGamePlay = &hud;
    Placed(hud, "PowerPanel", {0.5f, 0}, {0, 0}, {600, 0}).AddComponent<CustomAnchorSetter>();
    board.ChatButton = &HudButton(hud, "ChatButton", {0, 0}, {70, 90}, "Chat");
    board.Emoji_MePlayer = &Placed(hud, "Emoji_MePlayer", {0, 1}, {80, -160}, {80, 80});
    board.Emoji_OtherPlayer = &Placed(hud, "Emoji_OtherPlayer", {1, 1}, {-80, -160}, {80, 80});
    for (const Gameplay::ObjectRef& holder : {board.Emoji_MePlayer, board.Emoji_OtherPlayer}) {
        Label(*holder, "Text", "", 36, Color::white());
        holder->SetActive(false);
    }
    board.EmojiContainer_P = &Placed(hud, "EmojiContainer_P", {0, 0}, {200, 200}, {300, 200});
    board.EmojiContainer_L = &Placed(hud, "EmojiContainer_L", {0, 0}, {200, 200}, {300, 200});
    hud.SetActive(false);
}

void BuildBonusCoin(Gameplay& board, GameObject& root) {
    GameObject& coin = Placed(root, "BonusCoin", {0.5f, 0.5f}, {0, 0}, {48, 48});
    for (const char* effect : {"coin_collect_shine", "coin collect"}) {
        GameObject& e = Node(coin, effect);
        e.AddComponent<engine::ParticleSystem>().playOnAwake = false;
        e.SetActive(false);
    }
    GameObject& image = Node(coin, "CoinImg");
    Fill(image, Color::white()).sprite = engine::ShapeSprites::Circle(48, Color::FromRgba8(250, 200, 40));
    GameObject& shine = Node(image, "shine");
    auto& sparkle = shine.AddComponent<engine::ParticleSystem>();
    sparkle.emissionRate = 3;
    sparkle.startSpeed = 8;
    sparkle.startSize = 5;
    sparkle.shapeRadius = 14;
    sparkle.SetEnabled(false);
    coin.SetActive(false);
    board.BonusCoin = &coin;
}

void Build(GameObject& root) {
    Stretch(root);
    auto& board = root.AddComponent<Gameplay>();
    root.AddComponent<engine::GraphicRaycaster>();

    GameObject& background = Node(root, "BackgroundImg");
    board.BackgroundImg = &Fill(background, Color::white(), true);
    board.BackgroundImgList = BackgroundSprites();
    GameObject& pattern = Node(root, "BackgroundPatternImg");
    board.BackgroundPatternImg = &Fill(pattern, Color(1, 1, 1, 0));

    GameObject& content = Node(root, "MainContent");
    Node(content, "MainContent");
    board.MainContent = &content;

    GameObject& gameplayObj = Node(root, "MainGameplayObj");
    board.MainGameplayObj = &gameplayObj;
    GameObject& boardArea = Node(gameplayObj, "root");
    GameObject& panel = Placed(boardArea, "mainGridPanel", {0.5f, 0.5f}, {0, 0}, {0, 0});
    board.mainGridPanel = &panel;
    board.parentTransform = &Placed(boardArea, "parentTransform", {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject& ice = Placed(boardArea, "IceRoot", {0.5f, 0.5f}, {0, 0}, {0, 0});
    ice.AddComponent<IceRootScript>();
    ice.SetActive(false);
    board.IceRoot = &ice;
    board.EnemyPathRoot = &Placed(boardArea, "EnemyPathRoot", {0.5f, 0.5f}, {0, 0}, {0, 0});

    BuildHud(board, root);
    BuildOnlineHud(board, root);
    BuildBonusCoin(board, root);
    // The in-level display dresses and wires the HUD above and adds its own layer over it.
    if (GameObject* display = engine::Templates::Instantiate("GamePlayUI", &root))
        display->SetName("GamePlayUI");

    GameObject& loading = Node(root, "LoadingbarCommon");
    Fill(loading, Color(0, 0, 0, 0.6f), true);
    Label(loading, "Text", "Loading...", 36, Color::white());
    loading.SetActive(false);
    board.LoadingbarCommon = &loading;
}

}  // namespace

void Gameplay::RegisterTemplate() {
    engine::Templates::Register("Gameplay", Build);
}

}  // namespace game
