/*
 * Runs a store check as a coroutine and, when an update is pending and its offer is due, goes on
 * to the store's immediate update and waits for it to end. One stored session number spaces the
 * offers: it is written after an offer, cleared when the store has no update and left as it was
 * when the check fails.
 */
#include "services/InAppUpdateController.h"

#include "engine/core/Log.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

using Store = engine::AppStoreStandIn;

int CurrentSession() {
    return engine::Prefs::GetInt("currentSessionCount", 0);
}

}  // namespace

// With 5 sessions between offers, one stored at session 12 is due again from 17 on, while 16 still
// waits. A stored 0 is due at once.
bool InAppUpdateController::IsOfferDue(int storedSession, int session, int sessionsBetween) {
    return storedSession == 0 || session >= storedSession + sessionsBetween;
}

void InAppUpdateController::Start() {
    appUpdateManager = true;
}

void InAppUpdateController::StartInAppUpdateFlow() {
    ++checksStarted;
    engine::Log::Info("in-app update: checking the store");
    // Set here too, because the coroutine quits at once without it and Start may not have run yet.
    appUpdateManager = true;
    StartCoroutine("CheckForUpdate", CheckForUpdate());
}

engine::Routine InAppUpdateController::CheckForUpdate() {
    if (!appUpdateManager) co_return;
    co_await engine::NextFrame{};
    switch (Store::CheckForUpdate()) {
        case Store::UpdateCheck::Error:
            engine::Log::Error("in-app update: the store's update information failed");
            co_return;
        case Store::UpdateCheck::None:
            engine::Prefs::SetInt(kSessionKey, 0);
            co_return;
        case Store::UpdateCheck::Available:
            break;
    }
    const int between = SessionsBetweenOffers ? SessionsBetweenOffers() : 5;
    if (IsOfferDue(engine::Prefs::GetInt(kSessionKey, 0), CurrentSession(), between))
        co_await StartImmediateUpdate();
}

engine::Routine InAppUpdateController::StartImmediateUpdate() {
    Store::StartImmediateUpdate(Store::IsImmediateUpdateAllowed());
    if (Store::SheetOpen()) {
        // The sheet stays up until the player answers, so it is polled; an overlay has a known
        // length and is waited out in real time.
        co_await engine::WaitWhile{[] { return Store::OpenSheet() == Store::Sheet::Update; }};
    } else if (const float seconds = Store::OverlaySeconds(); seconds > 0) {
        co_await engine::WaitForSecondsRealtime{seconds};
    }
    // Declined, failed or done: the next offer of this update waits its sessions either way.
    engine::Prefs::SetInt(kSessionKey, CurrentSession());
}

}  // namespace game
