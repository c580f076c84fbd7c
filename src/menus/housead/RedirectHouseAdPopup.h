#pragma once
// "RedirectHouseAdPopup": one screen with both confirmations. It serves the settings row's selected
// app when the row asked for it just before it opened, and a catalogue app (named by GameId of its
// RedirectToStorePopup) otherwise; its two buttons go to the confirmation it serves.

#include "base/Screen.h"

namespace game {

class RedirectHouseAd;
class RedirectToStorePopup;

class RedirectHouseAdPopup final : public Screen {
public:
    static void RegisterTemplate();

    engine::Handle<RedirectToStorePopup> store;
    engine::Handle<RedirectHouseAd> settingsRow;
    bool forSettingsRow = false;

    void OnEnable() override;
    void OnYesButtonClick();
    void OnLaterButtonClick();

private:
    bool opened_ = false;
};

}  // namespace game
