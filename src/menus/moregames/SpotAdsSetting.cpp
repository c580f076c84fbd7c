/*
 * Fills a row with one icon per app of the general list and sends a tap on an icon to the store
 * warning. Start copies DummyContent into Content for each app and names the copy after the app's
 * id, which is how OnGameIconClick knows what was tapped. The orientation subscription lasts from
 * OnEnable to OnDisable, and SetScrollWidth is called by name, so Awake registers it first.
 */
#include "menus/moregames/SpotAdsSetting.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/RawImage.h"
#include "frame/orientation/OrientationDetector.h"
#include "menus/housead/SpotAdController.h"
#include "menus/moregames/SpotAdRedirect.h"

namespace game {

void SpotAdsSetting::Awake() {
    RegisterMethod("SetScrollWidth", &SpotAdsSetting::SetScrollWidth);
}

void SpotAdsSetting::Start() {
    const SpotAdController* ads = SpotAdController::instance();
    if (!ads || !Content || !DummyContent) return;
    const engine::Handle<SpotAdsSetting> self(this);
    for (const SpotAdDetails& app : ads->ParentGameList) {
        // An id already in the row is skipped, so an app listed twice gets one icon.
        if (Content->FindChild(app.GameId)) continue;
        engine::GameObject& icon = engine::Instantiate(*DummyContent, Content.get());
        icon.transform().localScale = engine::Vector3::one();
        icon.SetName(app.GameId);
        icon.SetActive(true);
        if (const auto picture = ads->LoadSpotAdIcon(app.IconName))
            if (auto* image = icon.GetComponent<engine::RawImage>()) image->texture = picture->texture();
        if (auto* button = icon.GetComponent<engine::Button>()) {
            const engine::Handle<engine::GameObject> target(&icon);
            // Clears whatever listeners the copy has, so a tap runs only the one added next.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self, target] {
                if (self && target) self->OnGameIconClick(*target);
            });
        }
    }
}

void SpotAdsSetting::OnEnable() {
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation orientation) { OnOrientationChanged(orientation); });
    // Called once directly, since the subscription reports only later changes; without a detector
    // portrait is assumed.
    OnOrientationChanged(OrientationDetector::Exists() ? OrientationDetector::Instance().currentOrientation
                                                       : ScreenOrientation::Portrait);
}

void SpotAdsSetting::OnDisable() {
    orientationChanged_.Reset();
}

void SpotAdsSetting::OnOrientationChanged(ScreenOrientation orientation) {
    // PortraitUpsideDown and LandscapeRight start no call here.
    if (orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::LandscapeLeft)
        Invoke("SetScrollWidth", 0.2f);
}

void SpotAdsSetting::SetScrollWidth() {
    if (!ScrollRect || !ScrollRect->parent()) return;
    if (const auto* room = ScrollRect->parent()->GetComponent<engine::RectTransform>()) (void)room->rect();
}

void SpotAdsSetting::OnGameIconClick(engine::GameObject& Obj) {
    SpotAdRedirect::Tap(*this, Obj.name(), SpotAdRedirect::kWarningScreen);
}

}  // namespace game
