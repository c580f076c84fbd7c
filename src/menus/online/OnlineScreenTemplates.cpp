/*
 * Builds the online screens and popups in code and registers one builder for each under its screen
 * name. A builder adds the screen's component to the root, creates the visible parts, and stores
 * pointers to them in the component, which later fills and switches them. Buttons lead back to the
 * component through Call or through a lambda holding a handle. Parts that belong to a later state
 * are built inactive, and several of them share a place with another part, so the component must
 * show one at a time.
 */
#include "menus/online/OnlineScreenTemplates.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/ScreenNames.h"
#include "engine/core/Time.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/widgets/InputField.h"
#include "frame/layout/UIPopup_Position.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "menus/online/LeagueScreens.h"
#include "menus/online/RoundScreenPopup.h"
#include "menus/online/UnlockMultiplayer.h"
#include "menus/online/UpdatePlayerInfo.h"
#include "menus/online/WinnerScreen.h"
#include "base/art/EmojiFaces.h"
#include "menus/online/opponentFindScreen.h"
#include "menus/widgets/MenuWidgets.h"
#include "online/league/setPlayerLeague.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using namespace menuwidgets;

// The accent colour shared by these screens. It is set during static initialisation, so ModeColor
// must not depend on another source file's global objects being ready.
const Color kOnline = MenuArt::ModeColor(MenuIcon::Multiplayer);

// A popup that closes by one back step, and one more when it goes, so the screen under it closes too.
class opponentNotFound final : public Screen {
public:
    void Awake() override { RegisterMethod("OnCloseButton", &opponentNotFound::OnCloseButton); }
    void OnCloseButtonPressed() { PressButton(*this, "OnCloseButton", ButtonSound::Close); }
    void OnDisable() override {
        // The flag is set before the back step, so if that step disables this popup again, no
        // third step follows. It is never cleared: one popup object gives at most one extra step.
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
    // A handle, because the spinner keeps reading the screen each frame and must stop quietly when
    // the screen has gone.
    engine::Handle<opponentFindScreen> screen;
    void Update() override {
        if (!screen) return;
        // An animSpeed of 1 turns 120 degrees a second, a full turn in 3 s. The speed is read anew
        // each frame and added onto the kept angle, so a change of speed never makes the ring
        // jump.
        angle_ -= screen->animSpeed * 120 * engine::Time::deltaTime;
        transform().localEulerAngles = engine::Vector3{0, 0, angle_};
    }

private:
    float angle_ = 0;
};

// Upright the cards, the search and the play button stand in a column; turned, the cards flank the
// search and the column's foot moves up, so nothing covers the title or another part.
void PlaceByOrientation(GameObject& object, engine::Vector2 portrait, engine::Vector2 landscape) {
    // Only the two positions are given here. Anchor and size come from the Place call made before
    // it, and the portrait position repeats that call's offset, so change both together.
    auto& place = object.AddComponent<UIPopup_Position>();
    place.doUpdatePosition = true;
    place.PortraitPostion = portrait;
    place.LandscapePosition = landscape;
}

// Builds one player's card and hands its parts to UpdatePlayerInfo. Upright, the cards stand at x
// 150 either side, 230 wide, which leaves 70 between them. Turned, x becomes 150 * 2.1 = 315, so
// the inner edge lies at 200 and clears the search ring, which reaches 130 from the middle.
UpdatePlayerInfo& PlayerPanel(GameObject& parent, const char* name, float x, bool other) {
    GameObject& panel = GameObject::Create(name, &parent);
    Place(panel, {0.5f, 0.5f}, {x, 140}, {230, 300});
    PlaceByOrientation(panel, {x, 140}, {x * 2.1f, 10});
    // The next line finds this image again by its name and uses the result unchecked, so the two
    // strings must stay the same.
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
    // Only the opponent's card gets the searching text, the rank and the belt. On the player's own
    // card these three stay unset, so code that uses them has to look at isOtherPlayer or test
    // them first.
    if (other) {
        engine::Text& finding = MakeCaption(panel, "findingText", "txtSearchingNew", 22, MenuArt::Ink());
        Place(finding.gameObject(), {0.5f, 0}, {0, 70}, {220, 50});
        card.findingText = &finding;
        // The name and the searching text lie in the same place, so the name starts hidden and
        // takes over when an opponent is known. The belt with the rank starts hidden too.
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

// Builds the search screen. The component is added first because the spinner, the buttons and the
// developer fields all need to point at it. In portrait the parts run down the middle: title,
// cards, search ring, status line, play button. Those that would collide in landscape get a second
// position through PlaceByOrientation.
void BuildFindScreen(GameObject& root) {
    auto& screen = root.AddComponent<opponentFindScreen>();
    Stretch(root);
    // Its own raycaster, so the stack can make the screens it covers deaf to the pointer.
    root.AddComponent<engine::GraphicRaycaster>();
    MakeImage(root, "BlackBg", MenuArt::Background(), Color::white());
    Stretch(*root.FindChild("BlackBg"));
    GameObject& content = GameObject::Create("MainContent", &root);
    Stretch(content);
    engine::Text& title = MakeCaption(content, "Text-Title", "txt_multiplayer", 48, Color::white());
    Place(title.gameObject(), {0.5f, 1}, {0, -110}, {600, 80});
    PlayerPanel(content, "userLeft", -150, false);
    PlayerPanel(content, "userRight", 150, true);
    GameObject& spinner = GameObject::Create("opponentSearch", &content);
    Place(spinner, {0.5f, 0.5f}, {0, -160}, {260, 260});
    PlaceByOrientation(spinner, {0, -160}, {0, 10});
    // The component sits on the holder, so the four avatars circle as one group; the holder also
    // carries the animator the screen controls.
    spinner.AddComponent<AvatarSpinner>().screen = &screen;
    screen.opponentSearchAnimator = &spinner.AddComponent<engine::Animator>();
    for (int slot = 0; slot < 4; ++slot) {
        // Even slots lie on the horizontal axis and odd ones on the vertical: slot 0 at (-90, 0),
        // 1 at (0, 90), 2 at (90, 0), 3 at (0, -90). A disc 70 wide then reaches 125 from the
        // middle and stays within the holder's 130.
        const float x = slot % 2 == 0 ? (slot == 0 ? -90.0f : 90.0f) : 0;
        const float y = slot % 2 == 1 ? (slot == 1 ? 90.0f : -90.0f) : 0;
        // The red part grows by 40 a slot, from 90 to 210, so the four discs differ and the value
        // still fits a byte.
        engine::Image& avatar =
            MakeImage(spinner, "avatarAmin" + std::to_string(slot + 1), MenuArt::Disc(),
                      Color::FromRgba8(static_cast<std::uint8_t>(90 + 40 * slot), 150, 210));
        Place(avatar.gameObject(), {0.5f, 0.5f}, {x, y}, {70, 70});
    }
    engine::Text& status = MakeLabel(content, "SearchingText", "txtOpponent", 30, Color::white());
    Place(status.gameObject(), {0.5f, 0.5f}, {0, -330}, {600, 70});
    PlaceByOrientation(status.gameObject(), {0, -330}, {0, -185});
    screen.txtSearching = &status;
    engine::Button& play = MakeButton(content, "btnPlayMatch", ButtonLook{kOnline, true, true},
                                      Call(screen, &opponentFindScreen::OnPlayButtonClick));
    Place(play.gameObject(), {0.5f, 0}, {0, 150}, {300, 100});
    PlaceByOrientation(play.gameObject(), {0, 150}, {0, 70});
    Stretch(MakeCaption(play.gameObject(), "label", "txtPlay", 38, Color::white()).gameObject(), 10);
    screen.Playbutton = &play.gameObject();
    // The life a match spends: it flies to the play button when the search starts.
    engine::Image& life = MakeImage(content, "LifeImg", PopupWidgets::HeartSprite(120), PopupWidgets::RedColor());
    Place(life.gameObject(), {1, 1}, {-80, -110}, {60, 60});
    screen.LifeImg = &life.gameObject();
    // An empty object that only marks where the life's flight ends. As a child of the play button
    // it moves along when the button takes its landscape position; a fixed point on the content
    // would not.
    GameObject& anchor = GameObject::Create("DisLifeImg", &play.gameObject());
    Place(anchor, {1, 0.5f}, {-40, 0}, {10, 10});
    screen.DisLifeImg = &anchor;
    engine::Image& used = MakeImage(play.gameObject(), "energy_use", MenuArt::Disc(), Color(1, 1, 1, 0.7f));
    Place(used.gameObject(), {0, 0.5f}, {40, 0}, {30, 30});
    // This disc and the hand below are children of the play button, so hiding the button hides
    // them as well. Both start hidden and are left to the screen to show.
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
    // The developer panel (creator builds): the computer's level, then its IQ and think times.
    GameObject& panel = GameObject::Create("DeveloperPanel", &content);
    // With its middle at 362 and a height of 130, the panel's foot is at 297, just above the
    // cards, whose top is at 290 in portrait.
    Place(panel, {0.5f, 0.5f}, {0, 362}, {440, 130});
    panel.AddComponent<engine::Image>().color = Color(0, 0, 0, 0.55f);
    const char* levels[] = {"Easy", "Medium", "Hard"};
    for (int level = 0; level < 3; ++level) {
        // The level is captured by value, so each button keeps its own 0, 1 or 2. The handle goes
        // empty when the screen is destroyed, and a press after that does nothing.
        engine::Button& pick = MakeButton(panel, "Level" + std::to_string(level), ButtonLook{kOnline, true, false},
                                          [handle = engine::Handle<opponentFindScreen>(&screen), level] {
                                              if (handle) handle->DropdownValueChanged(level);
                                          });
        // The centres fall at 80, 220 and 360. With buttons 130 wide this leaves gaps of 10 and
        // margins of 15 in the panel's 440; the fields below use the same columns.
        Place(pick.gameObject(), {0, 1}, {80.0f + 140.0f * static_cast<float>(level), -32}, {130, 48});
        engine::Text& label = MakeCaption(pick.gameObject(), "label", "", 24, Color::white());
        // The caption is made with an empty text id and the word is written afterwards, because
        // these words are literal and not ids to look up.
        label.text = levels[level];
        Stretch(label.gameObject(), 4);
        // Pushed in level order, so an index into m_Dropdown is the level itself.
        screen.m_Dropdown.push_back(&pick);
    }
    // Each row ties a field to its caption and to the screen method that checks it. The row order
    // matters: the end of the loop stores the inputs by index, 0 as iqTxt, 1 as minTxt and 2 as
    // maxTxt, so moving a row means changing that choice too.
    const struct {
        const char* name;
        const char* caption;
        void (opponentFindScreen::*check)();
    } fields[] = {{"iqTxt", "IQ", &opponentFindScreen::ValueChangeCheckIQ},
                  {"minTxt", "Min s", &opponentFindScreen::ValueChangeCheckMin},
                  {"maxTxt", "Max s", &opponentFindScreen::ValueChangeCheckMax}};
    for (int i = 0; i < 3; ++i) {
        GameObject& field = GameObject::Create(fields[i].name, &panel);
        Place(field, {0, 0}, {80.0f + 140.0f * static_cast<float>(i), 34}, {130, 48});
        engine::Image& body = MakeImage(field, "Body", engine::ShapeSprites::RoundedRect(130, 48, 12), Color::white());
        Stretch(body.gameObject());
        auto& input = field.AddComponent<engine::InputField>();
        input.targetGraphic = &body;
        engine::Text& typed = MakeCaption(field, "Text", "", 24, MenuArt::Ink());
        // The left inset of 56 keeps typed text clear of the caption, which takes the field's left
        // side.
        Stretch(typed.gameObject(), 6).SetOffsetMin({56, 6});
        input.textComponent = &typed;
        engine::Text& caption = MakeCaption(field, "Caption", "", 18, Color::FromRgba8(110, 110, 130));
        caption.text = fields[i].caption;
        Place(caption.gameObject(), {0, 0.5f}, {30, 0}, {56, 40});
        // The check runs when editing ends and not at each key. The typed string is ignored, so
        // the check has to read the field itself. The method pointer is copied into the lambda
        // because the table is local and gone by the time a field is edited.
        input.onEndEdit.AddListener([handle = engine::Handle<opponentFindScreen>(&screen), check = fields[i].check](const std::string&) {
            if (handle) (handle.get()->*check)();
        });
        (i == 0 ? screen.iqTxt : i == 1 ? screen.minTxt : screen.maxTxt) = &input;
    }
    panel.SetActive(false);
    screen.DeveloperPanel = &panel;
}

// Both texts are fixed ids, so the popup needs no handle to them; the button is its only link to
// the component. Pressing it sets off the two back steps described at opponentNotFound.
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

// The description and the price are built empty and handed to UnlockMultiplayer, which has to fill
// them before the popup makes sense. The coin button goes to the purchase path and the lower
// button just closes.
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

// A five-pointed star, the league's emblem.
std::shared_ptr<engine::Sprite> StarSprite(int size) {
    // Ten corners, 36 degrees apart, starting straight up and alternating between the tips at
    // radius 0.5 and the notches at 0.21. They are given in a unit square with its middle at (0.5,
    // 0.5): corner 0 is (0.5, 1.0) and corner 1, at 126 degrees, is about (0.38, 0.67). Being
    // relative, the same shape serves every size asked for.
    std::vector<engine::Vector2> corners;
    for (int i = 0; i < 10; ++i) {
        const float angle = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        const float radius = i % 2 == 0 ? 0.5f : 0.21f;
        corners.push_back({0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)});
    }
    return engine::ShapeSprites::Polygon(size, size, corners);
}

// The league star with its number and the ring around it.
setPlayerLeague& MakeLeagueWidget(GameObject& parent, bool onWinnerScreen) {
    // The holder gets no place or size here, so the caller must give it one. All parts stretch to
    // the holder with fixed insets: in the winner screen's 128 by 128 the star comes out 100 wide
    // and the ring's outer radius of 64 just fits.
    GameObject& holder = GameObject::Create("LeagueWidget", &parent);
    auto& widget = holder.AddComponent<setPlayerLeague>();
    widget.isWinnerScreen = onWinnerScreen;
    engine::Image& ring = MakeImage(holder, "BlueRing", engine::ShapeSprites::RingSector(64, 52, 0, 360),
                                    Color::FromRgba8(60, 140, 240));
    // Filled around the full circle, so the widget can show a share of the ring as progress by
    // setting the fill amount.
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    Stretch(ring.gameObject());
    widget.BlueRing = &ring;
    engine::Image& star = MakeImage(holder, "starimg", StarSprite(96), setPlayerLeague::StarColour(1));
    Stretch(star.gameObject(), 14);
    widget.starimg = &star;
    // A pair of stars for the change from one league to the next. The holder starts hidden and the
    // widget gets handles to the two stars only, so neither is seen until their parent is switched
    // on.
    GameObject& change = GameObject::Create("StarChange", &holder);
    Stretch(change);
    engine::Image& oldStar = MakeImage(change, "starImg2", StarSprite(96), Color::white());
    Stretch(oldStar.gameObject(), 30);
    engine::Image& newStar = MakeImage(change, "starImg1", StarSprite(96), Color::white());
    Stretch(newStar.gameObject(), 14);
    // Note the numbering: starImg1 is the larger new star, inset by 14 like the resting one, and
    // starImg2 the smaller old star, inset by 30. Both are white until they are given a league
    // colour.
    widget.starImg1 = &newStar;
    widget.starImg2 = &oldStar;
    change.SetActive(false);
    engine::Text& number = MakeCaption(holder, "starValue", "", 30, MenuArt::Ink());
    Stretch(number.gameObject(), 30);
    widget.starValue = &number;
    return widget;
}

// A speech bubble over a player's side: its background and one face per emoji id, plus the answer line.
GameObject& MakeBubble(GameObject& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 at) {
    // Builds the bubble with all its faces in advance, so showing an emoji only means switching
    // objects. Each face is named by its id, which is how it can be found among the children.
    GameObject& bubble = GameObject::Create(name, &parent);
    Place(bubble, anchor, at, {110, 110});
    Stretch(MakeImage(bubble, "ChatBg", engine::ShapeSprites::RoundedRect(110, 110, 30), Color::white()).gameObject());
    // The ids are not continuous: 6, 9 and 10 are absent. The list must contain at least every id
    // offered in the winner screen's emoji panel, or the bubble would have no face of that name;
    // 12 to 15 are found here but not in that panel.
    for (int id : {1, 2, 3, 4, 5, 7, 8, 11, 12, 13, 14, 15}) {
        GameObject& face = EmojiFaces::Make(bubble, id, std::to_string(id));
        Stretch(face, 14);
        // Faces and bubble are both hidden, so showing an emoji takes two steps: switch on one
        // face and then the bubble. The previous face has to be switched off or the two overlap.
        face.SetActive(false);
    }
    bubble.SetActive(false);
    return bubble;
}

engine::Text& MakeAnswer(GameObject& parent, const std::string& name, engine::Vector2 at) {
    // Returns the text, not its bubble. The bubble starts hidden, so writing the words is not
    // enough: the text's parent must be activated as well.
    GameObject& holder = GameObject::Create(name + "Bubble", &parent);
    Place(holder, {0.5f, 1}, at, {240, 60});
    Stretch(MakeImage(holder, "bg", engine::ShapeSprites::RoundedRect(240, 60, 24), Color::white()).gameObject());
    engine::Text& text = MakeCaption(holder, name, "", 24, MenuArt::Ink());
    Stretch(text.gameObject(), 6);
    holder.SetActive(false);
    return text;
}

// Builds the end-of-match screen from top to bottom: result, round score, opponent, crowns, league
// star, gift bar, answers, emoji panel and buttons. What depends on the result starts hidden or
// empty and waits for WinnerScreen.
void BuildWinner(GameObject& root) {
    auto& screen = root.AddComponent<WinnerScreen>();
    GameObject& content = MakePopupFrame(root, {640, 860});
    engine::Text& result = MakeCaption(content, "uWinText", "", 50, MenuArt::Ink());
    Place(result.gameObject(), {0.5f, 1}, {0, -70}, {560, 80});
    screen.uWinText = &result;
    engine::Text& rounds = MakeCaption(content, "resultText", "", 40, MenuArt::Ink());
    Place(rounds.gameObject(), {0.5f, 1}, {0, -140}, {300, 60});
    screen.resultText = &rounds;
    engine::Text& opponent = MakeCaption(content, "OpponentName", "", 30, MenuArt::Ink());
    Place(opponent.gameObject(), {0.5f, 1}, {0, -200}, {520, 50});
    screen.txtOpponent = &opponent;
    for (const auto& [name, x] : {std::pair{"LeftCrown", -200.0f}, std::pair{"RightCrown", 200.0f}}) {
        // The corner list is in a unit square: a flat base, then three peaks at x 1, 0.5 and 0
        // with notches between them at height 0.45. The sign of x decides which handle each crown
        // fills, here and in the confetti loop below, so the left one must keep a negative x.
        engine::Image& crown = MakeImage(content, name,
                                         engine::ShapeSprites::Polygon(80, 56, {{0, 0}, {1, 0}, {1, 1}, {0.75f, 0.45f}, {0.5f, 1}, {0.25f, 0.45f}, {0, 1}}),
                                         Color::FromRgba8(255, 200, 40));
        Place(crown.gameObject(), {0.5f, 1}, {x, -260}, {80, 56});
        crown.gameObject().SetActive(false);
        (x < 0 ? screen.LeftCrown : screen.RightCrown) = &crown.gameObject();
    }
    // The widget leaves its holder unplaced, so it gets its position and size here.
    GameObject& league = MakeLeagueWidget(content, true).gameObject();
    Place(league, {0.5f, 1}, {0, -330}, {128, 128});
    engine::Button& leagueInfo = MakeButton(content, "btnLeagueInfo", ButtonLook{kOnline, true, false},
                                            Call(screen, &WinnerScreen::onLeagueInfoBtnPressed));
    Place(leagueInfo.gameObject(), {0.5f, 1}, {110, -300}, {50, 50});
    // Stretch hands back the layout object, so the text is fetched again to write the literal "i";
    // the empty id keeps MakeCaption from looking it up.
    Stretch(MakeCaption(leagueInfo.gameObject(), "label", "", 28, Color::white()).gameObject()).gameObject().GetComponent<engine::Text>()->text = "i";
    // The two-player gift bar.
    engine::Image& barBack = MakeImage(content, "GiftBar", engine::ShapeSprites::RoundedRect(400, 36, 18), Color::FromRgba8(210, 210, 220));
    Place(barBack.gameObject(), {0.5f, 1}, {0, -440}, {400, 36});
    engine::Image& fill = MakeImage(barBack.gameObject(), "GiftFillImg", engine::ShapeSprites::RoundedRect(400, 36, 18), Color::FromRgba8(250, 170, 40));
    // The fill has the same size as the bar behind it and is uncovered from one side: a fillAmount
    // of 0.5 shows 200 of the 400 units. It starts at 0, so an untouched bar looks empty.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    Stretch(fill.gameObject());
    screen.GiftFillImg = &fill;
    engine::Image& plus = MakeImage(content, "EenrgyPlusAnim", engine::ShapeSprites::Circle(50), Color::FromRgba8(230, 60, 90));
    // The bar reaches 200 either side of the middle. This badge begins at 205 on the right and the
    // info button ends at 210 on the left, so neither covers it.
    Place(plus.gameObject(), {0.5f, 1}, {230, -440}, {50, 50});
    Stretch(MakeCaption(plus.gameObject(), "label", "", 26, Color::white()).gameObject()).gameObject().GetComponent<engine::Text>()->text = "+1";
    plus.gameObject().SetActive(false);
    screen.EenrgyPlusAnim = &plus.gameObject();
    engine::Button& giftInfo = MakeButton(content, "btnGiftInfo", ButtonLook{kOnline, true, false},
                                          Call(screen, &WinnerScreen::onGiftboxInfoBtnPressed));
    Place(giftInfo.gameObject(), {0.5f, 1}, {-235, -440}, {50, 50});
    Stretch(MakeCaption(giftInfo.gameObject(), "label", "", 28, Color::white()).gameObject()).gameObject().GetComponent<engine::Text>()->text = "i";
    // Confetti over the winner's side: the player's on the left, the opponent's on the right.
    for (const auto& [name, x] : {std::pair{"confeti", -200.0f}, std::pair{"confetiOpponent", 200.0f}}) {
        GameObject& burst = GameObject::Create(name, &content);
        Place(burst, {0.5f, 1}, {x, -250}, {10, 10});
        auto& particles = burst.AddComponent<engine::ParticleSystem>();
        particles.sprite = engine::ShapeSprites::RoundedRect(12, 18, 3);
        // A single burst, not a loop: 40 pieces at once and 12 a second for 1.5 s, about 58 in
        // all. With a lifetime of 1.6 s the last are gone some 3.1 s after the start, fading out
        // because the end colour has no opacity.
        particles.loop = false;
        particles.duration = 1.5f;
        particles.burstCount = 40;
        particles.emissionRate = 12;
        particles.startLifetime = 1.6f;
        particles.startSpeed = 260;
        particles.startSize = 14;
        particles.spread = 60;
        particles.gravity = {0, -320};
        particles.startColor = Color::FromRgba8(255, 190, 40);
        particles.endColor = Color::FromRgba8(240, 80, 150, 0);
        burst.SetActive(false);
        (x < 0 ? screen.confeti : screen.confetiOpponent) = &burst;
    }
    // Bubbles and answers.
    screen.Emoji_UserLeft = &MakeBubble(content, "Emoji_UserLeft", {0, 1}, {90, -200});
    screen.Emoji_UserRight = &MakeBubble(content, "Emoji_UserRight", {1, 1}, {-90, -200});
    // At 150 either side and 240 wide, the two answers run from 30 to 270 and leave a gap of 60
    // between them.
    screen.txtPlayerResponse = &MakeAnswer(content, "PlayerAnswer", {-150, -510});
    screen.txtOtherPlayerResponse = &MakeAnswer(content, "OpponentAnswer", {150, -510});
    // The ways on.
    engine::Button& rematch = MakeButton(content, "RematchButton", ButtonLook{kOnline, true, true},
                                         Call(screen, &WinnerScreen::OnRematchBtnPressed));
    Place(rematch.gameObject(), {0.5f, 0}, {0, 230}, {300, 84});
    Stretch(MakeCaption(rematch.gameObject(), "label", "txtRematch", 32, Color::white()).gameObject(), 10);
    screen.RematchButton = &rematch.gameObject();
    engine::Button& play = MakeButton(content, "PlayButton", ButtonLook{kOnline, true, true},
                                      Call(screen, &WinnerScreen::OnNewOpponentBtnPressed));
    Place(play.gameObject(), {0.5f, 0}, {0, 230}, {300, 84});
    Stretch(MakeCaption(play.gameObject(), "label", "txtNewOpponent", 30, Color::white()).gameObject(), 10);
    // This button lies exactly over the rematch button, so only one of the two may be active. The
    // screen opens with the rematch and swaps when a new opponent is the way on.
    play.gameObject().SetActive(false);
    screen.PlayButton = &play.gameObject();
    engine::Button& home = MakeButton(content, "btnHome", ButtonLook{MenuArt::ModeColor(MenuIcon::Episodes), true, true},
                                      Call(screen, &WinnerScreen::onCloseBtnPressed));
    Place(home.gameObject(), {0.5f, 0}, {-160, 110}, {220, 80});
    Stretch(MakeCaption(home.gameObject(), "label", "txtOk", 30, Color::white()).gameObject(), 10);
    screen.BackButton = &home.gameObject();
    engine::Button& chat = MakeButton(content, "ChatButton", ButtonLook{kOnline, true, true},
                                      Call(screen, &WinnerScreen::OnEmojiBtnPressed));
    Place(chat.gameObject(), {0.5f, 0}, {160, 110}, {220, 80});
    Stretch(MakeCaption(chat.gameObject(), "label", "txtEmoji", 30, Color::white()).gameObject(), 10);
    screen.ChatButton = &chat.gameObject();
    // The emoji panel, closed (scaled to nothing vertically) until the chat button opens it.
    engine::Image& panel = MakeImage(content, "EmojiContainer", engine::ShapeSprites::RoundedRect(420, 150, 24), Color::FromRgba8(240, 240, 248));
    Place(panel.gameObject(), {0.5f, 0}, {0, 370}, {420, 150});
    // Counts grid cells apart from the ids, because the ids skip numbers and would leave holes in
    // the grid.
    int slot = 0;
    for (int id : {1, 2, 3, 4, 5, 7, 8, 11}) {
        engine::Button& face = MakeButton(panel.gameObject(), "Emoji" + std::to_string(id), ButtonLook{kOnline, true, false},
                                          [handle = engine::Handle<WinnerScreen>(&screen), id] {
                                              if (handle) handle->OnEmojiSelection(id);
                                          });
        // Four faces to a row. Id 7 is slot 5, so it goes in column 1 of row 1, at x 50 + 92 = 142
        // and y -40 - 70 = -110. Eight faces fill both rows of the 150 high panel; a ninth would
        // start a row below its edge.
        Place(face.gameObject(), {0, 1}, {50.0f + 92.0f * static_cast<float>(slot % 4), -40.0f - 70.0f * static_cast<float>(slot / 4)}, {80, 60});
        Stretch(EmojiFaces::Make(face.gameObject(), id, "face"), 4);
        ++slot;
    }
    // The panel is closed in two ways, flat and inactive, so opening it means activating it and
    // also raising the y scale back to 1. Doing only one leaves it invisible.
    panel.gameObject().transform().localScale = engine::Vector3{1, 0, 1};
    panel.gameObject().SetActive(false);
    screen.EmojiContainer = &panel.gameObject();
    engine::Button& share = MakeButton(content, "btnShare", ButtonLook{MenuArt::ModeColor(MenuIcon::Classic), true, false},
                                       Call(screen, &WinnerScreen::OnShareBtnPressed));
    Place(share.gameObject(), {1, 1}, {-60, -60}, {70, 70});
    Stretch(MakeCaption(share.gameObject(), "label", "", 30, Color::white()).gameObject()).gameObject().GetComponent<engine::Text>()->text = "\u2197";
    share.gameObject().SetActive(false);
    screen.btnShare = &share.gameObject();
}

// A fixed list that needs no handles. Colours and names come from StarColour and LeagueNameID, the
// same sources the league-up screen uses, so a league looks the same in both places.
void BuildLeagueInfo(GameObject& root) {
    auto& popup = root.AddComponent<LeagueInfoPopup>();
    GameObject& content = MakePopupFrame(root, {600, 820});
    Place(MakeCaption(content, "title", "txtLeagues", 44, MenuArt::Ink()).gameObject(), {0.5f, 1}, {0, -60}, {520, 70});
    for (int league = 1; league <= UserProfile::kLeagueCount; ++league) {
        // League 1 is at -130 and each further one 58 lower, so league 10 is at -130 - 522 = -652.
        // Its row ends at -677, and the close button's top is at -745 in the 820 high frame; a
        // longer list would need a taller frame.
        const float y = -130.0f - 58.0f * static_cast<float>(league - 1);
        engine::Image& star = MakeImage(content, "star" + std::to_string(league), StarSprite(48), setPlayerLeague::StarColour(league));
        Place(star.gameObject(), {0.5f, 1}, {-220, y}, {48, 48});
        engine::Text& name = MakeCaption(content, "name" + std::to_string(league), levelUpScreen::LeagueNameID(league), 28,
                                         MenuArt::Ink(), engine::TextAnchor::MiddleLeft);
        Place(name.gameObject(), {0.5f, 1}, {20, y}, {380, 50});
    }
    engine::Button& close = MakeButton(content, "btnClose", ButtonLook{kOnline, true, true},
                                       Call(popup, &LeagueInfoPopup::OnCloseButtonPressed));
    Place(close.gameObject(), {0.5f, 0}, {0, 40}, {200, 70});
    Stretch(MakeCaption(close.gameObject(), "label", "txtOk", 30, Color::white()).gameObject(), 10);
}

// Builds the league-up screen. The texts are empty and the emblem white because
// levelUpScreen::OnEnable writes the league and coin values and tints the star each time.
void BuildLevelUp(GameObject& root) {
    auto& screen = root.AddComponent<levelUpScreen>();
    GameObject& content = MakePopupFrame(root, {600, 700});
    Place(MakeCaption(content, "title", "txtLeagueUp", 44, MenuArt::Ink()).gameObject(), {0.5f, 1}, {0, -60}, {520, 70});
    engine::Image& emblem = MakeImage(content, "LeagImg", StarSprite(200), Color::white());
    Place(emblem.gameObject(), {0.5f, 1}, {0, -230}, {200, 200});
    screen.LeagImg = &emblem;
    // The number is a child of the emblem, so it is scaled to nothing and grows back together with
    // the star.
    engine::Text& number = MakeCaption(emblem.gameObject(), "LeagNOText", "", 50, MenuArt::Ink());
    Stretch(number.gameObject(), 50);
    screen.LeagNOText = &number;
    engine::Text& name = MakeCaption(content, "LeagNameText", "", 38, MenuArt::Ink());
    Place(name.gameObject(), {0.5f, 1}, {0, -380}, {520, 60});
    screen.LeagNameText = &name;
    engine::Text& coins = MakeCaption(content, "CoinText", "", 36, MenuArt::Ink());
    Place(coins.gameObject(), {0.5f, 1}, {20, -450}, {160, 56});
    screen.CoinText = &coins;
    // The reward's coin, which the flight copies, and the counter it flies to.
    engine::Image& coin = MakeIcon(content, "coinAnimObj", MenuIcon::Coin, Color::FromRgba8(250, 190, 40));
    Place(coin.gameObject(), {0.5f, 1}, {-80, -450}, {52, 52});
    screen.coinAnimObj = &coin.gameObject();
    // Each flying coin takes this counter's size, 56 instead of the original's 52, and so fits it
    // on arrival.
    engine::Image& counter = MakeIcon(content, "coinContainer", MenuIcon::Coin, Color::FromRgba8(250, 190, 40));
    Place(counter.gameObject(), {1, 1}, {-60, -60}, {56, 56});
    screen.coinContainer = &counter.gameObject();
    // Sparkles around the emblem as it grows.
    GameObject& sparkles = GameObject::Create("particle_level_up", &content);
    Place(sparkles, {0.5f, 1}, {0, -230}, {10, 10});
    auto& particles = sparkles.AddComponent<engine::ParticleSystem>();
    // Thirty stars at once and 20 a second for 1.2 s, about 54 in all. Each shrinks from 20 to 0.3
    // of that, 6, while it fades. A spread of 180 sends them out on all sides.
    particles.sprite = StarSprite(24);
    particles.loop = false;
    particles.duration = 1.2f;
    particles.burstCount = 30;
    particles.emissionRate = 20;
    particles.startLifetime = 1.2f;
    particles.startSpeed = 220;
    particles.startSize = 20;
    particles.endSizeFactor = 0.3f;
    particles.spread = 180;
    particles.shapeRadius = 60;
    particles.startColor = Color::FromRgba8(255, 230, 120);
    particles.endColor = Color::FromRgba8(255, 160, 40, 0);
    // Must start inactive: starAnim switches it on 1.3 s after the screen is enabled, while the
    // emblem is still growing.
    sparkles.SetActive(false);
    screen.particle_level_up = &sparkles;
    engine::Button& video = MakeButton(content, "videoButton", ButtonLook{kOnline, true, true},
                                       Call(screen, &levelUpScreen::OnFreeVideoButtonPressed));
    Place(video.gameObject(), {0.5f, 0}, {0, 130}, {300, 80});
    Stretch(MakeCaption(video.gameObject(), "label", "txtWatchVideo", 30, Color::white()).gameObject(), 10);
    screen.videoButton = &video.gameObject();
    // Despite its name this is a plain caption with no press handler. It lies in the video
    // button's place, and AdMobAds_OnAdVideoCompleted hides the one and shows the other.
    engine::Text& great = MakeCaption(content, "GreatVideoBtn", "txtGreat", 34, MenuArt::Ink());
    Place(great.gameObject(), {0.5f, 0}, {0, 130}, {300, 80});
    great.gameObject().SetActive(false);
    screen.GreatVideoBtn = &great.gameObject();
    engine::Button& close = MakeButton(content, "btnClose", ButtonLook{MenuArt::ModeColor(MenuIcon::Episodes), true, true},
                                       Call(screen, &levelUpScreen::onCloseButtonClick));
    Place(close.gameObject(), {0.5f, 0}, {0, 40}, {200, 70});
    Stretch(MakeCaption(close.gameObject(), "label", "txtOk", 30, Color::white()).gameObject(), 10);
}

// Builds the popup shown around rounds. It has three middle pieces, the round badge, the pair of
// time boxes and the rush count, and only the badge starts visible. They overlap, so
// RoundScreenPopup has to hide one before it shows another.
void BuildRounds(GameObject& root) {
    auto& popup = root.AddComponent<RoundScreenPopup>();
    GameObject& content = MakePopupFrame(root, {560, 420});
    engine::Text& heading = MakeCaption(content, "LeagName_text", "", 44, MenuArt::Ink());
    Place(heading.gameObject(), {0.5f, 1}, {0, -70}, {500, 70});
    popup.LeagName_text = &heading;
    engine::Image& badge = MakeImage(content, "RoundImg", engine::ShapeSprites::Circle(140), kOnline);
    Place(badge.gameObject(), {0.5f, 0.5f}, {0, -10}, {140, 140});
    popup.RoundImg = &badge.gameObject();
    engine::Text& current = MakeCaption(badge.gameObject(), "Level_No_Current", "", 60, Color::white());
    Stretch(current.gameObject(), 20);
    popup.Level_No_Current = &current;
    // Groups the verdict and the next round's number, so the popup can switch both with this one
    // handle.
    GameObject& blue = GameObject::Create("bluContent", &content);
    Place(blue, {0.5f, 0}, {0, 70}, {500, 80});
    popup.bluContent = &blue;
    engine::Text& got = MakeCaption(blue, "RoundVerdict", "", 30, MenuArt::Ink());
    Place(got.gameObject(), {0.5f, 0.5f}, {-60, 0}, {340, 60});
    popup.txt_yougot = &got;
    engine::Text& next = MakeCaption(blue, "Level_No_Next", "", 36, MenuArt::Ink());
    Place(next.gameObject(), {0.5f, 0.5f}, {180, 0}, {100, 60});
    popup.Level_No_Next = &next;
    GameObject& great = GameObject::Create("GreattextObj", &content);
    Place(great, {0.5f, 1}, {0, -130}, {400, 50});
    popup.GreattextObj = &great;
    // Placed exactly where GreattextObj is, so the two are meant for different outcomes and not
    // for showing together.
    engine::Text& red = MakeCaption(content, "RedVerdict", "", 34, Color::FromRgba8(220, 60, 60));
    Place(red.gameObject(), {0.5f, 1}, {0, -130}, {400, 50});
    popup.txt_Red = &red;
    // The summed times of the two players, shown on equal rounds.
    for (const auto& [name, x] : {std::pair{"TimerTopMe", -130.0f}, std::pair{"TimerTopOther", 130.0f}}) {
        // A negative x means the player's own box and a positive one the opponent's; colour, names
        // and all three handles follow from that sign. The boxes run from 40 to 220 on each side,
        // while the badge reaches 70, so the badge must be hidden when they show.
        engine::Image& box = MakeImage(content, name, engine::ShapeSprites::RoundedRect(180, 90, 24),
                                       x < 0 ? MenuArt::ModeColor(MenuIcon::Classic) : kOnline);
        Place(box.gameObject(), {0.5f, 0.5f}, {x, 0}, {180, 90});
        engine::Text& seconds = MakeCaption(box.gameObject(), x < 0 ? "TimeNoMeTxt" : "TimeNoOtherTxt", "", 44, Color::white());
        Stretch(seconds.gameObject(), 8);
        // A translucent white sheet of the box's own shape. Switching it on and off makes the box
        // flash without touching its colour or its number.
        engine::Image& blink = MakeImage(box.gameObject(), x < 0 ? "BlinkMe" : "BlinkOther",
                                         engine::ShapeSprites::RoundedRect(180, 90, 24), Color(1, 1, 1, 0.35f));
        Stretch(blink.gameObject());
        blink.gameObject().SetActive(false);
        (x < 0 ? popup.TimeNoMeTxt : popup.TimeNoOtherTxt) = &seconds;
        (x < 0 ? popup.BlinkMe : popup.BlinkOther) = &blink.gameObject();
        (x < 0 ? popup.TimerTopMe : popup.TimerTopOther) = &box.gameObject();
        box.gameObject().SetActive(false);
    }
    // The rush count, in place of the round badge while it runs.
    GameObject& rush = GameObject::Create("RushGroup", &content);
    Place(rush, {0.5f, 0.5f}, {0, -10}, {160, 160});
    // Ring and number share this holder inside the group, so they can be moved or scaled as one.
    // The ring's outer radius of 80 matches the group's 160.
    GameObject& rushNumber = GameObject::Create("TimeNoHolder", &rush);
    Stretch(rushNumber);
    engine::Image& ring = MakeImage(rushNumber, "Ring", engine::ShapeSprites::RingSector(80, 66, 0, 360), kOnline);
    Stretch(ring.gameObject());
    engine::Text& number = MakeCaption(rushNumber, "TimeNoTxt", "", 64, MenuArt::Ink());
    Stretch(number.gameObject(), 20);
    popup.TimeNoTxt = &number;
    popup.RushGroup = &rush;
    rush.SetActive(false);
}

}  // namespace

// Must run before any of these screens is opened. The key has to be the very name the screen is
// opened by; two of them are written as plain strings here, so a change of name must be made at
// their callers as well.
void OnlineScreenTemplates::Register() {
    engine::Templates::Register(screen_names::kOpponentFindScreen, BuildFindScreen);
    engine::Templates::Register("opponentNotFound", BuildNotFound);
    engine::Templates::Register("UnlockMultiplayer", BuildUnlock);
    engine::Templates::Register(screen_names::kWinnerScreen, BuildWinner);
    engine::Templates::Register(screen_names::kLeagueInfoPopup, BuildLeagueInfo);
    engine::Templates::Register(screen_names::kLevelUpScreen, BuildLevelUp);
    engine::Templates::Register(screen_names::kRoundScreenPopup, BuildRounds);
}

}  // namespace game
