// The "GamePlayUI" template: the display layer the board screen lays over its HUD. It dresses the
// board's buttons in the display's own icons and wires them, and adds the combo-power offer, the
// hint-power badge, the arrow-pad switch and the arrow pad, the shop button, the emoji faces, the
// connection overlay and the creator panel.

#include <string>
#include <utility>

#include "base/art/EmojiFaces.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocaleText_uGUI.h"
#include "board/scene/Gameplay.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/layout/CustomAnchorSetter.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/PlacedObject.h"
#include "hud/GamePlayUI.h"
#include "hud/HudArt.h"
#include "hud/PowerUIHandler.h"
#include "hud/countdown/CountdownFaces.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using hud_art::Icon;

// Anchors on opposite corners with no extra size make the child fill its parent and follow it when
// the parent changes size.
GameObject& Stretched(GameObject& parent, const char* name) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return object;
}

// Stores one place for portrait (P) and one for landscape (L). Minimum and maximum anchors are
// equal, so the object keeps its own size and hangs from a single point. The portrait pivot is
// fixed at the centre; only the landscape pivot can be chosen. With pivot {1, 0} and position
// {-25, 120}, the object's right edge lies 25 left of the anchor and its bottom edge 120 above it.
void Orient(GameObject& object, Vector2 anchorP, Vector2 positionP, Vector2 anchorL, Vector2 positionL,
            Vector2 pivotL = {0.5f, 0.5f}) {
    auto& setter = object.AddComponent<CustomAnchorSetter>();
    setter.doUpdatePosition = true;
    setter.doUpdatePivot = true;
    setter.Anchor_min_P = setter.Anchor_max_P = anchorP;
    setter.Anchor_min_L = setter.Anchor_max_L = anchorL;
    setter.Position_P = positionP;
    setter.Position_L = positionL;
    setter.Pivot_P = {0.5f, 0.5f};
    setter.Pivot_L = pivotL;
}

engine::Text& Caption(GameObject& parent, const char* name, const char* txtID, const char* authored, int size,
                      Color color) {
    GameObject& object = Stretched(parent, name);
    auto& text = object.AddComponent<engine::Text>();
    text.text = authored;
    text.fontSize = size;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = color;
    // Captions lie on top of buttons, so they must let the tap through to what is behind them.
    text.raycastTarget = false;
    // Captions without an id, such as "Editor", get no locale component and keep the authored
    // words.
    if (txtID) object.AddComponent<LocaleText_uGUI>().txtID = txtID;
    return text;
}

// The display's round button face: a dark disc with a light rim, coloured in its own picture so the
// board's theme tint (white or grey) keeps it.
std::shared_ptr<engine::Sprite> FaceSprite() {
    // Drawn at the first request and then shared by all the buttons, so changing this sprite would
    // change every face that uses it.
    static std::shared_ptr<engine::Sprite> face;
    if (!face) {
        const Color fill = hud_art::ButtonRim();
        auto bitmap = engine::ShapeSprites::Rasterize(
            96, 96,
            [](float x, float y) {
                const float dx = x - 48, dy = y - 48;
                // A radius of 46 around the centre 48 makes the disc run from 2 to 94, which
                // leaves a margin of 2 inside the 96 square.
                return dx * dx + dy * dy <= 46.0f * 46.0f;
            },
            fill);
        face = std::make_shared<engine::Sprite>("HudFace", bitmap);
    }
    return face;
}

// Expects a child named "bg" for the face and rim; without one, only the icon is added. Each call
// adds a new rim and a new icon, so a button should be dressed once.
void Dress(GameObject* button, Icon icon, Color iconColor = Color::white()) {
    if (!button) return;
    if (GameObject* bg = button->FindChild("bg")) {
        if (auto* image = bg->GetComponent<engine::Image>()) image->sprite = FaceSprite();
        GameObject& ring = Stretched(*bg, "rim");
        auto& rim = ring.AddComponent<engine::Image>();
        // Outer radius 48 and inner radius 42 give a full ring 6 wide. It is white, and the colour
        // below thins it to 55 percent.
        rim.sprite = engine::ShapeSprites::RingSector(48, 42, 0, 360, Color::white());
        rim.color = Color(1, 1, 1, 0.55f);
        rim.raycastTarget = false;
    }
    // The icon takes the place of the button's written label, which is hidden but not destroyed.
    if (GameObject* text = button->FindChild("Text")) text->SetActive(false);
    hud_art::AddIcon(*button, icon, 56, iconColor);
}

// A round button of the display's own, with an icon.
GameObject& RoundButton(GameObject& parent, const char* name, Icon icon, Vector2 anchor, Vector2 position,
                        std::function<void()> onTap) {
    GameObject& button = Placed(parent, name, anchor, position, {96, 96});
    auto& hit = button.AddComponent<engine::Image>();
    // A fully clear image that exists to catch the tap over the whole 96 square; the visible face
    // below has its raycast switched off.
    hit.color = Color(1, 1, 1, 0);
    button.AddComponent<engine::Button>().onClick.AddListener(std::move(onTap));
    // Dress looks this child up by the name "bg", so it must exist under that name before Dress is
    // called.
    GameObject& bg = Stretched(button, "bg");
    auto& face = bg.AddComponent<engine::Image>();
    face.raycastTarget = false;
    Dress(&button, icon);
    return button;
}

void OnTap(GameObject* button, std::function<void()> onTap) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) {
        // The board's buttons may already carry listeners. Without this removal, one tap would run
        // the old action and the new one.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(onTap));
    }
}

// Builds the offer hidden. GamePlayUI finds the parts later by path, so "root", "firstTime",
// "everyTime" and "coinpos" must keep their names and nesting. When the board has no power-up
// container, the offer hangs from the display itself.
void BuildComboOffer(GamePlayUI& ui, Gameplay& board) {
    GameObject& holder = board.PowerUpContainer ? *board.PowerUpContainer : ui.gameObject();
    // Beside the hint button in portrait, so the row stays under the board; under it in landscape.
    GameObject& offer = Placed(holder, "ComboPowerButton", {0.5f, 0}, {100, 190}, {140, 110});
    // Portrait repeats the place given above. In landscape the pivot is the bottom right corner,
    // so the 110 high offer fills the heights from 120 to 230, with its right edge 25 inside the
    // container's.
    Orient(offer, {0.5f, 0}, {100, 190}, {1, 0}, {-25, 120}, {1, 0});
    auto& hit = offer.AddComponent<engine::Image>();
    hit.color = Color(1, 1, 1, 0);
    // The listener holds a handle and not a reference, so a tap that comes after the display is
    // destroyed finds it empty and does nothing.
    engine::Handle<GamePlayUI> handle(&ui);
    offer.AddComponent<engine::Button>().onClick.AddListener([handle] {
        if (handle) handle->OnWatchVideoButtonPressed();
    });
    GameObject& root = Stretched(offer, "root");
    auto& pill = root.AddComponent<engine::Image>();
    pill.sprite = engine::ShapeSprites::RoundedRect(140, 110, 30, Color::white());
    pill.type = engine::Image::Type::Sliced;
    pill.color = hud_art::Accent();
    // The pill, like the other pictures on the offer, leaves the tap to the clear image on the
    // parent.
    pill.raycastTarget = false;
    GameObject& title = Placed(root, "title", {0.5f, 1}, {0, -24}, {150, 40});
    Caption(title, "Text", "txtComboPower", "COMBO", 24, hud_art::ButtonRim());
    GameObject& first = Placed(root, "firstTime", {0.5f, 0}, {0, 24}, {140, 40});
    Caption(first, "Text", "txtFree", "FREE", 26, Color::white());
    GameObject& every = Placed(root, "everyTime", {0.5f, 0}, {0, 26}, {44, 44});
    hud_art::AddIcon(every, Icon::Video, 40, Color::white());
    // The offer starts with the FREE face. That face stays until ShowLook is given a look other
    // than Unchanged.
    every.SetActive(false);
    GameObject& coins = Placed(root, "coins", {0.5f, 0}, {0, 56}, {140, 30});
    // ResetWatchVideoPowers replaces this text with the remote coin value each time it shows the
    // offer.
    ui.comboCoinValue = &Caption(coins, "Text", nullptr, "+50", 22, hud_art::ButtonRim());
    // Has no picture of its own; it marks the spot the payout hands to collectComboCoin.
    Placed(root, "coinpos", {0.5f, 0.5f}, {0, 0}, {10, 10});
    offer.SetActive(false);
    ui.rewardedPowerVideo = &offer;
}

void BuildHintBadge(Gameplay& board) {
    GameObject* hint = board.HintPowerObject.get();
    if (!hint) return;
    Dress(hint, Icon::Hint, hud_art::Accent());
    // In landscape this is the very place of the combo offer. ResetWatchVideoPowers then writes
    // the hint button's landscape position from the offer decision, which is what keeps the two
    // apart.
    Orient(*hint, {0.5f, 0}, {240, 190}, {1, 0}, {-25, 120}, {1, 0});
    // The handler receives all four badges. The coin and free-video badges are hidden at once,
    // while the counter and the plus are left as AddBadge makes them.
    auto& handler = hint->AddComponent<PowerUIHandler>();
    handler.PowerCounter = &hud_art::AddBadge(*hint, "PowerCounter", Color::FromRgba8(220, 60, 70), "0");
    handler.PowerPlusPurchase =
        &hud_art::AddBadge(*hint, "PowerPlusPurchase", Color::FromRgba8(60, 170, 90), "+");
    handler.PowerCoinPurchase = &hud_art::AddBadge(*hint, "PowerCoinPurchase", hud_art::Accent(), "");
    handler.PowerFreeWatchVideo = &hud_art::AddBadge(*hint, "PowerFreeWatchVideo", hud_art::Accent(), "");
    handler.PowerCoinPurchase->SetActive(false);
    handler.PowerFreeWatchVideo->SetActive(false);
    engine::Handle<Gameplay> handle(&board);
    OnTap(hint, [handle] {
        if (handle) handle->OnHintPowerButtonPressed();
    });
}

void BuildEmojiFaces(Gameplay& board) {
    // Both orientations get a full set of faces, because OnEmojiBtn opens whichever panel fits the
    // way the screen is held at that moment.
    for (const Gameplay::ObjectRef& panel : {board.EmojiContainer_P, board.EmojiContainer_L}) {
        if (!panel) continue;
        auto& back = panel->AddComponent<engine::Image>();
        back.sprite = engine::ShapeSprites::RoundedRect(96, 96, 24, Color::white());
        back.type = engine::Image::Type::Sliced;
        back.color = Color(1, 1, 1, 0.92f);
        engine::EnsureRectTransform(*panel).SetSizeDelta({300, 240});
        for (std::size_t slot = 0; slot < Gameplay::kEmojiIds.size(); ++slot) {
            const int id = Gameplay::kEmojiIds[slot];
            // Four faces to a row: the remainder gives the column and the whole-number division
            // gives the row. Slot 5 is column 1 of row 1, so x is -105 + 70 = -35 and y is 80 - 75
            // = 5. The division must happen before the cast, or the rows would slope.
            const Vector2 at{-105.0f + 70.0f * static_cast<float>(slot % 4),
                             80.0f - 75.0f * static_cast<float>(slot / 4)};
            GameObject& face =
                Placed(*panel, ("Emoji" + std::to_string(id)).c_str(), {0.5f, 0.5f}, at, {60, 60});
            // The button's own picture is clear: it only takes the tap; the drawn face shows.
            face.AddComponent<engine::Image>().color = Color(1, 1, 1, 0);
            EmojiFaces::Make(face, id, "face");
            engine::Handle<Gameplay> handle(&board);
            // The id is copied into the listener, so each face reports its own id after the loop
            // has moved on.
            face.AddComponent<engine::Button>().onClick.AddListener([handle, id] {
                if (handle) handle->OnEmojiSelection(id);
            });
        }
        // A scale of 0 means closed. The panel stays active, and OnEmojiBtn and OnEmojioff read a
        // y scale of exactly 1 as open.
        panel->transform().localScale = {0, 0, 1};
    }
    engine::Handle<Gameplay> handle(&board);
    OnTap(board.ChatButton.get(), [handle] {
        if (handle) handle->OnEmojiBtnPressed();
    });
    Dress(board.ChatButton.get(), Icon::Chat);
}

// Covers the whole display with a dark shade and a message. It has to start inactive: ShowLoading
// returns early when the bar is already active, and would then never set its flags.
void BuildConnectionOverlay(Gameplay& board, GameObject& root) {
    GameObject& overlay = Stretched(root, "Loadingbar");
    overlay.AddComponent<engine::Image>().color = Color(0, 0, 0, 0.65f);
    GameObject& countdown = Placed(overlay, "Countdown", {0.5f, 0.5f}, {0, 0}, {480, 120});
    Caption(countdown, "Text", "txtReconnecting", "Reconnecting...", 34, Color::white());
    overlay.SetActive(false);
    board.Loadingbar = &overlay;
}

void BuildCreatorPanel(GamePlayUI& ui, Gameplay& board, GameObject& root) {
    GameObject& panel = Placed(root, "CreatorUIGP", {0, 0.5f}, {80, 0}, {140, 640});
    panel.AddComponent<engine::Image>().color = Color(0, 0, 0, 0.5f);
    engine::Handle<GamePlayUI> uiHandle(&ui);
    engine::Handle<Gameplay> handle(&board);
    // Pairs an object name with the board method it runs, so a single loop can build all the
    // outcome buttons.
    struct Shortcut {
        const char* name;
        void (Gameplay::*press)();
    };
    const Shortcut shortcuts[] = {{"btn-complete", &Gameplay::OnLevelCompleteButtonPressed},
                                  {"btn-fail", &Gameplay::OnLevelFailButtonPressed},
                                  {"btn-rescue", &Gameplay::OnRescueButtonPress},
                                  {"btn-win", &Gameplay::onWinnerButtonPressed},
                                  {"btn-lose", &Gameplay::onLosersButtonPressed},
                                  {"btn-tie", &Gameplay::onMatchTiesButtonPressed}};
    // The column steps down by 75 from 265: the editor button at 265, six shortcuts from 190 to
    // -185, then the themes button at -260. With buttons 60 high, the lowest edge is -290, inside
    // the panel's half height of 320. An eighth shortcut row would not fit without a taller panel.
    float y = 265;
    GameObject& editor = Placed(panel, "btn-editor", {0.5f, 0.5f}, {0, y}, {120, 60});
    editor.AddComponent<engine::Image>().color = hud_art::Accent();
    editor.AddComponent<engine::Button>().onClick.AddListener([uiHandle] {
        if (uiHandle) uiHandle->GoToEditor();
    });
    Caption(editor, "Text", nullptr, "Editor", 22, hud_art::ButtonRim());
    for (const Shortcut& s : shortcuts) {
        y -= 75;
        GameObject& b = Placed(panel, s.name, {0.5f, 0.5f}, {0, y}, {120, 60});
        b.AddComponent<engine::Image>().color = Color::FromRgba8(90, 100, 140);
        // Copied out because the table is local to this function and is gone by the time a button
        // is tapped.
        const auto press = s.press;
        b.AddComponent<engine::Button>().onClick.AddListener([handle, press] {
            if (handle) (handle.get()->*press)();
        });
        // Skips the four characters of "btn-", so "btn-complete" reads "complete". A new shortcut
        // needs the same prefix.
        Caption(b, "Text", nullptr, s.name + 4, 20, Color::white());
    }
    // The first-time theme stepper has no other way in.
    GameObject& themes = Placed(panel, "btn-themes", {0.5f, 0.5f}, {0, y - 75}, {120, 60});
    themes.AddComponent<engine::Image>().color = hud_art::Accent();
    themes.AddComponent<engine::Button>().onClick.AddListener([] {
        StackManager* stack = StackManager::Instance();
        // Opens only from the bare board; with a popup or another screen on top, the tap does
        // nothing.
        if (stack && stack->PeekScreenName() == "Gameplay")
            stack->SpawnUIScreen("CustomizeOnBoard1", false, 0, true, false);
    });
    Caption(themes, "Text", nullptr, "themes", 20, hud_art::ButtonRim());
    panel.SetActive(false);
    ui.CreatorUIGP = &panel;
}

// The pad covers the same rectangle as the play area but lies in the display's layer, so it draws over
// the board and under the popups.
void BuildPad(Gameplay& board, GameObject& layer) {
    // The template must be registered by now. When Instantiate returns null, the board keeps the
    // pad it already had.
    GameObject* pad = engine::Templates::Instantiate(screen_names::kGamePlayAssistNew, &layer);
    if (!pad) return;
    pad->SetName(screen_names::kGamePlayAssistNew);
    // The board has one pad, so the previous one is destroyed before the pointer moves on; the
    // comparison keeps the new pad from being destroyed if it is already the board's.
    if (board.JoyStickObj && board.JoyStickObj.get() != pad) engine::Destroy(*board.JoyStickObj);
    board.JoyStickObj = pad;
    pad->SetActive(false);
}

// Runs for each copy of the template. The copy must already sit under the object that carries the
// Gameplay component, because the board is looked up on the parent.
void Build(GameObject& root) {
    auto& rect = engine::EnsureRectTransform(root);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    Gameplay* board = root.parent() ? root.parent()->GetComponent<Gameplay>() : nullptr;
    auto& ui = root.AddComponent<GamePlayUI>();
    // Done before the board is tested, so a display built without a board still has its countdown
    // methods registered.
    ui.RegisterCountdownMethods();
    if (!board) return;
    engine::Handle<Gameplay> handle(board);

    GameObject* hud = board->NormalGamePlay.get();
    GameObject* top = hud ? hud->FindChild("TopContainer") : nullptr;
    if (top) {
        GameObject* pause = top->FindChild("PauseButton");
        Dress(pause, Icon::Pause);
        OnTap(pause, [handle] {
            if (handle) handle->OnPausePlay();
        });
        engine::Handle<GamePlayUI> uiHandle(&ui);
        GameObject& shop = RoundButton(*top, "ShopButton", Icon::Shop, {0, 0.5f}, {60, 0}, [uiHandle] {
            if (uiHandle) uiHandle->OnSpotShopButtonPressed();
        });
        // Portrait keeps the shop button at the left end of the top bar; landscape hangs it 240
        // below the bar's centre.
        Orient(shop, {0, 0.5f}, {60, 0}, {0.5f, 0.5f}, {0, -240});
    }
    // In landscape the right edge holds the hint button with the combo offer below it and the arrow-pad
    // switch above it.
    if (GameObject* bottom = hud ? hud->FindChild("BottomContainer") : nullptr) {
        // In landscape the board's buttons sit as a square of four in the lower left.
        if (auto* anchor = bottom->GetComponent<CustomAnchorSetter>()) {
            // Moves the container to the lower left corner, so the grid offsets below count from a
            // point 170 across and 165 up.
            anchor->Anchor_min_L = anchor->Anchor_max_L = {0, 0};
            anchor->Position_L = {170, 165};
        }
        // Offsets of 55 each way set neighbouring buttons 110 apart, centre to centre. Only the
        // landscape position is changed; the portrait row stays as the board laid it out.
        const std::pair<const char*, Vector2> grid[] = {{"ResetButton", {-55, 55}},
                                                        {"CustomizeButton", {55, 55}},
                                                        {"CoinButton", {-55, -55}},
                                                        {"SkipButton", {55, -55}}};
        for (const auto& [name, at] : grid) {
            GameObject* button = bottom->FindChild(name);
            // A button that is missing or has no setter is skipped, and the others still move.
            if (auto* anchor = button ? button->GetComponent<CustomAnchorSetter>() : nullptr)
                anchor->Position_L = at;
        }
    }
    if (board->PowerUpContainer) {
        if (auto* anchor = board->PowerUpContainer->GetComponent<CustomAnchorSetter>()) {
            anchor->Anchor_min_L = anchor->Anchor_max_L = {1, 0};
            anchor->Position_L = {-300, 0};  // the container is 600 wide; its right edge meets the screen's
        }
    }
    Dress(board->ResetBtnObject.get(), Icon::Reset);
    OnTap(board->ResetBtnObject.get(), [handle] {
        if (handle) handle->OnResetButtonClick();
    });
    Dress(board->SkipButton.get(), Icon::Play);
    OnTap(board->SkipButton.get(), [handle] {
        if (handle) handle->OnSkipButtonClick();
    });
    // Dressed but not rewired: this button keeps the listeners it already has.
    Dress(board->CoinButton.get(), Icon::Shop, hud_art::Accent());
    if (board->CustomizeBtnBg) {
        Dress(board->CustomizeBtnBg.get(), Icon::Theme);
        OnTap(board->CustomizeBtnBg.get(), [handle] {
            if (handle) handle->OnCustomizeButtonClick();
        });
    }
    BuildHintBadge(*board);
    BuildComboOffer(ui, *board);
    if (board->PowerUpContainer) {
        // The first-play layout nudges and turns the switch's root, so the root sits inside a holder that
        // keeps the switch's place on the screen; the holder's places allow for the nudge (18 to the left
        // in portrait, 18 up in landscape).
        GameObject& holder =
            Placed(*board->PowerUpContainer, "JoyStickHolder", {0.5f, 0}, {-222, 190}, {96, 96});
        // In portrait the nudge turns -222 into -240, the mirror of the hint button's 240. In
        // landscape it lifts 402 to 420.
        Orient(holder, {0.5f, 0}, {-222, 190}, {1, 0}, {-25, 402}, {1, 0});
        GameObject& padRoot = Placed(holder, "joystickroot", {0.5f, 0.5f}, {0, 0}, {96, 96});
        RoundButton(padRoot, "JoyStickButton", Icon::Pad, {0.5f, 0.5f}, {0, 0}, [handle] {
            if (handle) handle->OnJoyStickButtonClick();
        });
        // The switch's state as a light on the button's rim: lit while the pad is on.
        for (const auto& [name, colour] : {std::pair{"off", Color::FromRgba8(120, 126, 150)},
                                           std::pair{"on", Color::FromRgba8(90, 220, 120)}}) {
            // Both lights sit on the same spot and neither is hidden here, so the code that sets
            // the switch must show one and hide the other. An offset of 34 each way is about 48
            // from the centre, which is right on the rim of the 96 wide button.
            GameObject& light = Placed(padRoot, name, {0.5f, 0.5f}, {34, 34}, {22, 22});
            auto& image = light.AddComponent<engine::Image>();
            image.sprite = engine::ShapeSprites::Circle(22, colour);
            image.raycastTarget = false;
        }
        // The board gets the inner root, not the holder; moving or turning it leaves the holder's
        // place and its orientation setter untouched.
        board->joystickroot = &padRoot;
    }
    BuildEmojiFaces(*board);
    BuildConnectionOverlay(*board, root);
    BuildCreatorPanel(ui, *board, root);
    BuildPad(*board, root);
    BuildCountdownFaces(ui, root);
}

}  // namespace

void GamePlayUI::RegisterTemplate() {
    // Only stores the builder under the screen's name. This has to happen before the board screen
    // asks for the template.
    engine::Templates::Register(screen_names::kGamePlayUI, Build);
}

}  // namespace game
