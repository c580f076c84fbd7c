/*
 * Runs the settings row of fixed apps: it lays the strip out for the screen's orientation and
 * turns a tap on an icon into a popup. A tap copies the app's record into currentSelectedData,
 * raises a one-shot flag and spawns the confirmation, which takes the flag as it opens and reads
 * the record through Instance(). The flag is up only during the spawn call, so a later opening for
 * a catalogue app is not mistaken for one from this row.
 */
#include "menus/housead/MoreGamesSettings.h"

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/housead/RedirectToStorePopup.h"
#include "menus/housead/SpotAdController.h"
#include "profile/UserProfile.h"

namespace game {

// Builds the records from a fixed table. One picture name serves both images: "tiles" gives the
// icon "tiles" and the banner "Banners/tiles_banner". The names must differ from each other, since
// a tap finds its app by name and stops at the first match.
std::vector<MoreAppsDetails> MoreGamesSettings::PackagedApps() {
    struct App {
        const char* name;
        const char* picture;
        const char* package;
    };
    static constexpr App kApps[] = {{"Maze Box", "mazebox", "com.corridors.mazebox"},
                                    {"Tile Trails", "tiles", "com.corridors.tiles"},
                                    {"Little Corridors", "kidsmaze", "com.corridors.kids"},
                                    {"Lantern Paths", "lantern", "com.corridors.lantern"}};
    std::vector<MoreAppsDetails> apps;
    for (const App& app : kApps) {
        MoreAppsDetails details;
        details.appName = app.name;
        details.icon = SpotAdController::LoadSpotAdIcon_Resource(app.picture);
        details.Banner = SpotAdController::LoadPackagedSprite(std::string("Banners/") + app.picture + "_banner");
        // Only this store id is filled in; the other two store fields stay empty.
        details.googleUrl = app.package;
        apps.push_back(std::move(details));
    }
    return apps;
}

// Reading also clears the flag, so a second call returns false until the row asks again.
bool MoreGamesSettings::TakeRedirectRequest() {
    const bool requested = redirectRequested_;
    redirectRequested_ = false;
    return requested;
}

void MoreGamesSettings::Awake() {
    // The first live row keeps the place; a later one destroys its whole game object.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void MoreGamesSettings::OnDestroy() {
    // A rejected duplicate is destroyed too, and must not clear the handle to the row that stays.
    if (instance_.get() == this) instance_ = nullptr;
}

void MoreGamesSettings::OnEnable() {
    // The event tells only of later turns, so the current orientation is applied by hand first.
    // Without a detector the row is laid out upright.
    HandleOnOrientationChanged(OrientationDetector::Exists() ? OrientationDetector::Instance().currentOrientation
                                                             : engine::ScreenOrientation::Portrait);
    turned_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation orientation) { HandleOnOrientationChanged(orientation); });
    // The underline is built without a sprite and gets its white line here, found by the object
    // names that BuildRow gives.
    if (engine::GameObject* heading = gameObject().FindChild("OurGamesHeading")) {
        if (auto* text = heading->GetComponent<engine::Text>()) text->color = engine::Color::white();
        if (engine::GameObject* underline = heading->FindChild("img_name_underline"))
            if (auto* image = underline->GetComponent<engine::Image>()) image->sprite = white_line;
    }
}

void MoreGamesSettings::OnDisable() {
    // Ends the calls into this object while it is hidden; OnEnable subscribes afresh and catches
    // up on any turn missed.
    turned_.Reset();
}

void MoreGamesSettings::HandleOnOrientationChanged(engine::ScreenOrientation orientation) {
    engine::GameObject* strip = gameIconParent.get();
    auto* rect = strip ? strip->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // The scroll view is looked up as the strip's direct parent, so nothing may be put between
    // them.
    auto* scroll = strip->parent() ? strip->parent()->GetComponent<engine::ScrollRect>() : nullptr;
    engine::Vector2 point;
    bool scrolls = false;
    switch (orientation) {
        case engine::ScreenOrientation::LandscapeLeft:
        case engine::ScreenOrientation::LandscapeRight:
            point = {0.5f, 0.5f};
            break;
        case engine::ScreenOrientation::Portrait:
        case engine::ScreenOrientation::PortraitUpsideDown:
            point = {0, 0.5f};
            scrolls = true;
            break;
        default:
            // Any other orientation value leaves the last layout as it is.
            return;
    }
    rect->SetAnchors(point, point);
    rect->SetPivot(point);
    // On its side the strip is put back to the centre, dropping whatever offset scrolling left.
    // Upright the offset belongs to the scroll view and is left alone.
    if (!scrolls) rect->SetAnchoredPosition({0, 0});
    if (scroll) scroll->SetEnabled(scrolls);
}

void MoreGamesSettings::OnGameIconClick(const std::string& AppName) {
    if (!InputController::canInput()) return;
    // Taps are refused for 0.7 s, so a quick second tap cannot open a second popup.
    InputController::Instance().DisableInputForDelay(0.7f);
    UIAudioController::Instance().OnButtonTap();
    for (const MoreAppsDetails& app : lst_MoreappsData)
        if (app.appName == AppName) {
            // This is a copy, so the confirmation does not depend on the list staying as it was.
            currentSelectedData = app;
            break;
        }
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    const UserProfile* profile = UserProfile::Instance();
    // A missing profile counts as no connection and leads to the notice.
    if (profile && profile->isInternetAvailable(false)) {
        // Must be raised before the spawn, because the popup takes it in its OnEnable. It is
        // lowered afterwards in case nobody took it.
        redirectRequested_ = true;
        stack->SpawnUIScreen(RedirectToStorePopup::kScreenName, false, true);
        redirectRequested_ = false;
    } else {
        stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
    }
}

}  // namespace game
