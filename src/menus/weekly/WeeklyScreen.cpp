#include "menus/weekly/WeeklyScreen.h"

#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "menus/weekly/AssetbundleManager.h"
#include "menus/weekly/WeeklyChallengeDownloadHandler.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using namespace menuwidgets;

void Build(GameObject& root) {
    auto& screen = root.AddComponent<WeeklyScreen>();
    GameObject& content = MakePopupFrame(root, {760, 980});
    engine::Image& picture = MakeImage(content, "WeeklyPicture", nullptr, engine::Color::white());
    picture.preserveAspect = true;
    Place(picture.gameObject(), {0.5f, 1}, {0, -360}, {620, 620});
    screen.weeklyPicture = &picture;
    engine::Text& text = MakeLabel(content, "Text-Description", "txtComingSoon", 34, MenuArt::Ink());
    Place(text.gameObject(), {0.5f, 0}, {0, 230}, {600, 90});
    engine::Button& back =
        MakeButton(content, "btnBack", ButtonLook{MenuArt::ModeColor(MenuIcon::Classic), true, true},
                   Call(screen, &WeeklyScreen::OnCloseButtonPressed));
    Place(back.gameObject(), {0.5f, 0}, {0, 90}, {240, 84});
    Stretch(MakeCaption(back.gameObject(), "label", "txtOk", 34, engine::Color::white()).gameObject(), 10);
}

}  // namespace

void WeeklyScreen::RegisterTemplate() {
    if (engine::Templates::Exists("WeeklyScreen")) return;
    engine::Templates::Register("WeeklyScreen", Build);
}

void WeeklyScreen::Awake() {
    RegisterMethod("OnCloseButton", &WeeklyScreen::OnCloseButton);
}

void WeeklyScreen::Start() {
    if (!weeklyPicture) return;
    auto picture = AssetbundleManager::LoadSpriteFromWeekly();
    const WeeklyChallengeDownloadHandler* handler = WeeklyChallengeDownloadHandler::Instance();
    engine::Log::Info(picture ? "weekly screen shows " + (handler ? handler->imagePath : std::string())
                              : std::string("weekly screen: no picture for the week yet"));
    weeklyPicture->gameObject().SetActive(picture != nullptr);
    weeklyPicture->sprite = std::move(picture);
}

void WeeklyScreen::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton");
}

void WeeklyScreen::OnCloseButton() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

}  // namespace game
