#include "menus/moregames/SpotAdMainScreen.h"

#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/ui/widgets/RawImage.h"
#include "menus/housead/SpotAdController.h"

namespace game {

namespace {

// The icon's pick draws from a source of its own, so showing the menu's icon leaves the menu's own
// sequence of choices (its button animations) as it was.
engine::RandomSource& Picker() {
    static engine::RandomSource source;
    return source;
}

}  // namespace

void SpotAdMainScreen::OnEnable() {
    IconChange();
}

void SpotAdMainScreen::IconChange() {
    if (!IconObj) return;
    auto* picture = IconObj->GetComponent<engine::RawImage>();
    const SpotAdController* ads = SpotAdController::instance();
    const std::vector<SpotAdDetails>* list = nullptr;
    if (ads) list = ads->IsSpotAdAvailable ? &ads->ParentGameList : &ads->SpotAdDataList_Local;
    if (list && !list->empty() && picture) {
        const SpotAdDetails& app = (*list)[Picker().Range(0, static_cast<int>(list->size()))];
        if (const auto icon = ads->LoadSpotAdRoundIcon(app.IconName)) picture->texture = icon->texture();
    }
    if ((!picture || !picture->texture.get()) && IconObj->parent()) IconObj->parent()->SetActive(false);
}

}  // namespace game
