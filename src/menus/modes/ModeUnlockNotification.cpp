#include "menus/modes/ModeUnlockNotification.h"

#include "engine/core/GameObject.h"

namespace game {

void ModeUnlockNotification::Awake() {
    RegisterMethod("RemoveNotice", &ModeUnlockNotification::RemoveNotice);
}

void ModeUnlockNotification::OnComplete() {
    Invoke("RemoveNotice", 0.1f);
}

void ModeUnlockNotification::RemoveNotice() {
    engine::Destroy(gameObject());
}

}  // namespace game
