/*
 * Gives each name in a fixed table a simple notice popup, as long as no template of that name
 * exists yet. RegisterMissing walks the table and registers a builder for each free name; when
 * such a template is built, Build adds the screen component and lays out a title, a text and one
 * button. A press on that button reaches OnCloseButtonPressed, which hands the name
 * "OnCloseButton" to PressButton. Awake ties that name to the method that asks the stack to go
 * back, so the two strings must stay the same.
 */
#include "menus/standins/StandInScreen.h"

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using namespace menuwidgets;

// Holds bare pointers, so the strings must outlive the registered builders that keep a copy of
// this struct; string literals do.
struct Destination {
    const char* screen;
    const char* titleID;
    const char* textID;
};

constexpr Destination kDestinations[] = {
    {screen_names::kOpponentFindScreen, "txt_multiplayer", "txtComingSoon"},
    {screen_names::kAchievementScreen, "txtAchievements", "txtComingSoon"},
    {screen_names::kMoreGamesMainMenu, "txtMoreGames", "txtComingSoon"},
    {screen_names::kMoreGamesOfflineFinal, "txtMoreGames", "txtComingSoon"},
    {screen_names::kEditProfilePopup, "txtProfile", "txtComingSoon"},
    {screen_names::kCustomizeShopPopup, "txtCustomise", "txtComingSoon"},
    {screen_names::kCreatorPopup, "txtCreator", "txtComingSoon"},
    {"PersonalizeDeleteNotice", "txtDeleteNoticeTitle", "txtDeleteNotice"},
    {"WeeklyChallenge", "txtWeeklyChallenge", "txtWeeklyLocked"},
};

void Build(GameObject& root, const Destination& destination) {
    auto& screen = root.AddComponent<StandInScreen>();
    // Even where the finished screen will cover the menu, the notice is a popup: the menu stays in
    // sight behind it, dimmed, so the player sees where the button left them.
    GameObject& content = MakePopupFrame(root, {560, 460});
    engine::Text& title = MakeCaption(content, "Text-Title", destination.titleID, 42, MenuArt::Ink());
    Place(title.gameObject(), {0.5f, 1}, {0, -60}, {460, 70});
    engine::Text& text = MakeLabel(content, "Text-Description", destination.textID, 30, MenuArt::Ink());
    Place(text.gameObject(), {0.5f, 0.5f}, {0, 20}, {480, 150});
    engine::Button& back =
        MakeButton(content, "btnBack", ButtonLook{MenuArt::ModeColor(MenuIcon::Classic), true, true},
                   Call(screen, &StandInScreen::OnCloseButtonPressed));
    Place(back.gameObject(), {0.5f, 0}, {0, 70}, {240, 84});
    Stretch(MakeCaption(back.gameObject(), "label", "txtOk", 34, engine::Color::white()).gameObject(), 10);
}

}  // namespace

void StandInScreen::RegisterMissing() {
    for (const Destination& destination : kDestinations) {
        if (engine::Templates::Exists(destination.screen)) continue;
        engine::Templates::Register(destination.screen,
                                    [destination](GameObject& root) { Build(root, destination); });
    }
}

void StandInScreen::Awake() {
    RegisterMethod("OnCloseButton", &StandInScreen::OnCloseButton);
}

void StandInScreen::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton");
}

void StandInScreen::OnCloseButton() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

}  // namespace game
