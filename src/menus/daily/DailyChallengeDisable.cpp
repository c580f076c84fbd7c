#include "menus/daily/DailyChallengeDisable.h"

#include "base/StoredTime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/time/Clock.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "menus/daily/DailyChallengeRules.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using namespace menuwidgets;

void Build(GameObject& root) {
    auto& popup = root.AddComponent<DailyChallengeDisable>();
    GameObject& content = MakePopupFrame(root, {640, 560});
    Place(MakeCaption(content, "Title", "txtDailyPuzzle", 46, MenuArt::Ink()).gameObject(), {0.5f, 1},
          {0, -70}, {520, 70});
    engine::Image& lock =
        MakeIcon(content, "img_lock", MenuIcon::Lock, MenuArt::ModeColor(MenuIcon::Classic));
    Place(lock.gameObject(), {0.5f, 1}, {0, -170}, {90, 90});
    Place(MakeLabel(content, "Message", "txtDailyDone", 30, MenuArt::Ink()).gameObject(), {0.5f, 0.5f},
          {0, -20}, {540, 120});
    engine::Text& timer = PopupWidgets::Label(content, "Timer", "", "", 44);
    timer.color = MenuArt::Ink();
    Place(timer.gameObject(), {0.5f, 0}, {0, 90}, {400, 60});
    popup.txt_24HoutTimer = &timer;
    engine::Button& close = MakeButton(content, "btnClose", ButtonLook{PopupWidgets::RedColor(), false, true},
                                       Call(popup, &DailyChallengeDisable::onCloseBtnPressed));
    Place(close.gameObject(), {1, 1}, {-50, -50}, {70, 70});
    Stretch(MakeIcon(close.gameObject(), "icon", MenuIcon::Close, Color::white()).gameObject(), 14);
}

}  // namespace

void DailyChallengeDisable::RegisterTemplate() {
    if (engine::Templates::Exists("DailyChallengeDisable")) return;
    engine::Templates::Register("DailyChallengeDisable", Build);
}

void DailyChallengeDisable::Awake() {
    RegisterMethod("DP24HoursTimer1", &DailyChallengeDisable::DP24HoursTimer1);
    RegisterMethod("onCloseBtn", &DailyChallengeDisable::onCloseBtn);
}

void DailyChallengeDisable::Start() {
    InvokeRepeating("DP24HoursTimer1", 0, 1);
}

void DailyChallengeDisable::OnDisable() {
    CancelInvoke("DP24HoursTimer1");
}

// The same countdown as the daily popup's, without its upkeep: a run-out window stays at zero here.
void DailyChallengeDisable::DP24HoursTimer1() {
    const engine::DateTime now = engine::Clock::SteadyUtcNow();
    const engine::DateTime opened = StoredTime::ReadGeneral("Dailypuzzle_Timer").value_or(now);
    if (txt_24HoutTimer) txt_24HoutTimer->text = daily_rules::CountdownText((now - opened).TotalSeconds());
}

void DailyChallengeDisable::onCloseBtnPressed() {
    PressButton(*this, "onCloseBtn", ButtonSound::Close);
}

void DailyChallengeDisable::onCloseBtn() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
