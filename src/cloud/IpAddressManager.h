#pragma once
// The environment the installation talks to, settled at start-up from the device's public address:
// the test stores for the team's own devices, the live ones for everyone else. The first address ever
// learned is kept in the preferences and decides every later start. Also keeps the server clock: UTC
// at start, then one second per second of game time, plus the time spent in the background.

#include <functional>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"

namespace game {

enum class GameUserType { NotDefined = 0, Local = 1, Live = 2 };

class IpAddressManager final : public Singleton<IpAddressManager> {
public:
    using GameUser = GameUserType;

    static constexpr const char* kStoredAddressKey = "InternetIPAddress";
    // The lookup gives up after this long and the run counts as live.
    static inline double lookupTimeOutSeconds = 10.0;

    static inline GameUserType gameUserType = GameUserType::NotDefined;
    // The server's clock; MinValue until the clock has been settled.
    static inline engine::DateTime newServerTime = engine::DateTime::MinValue();
    static inline engine::Event<> OnIpAddressFetched;
    // A development run (the creator's desk) is always a test user and asks nobody.
    static inline bool isEditorRun = false;

    std::vector<std::string> localIpAddress;
    float pauseStartTime = 0;
    float pauseEndTime = 0;
    std::string IpAddress;
    bool isPauseCalled = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine CheckForLocalUser(std::function<void(GameUserType)> callback = {});
    static engine::DateTime GetCurrentServerTime() { return newServerTime; }

    void OnApplicationFocusEvent(bool focused);
    void OnApplicationPauseEvent(bool paused);
    void CallFromPause(bool paused);

private:
    engine::Routine GetIpAddress();
    void FillOfficeAddresses();
    void UpdateSeconds();
    GameUserType UserFor(const std::string& address) const;

    engine::Subscription focus_;
    engine::Subscription pause_;
};

}  // namespace game
