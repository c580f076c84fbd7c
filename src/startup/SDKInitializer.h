#pragma once
// Starts the outside services once per run, and only after the player has answered both consent
// questions. The services start staggered, so their first work does not land in one frame.

#include "base/Singleton.h"

namespace game {

class SDKInitializer final : public Singleton<SDKInitializer> {
public:
    bool isSDkInitializeCalled = false;

    void Start() override;
    // Called 2 s after the start and by the consent screens on accept; only the first call made with
    // consent does anything.
    void InitializeSDKs();

    // Both consent answers are recorded.
    static bool HasConsent();

private:
    engine::Routine InitializeAfterStart();
    engine::Routine StartAnalytics();
    engine::Routine StartSocialNetwork();
    engine::Routine StartCloudSync();
    engine::Routine StartInAppUpdate();
};

}  // namespace game
