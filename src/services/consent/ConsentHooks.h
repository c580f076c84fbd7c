#pragma once
// What the consent and erasure screens ask of the layers above them: the saved profile, the service
// starter, the main menu, the cloud and its sync overlay. The start-up wiring fills these in; a hook
// left empty does nothing (and an empty cloud hook never answers), which is what a test without those
// layers wants.

#include <functional>
#include <string>
#include <string_view>

namespace game {

// A cloud write's answer, as the erasure screens read it.
enum class CloudAnswer { Success = 1, Exception = 2 };

struct ConsentHooks {
    using AnswerCallback = std::function<void(CloudAnswer)>;

    // The consent answer into the saved profile (its time stamp and the policy version).
    static inline std::function<void(const std::string& timeStamp, std::string_view policyVersion)>
        RecordInProfile;
    // Starts the outside services once consent is settled; does nothing before.
    static inline std::function<void()> StartServices;
    // The menu's first tip, a moment after consent is settled.
    static inline std::function<void()> ShowMenuTips;
    // Asks the store for the player's price currency, which decides the consent region.
    static inline std::function<void()> ConnectStore;
    // The personalised-ads choice into the cloud profile.
    static inline std::function<void()> PushPersonalizeData;
    // Whether the device reaches the network.
    static inline std::function<bool()> IsOnline;

    // The erasure request: the profile row, then the table of pending erasures. Without network
    // nothing is sent and nothing answers.
    static inline std::function<void(std::string eraseAt, std::string serverStamp, std::string eraseDate,
                                     AnswerCallback done)>
        RequestErasure;
    static inline std::function<void(std::string serverStamp, AnswerCallback done)> WithdrawErasure;
    // The blocking cloud-sync overlay over every screen while an erasure exchange runs.
    static inline std::function<void()> ShowSyncOverlay;
    static inline std::function<void()> HideSyncOverlay;

    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }
    static bool Online() { return IsOnline ? IsOnline() : true; }
};

}  // namespace game
