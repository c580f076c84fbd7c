// The "Gameplay" screen template: the background, the board's roots, the single-player and two-player
// HUD panels with the buttons the board switches, the bonus coin the load copies and the loading bar.
// The board finds everything through the fields set here; the names are those the board and the
// tests look up.

#include <cstring>

#include "base/Constants.h"
#include "base/art/EmojiFaces.h"
#include "base/ScreenNames.h"
#include "board/effects/IceRootScript.h"
#include "board/render/BoardThemes.h"
#include "board/render/HudTextPaths.h"
#include "board/scene/Gameplay.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/render/sprites/SpriteAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Text.h"
#include "frame/layout/CustomAnchorSetter.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/PlacedObject.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Anchors in opposite corners and a size delta of zero make the object exactly as large as its
// parent and keep it so when the parent changes.
engine::RectTransform& Stretch(GameObject& object) {
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

// The last part of a path below the HUD root, for the objects the board reaches by path.
const char* LeafName(const char* path) {
    // Returns a pointer into the given string, so it lives as long as the path does. "A/B/c" gives
    // "c", and a path without a slash comes back whole.
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The basic building step: a named child that fills its parent.
GameObject& Node(GameObject& parent, const char* name) {
    GameObject& object = GameObject::Create(name, &parent);
    Stretch(object);
    return object;
}

// Where an object sits in portrait and in landscape, where the HUD moves beside the turned board.
void Orient(GameObject& object, Vector2 anchorP, Vector2 positionP, Vector2 anchorL, Vector2 positionL) {
    auto& setter = object.AddComponent<CustomAnchorSetter>();
    setter.doUpdatePosition = true;
    // Both anchor corners get the same point, so switching orientation moves the object without
    // stretching it.
    setter.Anchor_min_P = setter.Anchor_max_P = anchorP;
    setter.Anchor_min_L = setter.Anchor_max_L = anchorL;
    setter.Position_P = positionP;
    setter.Position_L = positionL;
}

// Taps are off unless asked for, so that a decorative image does not catch those meant for a
// button beneath it.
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
    // The outer image is fully transparent and is there to take the taps; the visible face is the
    // "bg" child, which can be tinted without changing the touch area.
    Fill(button, Color(1, 1, 1, 0), true);
    button.AddComponent<engine::Button>();
    GameObject& bg = Node(button, "bg");
    auto& image = Fill(bg, Color::white());
    // The face colour is in the sprite and the image itself stays white, because ApplyHudTints
    // overwrites the image's colour and would wipe out a colour kept there.
    image.sprite = engine::ShapeSprites::Circle(96, Color::FromRgba8(52, 62, 96));
    Label(button, "Text", caption, 20, Color::white());
    return button;
}

// The theme's picture by path; none when the theme has none or the picture cannot be read.
std::shared_ptr<engine::Sprite> ThemeSprite(const char* path) {
    if (!path) return nullptr;
    // A failed load gives null instead of an error, and the two list builders below decide what an
    // empty picture means.
    auto sprite = engine::SpriteAssets::Load(path);
    return sprite ? *sprite : nullptr;
}

// Makes one entry per theme in the order of BoardThemes, because ApplyThemeForLoad uses the theme
// index directly as the position in this list.
std::vector<std::shared_ptr<engine::Sprite>> BackgroundSprites() {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const BoardTheme& theme : BoardThemes()) {
        std::shared_ptr<engine::Sprite> sprite = ThemeSprite(theme.backgroundSprite);
        // Theme 11 draws no background picture; any other keeps a plain tone when its picture is missing.
        if (!sprite && theme.backgroundSprite)
            sprite = engine::ShapeSprites::RoundedRect(16, 16, 0, theme.backgroundColor);
        // Null is pushed as well; leaving it out would shift every later theme to the wrong
        // picture.
        sprites.push_back(sprite);
    }
    return sprites;
}

std::vector<std::shared_ptr<engine::Sprite>> PatternSprites() {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const BoardTheme& theme : BoardThemes()) sprites.push_back(ThemeSprite(theme.patternSprite));
    return sprites;
}

// The three full-area pictures of the board, back to front, over the screen area.
void BuildBoardImages(Gameplay& board, GameObject& content) {
    // The order of the names is the drawing order. The objects start with zero size, switched off
    // and deaf to taps, so they do not show or block anything until the board uses them.
    for (const char* name : {"BoardImageBG", "BoardImageOL", "BoardImage"}) {
        GameObject& object = Placed(content, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& image = object.AddComponent<engine::RawImage>();
        image.raycastTarget = false;
        object.SetActive(false);
        if (std::strcmp(name, "BoardImageBG") == 0) board.BoardImageBG = &image;
        if (std::strcmp(name, "BoardImageOL") == 0) board.BoardImageOL = &image;
        if (std::strcmp(name, "BoardImage") == 0) board.BoardImage = &image;
    }
}

// The end cell's glow per board shape: a soft light one, and a dark one for theme 11.
void BuildEndGlows(Gameplay& board) {
    // Both colours share the alpha 110 of 255, about 0.43, so the cell remains visible through the
    // glow.
    const Color light = Color::FromRgba8(255, 250, 200, 110);
    const Color dark = Color::FromRgba8(20, 30, 90, 110);
    board.EndGlowSquare = engine::ShapeSprites::RoundedRect(64, 64, 10, light);
    board.EndGlowSquareDark = engine::ShapeSprites::RoundedRect(64, 64, 10, dark);
    board.EndGlowHexa = engine::ShapeSprites::Hexagon(64, 64, true, light);
    board.EndGlowHexaDark = engine::ShapeSprites::Hexagon(64, 64, true, dark);
    // 64 by 56 is close to an equilateral triangle, whose height is 0.866 of its side: 64 gives
    // about 55.4.
    board.EndGlowTriangle = engine::ShapeSprites::Triangle(64, 56, true, light);
    board.EndGlowTriangleDark = engine::ShapeSprites::Triangle(64, 56, true, dark);
    board.EndGlowCircle = engine::ShapeSprites::Circle(64, light);
    board.EndGlowCircleDark = engine::ShapeSprites::Circle(64, dark);
}

// Builds the single-player panel and stores in the board's fields the parts it switches later.
// Names and nesting matter as much as the fields, because the load finds some objects by their
// path below this panel.
void BuildHud(Gameplay& board, GameObject& root) {
    GameObject& hud = Node(root, "NormalGamePlay");
    board.NormalGamePlay = &hud;
    GameObject& top = Placed(hud, "TopContainer", {0.5f, 1}, {0, -70}, {600, 120});
    // The portrait values repeat those given to Placed; the landscape ones move the bar from the
    // top middle to the top left corner, 170 in and 70 down.
    Orient(top, {0.5f, 1}, {0, -70}, {0, 1}, {170, -70});
    GameObject& levelParent = Node(top, "obj_LevelParent");
    board.levelNoText = &Label(levelParent, "txt_levelNo", "", 40, Color::white());
    // Only the last part of the path is used as the name, so the parents made above have to supply
    // the rest. ChooseLevelFile looks the text up by the full path, and renaming a parent would
    // hide it from that lookup.
    GameObject& difficulty =
        Placed(levelParent, LeafName(kDifficultyTextPath), {0.5f, 0}, {0, -20}, {500, 40});
    difficulty.AddComponent<engine::Text>().fontSize = 22;
    difficulty.SetActive(false);
    // Both texts start hidden. ResetEveryThingInMaze fills them when Constants::difficultyGUI is
    // set, and switches on the player type itself.
    for (const char* debug : {kAccuracyTextPath, kPlayerTypeTextPath}) {
        GameObject& text = Placed(top, LeafName(debug), {0, 0}, {120, -20}, {220, 40});
        text.AddComponent<engine::Text>().fontSize = 20;
        text.SetActive(false);
    }
    GameObject& pause = HudButton(top, "PauseButton", {1, 0.5f}, {-60, 0}, "II");
    Orient(pause, {1, 0.5f}, {-60, 0}, {0.5f, 0.5f}, {0, -120});
    // The listener holds a handle instead of a plain pointer, so a tap that arrives after the
    // board is gone does nothing.
    engine::Handle<Gameplay> handle(&board);
    pause.GetComponent<engine::Button>()->onClick.AddListener([handle] {
        if (handle) handle->OnPausePlay();
    });

    GameObject& bottom = Placed(hud, "BottomContainer", {0.5f, 0}, {0, 90}, {600, 120});
    Orient(bottom, {0.5f, 0}, {0, 90}, {1, 0.5f}, {-100, 0});
    GameObject& reset = HudButton(bottom, "ResetButton", {0.5f, 0.5f}, {-200, 0}, "Reset");
    // The button starts dimmed, with the same 0.5 that ResetEveryThingInMaze sets for an attempt
    // without moves.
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
    customize.AddComponent<engine::Canvas>();  // raised above the theme popup while it is open
    // The round button is a child of the raised holder, and the field points to this child.
    // ApplyHudTints looks for "bg" directly below it, so the holder would be the wrong object to
    // store.
    board.CustomizeBtnBg = &HudButton(customize, "CustomizeBtnBg", {0.5f, 0.5f}, {0, 0}, "Theme");

    // The container has no height and sits on the bottom edge, so the hint button's y of 190 is
    // measured from the edge of the panel.
    GameObject& powers = Placed(hud, "PowerUpContainer", {0.5f, 0}, {0, 0}, {600, 0});
    Orient(powers, {0.5f, 0}, {0, 0}, {0, 0}, {-80, 0});
    board.PowerUpContainer = &powers;
    GameObject& hint = HudButton(powers, "HintPowerButton", {0.5f, 0}, {240, 190}, "Hint");
    // Two nested nodes whose names form the path that ApplyHudTints looks up. The inner image
    // starts transparent, and the tint leaves it so.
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
    // Under the top bar in portrait; under the level number in the left column in landscape.
    Orient(hard, {0.5f, 1}, {0, -150}, {0, 1}, {170, -118});
    Label(hard, "Text", "HARD", 26, Color::FromRgba8(240, 90, 80));
    // Hidden by default; ChooseLevelFile switches it for each level, and BuildModel hides it if
    // the default level has to step in.
    hard.SetActive(false);
    board.HardLevel = &hard;
}

// Builds the two-player counterpart of the panel above, again with fields for the parts the board
// switches. The whole panel is left switched off, and ResetForLoad hides it again at each load.
void BuildOnlineHud(Gameplay& board, GameObject& root) {
    GameObject& hud = Node(root, "MultiplayerGamePlay");
    board.MultiplayerGamePlay = &hud;
    Placed(hud, "PowerPanel", {0.5f, 0}, {0, 0}, {600, 0}).AddComponent<CustomAnchorSetter>();
    board.ChatButton = &HudButton(hud, "ChatButton", {0, 0}, {70, 90}, "Chat");
    board.Emoji_MePlayer = &Placed(hud, "Emoji_MePlayer", {0, 1}, {80, -160}, {80, 80});
    board.Emoji_OtherPlayer = &Placed(hud, "Emoji_OtherPlayer", {1, 1}, {-80, -160}, {80, 80});
    for (const Gameplay::ObjectRef& holder : {board.Emoji_MePlayer, board.Emoji_OtherPlayer}) {
        // One drawn face per emoji id, named by the id, for the chat's bubble routine to show.
        for (int id : {1, 2, 3, 4, 5, 7, 8, 11, 12, 13, 14, 15})
            EmojiFaces::Make(*holder, id, std::to_string(id)).SetActive(false);
        // Holder and faces are switched off separately, so showing an emoji takes both the holder
        // and the one face being active.
        holder->SetActive(false);
    }
    board.EmojiContainer_P = &Placed(hud, "EmojiContainer_P", {0, 0}, {200, 200}, {300, 200});
    board.EmojiContainer_L = &Placed(hud, "EmojiContainer_L", {0, 0}, {200, 200}, {300, 200});
    hud.SetActive(false);
}

// Builds one hidden coin as the pattern for those on the board: two collect effects, the picture,
// and a sparkle on top of it.
void BuildBonusCoin(Gameplay& board, GameObject& root) {
    GameObject& coin = Placed(root, "BonusCoin", {0.5f, 0.5f}, {0, 0}, {48, 48});
    // One name has underscores and the other a space. They are lookup names, so the spelling has
    // to stay as it is.
    for (const char* effect : {"coin_collect_shine", "coin collect"}) {
        GameObject& e = Node(coin, effect);
        // Playing on awake is turned off so that switching the object on does not start the effect
        // by itself.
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
    // The sparkle object stays active but its particle system is disabled, unlike the two effects
    // above, whose objects are switched off.
    sparkle.SetEnabled(false);
    coin.SetActive(false);
    board.BonusCoin = &coin;
}

// The creator build's level steppers, beside the level number: back and forward without playing.
void BuildLevelStepping(Gameplay& board, GameObject& root) {
    GameObject& stepper = Placed(root, "CreatorLevelStepper", {0.5f, 1}, {0, -170}, {600, 100});
    // Both buttons share this handle and do nothing once the board is gone. Otherwise they change
    // the profile's current level and run LoadLevel, so each tap replaces the whole board.
    engine::Handle<Gameplay> handle(&board);
    HudButton(stepper, "btnPreviousLevel", {0, 0.5f}, {60, 0}, "<")
        .GetComponent<engine::Button>()
        ->onClick.AddListener([handle] {
            if (handle) handle->PreviousLeveEditor();
        });
    HudButton(stepper, "btnNextLevel", {1, 0.5f}, {-60, 0}, ">")
        .GetComponent<engine::Button>()
        ->onClick.AddListener([handle] {
            if (handle) handle->LevelCompleteEditor();
        });
}

// Builds the screen from back to front, since later children are drawn over earlier ones:
// background, board, HUD, and the loading cover last. The Gameplay component is added at the start
// because the helpers write what they make into its fields.
void Build(GameObject& root) {
    Stretch(root);
    auto& board = root.AddComponent<Gameplay>();
    board.AssignBoardSounds();
    root.AddComponent<engine::GraphicRaycaster>();

    GameObject& background = Node(root, "BackgroundImg");
    // The background takes taps, so a touch that hits nothing above it still lands on this screen.
    board.BackgroundImg = &Fill(background, Color::white(), true);
    board.BackgroundImgList = BackgroundSprites();
    GameObject& pattern = Node(root, "BackgroundPatternImg");
    board.BackgroundPatternImg = &Fill(pattern, Color(1, 1, 1, 0));
    board.BackgroundPatternImgList = PatternSprites();

    GameObject& content = Node(root, "MainContent");
    // A second node of the same name sits inside the first. The field below points to the outer
    // one, which also holds the board's pictures.
    Node(content, "MainContent");
    board.MainContent = &content;
    BuildBoardImages(board, content);
    BuildEndGlows(board);

    GameObject& gameplayObj = Node(root, "MainGameplayObj");
    board.MainGameplayObj = &gameplayObj;
    GameObject& boardArea = Node(gameplayObj, "root");
    GameObject& panel = Placed(boardArea, "mainGridPanel", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The panel's parent matters too: ResetEveryThingInMaze looks for the frame parts "BORDERBG"
    // and "CORNERBG" beside this panel, not inside it.
    board.mainGridPanel = &panel;
    // The cells' root, created after the panel and before the ice and the enemy paths, so it is
    // drawn between them. LoadLevel refuses to start without it.
    board.parentTransform = &Placed(boardArea, "parentTransform", {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject& ice = Placed(boardArea, "IceRoot", {0.5f, 0.5f}, {0, 0}, {0, 0});
    ice.AddComponent<IceRootScript>();
    // Stays off until a level's ice has been shown; FinishLoadLevel then switches it on.
    ice.SetActive(false);
    board.IceRoot = &ice;
    board.EnemyPathRoot = &Placed(boardArea, "EnemyPathRoot", {0.5f, 0.5f}, {0, 0}, {0, 0});

    BuildHud(board, root);
    BuildOnlineHud(board, root);
    BuildBonusCoin(board, root);
    // The steppers are made only in the creator build; elsewhere the objects do not exist at all,
    // so there is nothing to hide.
    if (Constants::isCreator) BuildLevelStepping(board, root);
    // The in-level display dresses and wires the HUD above and adds its own layer over it.
    if (GameObject* display = engine::Templates::Instantiate(screen_names::kGamePlayUI, &root))
        display->SetName(screen_names::kGamePlayUI);

    GameObject& loading = Node(root, "LoadingbarCommon");
    // A black layer at 0.6 that takes taps, so while it is up the buttons beneath it cannot be
    // pressed.
    Fill(loading, Color(0, 0, 0, 0.6f), true);
    Label(loading, "Text", "Loading...", 36, Color::white());
    loading.SetActive(false);
    board.LoadingbarCommon = &loading;
}

}  // namespace

// Ties the builder to the screen's name. The ice-stuck callback compares the top of the screen
// stack with the same constant, so the two have to stay the same.
void Gameplay::RegisterTemplate() {
    engine::Templates::Register(screen_names::kGameplay, Build);
}

}  // namespace game
