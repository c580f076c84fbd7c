/*
 * Holds a subscription to the shop's theme event from enable to disable; its handler is empty.
 */
#include "rewards/customise/ThemeImagesChanger.h"

#include "rewards/CustomizeShopPopup.h"

namespace game {

void ThemeImagesChanger::OnEnable() {
    themeChanged_ = CustomizeShopPopup::OnThemeChanged.Subscribe([this] { OnThemeChanged(); });
}

void ThemeImagesChanger::OnDisable() {
    themeChanged_.Reset();
}

}  // namespace game
