/*
 * Fills in and removes the notice about opened modes. Start takes the mode from the user profile,
 * turns it into a text id and puts the translated name into the message; OnComplete records that
 * the notice was seen and has it destroyed shortly after.
 */
#include "menus/modes/ModeUnlockNotification.h"

#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "profile/UserProfile.h"

namespace game {

const char* ModeUnlockNotification::NamedModeTextId(GameModes mode) {
    switch (mode) {
        case GameModes::SlipperyMode:
            return "txtSlipperyCaps";
        case GameModes::TrapMode:
            return "txtTrapCaps";
        case GameModes::MultiplayerMode:
            return "txt_multiplayer";
        // Classic mode, and a missing profile that Start treats as classic, end here and name the
        // expert button's title.
        default:
            return "txtEnemyCaps";
    }
}

void ModeUnlockNotification::Awake() {
    RegisterMethod("RemoveNotice", &ModeUnlockNotification::RemoveNotice);
}

void ModeUnlockNotification::Start() {
    // Made while the popup that shows it is still being put in place; by now that popup is placed,
    // and the notice belongs in front of it.
    gameObject().transform().SetAsLastSibling();
    engine::GameObject* label = gameObject().FindChild("Text-Unlock");
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    // Without the label there is nothing to fill, but the notice can still play and remove itself.
    if (!text) return;
    const UserProfile* profile = UserProfile::Instance();
    const GameModes mode = profile ? profile->gameMode : GameModes::ClassicMode;
    const TextFormation name("###", LocalizationExtention::GetTextFromID(NamedModeTextId(mode)));
    LocalizationExtention::setFormattedTextWithID(*text, "txtUnlockEvent", name);
}

void ModeUnlockNotification::OnComplete() {
    // Written before the delayed removal, so closing during the last 0.1 seconds still counts as
    // shown.
    engine::Prefs::SetInt(kShownKey, 1);
    Invoke("RemoveNotice", 0.1f);
}

void ModeUnlockNotification::RemoveNotice() {
    engine::Destroy(gameObject());
}

}  // namespace game
