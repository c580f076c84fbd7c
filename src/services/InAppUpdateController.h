#pragma once
// Asks the store whether a newer version is out and, at most once every few sessions for the same
// pending update, starts the store's immediate (full-screen) update flow. "EAP_InAppUpdate_Session"
// holds the session of the last offer, 0 while no update is pending.

#include <functional>

#include "base/Singleton.h"
#include "engine/core/Routine.h"

namespace game {

class InAppUpdateController final : public Singleton<InAppUpdateController> {
public:
    static constexpr const char* kSessionKey = "EAP_InAppUpdate_Session";
    // Sessions between two offers of the same update (the remote value); 5 when unset.
    static inline std::function<int()> SessionsBetweenOffers;

    // Whether a stored offer lets the flow run again in `session`.
    static bool IsOfferDue(int storedSession, int session, int sessionsBetween);

    void Start() override;
    void StartInAppUpdateFlow();
    int checksStarted = 0;
    // The store's update client; made when the component starts, or by the flow when missing.
    bool appUpdateManager = false;

private:
    engine::Routine CheckForUpdate();
    engine::Routine StartImmediateUpdate();
};

}  // namespace game
