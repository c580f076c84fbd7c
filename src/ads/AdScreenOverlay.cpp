/*
 * Mirrors the ad network's state onto a canvas of its own, frame by frame. Awake makes only the
 * empty canvas; LateUpdate polls the banner controller and the network, has BuildParts create the
 * strips and the cover the first time one is needed, then just switches them on and off. The free
 * functions above the class draw those parts from plain rounded images and hand back the objects
 * whose active flag is switched. Nothing is pushed here by events, so a part follows its source at
 * the next LateUpdate.
 */
#include "ads/AdScreenOverlay.h"

#include "ads/AdMobController_Banner.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/services/ads/AdNetworkStandIn.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

// Above the loading screen's canvas, so nothing the game draws covers an ad.
constexpr int kOverlayOrder = 500;

// Blocks are decoration only: with raycasts off, a tap on one goes through to the object behind
// it, such as the banner's button.
engine::Image& Block(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                     Color color, float radius) {
    GameObject& object = GameObject::Create(name, &parent);
    W::Place(object, anchor, position, size);
    engine::Image& image = W::RoundedImage(object, size, radius, color);
    image.raycastTarget = false;
    return image;
}

// A made-up advertiser's banner: an icon, two lines of grey where its words would be, a button.
void DrawBannerAd(GameObject& strip, float height) {
    GameObject& ad = GameObject::Create("BannerView", &strip);
    W::Stretch(ad, 8);
    W::RoundedImage(ad, {600, height - 16}, 10, Color::FromRgba8(252, 252, 248));
    // A tap on the banner is the network's to count, as a real banner's click is.
    ad.AddComponent<engine::Button>().onClick.AddListener([] {
        // The controller and its view are looked up at the moment of the tap rather than captured,
        // since either may be gone or replaced after the strip was drawn; without them the tap
        // does nothing.
        const AdMobController_Banner* banner = AdMobController_Banner::Instance();
        if (engine::ads::BannerView* view = banner ? banner->bannerView() : nullptr) view->Click();
    });
    // Sizes follow the strip: at height 100 the icon is 68 wide and sits at x 12 + 34 = 46. The
    // lines then sit at x 180 and 160, and taking off half their widths, 90 and 70, gives both the
    // same left edge at 90.
    const float icon = height - 32;
    Block(ad, "Icon", {0, 0.5f}, {12 + icon / 2, 0}, {icon, icon}, Color::FromRgba8(240, 160, 60), 12);
    Block(ad, "Line1", {0, 0.5f}, {icon + 112, 10}, {180, 14}, Color::FromRgba8(120, 124, 136), 7);
    Block(ad, "Line2", {0, 0.5f}, {icon + 92, -12}, {140, 12}, Color::FromRgba8(180, 184, 192), 6);
    Block(ad, "Install", {1, 0.5f}, {-80, 0}, {130, height - 40}, Color::FromRgba8(60, 130, 220), 16);
}

GameObject& Strip(GameObject& canvas, const char* name, float height) {
    GameObject& strip = GameObject::Create(name, &canvas);
    auto& rect = engine::EnsureRectTransform(strip);
    // Anchored to both bottom corners with a width delta of 0, the strip spans the canvas at any
    // width; the pivot at the bottom makes it grow upward from the edge.
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, height});
    // The strip takes the taps meant for the banner, so nothing under it is reached through it.
    strip.AddComponent<engine::Image>().color = Color::FromRgba8(30, 32, 40);
    DrawBannerAd(strip, height);
    strip.SetActive(false);
    return strip;
}

// Hands back the cover and, through progress, the bar's fill, which LateUpdate moves while an ad
// plays. The cover's own image keeps its raycast setting, while the pieces drawn on it give theirs
// up, so the cover is what takes the taps.
GameObject& Cover(GameObject& canvas, engine::Handle<engine::RectTransform>& progress) {
    GameObject& cover = GameObject::Create("FullScreenAd", &canvas);
    W::Stretch(cover);
    cover.AddComponent<engine::Image>().color = Color(0.02f, 0.02f, 0.04f, 0.96f);
    GameObject& card = GameObject::Create("AdCard", &cover);
    W::Place(card, {0.5f, 0.5f}, {0, 40}, {440, 300});
    W::RoundedImage(card, {440, 300}, 24, Color::FromRgba8(250, 246, 236)).raycastTarget = false;
    Block(card, "Picture", {0.5f, 0.5f}, {0, 40}, {200, 140}, Color::FromRgba8(90, 170, 120), 18);
    Block(card, "Caption", {0.5f, 0.5f}, {0, -70}, {260, 18}, Color::FromRgba8(140, 144, 156), 9);
    Block(card, "Play", {0.5f, 0.5f}, {0, 40}, {56, 56}, Color::FromRgba8(255, 255, 255), 28);

    GameObject& track = GameObject::Create("ProgressTrack", &cover);
    W::Place(track, {0.5f, 0.5f}, {0, -170}, {440, 14});
    W::RoundedImage(track, {440, 14}, 7, Color::FromRgba8(70, 72, 84)).raycastTarget = false;
    GameObject& fill = GameObject::Create("Progress", &track);
    auto& rect = engine::EnsureRectTransform(fill);
    // With a size delta of 0 the fill is as wide as the gap between its left and right anchors, so
    // it starts empty. Moving the right anchor to 0.25 makes it a quarter of the track, 110 of 440
    // units.
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetSizeDelta({0, 0});
    fill.AddComponent<engine::Image>().color = Color::FromRgba8(250, 200, 60);
    fill.GetComponent<engine::Image>()->raycastTarget = false;
    progress = &rect;
    cover.SetActive(false);
    return cover;
}

}  // namespace

void AdScreenOverlay::Awake() {
    GameObject& canvas = GameObject::Create("AdsCanvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>().sortingOrder = kOverlayOrder;
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {640, 1136};
    scaler.matchWidthOrHeight = 1;
    canvas.AddComponent<engine::GraphicRaycaster>();
    canvas_ = &canvas;
    // The strips and the cover are made when the network first shows something.
}

// Called on every frame that has something to show, so it must return early once the parts exist.
// FullScreenCover is assigned last and serves as the mark that all three were made.
void AdScreenOverlay::BuildParts() {
    GameObject* canvas = canvas_.get();
    if (canvas == nullptr || FullScreenCover) return;
    BannerBGPotrait = &Strip(*canvas, "BannerBGPotrait", kPortraitStripHeight);
    BannerBGLandscape = &Strip(*canvas, "BannerBGLandscape", kLandscapeStripHeight);
    FullScreenCover = &Cover(*canvas, progress_);
}

void AdScreenOverlay::LateUpdate() {
    const AdMobController_Banner* banner = AdMobController_Banner::Instance();
    const engine::ads::BannerView* view = banner ? banner->bannerView() : nullptr;
    // True only when both the controller and its view exist, which is why the strip lines below
    // may use banner without a null check of their own.
    const bool bannerUp = view && view->visible();
    const bool playing = engine::ads::AdNetwork::Playing();
    if (bannerUp || playing) BuildParts();
    // The handles stay empty until BuildParts has run, so each part is checked before it is
    // switched. The controller's two flags choose between the portrait and the landscape strip.
    if (BannerBGPotrait) BannerBGPotrait->SetActive(bannerUp && banner->bannerBGPotraitOn);
    if (BannerBGLandscape) BannerBGLandscape->SetActive(bannerUp && banner->bannerBGLandscapeOn);
    if (FullScreenCover) FullScreenCover->SetActive(playing);
    if (playing && progress_) {
        const float progress = engine::ads::AdNetwork::PlayProgress();
        progress_->SetAnchors({0, 0}, {progress, 1});
    }
}

void AdScreenOverlay::OnDestroy() {
    // The canvas was created without a parent, so it would outlive this component; destroying it
    // takes the strips and the cover along.
    if (GameObject* canvas = canvas_.get()) engine::Destroy(*canvas);
}

}  // namespace game
