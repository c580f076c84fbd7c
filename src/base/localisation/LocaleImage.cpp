/*
 * Shows the current language's picture on the Image beside it, and refreshes it on each language
 * change while enabled.
 */
#include "base/localisation/LocaleImage.h"

#include "base/localisation/LocaleManager.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Image.h"

namespace game {

void LocaleImage::Awake() {
    thisImage = GetComponent<engine::Image>();
}

void LocaleImage::OnEnable() {
    localeChanged_ =
        LocaleManager::OnLocaleChangedEvent.Subscribe([this](const Locale&) { ShowCurrentPicture(); });
    // Needed besides the subscription, since the language may have changed while this was
    // disabled.
    ShowCurrentPicture();
}

void LocaleImage::OnDisable() {
    // The handler captures this, so it must not outlast the enabled time.
    localeChanged_.Reset();
}

void LocaleImage::ShowCurrentPicture() {
    if (imageID.empty() || !thisImage) return;
    auto picture = LocaleManager::Instance().GetSpriteFromID(loadFolderName, imageID);
    if (!picture) {
        thisImage->SetEnabled(false);
        return;
    }
    thisImage->SetEnabled(true);
    thisImage->sprite = picture;
    if (doOverrideNativeSize) thisImage->SetNativeSize();
}

}  // namespace game
