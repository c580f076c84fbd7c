/*
 * Counts theme changes announced by three screens, all routed to the same handler. The
 * subscriptions capture this and last from enable to disable, so a disabled marker is not called
 * and its count stands still.
 */
#include "rewards/themeshop/ThemeImagesChanger.h"

#include "rewards/CustomizeShopPopup.h"
#include "rewards/themeshop/CustomizeOnBoard1.h"
#include "rewards/themeshop/CustomizeShopInGame.h"

namespace game {

void ThemeImagesChanger::OnEnable() {
    shopChanged_ = CustomizeShopPopup::OnThemeChanged.Subscribe([this] { OnThemeChanged(); });
    inGameChanged_ = CustomizeShopInGame::OnThemeChanged.Subscribe([this] { OnThemeChanged(); });
    stepperChanged_ = CustomizeOnBoard1::OnThemeChanged.Subscribe([this] { OnThemeChanged(); });
}

void ThemeImagesChanger::OnDisable() {
    shopChanged_.Reset();
    inGameChanged_.Reset();
    stepperChanged_.Reset();
}

}  // namespace game
