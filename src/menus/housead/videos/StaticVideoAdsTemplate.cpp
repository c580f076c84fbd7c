// The house trailer's overlay: a dark full-screen cover holding the player surface ("MainContent"), the
// bar under it (icon, name, progress, "play now"), the close button with its fill and cross, the
// question whether to stop watching, and the pulsing picture shown once the trailer has ended.

#include "engine/core/objects/GameObject.h"
#include "engine/fx/VideoPlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "menus/housead/videos/StaticVideoAdsController.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using W = PopupWidgets;

}  // namespace

// Builds the object tree and fills the controller's handles. The controller looks up some children
// by name while running ("MainContent", "PlayNow", "Text", "BarFilled", "CloseImage"), so renaming
// one here silently turns off the part that uses it. The controller is added before its player
// exists, so it attaches its player listeners in Start.
StaticVideoAdsController& StaticVideoAdsController::Build(GameObject& root) {
    auto& ads = root.AddComponent<StaticVideoAdsController>();
    GameObject& overlay = GameObject::Create("VideoPlayerMain", &root);
    W::Stretch(overlay);
    overlay.AddComponent<engine::Image>().color = Color(0.02f, 0.02f, 0.05f, 1);
    GameObject& content = GameObject::Create("MainContent", &overlay);
    W::Stretch(content);
    GameObject& scaled = GameObject::Create("VideoScalePart", &content);
    W::Stretch(scaled);
    // The player sits on the part that OnScreenSizeChanged scales to 0.8, apart from the bar and
    // buttons, which keep their size.
    ads.thisVideoPlayer = &scaled.AddComponent<engine::VideoPlayer>();
    ads.goVideoScalePart = &scaled;

    GameObject& bottom = GameObject::Create("BottomPanel", &content);
    // Starts 112 down, the bar's own height. PlayVideoAfterClicked slides it up to 0, and closing
    // returns it to -112, so the three places have to agree.
    W::Place(bottom, {0.5f, 0}, {0, -112}, {640, 112});
    bottom.AddComponent<engine::Image>().color = W::PanelColor();
    engine::Image& icon = W::Picture(bottom, "GameIcon", {0, 0.5f}, {60, 0}, {84, 84}, nullptr);
    engine::Text& name = W::Label(bottom, "GameName", "", "", 30);
    name.color = W::InkColor();
    W::Place(name.gameObject(), {0, 0.5f}, {250, 18}, {300, 44});
    GameObject& track = GameObject::Create("Progress", &bottom);
    W::Place(track, {0, 0.5f}, {250, -24}, {300, 14});
    W::RoundedImage(track, {300, 14}, 7, Color::FromRgba8(206, 200, 190));
    engine::Image& fill = W::BarFill(track, 600, 28, 14);
    engine::Text& timer = W::Label(bottom, "TimerText", "", "", 20);
    timer.color = W::MutedInkColor();
    W::Place(timer.gameObject(), {1, 1}, {-100, 16}, {200, 28});
    engine::Button& download = W::FlatButton(bottom, "PlayNow", {1, 0.5f}, {-80, 0}, {130, 64}, W::GreenColor(),
                                             "txtOk", "OK");
    download.onClick.AddListener(W::Call(ads, &StaticVideoAdsController::onDownloadButtonClicked));
    ads.videoBottomPanel = &bottom;
    ads.setGameIcon = &icon;
    ads.setGameName = &name;
    ads.VideoFillBar = &fill;
    ads.TimerText = &timer;

    // SetDefaultValueForVideo and CloseButtonanimations reach into this button for its label, fill
    // and cross, so those must remain its direct children.
    GameObject& cancel = GameObject::Create("CancelButton", &content);
    W::Place(cancel, {1, 1}, {-50, -50}, {64, 64});
    cancel.AddComponent<engine::Image>().sprite = W::CircleSprite(64);
    cancel.AddComponent<engine::Button>().onClick.AddListener(
        W::Call(ads, &StaticVideoAdsController::onCloseButtonClicked));
    W::Label(cancel, "Text", "", "", 22);
    GameObject& barFilled = GameObject::Create("BarFilled", &cancel);
    W::Stretch(barFilled);
    barFilled.AddComponent<engine::Image>().color = W::GreenColor();
    engine::Text& cross = W::Label(cancel, "CloseImage", "", "X", 30);
    cross.color = W::InkColor();
    // Stays hidden until a trailer has been running for a second.
    cancel.SetActive(false);
    ads.ui_CancelButton = &cancel;

    // Hangs from the overlay rather than from MainContent, so scaling MainContent to zero doesn't
    // shrink the question.
    GameObject& ask = GameObject::Create("AskForClose", &overlay);
    W::Stretch(ask);
    ask.AddComponent<engine::Image>().color = W::DimColor();
    engine::Button& keep = W::FlatButton(ask, "KeepWatching", {0.5f, 0.5f}, {-120, 0}, {200, 80}, W::GreenColor(),
                                         "txtNo", "No");
    // The question is whether to stop, so "No" resumes the trailer and "Yes" gives it up.
    keep.onClick.AddListener(W::Call(ads, &StaticVideoAdsController::onKeepWatchButtonClicked));
    engine::Button& stop = W::FlatButton(ask, "StopWatching", {0.5f, 0.5f}, {120, 0}, {200, 80}, W::RedColor(),
                                         "txtYes", "Yes");
    stop.onClick.AddListener(W::Call(ads, &StaticVideoAdsController::onAskCloseButtonClicked));
    ask.SetActive(false);
    ads.ui_AskForClose = &ask;

    // Takes the close button's exact place and handler once the trailer has ended; the controller
    // hides one as it shows the other, so the viewer presses the same spot.
    GameObject& ended = GameObject::Create("CloseAnimation", &content);
    W::Place(ended, {1, 1}, {-50, -50}, {64, 64});
    ended.AddComponent<engine::Image>().sprite = W::CircleSprite(64);
    ended.AddComponent<engine::Button>().onClick.AddListener(
        W::Call(ads, &StaticVideoAdsController::onCloseButtonClicked));
    ended.SetActive(false);
    ads.ui_CloseAnimation = &ended;

    // The overlay is built switched off; WarmUp turns it on briefly after Start, and later each
    // show does.
    overlay.SetActive(false);
    ads.goVideoPlayerMain = &overlay;
    return ads;
}

}  // namespace game
