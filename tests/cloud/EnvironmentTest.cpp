/*
 * Checks how IpAddressManager sorts a player into Local or Live and how it keeps the server clock.
 * For the sorting, a local web server plays the address lookup, and the outcome is read from
 * static state, the stored preference and the number of requests seen. For the clock, game time is
 * advanced and focus and pause events are raised by hand. Settings must be in place before the
 * manager is created, and the statics are put back around each test because they outlive the
 * component.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "cloud/CloudSettings.h"
#include "cloud/IpAddressManager.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "frame/orientation/OrientationDetector.h"
#include "tests/cloud/LocalWebService.h"

namespace {

using namespace std::chrono_literals;
using game::GameUserType;
using game::IpAddressManager;

class EnvironmentTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        IpAddressManager::gameUserType = GameUserType::NotDefined;
        IpAddressManager::isEditorRun = false;
    }
    // The 0.3 second time-out that one test sets would otherwise carry over into later tests, as
    // would the user type, the editor flag and the settings.
    void TearDown() override {
        engine::Http::Shutdown();
        IpAddressManager::gameUserType = GameUserType::NotDefined;
        IpAddressManager::isEditorRun = false;
        IpAddressManager::lookupTimeOutSeconds = 10.0;
        game::CloudSettings::Set({});
        AppFixture::TearDown();
    }
    IpAddressManager& Start(const std::string& webService) {
        // The settings are set before the component is added, so it finds the address of the web
        // server and the office list from its first moment.
        game::CloudSettings settings;
        settings.webService = webService;
        settings.officeAddresses = {"198.51.100.1", "198.51.100.2"};
        game::CloudSettings::Set(settings);
        return Make("IpAddressManager").AddComponent<IpAddressManager>();
    }
    // The counter is taken by reference because the subscriber raises it during the loop; a copy
    // would stay at 0 and use up all 200 rounds. Waits of 25 ms bound the waiting at about 5
    // seconds.
    void Settle(const int& announced) {
        for (int i = 0; i < 200 && announced == 0; ++i) {
            (void)engine::Http::WaitForWorkers(25ms);
            Step();
        }
    }
};

TEST_F(EnvironmentTest, TheStoredAddressOrTheLookupDecidesTestOrLive) {
    struct Case {
        const char* name;
        const char* stored;  // "" for none
        int status;
        const char* body;
        bool editor;
        GameUserType user;
        const char* storedAfter;
        int lookups;
    };
    // Where an address is stored, the server offers one of the opposite kind, so a needless lookup
    // would change the result. The padded body shows that the address is trimmed before it is
    // compared and stored. A failed lookup ends Live but stores nothing, which leaves the next
    // start free to ask again. An editor run is Local without asking or storing.
    const Case cases[] = {
        {"stored office address", "198.51.100.2", 200, "192.0.2.9", false, GameUserType::Local,
         "198.51.100.2", 0},
        {"stored other address", "192.0.2.9", 200, "198.51.100.1", false, GameUserType::Live, "192.0.2.9", 0},
        {"lookup in the list", "", 200, "  198.51.100.1\n", false, GameUserType::Local, "198.51.100.1", 1},
        {"lookup out of the list", "", 200, "192.0.2.9", false, GameUserType::Live, "192.0.2.9", 1},
        {"failing lookup", "", 503, "busy", false, GameUserType::Live, "", 1},
        {"editor run", "", 200, "192.0.2.9", true, GameUserType::Local, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloudtest::LocalWebService web([&](const cloudtest::SeenRequest&) {
            return cloudtest::Reply{c.status, c.body};
        });
        // An address stored by the case before would suppress the lookup of this one.
        engine::Prefs::DeleteAll();
        if (*c.stored) engine::Prefs::SetString(IpAddressManager::kStoredAddressKey, c.stored);
        IpAddressManager::gameUserType = GameUserType::NotDefined;
        IpAddressManager::isEditorRun = c.editor;
        int announced = 0;
        // Subscribing comes before the manager is made, so an announcement during its start is
        // counted too.
        const auto announcement = IpAddressManager::OnIpAddressFetched.Subscribe([&] { ++announced; });
        IpAddressManager& manager = Start(web.Base());
        Settle(announced);
        EXPECT_EQ(IpAddressManager::gameUserType, c.user);
        EXPECT_EQ(engine::Prefs::GetString(IpAddressManager::kStoredAddressKey), c.storedAfter);
        EXPECT_EQ(web.Count("/myip/"), c.lookups);
        EXPECT_EQ(announced, 1);
        if (c.lookups == 1 && c.status == 200) {
            EXPECT_EQ(manager.IpAddress, c.storedAfter);
        }
        // The step gives the destroy a frame to take effect before the next case makes its own
        // manager.
        engine::Destroy(manager.gameObject());
        Step();
    }
}

TEST_F(EnvironmentTest, ALookupThatNeverAnswersEndsLive) {
    // A server that takes the connection and never answers: the bounded lookup gives up.
    IpAddressManager::lookupTimeOutSeconds = 0.3;
    cloudtest::LocalWebService web([](const cloudtest::SeenRequest&) {
        std::this_thread::sleep_for(800ms);
        // The late body is an office address, so Live can only come from the time-out: had this
        // answer counted, the player would be Local.
        return cloudtest::Reply{200, "198.51.100.1"};
    });
    Start(web.Base());
    for (int i = 0; i < 100 && IpAddressManager::gameUserType == GameUserType::NotDefined; ++i) {
        (void)engine::Http::WaitForWorkers(50ms);
        Step();
    }
    EXPECT_EQ(IpAddressManager::gameUserType, GameUserType::Live);
    EXPECT_EQ(engine::Prefs::GetString(IpAddressManager::kStoredAddressKey), "");
}

TEST_F(EnvironmentTest, TheClockTicksWithGameTimeAndAddsTheTimeInTheBackground) {
    IpAddressManager::isEditorRun = true;
    IpAddressManager& manager = Start("");
    Step();
    const engine::DateTime start =
        engine::DateTime::FromParts(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc).value();
    IpAddressManager::newServerTime = start;
    // The extra 0.02 puts the end just past the third tick, and the clock moves by whole seconds.
    Advance(3.02);
    EXPECT_EQ(IpAddressManager::GetCurrentServerTime(), start.AddSeconds(3));

    IpAddressManager::newServerTime = start;
    // A focus loss and a pause record one pause; the focus gain and the un-pause one resume.
    engine::Time::realtimeSinceStartup = 100.9f;
    game::OrientationDetector::OnApplicationFocusEvent.Invoke(false);
    game::OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    engine::Time::realtimeSinceStartup = 131.2f;
    game::OrientationDetector::OnApplicationFocusEvent.Invoke(true);
    game::OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    // Both readings are cut to whole seconds before they are subtracted: 100.9 becomes 100 and
    // 131.2 becomes 131, which gives 31 and not 30.3. If the second resume event counted as well,
    // the clock would be 62 seconds ahead.
    EXPECT_EQ(IpAddressManager::newServerTime, start.AddSeconds(31));
    EXPECT_EQ(manager.pauseStartTime, 100.0f);
    EXPECT_EQ(manager.pauseEndTime, 131.0f);
    EXPECT_FALSE(manager.isPauseCalled);
}

}  // namespace
