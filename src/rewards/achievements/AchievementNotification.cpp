/*
 * Builds a toast card parked above the canvas and plays it once: in, hold, out, destroy. Show
 * creates an object, and Awake decides whether it becomes the one live toast or removes itself;
 * Show then writes the texts to whichever toast is live. The animation starts only from Start, so
 * texts that replace earlier ones get just the time that toast has left.
 */
#include "rewards/achievements/AchievementNotification.h"

#include <string>

#include "base/localisation/LocalizationExtention.h"
#include "base/localisation/TextFormation.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/LevelEndArt.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

constexpr float kToastHeight = 150;

void Build(GameObject& root) {
    // The root fills the canvas and takes no taps; only the card moves.
    W::Stretch(root);
    auto& toast = root.AddComponent<AchievementNotification>();
    GameObject& card = GameObject::Create("img_WhiteBg", &root);
    auto& rect = W::Place(card, {0.5f, 1}, {0, kToastHeight}, {620, kToastHeight - 20});
    // With the pivot on its top edge, the 130 high card at y 150 has its bottom edge 20 above the
    // canvas, fully out of sight. Sliding to -30 leaves a gap of 30 below the top.
    rect.SetPivot({0.5f, 1});
    engine::Image& background = W::RoundedImage(card, {620, kToastHeight - 20}, 26, W::PanelColor());
    background.raycastTarget = false;
    toast.img_WhiteBg = engine::Handle<engine::Image>(&background);
    GameObject& star = GameObject::Create("star", &card);
    W::Place(star, {0, 0.5f}, {70, 0}, {84, 84});
    levelend_art::DrawStar(star, 84, levelend_art::Gold()).raycastTarget = false;
    GameObject& title = GameObject::Create("txt-title", &card);
    W::Place(title, {0.5f, 1}, {50, -34}, {470, 44});
    engine::Text& titleText = W::Label(title, "Text", "", "", 32);
    titleText.color = W::InkColor();
    titleText.raycastTarget = false;
    W::Stretch(titleText.gameObject());
    toast.titelText = engine::Handle<engine::Text>(&titleText);
    GameObject& desc = GameObject::Create("txt-desc", &card);
    W::Place(desc, {0.5f, 0}, {50, 36}, {470, 44});
    engine::Text& descText = W::Label(desc, "Text", "", "", 26);
    descText.color = W::MutedInkColor();
    descText.raycastTarget = false;
    W::Stretch(descText.gameObject());
    toast.disText = engine::Handle<engine::Text>(&descText);
}

}  // namespace

void AchievementNotification::RegisterTemplate() {
    engine::Templates::Register(kTemplateName, Build);
}

// Does nothing without a canvas or a template. "###" in the description gives way to the goal, so
// "Play ### levels" with goal "10" reads "Play 10 levels".
void AchievementNotification::Show(GameObject* mainCanvas, std::string_view titleID, std::string_view descID,
                                   std::string_view goal) {
    if (!mainCanvas) return;
    GameObject* object = engine::Templates::Instantiate(kTemplateName, mainCanvas);
    if (!object) return;
    object->SetName(kTemplateName);
    object->transform().localScale = engine::Vector3::one();
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        // Zero size and offset make the stretched root match its new parent exactly.
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
    // A new toast that found one showing has already removed itself; the texts go to the live one.
    AchievementNotification* toast = Instance();
    if (!toast) return;
    if (toast->titelText) LocalizationExtention::setTextWithID(*toast->titelText, titleID);
    if (toast->disText)
        LocalizationExtention::setFormattedTextWithID(*toast->disText, descID,
                                                      TextFormation("###", std::string(goal)));
}

// The first toast keeps the shared handle; a later one destroys its own object and leaves the
// handle alone.
void AchievementNotification::Awake() {
    RegisterMethod("OnComplete", &AchievementNotification::OnComplete);
    RegisterMethod("DestroyToast", &AchievementNotification::DestroyToast);
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = engine::Handle<AchievementNotification>(this);
}

void AchievementNotification::Start() {
    // Keeps a duplicate awaiting removal from animating.
    if (instance_.get() == this) Play();
}

void AchievementNotification::OnDestroy() {
    // Only the owner clears the handle, otherwise a duplicate's removal would cut off the toast
    // still showing.
    if (instance_.get() == this) instance_ = {};
}

void AchievementNotification::Play() {
    if (!img_WhiteBg) {
        // Without a card the toast still lives as long as the animation would take: 2 * 0.35 + 2 =
        // 2.7 s.
        Invoke("OnComplete", kSlideSeconds * 2 + kHoldSeconds);
        return;
    }
    auto* rect = img_WhiteBg->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::DOAnchorPosY(*rect, -30, kSlideSeconds).SetEase(engine::Ease::OutBack);
    // Both slides are set up at once; the delay of 2.35 s holds this one back until the entry and
    // the pause are over.
    engine::DOAnchorPosY(*rect, kToastHeight, kSlideSeconds)
        .SetDelay(kSlideSeconds + kHoldSeconds)
        .SetEase(engine::Ease::InSine)
        .OnComplete([handle = engine::Handle<AchievementNotification>(this)] {
            // The toast may be destroyed with its canvas before the slide ends, so it is reached
            // through a handle.
            if (handle) handle->OnComplete();
        });
}

void AchievementNotification::OnComplete() {
    Invoke("DestroyToast", 0.1f);
}

void AchievementNotification::DestroyToast() {
    engine::Destroy(gameObject());
}

}  // namespace game
