/*
 * Shows one banner after another and remembers its place in Prefs between calls and runs. Start
 * repeats ChangeBanner, which shows the app at the stored position, names the picture object after
 * that app's id and stores the next position. OnGameIconClick later reads the id back from that
 * name.
 */
#include "menus/moregames/SpotAdLandscapeIcon.h"

#include <string>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/RawImage.h"
#include "menus/housead/SpotAdController.h"
#include "menus/moregames/SpotAdRedirect.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

float SpotAdLandscapeIcon::IntervalFor(int seconds) {
    // A zero or negative interval would call the rotation every frame.
    return seconds < 1 ? 1.0f : static_cast<float>(seconds);
}

void SpotAdLandscapeIcon::Awake() {
    RegisterMethod("ChangeBanner", &SpotAdLandscapeIcon::ChangeBanner);
}

void SpotAdLandscapeIcon::Start() {
    InvokeRepeating("ChangeBanner", 0,
                    IntervalFor(RemoteConfigValues().spotad_housead_landscapebanner_change_speed));
}

void SpotAdLandscapeIcon::ChangeBanner() {
    const SpotAdController* ads = SpotAdController::instance();
    if (!ads || !TextureObj) return;
    const auto& list = ads->ParentGameList;
    const int n = static_cast<int>(list.size());
    if (n == 0) return;
    int i = engine::Prefs::GetInt(kPositionKey, 0);
    // The stored position is one past the last shown, so with three apps, showing number 2 stores
    // 3 and the next call starts again at 0. The check also covers a list that has become shorter.
    if (i >= n || i < 0) {
        engine::Prefs::SetInt(kPositionKey, 0);
        i = 0;
    }
    const auto banner = ads->LoadSpotAdLandScapeIcon(list[i].IconName);
    // A banner not cached yet holds the rotation on its app until it is.
    if (!banner) return;
    if (auto* picture = TextureObj->GetComponent<engine::RawImage>()) picture->texture = banner->texture();
    TextureObj->SetName(list[i].GameId);
    engine::Prefs::SetInt(kPositionKey, i + 1);
}

void SpotAdLandscapeIcon::OnGameIconClick(engine::GameObject& Obj) {
    SpotAdRedirect::Tap(*this, Obj.name(), SpotAdRedirect::kRedirectPopup);
}

}  // namespace game
