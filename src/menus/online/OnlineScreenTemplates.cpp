#include "menus/online/OnlineScreenTemplates.h"

#include "base/ScreenNames.h"
#include "engine/core/Time.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "menus/online/UnlockMultiplayer.h"
#include "menus/online/UpdatePlayerInfo.h"
#include "menus/online/WinnerScreen.h"
#include "menus/online/opponentFindScreen.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using namespace menuwidgets;

const Color kOnline = MenuArt::ModeColor(MenuIcon::Multiplayer);

// A popup that closes by one back step, and one more when it goes, so the screen under it closes too.
class opponentNotFound final : public Screen {
public:
    void Awake() override { RegisterMethod("OnCloseButton", &opponentNotFound::OnCloseButton); }
    void OnCloseButtonPressed() { PressButton(*this, "OnCloseButton", ButtonSound::Close); }
    void OnDisable() override {
        if (closed_) return;
        closed_ = true;
        if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
    }

private:
    void OnCloseButton() {
        if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
    }
    bool closed_ = false;
};

// The four spinning avatars turn at the speed the screen sets.
class AvatarSpinner final : public engine::Component {
public:
    engine::Handle<opponentFindScreen> screen;
    void Update() override {
        if (!screen) return;
        angle_ -= screen->animSpeed * 120 * engine::Time::deltaTime;
        transform().localEulerAngles = engine::Vector3{0, 0, angle_};
    }

private:
    float angle_ = 0;
};

UpdatePlayerInfo& PlayerPanel(GameObject& parent, const char* name, float x, bool other) {
    GameObject& panel = GameObject::Create(name, &parent);
    Place(panel, {0.5f, 0.5f}, {x, 140}, {230, 300});
    MakeImage(panel, "Bg", MenuArt::Body(), MenuArt::Paper(), true);
    Stretch(*panel.FindChild("Bg"), 0);
    auto& card = panel.AddComponent<UpdatePlayerInfo>();
    card.isOtherPlayer = other;
    engine::Image& picture = MakeImage(panel, "PlayerDP", MenuArt::Disc(),
                                       other ? kOnline : MenuArt::ModeColor(MenuIcon::Classic));
    Place(picture.gameObject(), {0.5f, 1}, {0, -90}, {140, 140});
    card.PlayerDP = &picture;
    engine::Text& nameText = MakeCaption(panel, "NameText", "", 28, MenuArt::Ink());
    Place(nameText.gameObject(), {0.5f, 0}, {0, 70}, {220, 50});
    card.txtName = &nameText;
    if (other) {
        engine::Text& finding = MakeCaption(panel, "findingText", "txtSearchingNew", 22, MenuArt::Ink());
        Place(finding.gameObject(), {0.5f, 0}, {0, 70}, {220, 50});
        card.findingText = &finding;
        nameText.gameObject().SetActive(false);
        GameObject& belt = GameObject::Create("Belt", &panel);
        Place(belt, {0.5f, 0}, {0, 25}, {120, 36});
        belt.AddComponent<engine::Image>().color = kOnline;
        card.txtRank = &MakeCaption(belt, "RankText", "", 24, Color::white());
        Stretch(card.txtRank->gameObject());
        belt.SetActive(false);
        card.Belt = &belt;
    }
    return card;
}

void BuildFindScreen(GameObject& root) {
    auto& screen = root.AddComponent<opponentFindScreen>();
    Stretch(root);
    // Its own raycaster, so the stack can make the screens it covers deaf to the pointer.
    root.AddComponent<engine::GraphicRaycaster>();
    MakeImage(root, "BlackBg", MenuArt::Background(), Color::white());
    Stretch(*root.FindChild("BlackBg"));
    GameObject& content = GameObject::Create("MainContent", &root);
    Stretch(content);
    engine::Text& title = MakeCaption(content, "Text-Title", "txt_multiplayer", 48, MenuArt::Ink());
    Place(title.gameObject(), {0.5f, 1}, {0, -110}, {600, 80});
    PlayerPanel(content, "userLeft", -150, false);
    PlayerPanel(content, "userRight", 150, true);
    GameObject& spinner = GameObject::Create("opponentSearch", &content);
    Place(spinner, {0.5f, 0.5f}, {0, -160}, {260, 260});
    spinner.AddComponent<AvatarSpinner>().screen = &screen;
    screen.opponentSearchAnimator = &spinner.AddComponent<engine::Animator>();
    for (int slot = 0; slot < 4; ++slot) {
        const float x = slot % 2 == 0 ? (slot == 0 ? -90.0f : 90.0f) : 0;
        const float y = slot % 2 == 1 ? (slot == 1 ? 90.0f : -90.0f) : 0;
        engine::Image& avatar =
            MakeImage(spinner, "avatarAmin" + std::to_string(slot + 1), MenuArt::Disc(),
                      Color::FromRgba8(static_cast<std::uint8_t>(90 + 40 * slot), 150, 210));
        Place(avatar.gameObject(), {0.5f, 0.5f}, {x, y}, {70, 70});
    }
    engine::Text& status = MakeLabel(content, "SearchingText", "txtOpponent", 30, MenuArt::Ink());
    Place(status.gameObject(), {0.5f, 0.5f}, {0, -330}, {600, 70});
    screen.txtSearching = &status;
    engine::Button& play = MakeButton(content, "btnPlayMatch", ButtonLook{kOnline, true, true},
                                      Call(screen, &opponentFindScreen::OnPlayButtonClick));
    Place(play.gameObject(), {0.5f, 0}, {0, 150}, {300, 100});
    Stretch(MakeCaption(play.gameObject(), "label", "txtPlay", 38, Color::white()).gameObject(), 10);
    screen.Playbutton = &play.gameObject();
    engine::Image& life = MakeImage(content, "LifeImg", MenuArt::Disc(), PopupWidgets::RedColor());
    Place(life.gameObject(), {1, 1}, {-80, -110}, {60, 60});
    screen.LifeImg = &life.gameObject();
    GameObject& anchor = GameObject::Create("DisLifeImg", &play.gameObject());
    Place(anchor, {1, 0.5f}, {-40, 0}, {10, 10});
    screen.DisLifeImg = &anchor;
    engine::Image& used = MakeImage(play.gameObject(), "energy_use", MenuArt::Disc(), Color(1, 1, 1, 0.7f));
    Place(used.gameObject(), {0, 0.5f}, {40, 0}, {30, 30});
    used.gameObject().SetActive(false);
    screen.energy_use = &used.gameObject();
    engine::Image& hand = MakeImage(play.gameObject(), "HandContent", MenuArt::Pill(), Color(1, 1, 1, 0.8f));
    Place(hand.gameObject(), {0.5f, 0}, {60, -40}, {60, 40});
    hand.gameObject().SetActive(false);
    screen.HandContent = &hand.gameObject();
    engine::Button& back = MakeRoundButton(content, "btnBack", MenuIcon::Classic, MenuArt::Ink(), "txtOk",
                                           Call(screen, &opponentFindScreen::OnCloseButtonPressed));
    Place(back.gameObject(), {0, 1}, {80, -110}, {80, 80});
    screen.backButton = &back;
    GameObject& panel = GameObject::Create("DeveloperPanel", &content);
    Place(panel, {0, 0}, {150, 60}, {260, 90});
    panel.AddComponent<engine::Image>().color = Color(0, 0, 0, 0.5f);
    panel.SetActive(false);
    screen.DeveloperPanel = &panel;
}

void BuildNotFound(GameObject& root) {
    auto& popup = root.AddComponent<opponentNotFound>();
    GameObject& content = MakePopupFrame(root, {560, 420});
    engine::Text& title = MakeCaption(content, "Text-Title", "txtOpponentNotFound", 40, MenuArt::Ink());
    Place(title.gameObject(), {0.5f, 1}, {0, -60}, {480, 70});
    engine::Text& text =
        MakeLabel(content, "Text-Description", "txtOpponentNotFoundDesc", 28, MenuArt::Ink());
    Place(text.gameObject(), {0.5f, 0.5f}, {0, 10}, {480, 140});
    engine::Button& ok = MakeButton(content, "btnClose", ButtonLook{kOnline, true, true},
                                    Call(popup, &opponentNotFound::OnCloseButtonPressed));
    Place(ok.gameObject(), {0.5f, 0}, {0, 70}, {240, 84});
    Stretch(MakeCaption(ok.gameObject(), "label", "txtOk", 34, Color::white()).gameObject(), 10);
}

void BuildUnlock(GameObject& root) {
    auto& popup = root.AddComponent<UnlockMultiplayer>();
    GameObject& content = MakePopupFrame(root, {560, 480});
    engine::Text& title = MakeCaption(content, "Text-Title", "txtUnlockMultiplayer", 38, MenuArt::Ink());
    Place(title.gameObject(), {0.5f, 1}, {0, -60}, {480, 70});
    engine::Text& desc = MakeLabel(content, "desc_text", "", 28, MenuArt::Ink());
    Place(desc.gameObject(), {0.5f, 0.5f}, {0, 40}, {480, 120});
    popup.desc_text = &desc;
    engine::Button& coins =
        MakeButton(content, "btnCoin", ButtonLook{PopupWidgets::OrangeColor(), true, true},
                   Call(popup, &UnlockMultiplayer::OnCoinButtonPressed));
    Place(coins.gameObject(), {0.5f, 0}, {0, 150}, {260, 90});
    engine::Text& price = MakeCaption(coins.gameObject(), "coinText", "", 36, Color::white());
    Stretch(price.gameObject(), 10);
    popup.coinText = &price;
    engine::Button& close = MakeButton(content, "btnClose", ButtonLook{MenuArt::Ink(), true, true},
                                       Call(popup, &UnlockMultiplayer::OnCloseButtonPressed));
    Place(close.gameObject(), {0.5f, 0}, {0, 50}, {200, 70});
    Stretch(MakeCaption(close.gameObject(), "label", "txtOk", 30, Color::white()).gameObject(), 10);
}

void BuildWinner(GameObject& root) {
    auto& screen = root.AddComponent<WinnerScreen>();
    GameObject& content = MakePopupFrame(root, {600, 520});
    engine::Text& result = MakeCaption(content, "ResultText", "", 54, MenuArt::Ink());
    Place(result.gameObject(), {0.5f, 1}, {0, -90}, {520, 90});
    screen.txtResult = &result;
    engine::Text& opponent = MakeCaption(content, "OpponentName", "", 32, MenuArt::Ink());
    Place(opponent.gameObject(), {0.5f, 0.5f}, {0, 20}, {520, 60});
    screen.txtOpponent = &opponent;
    engine::Button& home = MakeButton(content, "btnHome", ButtonLook{kOnline, true, true},
                                      Call(screen, &WinnerScreen::OnHomeButtonPressed));
    Place(home.gameObject(), {0.5f, 0}, {0, 80}, {260, 90});
    Stretch(MakeCaption(home.gameObject(), "label", "txtOk", 34, Color::white()).gameObject(), 10);
}

}  // namespace

void OnlineScreenTemplates::Register() {
    engine::Templates::Register(screen_names::kOpponentFindScreen, BuildFindScreen);
    engine::Templates::Register("opponentNotFound", BuildNotFound);
    engine::Templates::Register("UnlockMultiplayer", BuildUnlock);
    engine::Templates::Register(screen_names::kWinnerScreen, BuildWinner);
}

}  // namespace game
