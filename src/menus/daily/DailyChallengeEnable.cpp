#include "menus/daily/DailyChallengeEnable.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using namespace menuwidgets;

void Build(GameObject& root) {
    auto& popup = root.AddComponent<DailyChallengeEnable>();
    GameObject& content = MakePopupFrame(root, {640, 520});
    Place(MakeCaption(content, "Title", "txtDailyPuzzle", 46, MenuArt::Ink()).gameObject(), {0.5f, 1}, {0, -70},
          {520, 70});
    Place(MakeLabel(content, "Message", "txtDailyLastHour", 32, MenuArt::Ink()).gameObject(), {0.5f, 0.5f},
          {0, 20}, {520, 160});
    engine::Button& next = MakeButton(content, "btnNext", ButtonLook{PopupWidgets::GreenColor(), true, true},
                                      Call(popup, &DailyChallengeEnable::onNextButtonPressed));
    Place(next.gameObject(), {0.5f, 0}, {0, 80}, {260, 84});
    Stretch(MakeCaption(next.gameObject(), "label", "txtPlay", 32, Color::white()).gameObject(), 8);
    engine::Button& close = MakeButton(content, "btnClose", ButtonLook{PopupWidgets::RedColor(), false, true},
                                       Call(popup, &DailyChallengeEnable::onCloseBtnPressed));
    Place(close.gameObject(), {1, 1}, {-50, -50}, {70, 70});
    Stretch(MakeIcon(close.gameObject(), "icon", MenuIcon::Close, Color::white()).gameObject(), 14);
}

}  // namespace

void DailyChallengeEnable::RegisterTemplate() {
    if (engine::Templates::Exists("DailyChallengeEnable")) return;
    engine::Templates::Register("DailyChallengeEnable", Build);
}

void DailyChallengeEnable::Awake() {
    RegisterMethod("onNextButton", &DailyChallengeEnable::onNextButton);
    RegisterMethod("onCloseBtn", &DailyChallengeEnable::onCloseBtn);
}

void DailyChallengeEnable::onNextButtonPressed() {
    PressButton(*this, "onNextButton", ButtonSound::Close);
}

void DailyChallengeEnable::onCloseBtnPressed() {
    PressButton(*this, "onCloseBtn", ButtonSound::Close);
}

void DailyChallengeEnable::onNextButton() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    stack->OnBackButtonPressed(true);
    stack->SpawnUIScreen("DailyChallenge", false, true);
}

void DailyChallengeEnable::onCloseBtn() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
