/*
 * Builds the mode popups in code and registers a builder for each under its screen name. A builder
 * adds the popup's component to the root it receives, lays out the contents with shared helpers,
 * stores in the component the parts it changes later and wires the buttons to its methods. The
 * unlock notice has no frame or buttons: its animator carries it from growing in to its removal.
 * Register has to run before these names can be looked up.
 */
#include "menus/modes/ModePopupTemplates.h"

#include <cmath>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/layout/CustomAnchorSetter.h"
#include "menus/modes/InfoPopup.h"
#include "menus/modes/ModeLockedPopup.h"
#include "menus/modes/ModeUnlockNotification.h"
#include "menus/modes/ModeVideoHelpPopup.h"
#include "menus/modes/morelevelscommingsoon.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace menuwidgets;

// The width follows the frame, 100 less than its own: 560 gives 460. The height in size is not
// used. The label is returned so that a popup which changes its title can keep it.
engine::Text& Title(GameObject& content, const char* txtID, Vector2 size) {
    engine::Text& title = MakeCaption(content, "Text-Title", txtID, 42, MenuArt::Ink());
    Place(title.gameObject(), {0.5f, 1}, {0, -60}, {size.x - 100, 70});
    return title;
}

engine::Text& Body(GameObject& content, const char* txtID, Vector2 position, Vector2 size) {
    engine::Text& body = MakeLabel(content, "Text-Description", txtID, 30, MenuArt::Ink());
    // Text starts at size 30, and 14 is the smallest it may be resized to.
    body.resizeTextMinSize = 14;
    Place(body.gameObject(), {0.5f, 0.5f}, position, size);
    return body;
}

void OkButton(GameObject& content, const char* name, std::function<void()> onClick) {
    // The multiplayer colour is used whatever mode the popup is about, so the button looks the
    // same in all of them.
    engine::Button& ok = MakeButton(
        content, name, ButtonLook{MenuArt::ModeColor(MenuIcon::Multiplayer), true, true}, std::move(onClick));
    Place(ok.gameObject(), {0.5f, 0}, {0, 70}, {240, 84});
    Stretch(MakeCaption(ok.gameObject(), "label", "txtOk", 34, engine::Color::white()).gameObject(), 10);
}

void CloseCross(GameObject& content, std::function<void()> onClick) {
    engine::Button& close =
        MakeButton(content, "btnClose", ButtonLook{MenuArt::ModeColor(MenuIcon::Enemy), true, false},
                   std::move(onClick));
    // Hangs from the top right corner, so it keeps its place there whatever the frame's size.
    Place(close.gameObject(), {1, 1}, {-20, -20}, {64, 64});
    Stretch(MakeIcon(close.gameObject(), "icon", MenuIcon::Close, engine::Color::white()).gameObject(), 10);
}

// The classic texts set here are starting values that SetPopupData replaces; they stay if it is
// given a mode it does not know.
void BuildInfoPopup(GameObject& root) {
    auto& popup = root.AddComponent<InfoPopup>();
    const Vector2 size{560, 640};
    GameObject& content = MakePopupFrame(root, size);
    popup.titleTxt = &Title(content, "txtClassicCaps", size);
    // Each row ties a name and an icon to the InfoPopup field that will hold the picture, by
    // pointer to member, so one loop can fill five different fields. A further mode in
    // SetPopupData needs a row here to have a picture.
    const struct {
        const char* name;
        MenuIcon icon;
        engine::Handle<GameObject> InfoPopup::*field;
    } pictures[] = {{"classic", MenuIcon::Classic, &InfoPopup::classic},
                    {"enemy", MenuIcon::Enemy, &InfoPopup::enemy},
                    {"slippery", MenuIcon::Slippery, &InfoPopup::slippery},
                    {"trap", MenuIcon::Trap, &InfoPopup::trap},
                    {"multiplayer", MenuIcon::Multiplayer, &InfoPopup::multiplayer}};
    for (const auto& picture : pictures) {
        engine::Image& disc =
            MakeImage(content, picture.name, MenuArt::Disc(), MenuArt::ModeColor(picture.icon));
        // All five discs share one place, which works because SetPopupData shows just the one for
        // its mode.
        Place(disc.gameObject(), {0.5f, 1}, {0, -190}, {150, 150});
        Stretch(MakeIcon(disc.gameObject(), "icon", picture.icon, engine::Color::white()).gameObject(), 26);
        // Must start hidden, as SetPopupData only switches pictures on.
        disc.gameObject().SetActive(false);
        // The member access binds tighter than the pointer-to-member operator, so picture.field is
        // read first and then applied to popup.
        popup.*picture.field = &disc.gameObject();
    }
    popup.infoTxt = &Body(content, "txtInfoClassic", {0, -80}, {size.x - 80, 220});
    // The cross and the OK button run the same handler, so its input check covers both.
    CloseCross(content, Call(popup, &InfoPopup::OnCloseButtonPressed));
    OkButton(content, "btnOk", Call(popup, &InfoPopup::OnCloseButtonPressed));
}

void BuildModeLockedPopup(GameObject& root) {
    auto& popup = root.AddComponent<ModeLockedPopup>();
    const Vector2 size{560, 520};
    GameObject& content = MakePopupFrame(root, size);
    // The label is stored because setMsgForMode writes through it and skips a label that is not
    // set. The enemy text stands until then.
    popup.text_Title = &Title(content, "txtLockTitleEnemy", size);
    engine::Image& badge = MakeImage(content, "imgLock", MenuArt::Disc(), MenuArt::Ink());
    Place(badge.gameObject(), {0.5f, 1}, {0, -170}, {110, 110});
    Stretch(MakeIcon(badge.gameObject(), "icon", MenuIcon::Lock, engine::Color::FromRgba8(255, 214, 90))
                .gameObject(),
            20);
    popup.text_Description = &Body(content, "txtLockDiscEnemy", {0, -40}, {size.x - 80, 130});
    CloseCross(content, Call(popup, &ModeLockedPopup::OnCloseButtonPressed));
    OkButton(content, "btnOk", Call(popup, &ModeLockedPopup::OnCloseButtonPressed));
}

// The texts are final here, so no label is stored in the component, and OK is the only button
// made.
void BuildMoreLevels(GameObject& root) {
    auto& popup = root.AddComponent<morelevelscommingsoon>();
    const Vector2 size{560, 480};
    GameObject& content = MakePopupFrame(root, size);
    Title(content, "txtMoreLevelsTitle", size);
    engine::Image& badge =
        MakeImage(content, "imgLevels", MenuArt::Disc(), MenuArt::ModeColor(MenuIcon::Classic));
    Place(badge.gameObject(), {0.5f, 1}, {0, -165}, {100, 100});
    Stretch(MakeIcon(badge.gameObject(), "icon", MenuIcon::Episodes, engine::Color::white()).gameObject(),
            22);
    Body(content, "txtMoreLevelsDesc", {0, -30}, {size.x - 80, 120});
    OkButton(content, "btnOk", Call(popup, &morelevelscommingsoon::OnOkBtnPressed));
}

// The help content: the mode's picture and how it plays, laid out tall or wide.
void HelpContent(GameObject& parent, const char* name, MenuIcon icon, const char* txtID, bool wide) {
    GameObject& holder = GameObject::Create(name, &parent);
    Stretch(holder);
    engine::Image& disc = MakeImage(holder, "picture", MenuArt::Disc(), MenuArt::ModeColor(icon));
    engine::Text& text = MakeLabel(holder, "Text-Help", txtID, 30, MenuArt::Ink());
    text.resizeTextMinSize = 14;
    // Wide hangs the picture from the left edge and the text from the right; tall hangs the
    // picture from the top and sets the text about the middle. The offsets go with the 820 by 520
    // and 560 by 700 frames in BuildHelpPopup, so a change of size there needs a look here.
    if (wide) {
        Place(disc.gameObject(), {0, 0.5f}, {150, 10}, {170, 170});
        Place(text.gameObject(), {1, 0.5f}, {-270, 10}, {480, 260});
    } else {
        Place(disc.gameObject(), {0.5f, 1}, {0, -200}, {170, 170});
        Place(text.gameObject(), {0.5f, 0.5f}, {0, -90}, {460, 200});
    }
    Stretch(MakeIcon(disc.gameObject(), "icon", icon, engine::Color::white()).gameObject(), 30);
}

// Serves both help screens, which differ only in icon and text ids. Both layouts are built up
// front, each under its own holder, and the component gets a handle to each.
void BuildHelpPopup(GameObject& root, MenuIcon icon, const char* titleID, const char* helpID) {
    auto& popup = root.AddComponent<ModeVideoHelpPopup>();
    GameObject& content = MakePopupFrame(root, {560, 700});
    // Tall in portrait, wide in landscape, matching the content shown for each.
    auto& layout = content.AddComponent<CustomAnchorSetter>();
    // All four anchors are the same centre point, so the size is what differs between the _P and
    // _L values.
    layout.Anchor_min_P = layout.Anchor_max_P = layout.Anchor_min_L = layout.Anchor_max_L = {0.5f, 0.5f};
    layout.doUpdateSizeDelta = true;
    // Repeats the size given to MakePopupFrame above and to Title below; keep the three in step.
    layout.size_P = {560, 700};
    layout.size_L = {820, 520};
    // Only the width counts here, giving a title 460 wide that also fits the 820 wide frame.
    Title(content, titleID, {560, 700});
    GameObject& tall = GameObject::Create("potrailHelpObj", &content);
    Stretch(tall);
    HelpContent(tall, "content", icon, helpID, false);
    GameObject& wide = GameObject::Create("landscapeHelpObj", &content);
    Stretch(wide);
    HelpContent(wide, "content", icon, helpID, true);
    popup.potrailHelpObj = &tall;
    popup.landscapeHelpObj = &wide;
    OkButton(content, "btnOk", Call(popup, &ModeVideoHelpPopup::OnVideoHelpOkClicked));
}

void BuildUnlockNotice(GameObject& root) {
    // The notice is placed on the root itself, below the top middle, and the animator later scales
    // that same root with everything on it.
    auto& rect = Place(root, {0.5f, 1}, {0, -260}, {520, 96});
    (void)rect;
    auto& notice = root.AddComponent<ModeUnlockNotification>();
    engine::Image& body =
        MakeImage(root, "body", MenuArt::Pill(), MenuArt::ModeColor(MenuIcon::Multiplayer), true);
    Stretch(body.gameObject());
    Stretch(MakeCaption(root, "Text-Unlock", "txtUnlockEvent", 30, engine::Color::white()).gameObject(), 14);
    // Grows in, holds, shrinks away; the end of the last state removes the notice.
    auto& animator = root.AddComponent<engine::Animator>();
    // The callbacks keep handles instead of references and test them first, so a call that comes
    // after the object is gone does nothing.
    engine::Handle<GameObject> held(&root);
    // Each state names the one that follows it. Growing for 0.25, holding for 1.6 and shrinking
    // for 0.25 add up to 2.1 seconds before Done.
    animator.AddState(
        "In", 0.25f,
        [held](float t) {
            if (held) held->transform().localScale = {t, t, 1};
        },
        "Hold");
    // With no callback the scale stays as the In state left it.
    animator.AddState("Hold", 1.6f, nullptr, "Out");
    animator.AddState(
        "Out", 0.25f,
        [held](float t) {
            if (held) held->transform().localScale = {1 - t, 1 - t, 1};
        },
        "Done");
    // Done has no length, callback or follower; it exists so that entering it can be noticed by
    // the listener below.
    animator.AddState("Done", 0, nullptr);
    engine::Handle<ModeUnlockNotification> handle(&notice);
    // The comparison goes by the state's name, so renaming Done means changing it here, in the Out
    // state and where it is added, or OnComplete is never reached from here.
    animator.onStateEntered.AddListener([handle](const std::string& state) {
        if (state == "Done" && handle) handle->OnComplete();
    });
}

}  // namespace

void ModePopupTemplates::Register() {
    engine::Templates::Register(screen_names::kInfoPopup, BuildInfoPopup);
    engine::Templates::Register(screen_names::kModeLockedPopup, BuildModeLockedPopup);
    engine::Templates::Register(screen_names::kMorelevelscommingsoon, BuildMoreLevels);
    // A template builder receives only the root, so the lambda supplies the icon and text ids that
    // BuildHelpPopup also needs.
    engine::Templates::Register(screen_names::kClassicModeHelpPopup, [](GameObject& root) {
        BuildHelpPopup(root, MenuIcon::Classic, "txtClassicCaps", "txtClassicHelp");
    });
    // The expert help takes the enemy mode's icon and title, with a help text of its own.
    engine::Templates::Register(screen_names::kExpertModeHelpPopup, [](GameObject& root) {
        BuildHelpPopup(root, MenuIcon::Enemy, "txtEnemyCaps", "txtExpertHelp");
    });
    engine::Templates::Register(screen_names::kModeUnlockNotification, BuildUnlockNotice);
}

}  // namespace game
