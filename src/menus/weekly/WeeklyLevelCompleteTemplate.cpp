// The weekly level-complete screen's widget tree: a portrait and a landscape layout with the same named
// objects, drawn from our own shapes: the board on its panel with the sparkle, the reward row, the
// double-reward and no-thanks buttons, the week-complete panel with the whole picture and the claim box,
// the coin counter and the OK button.

#include <string>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/weekly/WeeklyLevelCompleteScreen.h"
#include "menus/widgets/MenuWidgets.h"
#include "weekly/HexaPictureBoard.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace menuwidgets;

constexpr Color kGreen = Color::FromRgba8(76, 186, 112);
constexpr Color kGold = Color::FromRgba8(240, 184, 60);
constexpr Color kVideo = Color::FromRgba8(232, 98, 82);
constexpr Color kPurple = Color::FromRgba8(132, 96, 204);
constexpr Color kPanel = Color(1, 1, 1, 0.12f);

using Screen = WeeklyLevelCompleteScreen;

GameObject& Group(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    Place(object, anchor, position, size);
    return object;
}

// A text the screen writes itself, not a translated id.
engine::Text& Plain(GameObject& parent, const std::string& name, int fontSize, Color color) {
    engine::Text& text = PopupWidgets::Label(parent, name, "", "", fontSize);
    text.color = color;
    return text;
}

engine::Button& WideButton(GameObject& parent, const char* name, Color body, const char* txtID,
                           std::function<void()> onClick, Vector2 anchor, Vector2 position) {
    engine::Button& button = MakeButton(parent, name, ButtonLook{body, true, true}, std::move(onClick));
    Place(button.gameObject(), anchor, position, {340, 88});
    Stretch(MakeCaption(button.gameObject(), "label", txtID, 32, Color::white()).gameObject(), 12);
    return button;
}

// Where each layout puts its parts: the board (or the picture) on its panel and the column of texts and
// buttons, all clear of the top bar and of the banner's strip at the bottom.
struct Spots {
    Vector2 boardAnchor, boardPosition;
    float panel;       // side of the square panel
    float boardScale;  // of the board's holder, on top of the board's own fit
    Vector2 columnAnchor;
    float title, subtitle, reward, video, thanks, claim;
};

Spots PortraitSpots() {
    return {{0.5f, 1}, {0, -495}, 550, 1, {0.5f, 1}, -122, -178, -815, -905, -990, -890};
}

Spots LandscapeSpots() {
    return {{0, 0.5f}, {320, 21}, 470, 0.85f, {0.75f, 0.5f}, 190, 135, 45, -55, -140, 40};
}

// The sparkle that marks where the day's pieces settle.
void MakeSparkle(GameObject& parent) {
    GameObject& sparkle = Group(parent, "highlight-particle", {0.5f, 0.5f}, {0, 0}, {40, 40});
    auto& particles = sparkle.AddComponent<engine::ParticleSystem>();
    particles.emissionRate = 18;
    particles.startLifetime = 1.2f;
    particles.startSpeed = 70;
    particles.startSize = 14;
    particles.endSizeFactor = 0.2f;
    particles.spread = 180;
    particles.shapeRadius = 24;
    particles.startColor = Color::FromRgba8(255, 236, 150);
    particles.endColor = Color::FromRgba8(255, 200, 60, 0);
    sparkle.SetActive(false);
}

void MakeWellDone(GameObject& layout, Screen& screen, const Spots& at, bool portrait) {
    GameObject& panel = GameObject::Create("WellDoneContainer", &layout);
    Stretch(panel);
    const Vector2 column = at.columnAnchor;
    Place(MakeCaption(panel, "title", "txtWellDone", 52, Color::white()).gameObject(), column, {0, at.title},
          {520, 70});
    engine::Text& day = Plain(panel, "dayCaption", 30, Color::FromRgba8(255, 228, 150));
    Place(day.gameObject(), column, {0, at.subtitle}, {520, 44});

    engine::Image& boardBg = MakeImage(panel, "img_board_bg", MenuArt::Body(), kPanel, true);
    Place(boardBg.gameObject(), at.boardAnchor, at.boardPosition, {at.panel, at.panel});
    // The board sets itself a little above the middle of what holds it; the holder sits lower.
    GameObject& area =
        Group(boardBg.gameObject(), "BoardArea", {0.5f, 0.5f}, {0, -30 * at.boardScale}, {10, 10});
    area.transform().localScale = engine::Vector3{at.boardScale, at.boardScale, 1};
    Group(area, "Board", {0.5f, 0.5f}, {0, 0}, {10, 10});
    MakeSparkle(boardBg.gameObject());

    GameObject& reward = Group(panel, "reward", column, {0, at.reward}, {300, 76});
    engine::Image& coin = MakeIcon(reward, "img_coin", MenuIcon::Coin, kGold);
    Place(coin.gameObject(), {0.5f, 0.5f}, {-70, 0}, {68, 68});
    engine::Text& amount = Plain(reward, "rewardAmount", 46, Color::white());
    Place(amount.gameObject(), {0.5f, 0.5f}, {50, 0}, {170, 70});

    engine::Button& video =
        WideButton(panel, "doubleRewardButton", kVideo, "txtDailyRewardDouble",
                   Call(screen, &Screen::OnPlayWithVideoButtonPressed), column, {0, at.video});
    engine::Button& thanks = MakeButton(panel, "thanksbtn", ButtonLook{Color(1, 1, 1, 0.18f), true, false},
                                        Call(screen, &Screen::OnNoThanksButtonPressed));
    Place(thanks.gameObject(), column, {0, at.thanks}, {240, 60});
    Stretch(MakeCaption(thanks.gameObject(), "label", "txtNoThanks", 28, Color::white()).gameObject(), 8);

    (portrait ? screen.wellDone_P : screen.wellDone_L) = &panel;
    (portrait ? screen.rewadTxt_P : screen.rewadTxt_L) = &amount;
    (portrait ? screen.coinCollectFrom_P : screen.coinCollectFrom_L) = &coin.gameObject();
    (portrait ? screen.doubleRewardButton_P : screen.doubleRewardButton_L) = &video.gameObject();
    (portrait ? screen.thanksbtn_p : screen.thanksbtn_l) = &thanks.gameObject();
}

void MakeGoodJob(GameObject& layout, Screen& screen, const Spots& at, bool portrait) {
    GameObject& panel = GameObject::Create("GoodJobContainer", &layout);
    Stretch(panel);
    Place(MakeCaption(panel, "title", "txtWeekComplete", 52, Color::white()).gameObject(), at.columnAnchor,
          {0, at.title}, {520, 70});
    engine::Image& frame = MakeImage(panel, "img_frame", MenuArt::Body(), kPanel, true);
    Place(frame.gameObject(), at.boardAnchor, at.boardPosition, {at.panel, at.panel});
    engine::Image& photo = MakeImage(panel, "img_Photo", nullptr, Color::white());
    photo.preserveAspect = true;
    Place(photo.gameObject(), at.boardAnchor, at.boardPosition, {at.panel - 40, at.panel - 40});
    engine::Button& claim =
        WideButton(panel, "btnClaimBox", kPurple, "txtClaim", Call(screen, &Screen::OnClaimBoxBtnPressed),
                   at.columnAnchor, {0, at.claim});
    MakeIcon(claim.gameObject(), "img_gift", MenuIcon::Achievement, kGold);
    Place(*claim.gameObject().FindChild("img_gift"), {0, 0.5f}, {46, 0}, {52, 52});
    panel.SetActive(false);
    (portrait ? screen.goodJob_P : screen.goodJob_L) = &panel;
}

// The OK button and the coin counter the reward flies to, in the top corners.
void MakeTopBar(GameObject& layout, Screen& screen, bool portrait) {
    engine::Button& ok =
        MakeButton(layout, "btnOk", ButtonLook{kGreen, true, true}, Call(screen, &Screen::OnBackBtnPressed));
    Place(ok.gameObject(), {0, 1}, {80, -60}, {120, 64});
    Stretch(MakeCaption(ok.gameObject(), "label", "txtOk", 30, Color::white()).gameObject(), 8);

    engine::Image& bar = MakeImage(layout, "CoinBar", MenuArt::Pill(), Color(0, 0, 0, 0.35f), true);
    Place(bar.gameObject(), {1, 1}, {-110, -60}, {180, 60});
    engine::Image& coin = MakeIcon(bar.gameObject(), "img_coin", MenuIcon::Coin, kGold);
    Place(coin.gameObject(), {0, 0.5f}, {32, 0}, {48, 48});
    engine::Text& balance =
        Plain(bar.gameObject(), portrait ? "CoinBalance" : "CoinBalance_L", 32, Color::white());
    auto& rect = *balance.gameObject().GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({60, 4});
    rect.SetOffsetMax({-14, -4});
    (portrait ? screen.coinCollectTarget_P : screen.coinCollectTarget_L) = &coin.gameObject();
    (portrait ? screen.coinBalance_P : screen.coinBalance_L) = &balance;
}

GameObject& MakeLayout(GameObject& root, Screen& screen, const char* name, bool portrait) {
    GameObject& layout = GameObject::Create(name, &root);
    Stretch(layout);
    const Spots at = portrait ? PortraitSpots() : LandscapeSpots();
    MakeWellDone(layout, screen, at, portrait);
    MakeGoodJob(layout, screen, at, portrait);
    MakeTopBar(layout, screen, portrait);
    return layout;
}

void Build(GameObject& root) {
    Stretch(root);
    engine::Image& background = MakeImage(root, "Background", MenuArt::Background(), Color::white());
    Stretch(background.gameObject());
    background.raycastTarget = true;  // the board below takes no taps through this screen
    // A whole screen takes its own taps; the stack turns them off while another screen is above it.
    root.AddComponent<engine::GraphicRaycaster>();
    auto& screen = root.AddComponent<Screen>();
    GameObject& portrait = MakeLayout(root, screen, "Portrait", true);
    GameObject& landscape = MakeLayout(root, screen, "Landscape", false);
    screen.potraitContainer = &portrait;
    screen.landscapeContainer = &landscape;

    GameObject& boardObject = GameObject::Create("WeeklyBoard", &root);
    auto& board = boardObject.AddComponent<HexaPictureBoard>();
    board.look = HexaPictureBoard::LevelCompleteLook();
    board.parentTransform_P =
        engine::Handle<GameObject>(portrait.FindChild("WellDoneContainer/img_board_bg/BoardArea/Board"));
    board.parentTransform_L =
        engine::Handle<GameObject>(landscape.FindChild("WellDoneContainer/img_board_bg/BoardArea/Board"));
    board.MakeDefaultArt(boardObject);
    screen.board = engine::Handle<HexaPictureBoard>(&board);
}

}  // namespace

void WeeklyLevelCompleteScreen::RegisterTemplate() {
    if (engine::Templates::Exists(screen_names::kWeeklyLevelCompleteScreen)) return;
    engine::Templates::Register(screen_names::kWeeklyLevelCompleteScreen, Build);
}

}  // namespace game
