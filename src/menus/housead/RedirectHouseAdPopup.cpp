/*
 * Passes the screen's opening and its two buttons to one of two confirmations. The choice is made
 * once, on the first enable, and every later call follows forSettingsRow; if the chosen
 * confirmation is gone, the call does nothing.
 */
#include "menus/housead/RedirectHouseAdPopup.h"

#include "menus/housead/MoreGamesSettings.h"
#include "menus/housead/RedirectHouseAd.h"
#include "menus/housead/RedirectToStorePopup.h"

namespace game {

void RedirectHouseAdPopup::OnEnable() {
    // Decided when it opens; shown again from under another screen it keeps serving the same app.
    if (!opened_) {
        // Taking the request clears it, so asking again on a later enable would give false and
        // switch a settings popup to the catalogue.
        forSettingsRow = MoreGamesSettings::TakeRedirectRequest();
        opened_ = true;
    }
    if (forSettingsRow) {
        if (RedirectHouseAd* row = settingsRow.get()) row->Opened();
    } else if (RedirectToStorePopup* catalogue = store.get()) {
        catalogue->Opened();
    }
}

void RedirectHouseAdPopup::OnYesButtonClick() {
    if (forSettingsRow) {
        if (RedirectHouseAd* row = settingsRow.get()) row->OnYesButtonClick();
    } else if (RedirectToStorePopup* catalogue = store.get()) {
        catalogue->OnYesButtonClick();
    }
}

void RedirectHouseAdPopup::OnLaterButtonClick() {
    if (forSettingsRow) {
        if (RedirectHouseAd* row = settingsRow.get()) row->OnLaterButtonClick();
    } else if (RedirectToStorePopup* catalogue = store.get()) {
        catalogue->OnLaterButtonClick();
    }
}

}  // namespace game
