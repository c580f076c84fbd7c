// The daily puzzle popup's widget tree: two reward cards, the play and lock markers of the first and
// second play, the unlock buttons and the countdown, drawn from our own shapes.

#include <functional>
#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/daily/DailyChallenge.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using namespace menuwidgets;

engine::Text& Plain(GameObject& parent, const std::string& name, int fontSize, Color color) {
    engine::Text& text = PopupWidgets::Label(parent, name, "", "", fontSize);
    text.color = color;
    return text;
}

engine::Handle<GameObject> Button(GameObject& parent, const char* name, Color body, const char* txtID,
                                  std::function<void()> onClick, float y, bool shown) {
    engine::Button& button = MakeButton(parent, name, ButtonLook{body, true, true}, std::move(onClick));
    Place(button.gameObject(), {0.5f, 0}, {0, y}, {250, 80});
    if (txtID) Stretch(MakeCaption(button.gameObject(), "label", txtID, 30, Color::white()).gameObject(), 8);
    button.gameObject().SetActive(shown);
    return engine::Handle<GameObject>(&button.gameObject());
}

void Build(GameObject& root) {
    auto& popup = root.AddComponent<DailyChallenge>();
    GameObject& content = MakePopupFrame(root, {720, 860});
    Place(MakeCaption(content, "Title", "txtDailyPuzzle", 46, MenuArt::Ink()).gameObject(), {0.5f, 1}, {0, -70},
          {560, 70});
    popup.txt_24HoutTimer = &Plain(content, "Timer", 34, MenuArt::Ink());
    Place(popup.txt_24HoutTimer->gameObject(), {0.5f, 1}, {0, -140}, {400, 50});

    const Color gold = Color::FromRgba8(240, 184, 60);
    for (int second = 0; second < 2; ++second) {
        const float x = second ? 170.0f : -170.0f;
        engine::Image& card = MakeImage(content, second ? "SecondReward" : "FirstReward", MenuArt::Body(),
                                        Color::FromRgba8(226, 232, 244), true);
        Place(card.gameObject(), {0.5f, 0.5f}, {x, 40}, {290, 420});
        GameObject& cardObject = card.gameObject();
        MakeIcon(cardObject, "img_reward", MenuIcon::Coin, gold);
        Place(*cardObject.FindChild("img_reward"), {0.5f, 1}, {0, -100}, {110, 110});
        engine::Text& reward = Plain(cardObject, "reward", 32, MenuArt::Ink());
        Place(reward.gameObject(), {0.5f, 0.5f}, {0, 0}, {260, 50});
        (second ? popup.SecondRewardText : popup.FirstRewardText) = &reward;
        (second ? popup.SecondRewardImg : popup.FirstRewardImg) = cardObject.FindChild("img_reward");
    }
    GameObject& first = *content.FindChild("FirstReward");
    GameObject& second = *content.FindChild("SecondReward");
    popup.Play_btn = Button(first, "Play_btn", PopupWidgets::GreenColor(), "txtPlay",
                            Call(popup, &DailyChallenge::onPlayBtnPressed), 40, false);
    popup.Play2_btn = Button(second, "Play2_btn", PopupWidgets::GreenColor(), "txtPlay",
                             Call(popup, &DailyChallenge::onPlay2BtnPressed), 40, false);
    popup.video_btn = Button(second, "video_btn", PopupWidgets::RedColor(), "txtWatchVideo",
                             Call(popup, &DailyChallenge::OnWatchVideoBtnPressed), 40, false);
    popup.coin_btn = Button(second, "coin_btn", gold, nullptr, Call(popup, &DailyChallenge::CoinButtonPressed),
                            40, false);
    popup.coinLabel = &Plain(*popup.coin_btn, "price", 32, Color::white());
    Stretch(popup.coinLabel->gameObject(), 8);
    popup.coinLabel->text = std::to_string(popup.coinvalue);
    engine::Image& lock = MakeIcon(second, "lock_btn", MenuIcon::Lock, MenuArt::Ink());
    Place(lock.gameObject(), {0.5f, 0}, {0, 80}, {70, 70});
    lock.gameObject().SetActive(false);
    popup.lock_btn = &lock.gameObject();
    engine::Image& tick = MakeIcon(content, "tick_btn", MenuIcon::Play, PopupWidgets::GreenColor());
    Place(tick.gameObject(), {0.5f, 0.5f}, {-170, 40}, {120, 120});
    tick.gameObject().SetActive(false);
    popup.tick_btn = &tick.gameObject();
    engine::Button& close = MakeButton(content, "btnClose", ButtonLook{PopupWidgets::RedColor(), false, true},
                                       Call(popup, &DailyChallenge::onCloseBtnPressed));
    Place(close.gameObject(), {1, 1}, {-50, -50}, {70, 70});
    Stretch(MakeIcon(close.gameObject(), "icon", MenuIcon::Close, Color::white()).gameObject(), 14);
}

}  // namespace

void DailyChallenge::RegisterTemplate() {
    if (engine::Templates::Exists("DailyChallenge")) return;
    engine::Templates::Register("DailyChallenge", Build);
}

}  // namespace game
