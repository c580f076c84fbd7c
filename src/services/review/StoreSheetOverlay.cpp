/*
 * Mirrors the store's state on screen: every LateUpdate asks which sheet is open and shows or
 * hides the two sheets to match. The buttons never hide anything themselves; they give the store a
 * yes or no through CloseSheet, and the next LateUpdate takes the sheet away. The objects live on
 * a separate canvas, built on first need and destroyed with this component. The chosen stars are
 * kept here, and the store receives only whether the player agreed.
 */
#include "services/review/StoreSheetOverlay.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "services/review/ReviewTemplates.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Store = engine::AppStoreStandIn;
using W = PopupWidgets;

// Over every screen of the game, under the ad network's cover.
constexpr int kSheetOrder = 490;
constexpr Vector2 kSheetSize{620, 520};

Color SheetColor() {
    return Color::FromRgba8(252, 252, 250);
}
Color StoreBlue() {
    return Color::FromRgba8(26, 115, 232);
}
Color StoreInk() {
    return Color::FromRgba8(32, 33, 36);
}
Color StoreGrey() {
    return Color::FromRgba8(95, 99, 104);
}

// Places a decoration measured from the middle of the parent's top edge, so y is negative going
// down. It ignores raycasts and so cannot take a tap meant for something else.
engine::Image& Block(GameObject& parent, const char* name, Vector2 position, Vector2 size, Color color,
                     float radius) {
    GameObject& object = GameObject::Create(name, &parent);
    W::Place(object, {0.5f, 1}, position, size);
    engine::Image& image = W::RoundedImage(object, size, radius, color);
    image.raycastTarget = false;
    return image;
}

// The game's icon as the store lists it: a little maze of walls on our green tile.
void AppIcon(GameObject& sheet) {
    GameObject& icon = GameObject::Create("AppIcon", &sheet);
    W::Place(icon, {0, 1}, {76, -76}, {96, 96});
    W::RoundedImage(icon, {96, 96}, 22, Color::FromRgba8(70, 150, 90)).raycastTarget = false;
    const Color wall = Color::FromRgba8(246, 242, 234);
    // Offsets count from the icon's centre. The 96-unit tile reaches 48 each way, and the walls
    // stay within 32 sideways and 34 up or down, clear of its rounded corners.
    const struct {
        Vector2 position, size;
    } walls[] = {{{0, 30}, {64, 8}},
                 {{-28, 6}, {8, 40}},
                 {{6, 0}, {40, 8}},
                 {{22, -16}, {8, 32}},
                 {{-6, -30}, {52, 8}}};
    for (const auto& w : walls) {
        GameObject& piece = GameObject::Create("Wall", &icon);
        W::Place(piece, {0.5f, 0.5f}, w.position, w.size);
        W::RoundedImage(piece, w.size, 3, wall).raycastTarget = false;
    }
    GameObject& dot = GameObject::Create("Token", &icon);
    W::Place(dot, {0.5f, 0.5f}, {-12, 16}, {14, 14});
    // A radius of 7 on a 14-unit square makes a full circle.
    W::RoundedImage(dot, {14, 14}, 7, Color::FromRgba8(250, 196, 40)).raycastTarget = false;
}

// Makes the parts common to both sheets and returns the full-screen root, not the panel. Callers
// add their own content to the child named "Sheet" and switch the root, so that the dimming comes
// and goes with the panel.
GameObject& Sheet(GameObject& canvas, const char* name, const char* titleId, const char* title,
                  const char* textId, const char* text) {
    GameObject& root = GameObject::Create(name, &canvas);
    W::Stretch(root);
    // The dimmed game behind takes every tap: nothing under the sheet is reached while it is up.
    root.AddComponent<engine::Image>().color = Color(0, 0, 0, 0.55f);
    GameObject& sheet = GameObject::Create("Sheet", &root);
    // The centre is at 520 / 2 - 24 = 236, which puts the bottom edge 24 below the screen and
    // hides nearly all of the lower corners' 32-unit rounding. Content near the bottom must allow
    // for those 24 units.
    W::Place(sheet, {0.5f, 0}, {0, kSheetSize.y / 2 - 24}, kSheetSize);
    W::RoundedImage(sheet, kSheetSize, 32, SheetColor());
    Block(sheet, "Handle", {0, -16}, {72, 8}, Color::FromRgba8(200, 202, 206), 4);
    AppIcon(sheet);
    engine::Text& appName =
        W::PlacedLabel(sheet, "AppName", {0, 1}, {300, -62}, {260, 40}, "", "Corridors", 30, StoreInk());
    appName.alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& maker =
        W::PlacedLabel(sheet, "Maker", {0, 1}, {300, -98}, {260, 30}, "", "Corridors Games", 22, StoreGrey());
    maker.alignment = engine::TextAnchor::MiddleLeft;
    W::PlacedLabel(sheet, "Title", {0.5f, 1}, {0, -170}, {560, 50}, titleId, title, 34, StoreInk())
        .alignment = engine::TextAnchor::MiddleCenter;
    W::PlacedLabel(sheet, "Text", {0.5f, 1}, {0, -230}, {560, 60}, textId, text, 24, StoreGrey()).alignment =
        engine::TextAnchor::MiddleCenter;
    // Starts hidden; LateUpdate switches it on when the store reports this sheet as open.
    root.SetActive(false);
    return root;
}

void SheetButtons(GameObject& sheetRoot, const char* noId, const char* no, std::function<void()> onNo,
                  const char* yesId, const char* yes, std::function<void()> onYes) {
    // The child is used without a check, so sheetRoot must come from Sheet().
    GameObject& sheet = *sheetRoot.FindChild("Sheet");
    engine::Button& decline = W::FlatButton(sheet, "btn-store-no", {0.5f, 0}, {-140, 70}, {240, 76},
                                            Color::FromRgba8(232, 234, 237), noId, no);
    decline.onClick.AddListener(std::move(onNo));
    // The pale decline button needs dark lettering, so its label is recoloured; if no such label
    // is found, the button keeps its default look.
    if (auto* label = decline.gameObject().FindChild("Text")) {
        if (auto* text = label->GetComponent<engine::Text>()) text->color = StoreBlue();
    }
    engine::Button& accept =
        W::FlatButton(sheet, "btn-store-yes", {0.5f, 0}, {140, 70}, {240, 76}, StoreBlue(), yesId, yes);
    accept.onClick.AddListener(std::move(onYes));
}

}  // namespace

// The sheets are made when the store first opens one: most sessions never see them.
void StoreSheetOverlay::Build() {
    // Created without a parent, so it does not go away with this component's object; OnDestroy has
    // to remove it.
    GameObject& canvas = GameObject::Create("StoreSheetCanvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>().sortingOrder = kSheetOrder;
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {640, 1136};
    // A match of 1 scales by height alone: on a screen 2272 high, each unit is 2272 / 1136 = 2
    // pixels.
    scaler.matchWidthOrHeight = 1;
    canvas.AddComponent<engine::GraphicRaycaster>();
    // From here on LateUpdate sees a canvas and does not build a second one.
    canvas_ = &canvas;

    GameObject& review = Sheet(canvas, "StoreReviewSheet", "txtStoreReviewTitle", "Enjoying Corridors?",
                               "txtStoreReviewDesc", "Tap a star to rate it in the store.");
    GameObject& stars = GameObject::Create("Stars", review.FindChild("Sheet"));
    W::Place(stars, {0.5f, 1}, {0, -320}, {460, 80});
    const auto starSprite = review_screens::StarSprite(72);
    for (int i = 0; i < kStars; ++i) {
        GameObject& star = GameObject::Create("Star" + std::to_string(i + 1), &stars);
        // Centres run from -176 to 176 in steps of 88, which leaves 16 units between the 72-wide
        // stars. The 2 is the middle index of five, so a different kStars needs a different
        // offset.
        W::Place(star, {0.5f, 0.5f}, {static_cast<float>(i - 2) * 88.0f, 0}, {72, 72});
        engine::Image& image = star.AddComponent<engine::Image>();
        image.sprite = starSprite;
        stars_[static_cast<std::size_t>(i)] = &image;
        // The star buttons belong to the canvas, not to this component, so the listener holds a
        // handle and does nothing once the component is gone. It passes i + 1 because ratings
        // count from 1.
        engine::Handle<StoreSheetOverlay> self(this);
        star.AddComponent<engine::Button>().onClick.AddListener([self, i] {
            if (self) self->OnStarPressed(i + 1);
        });
    }
    SheetButtons(review, "txtNotNow", "Not now", W::Call(*this, &StoreSheetOverlay::OnNotNowPressed),
                 "txtSubmit", "Submit", W::Call(*this, &StoreSheetOverlay::OnSubmitPressed));
    ReviewSheet = &review;

    GameObject& update = Sheet(canvas, "StoreUpdateSheet", "txtUpdateAvailable", "Update available",
                               "txtUpdateAvailableDesc", "A new version of Corridors is ready in the store.");
    // A download bar that the update would fill; it waits at its start until the player decides.
    Block(*update.FindChild("Sheet"), "DownloadTrack", {0, -320}, {460, 14}, Color::FromRgba8(218, 220, 224),
          7);
    SheetButtons(update, "txtNoThanks", "No thanks", W::Call(*this, &StoreSheetOverlay::OnNoThanksPressed),
                 "txtUpdate", "Update", W::Call(*this, &StoreSheetOverlay::OnUpdatePressed));
    UpdateSheet = &update;
    // Gives the new star images their colours before the sheet is first seen.
    ShowStars();
}

// Runs in two steps: first the time limit, which may close the sheet, then the matching of the
// screen to the store's state.
void StoreSheetOverlay::LateUpdate() {
    const Store::Sheet sheet = Store::OpenSheet();
    if (sheet == Store::Sheet::None) {
        openFor_ = 0;
    } else {
        // Unscaled time keeps the limit running even when the game's time scale is zero. A limit
        // of 0 or less means the sheet waits for the player.
        openFor_ += engine::Time::unscaledDeltaTime;
        const float limit = Store::OverlaySeconds();
        if (limit > 0 && openFor_ >= limit) Store::CloseSheet(false);
    }
    // Asked again because the limit may just have closed the sheet; with the earlier answer it
    // would stay up for one more frame.
    const Store::Sheet shown = Store::OpenSheet();
    if (shown != Store::Sheet::None && !canvas_) Build();
    // Acts only when the visible state differs from the wanted one. The rating is therefore
    // cleared on each opening and closing, but not while the player is choosing.
    if (ReviewSheet && ReviewSheet->activeSelf() != (shown == Store::Sheet::Review)) {
        starsChosen_ = 0;
        ShowStars();
        ReviewSheet->SetActive(shown == Store::Sheet::Review);
    }
    if (UpdateSheet && UpdateSheet->activeSelf() != (shown == Store::Sheet::Update))
        UpdateSheet->SetActive(shown == Store::Sheet::Update);
}

void StoreSheetOverlay::OnDestroy() {
    // The handle is empty if no sheet was ever needed or the canvas has already gone.
    if (GameObject* canvas = canvas_.get()) engine::Destroy(*canvas);
}

void StoreSheetOverlay::OnStarPressed(int stars) {
    // Clamps to 0..kStars: 7 becomes 5 and -2 becomes 0.
    starsChosen_ = stars < 0 ? 0 : stars > kStars ? kStars : stars;
    ShowStars();
}

// Colours the first starsChosen_ stars: with 3 chosen, indices 0 to 2 are gold and 3 and 4 grey.
void StoreSheetOverlay::ShowStars() {
    for (int i = 0; i < kStars; ++i) {
        if (engine::Image* star = stars_[static_cast<std::size_t>(i)].get())
            star->color = i < starsChosen_ ? Color::FromRgba8(251, 188, 4) : Color::FromRgba8(218, 220, 224);
    }
}

void StoreSheetOverlay::OnSubmitPressed() {
    // The store sends nothing without a rating; the button waits for a star.
    if (Store::OpenSheet() != Store::Sheet::Review || starsChosen_ == 0) return;
    Store::CloseSheet(true);
}

void StoreSheetOverlay::OnNotNowPressed() {
    // The check drops a tap that arrives after the time limit has closed the sheet, or while the
    // other one is open, so it cannot answer the wrong flow. The two update buttons do the same.
    if (Store::OpenSheet() == Store::Sheet::Review) Store::CloseSheet(false);
}

void StoreSheetOverlay::OnUpdatePressed() {
    if (Store::OpenSheet() == Store::Sheet::Update) Store::CloseSheet(true);
}

void StoreSheetOverlay::OnNoThanksPressed() {
    if (Store::OpenSheet() == Store::Sheet::Update) Store::CloseSheet(false);
}

}  // namespace game
