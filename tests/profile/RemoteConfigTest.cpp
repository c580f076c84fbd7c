/*
 * Follows the remote values from the published document to the fields the game reads and the
 * enciphered cache that outlives a run. A test publishes a file or an HTTP address, launches the
 * component, which applies its cache, and then fetches and lets the outcome arrive. Most results
 * are compared as the whole JSON text, so a change to any other field would show too. The service
 * is one shared object, so it is reset around each test and on each simulated restart. The last
 * test checks the field table that names what can be fetched.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "ads/AdsAttemptCounter.h"
#include "engine/codec/Json.h"
#include "engine/net/Http.h"
#include "engine/services/RemoteConfigService.h"
#include "profile/DataEncryptor.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "profile/remoteconfig/RemoteConfigCache.h"
#include "services/FirebaseController.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/shared/LoopbackServer.h"

namespace game {
namespace {

using Service = engine::RemoteConfigService;

class RemoteConfigTest : public testing::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        Service::Instance().Reset();
        // A static value that applying a configuration overwrites. It is set here so that a count
        // of 4 fetched by one test does not reach the next.
        AdsAttemptCounter::_AttemptCountToShowAd = 2;
    }
    void TearDown() override {
        Service::Instance().Reset();
        ProfileFixture::TearDown();
    }

    // The document the service reads, as the maker's console would publish it.
    void Publish(const std::string& json) {
        const auto path = dataDir() / "remote-values.json";
        // The temporary stream closes at the end of this statement, so the whole text is in the
        // file before the service is given its path.
        std::ofstream(path) << json;
        Service::Instance().SetAddress(path.string());
    }
    // With an empty address a fetch fails, so any values seen afterwards come from the cache or
    // the defaults.
    void GoOffline() { Service::Instance().SetAddress(""); }

    RemoteConfig& Launch() {
        RemoteConfig& config = Make("RemoteConfig").AddComponent<RemoteConfig>();
        Step();  // Start applies the cache
        return config;
    }
    // For file addresses only: the call returns before the outcome is known, and Settle waits for
    // file reads, not for HTTP workers.
    void Fetch(RemoteConfig& config) {
        config.FetchDataAsync();
        Settle();
    }
    // A file address is read on a thread of its own; its outcome reaches the routine a frame later.
    void Settle() {
        // The first step lets the read begin, the wait covers the reading thread, and the last
        // three frames carry the outcome to the routine and on to the fields.
        Step();
        ASSERT_TRUE(Service::Instance().WaitForFileReads(std::chrono::seconds(10)));
        Step(3);
    }
    // A new run: the scene and the service's memory are gone, the data folder stays.
    void Restart(RemoteConfig& config) {
        engine::Destroy(config.gameObject());
        Step();
        Service::Instance().Reset();
    }
    // Reads the file on disk, not the component's memory. It must exist and decipher, because both
    // results are used without a check.
    std::string CacheText() {
        return *DataEncryptor::Decrypt(*engine::Files::ReadText(RemoteConfigCache::Path()));
    }
};

TEST_F(RemoteConfigTest, FirstRunOfflineCachesEveryDefault) {
    GoOffline();
    RemoteConfig& config = Launch();
    EXPECT_EQ(RemoteConfig::instance(), &config);
    EXPECT_EQ(config.remoteConfigData.Energy_maxLivesCount, 5);
    const std::string stored = *engine::Files::ReadText(RemoteConfigCache::Path());
    // JSON starts with a brace, so a stored text without any brace shows that the cache was not
    // written as plain JSON.
    EXPECT_EQ(stored.find('{'), std::string::npos);
    EXPECT_EQ(CacheText(), RemoteConfigData().ToJson());

    auto json = engine::ParseJson(CacheText());
    ASSERT_TRUE(json.ok());
    // The count takes in the number lists worked out from text fields, which are stored next to
    // their texts.
    EXPECT_EQ(json->size(), 133u);
    EXPECT_EQ((*json)["multiplayer_Rank_Value_For_LeagueList"],
              engine::Json::parse("[0,2,5,10,17,26,37,50,64,80,100]"));
    EXPECT_EQ((*json)["ask_AI_rematch_timeRang_List"], engine::Json::parse("[5,10]"));
    // Finding the text at position 0 means the cache starts with it, which pins the order of the
    // fields as well as their values.
    EXPECT_EQ(CacheText().rfind("{\"Energy_maxLivesCount\":5,\"Energy_refillDurationSeconds\":1800,", 0), 0u);

    // A fetch that fails is only logged. The defaults stay and the service does not become ready.
    Fetch(config);
    EXPECT_TRUE(Logged("Fire <><> Fetch encountered an error."));
    EXPECT_TRUE(Logged("Fetch failed for unknown reason"));
    EXPECT_FALSE(config.isServiceReady);
}

TEST_F(RemoteConfigTest, OneFetchedKeyChangesOneFieldAndSurvivesARestart) {
    // Only the first key may have an effect. The comparison with a default document changed in one
    // field shows that the other two are passed over without harm.
    Publish(R"({"Energy_maxLivesCount": 7, "energy_refill_Value": 9, "SomeoneElsesKey": "x"})");
    RemoteConfig& config = Launch();
    FirebaseController& firebase = Make("Firebase").AddComponent<FirebaseController>();
    int readyEvents = 0;
    auto ready = FirebaseController::OnFirebaseRemoteConfigServiceReady.Subscribe([&] { ++readyEvents; });
    // Gives both components a frame before the event is raised, so that they are there to react to
    // it.
    Step();
    (void)firebase;
    FirebaseController::OnFirebaseInitializedEvent.Invoke();  // the service is ready: a fetch starts
    Settle();

    RemoteConfigData expected;
    expected.Energy_maxLivesCount = 7;
    EXPECT_EQ(config.remoteConfigData.ToJson(), expected.ToJson());
    EXPECT_EQ(CacheText(), expected.ToJson());
    EXPECT_TRUE(config.isServiceReady);
    EXPECT_EQ(readyEvents, 1);
    EXPECT_TRUE(Logged("Fire <><> Fetch completed successfully!"));
    EXPECT_TRUE(Logged("Remote data loaded and ready (last fetch time "));
    EXPECT_EQ(config.GetLongValue("Energy_maxLivesCount", 0), 7);
    // A key that is not known returns the caller's own fallback.
    EXPECT_EQ(config.GetLongValue("Unknown", 3), 3);

    // With the service emptied and no address to read, the 7 can only come from the cache file.
    Restart(config);
    GoOffline();
    EXPECT_EQ(Launch().remoteConfigData.Energy_maxLivesCount, 7);
}

TEST_F(RemoteConfigTest, ListFieldsFollowTheirTexts) {
    Publish(R"({"multiplayer_Rank_Value_For_League": "0,3,6", "ask_AI_rematch_timeRang": "1.5,2.25",
                "AIRematchCapRange": "3,9", "before_first_review_ads_lvls": "4"})");
    RemoteConfig& config = Launch();
    Fetch(config);
    const RemoteConfigData& data = config.remoteConfigData;
    EXPECT_EQ(data.multiplayer_Rank_Value_For_League, "0,3,6");
    // Each list must be rebuilt from the text that arrived, since the game reads the list and a
    // stale one would disagree with its text.
    EXPECT_EQ(data.multiplayer_Rank_Value_For_LeagueList, (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(data.ask_AI_rematch_timeRang_List, (std::vector<float>{1.5f, 2.25f}));
    EXPECT_EQ(data.AIRematchCapRange_List, (std::vector<int>{3, 9}));
    EXPECT_EQ(data.before_first_review_ads_lvls_list, (std::vector<int>{4}));
    // Rank 4 has passed the thresholds 0 and 3 but not 6, so it is in the second league. Leagues
    // count from 1.
    EXPECT_EQ(UserProfile::LeagueOfRank(4, data.multiplayer_Rank_Value_For_LeagueList), 2);
}

TEST_F(RemoteConfigTest, ThemeShopLevelsKeepTheEntriesThatAreWholeNumbers) {
    // This list drops a bad entry and keeps the rest, leaving 16 and 40. In the other lists one
    // bad entry rejects the whole value.
    Publish(R"({"abtest_ingame_theme_display_levelno": "16,x,40,2.5"})");
    RemoteConfig& config = Launch();
    Fetch(config);
    EXPECT_EQ(config.remoteConfigData.abtest_ingame_theme_display_levelno_list, (std::vector<int>{16, 40}));
    EXPECT_TRUE(Logged("abtest_ingame_theme_display_levelno_list item \"x\""));
    EXPECT_TRUE(Logged("abtest_ingame_theme_display_levelno_list item \"2.5\""));
}

TEST_F(RemoteConfigTest, BadValuesLeaveOnlyTheirOwnFieldUnchanged) {
    // Each bad value fails in its own way: an empty entry, a letter, one number where a range
    // needs two, empty text, a count of zero, words for a number, a number above the 32-bit limit
    // of 2147483647, and "NaN". The good keys stand among them, so stopping at the first error
    // would lose some of those.
    Publish(R"({"JoinAIPlayerRatio": "1,,2", "multiplayer_AI_Emoji_Display": "1,x,0",
                "AIRematchCapRange": "5", "ask_AI_rematch_timeRang": "",
                "levelCountForAverage": 0, "Energy_refillDurationSeconds": "soon",
                "fb_login_reward": 99999999999, "multiplayer_opponentWaitTime": "NaN",
                "Energy_maxLivesCount": 8, "multiplayer_AI_RematchFrequency": "1,0", "RematchTimeIsUp_Time": 12.5})");
    RemoteConfig& config = Launch();
    Fetch(config);
    RemoteConfigData expected;
    expected.Energy_maxLivesCount = 8;
    expected.multiplayer_AI_RematchFrequency = "1,0";
    // The list is set by hand because assigning the text in a test does not rebuild it, and the
    // JSON holds both.
    expected.multiplayer_AI_RematchFrequency_List = {1, 0};
    expected.RematchTimeIsUp_Time = 12.5f;
    EXPECT_EQ(config.remoteConfigData.ToJson(), expected.ToJson());
    EXPECT_EQ(CacheText(), expected.ToJson());
    for (const char* key : {"JoinAIPlayerRatio", "multiplayer_AI_Emoji_Display", "AIRematchCapRange",
                            "ask_AI_rematch_timeRang", "levelCountForAverage", "Energy_refillDurationSeconds",
                            "fb_login_reward", "multiplayer_opponentWaitTime"}) {
        // Each refused key must be named in the log together with its value, so that a wrong entry
        // can be found.
        EXPECT_TRUE(Logged(std::string("RemoteConfig: ") + key + " = ")) << key;
    }
}

TEST_F(RemoteConfigTest, SideEffectsOfTheApply) {
    struct Case {
        int firstTimeLoaded;
        int lastUnlocked;
        int joystickDefault;
        int joystickAfter;  // -1: never written
    };
    // The joystick setting is written only when the first-load flag is 0 and the last unlocked
    // level is 1. The second row writes a real 0, which the read default of -1 tells apart from
    // the last two rows, where nothing may be written.
    const Case cases[] = {{0, 1, 1, 1}, {0, 1, 0, 0}, {1, 1, 1, -1}, {0, 2, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstTimeLoaded * 100 + c.lastUnlocked * 10 + c.joystickDefault);
        // All rounds share one SetUp, so this state is cleared by hand. The cache file stays, so a
        // launch begins with the last round's values until the fetch replaces them.
        engine::Prefs::DeleteAll();
        Service::Instance().Reset();
        UserProfile::ResetStatics();
        engine::Prefs::SetInt("FirstTimeGameLoaded", c.firstTimeLoaded);
        // The profile must exist, with its level set, before the launch, because applying the
        // values depends on how far the player has come.
        UserProfile& profile = MakeProfile();
        profile.SetLastUnlockLevel(c.lastUnlocked, GameModes::ClassicMode);
        Publish(
            R"({"ads_frequency_attempt": 4, "OtherModesUnlockLevel": 8, "SpotAd_Download_Start_SessionCount": 6,
                    "joystick_default": )" +
            std::to_string(c.joystickDefault) + "}");
        RemoteConfig& config = Launch();
        Fetch(config);
        EXPECT_EQ(AdsAttemptCounter::_AttemptCountToShowAd, 4);
        EXPECT_EQ(engine::Prefs::GetInt("OtherModesUnlockLevel"), 8);
        EXPECT_EQ(engine::Prefs::GetInt("SpotAd_Download_Start_SessionCount"), 6);
        EXPECT_EQ(engine::Prefs::GetInt("isJoyStickEnabled", -1), c.joystickAfter);
        EXPECT_EQ(profile.GetModeUnlockLevel(), 8);
        // Both objects go before the next round, which makes a profile and a configuration of its
        // own.
        engine::Destroy(config.gameObject());
        engine::Destroy(profile.gameObject());
        Step();
    }
}

TEST_F(RemoteConfigTest, APlainJsonCacheIsReadAndEncipheredByTheNextApply) {
    RemoteConfigData old;
    old.Energy_maxLivesCount = 9;
    // Written without enciphering on purpose. The launch must accept it, and since no fetch
    // follows, applying the cache is what rewrites the file in enciphered form.
    ASSERT_TRUE(engine::Files::WriteAtomic(RemoteConfigCache::Path(), old.ToJson()));
    GoOffline();
    RemoteConfig& config = Launch();
    EXPECT_EQ(config.remoteConfigData.Energy_maxLivesCount, 9);
    const std::string stored = *engine::Files::ReadText(RemoteConfigCache::Path());
    EXPECT_EQ(stored.find('{'), std::string::npos);
    EXPECT_EQ(CacheText(), old.ToJson());
}

TEST_F(RemoteConfigTest, AnOlderCacheKeepsDefaultsForWhatItLacksAndABrokenOneIsKeptAside) {
    // The cache holds a single key. It must give 75 for that field and leave the default in each
    // field it does not mention.
    ASSERT_TRUE(engine::Files::WriteAtomic(RemoteConfigCache::Path(),
                                           *DataEncryptor::Encrypt(R"({"giftTimerEasy": 75})")));
    GoOffline();
    RemoteConfig& config = Launch();
    RemoteConfigData expected;
    expected.giftTimerEasy = 75;
    EXPECT_EQ(config.remoteConfigData.ToJson(), expected.ToJson());
    Restart(config);

    // The text deciphers correctly and then fails as JSON, so this reaches the parser's error path
    // and not the decryption's.
    ASSERT_TRUE(engine::Files::WriteAtomic(RemoteConfigCache::Path(), *DataEncryptor::Encrypt("{ not json")));
    GoOffline();
    // Drops the lines of the first launch, so the message below must come from this one.
    ClearLog();
    EXPECT_EQ(Launch().remoteConfigData.ToJson(), RemoteConfigData().ToJson());
    EXPECT_TRUE(Logged("RemoteConfigData.json cannot be read"));
    // The unreadable content has been replaced by a complete set of defaults that the next run can
    // read.
    EXPECT_EQ(CacheText(), RemoteConfigData().ToJson());
}

TEST_F(RemoteConfigTest, FetchOutcomesOnlyLogAndTheServiceCachesForTwoHours) {
    Publish(R"({"Energy_maxLivesCount": 6})");
    auto now = Service::Clock::now();
    // The clock reads the local variable by reference, so adding to it moves the service's time
    // without waiting.
    Service::Instance().SetClock([&now] { return now; });
    RemoteConfig& config = Launch();

    struct Case {
        Service::ScriptedFetch outcome;
        const char* requestLine;
        const char* statusLine;
    };
    // Two lines are checked per outcome, one for how the request ended and one for the state of
    // the service. They can differ: a pending fetch counts as a completed request, yet brings no
    // values.
    const Case cases[] = {
        {Service::ScriptedFetch::Pending, "Fire <><> Fetch completed successfully!",
         "Latest Fetch call still pending."},
        {Service::ScriptedFetch::Throttled, "Fire <><> Fetch encountered an error.",
         "Fetch throttled until "},
        {Service::ScriptedFetch::Failed, "Fire <><> Fetch encountered an error.",
         "Fetch failed for unknown reason"},
        {Service::ScriptedFetch::Canceled, "Fire <><> Fetch canceled.", "Fetch failed for unknown reason"},
    };
    for (const Case& c : cases) {
        ClearLog();
        // The time passed along is when fetching is allowed again. Of the four cases, only the
        // throttled one has a status line that names a time.
        Service::Instance().ScriptNextFetch(c.outcome, now + std::chrono::minutes(5));
        Fetch(config);
        EXPECT_TRUE(Logged(c.requestLine)) << c.statusLine;
        EXPECT_TRUE(Logged(c.statusLine));
        // The address already offers 6, so staying at the default 5 shows that no scripted outcome
        // applied anything.
        EXPECT_EQ(config.remoteConfigData.Energy_maxLivesCount, 5);
    }

    Fetch(config);
    EXPECT_EQ(config.remoteConfigData.Energy_maxLivesCount, 6);
    // One read in total, so the four scripted fetches never touched the address.
    EXPECT_EQ(Service::Instance().AddressReads(), 1);
    Publish(R"({"Energy_maxLivesCount": 4})");
    // 119 minutes is just inside the two hours, so the new value 4 is not seen yet. Two more
    // minutes make 121, and the next fetch reads the address again.
    now += std::chrono::minutes(119);
    Fetch(config);
    EXPECT_EQ(Service::Instance().AddressReads(), 1);  // served from the service's own cache
    EXPECT_EQ(config.remoteConfigData.Energy_maxLivesCount, 6);
    now += std::chrono::minutes(2);
    Fetch(config);
    EXPECT_EQ(Service::Instance().AddressReads(), 2);
    EXPECT_EQ(config.remoteConfigData.Energy_maxLivesCount, 4);
}

// Answers on the loopback interface with a JSON body.
class JsonServer {
public:
    // The body is moved into the handler, so it lives as long as the server does. Each request
    // gets the same answer, whatever it asks for.
    explicit JsonServer(std::string body)
        : server_([body = std::move(body)](testing::LoopbackServer::Line& line, const testing::SeenRequest&) {
              line.Reply(200, body, "Content-Type: application/json\r\n");
          }) {}
    std::string Url() const { return server_.Url("/remote-config.json"); }

private:
    testing::LoopbackServer server_;
};

TEST_F(RemoteConfigTest, ValuesCanComeFromAnHttpAddress) {
    JsonServer server(R"({"theme_tooltip_level": 21})");
    Service::Instance().SetAddress(server.Url());
    RemoteConfig& config = Launch();
    // Fetch cannot be used here because it waits for file reads. An HTTP answer comes from a
    // worker, so the test waits for those and then runs four frames to deliver it.
    config.FetchDataAsync();
    Step();
    ASSERT_TRUE(engine::Http::WaitForWorkers(std::chrono::seconds(10)));
    Step(4);
    EXPECT_EQ(config.remoteConfigData.theme_tooltip_level, 21);
    EXPECT_TRUE(config.isServiceReady);
}

TEST_F(RemoteConfigTest, OutsideValuesAreBoundedInDepthAndSizeAndComeOnlyFromRegularFiles) {
    // The brackets take 120000 characters, far below the size limit of 1048576 bytes, so only the
    // depth can be the reason for refusing this document. A parser that calls itself for each
    // level could run out of stack on it.
    constexpr int kDeep = 60000;
    const std::string deep =
        R"({"theme_tooltip_level": 21, "nested": )" + std::string(kDeep, '[') + std::string(kDeep, ']') + "}";
    const std::string large =
        R"({"theme_tooltip_level": 21, "padding": ")" + std::string(2 << 20, 'p') + "\"}";
    // Opening a pipe that nobody writes to would block the reading thread, and /dev/zero never
    // comes to an end. Both must be refused by their kind, or the ten-second wait in Settle would
    // fail.
    const auto pipe = dataDir() / "remote-pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const std::string& address :
         {std::string("deep"), std::string("large"), pipe.string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(address);
        // The first two entries are labels for documents to publish, while the others are used as
        // addresses.
        if (address == "deep")
            Publish(deep);
        else if (address == "large")
            Publish(large);
        else
            Service::Instance().SetAddress(address);
        RemoteConfig& config = Launch();
        // Cleared after the launch, so that the count of refusals covers the fetch alone.
        ClearLog();
        Fetch(config);
        // 15 is the default and 21 is what the refused documents carry, so no part of them may
        // have been applied.
        EXPECT_EQ(config.remoteConfigData.theme_tooltip_level, 15);
        EXPECT_FALSE(config.isServiceReady);
        int refusals = 0;
        for (const auto& line : lines_)
            refusals += line.text.find("remote config fetch failed") != std::string::npos;
        // Exactly one line: a refusal must be reported, but not repeated.
        EXPECT_EQ(refusals, 1);
        Restart(config);
    }
}

TEST_F(RemoteConfigTest, AnHttpAnswerOverAMegabyteIsRefused) {
    // The padding is 2097152 bytes, twice the limit, in otherwise valid JSON, so size is the only
    // ground for refusing it.
    JsonServer server(R"({"theme_tooltip_level": 21, "padding": ")" + std::string(2 << 20, 'p') + "\"}");
    Service::Instance().SetAddress(server.Url());
    RemoteConfig& config = Launch();
    config.FetchDataAsync();
    Step();
    ASSERT_TRUE(engine::Http::WaitForWorkers(std::chrono::seconds(10)));
    Step(4);
    EXPECT_EQ(config.remoteConfigData.theme_tooltip_level, 15);
    EXPECT_TRUE(Logged("larger than 1048576 bytes"));
}

TEST_F(RemoteConfigTest, TheTableHasEveryFieldOnceAndTheFetchOrderCoversTheFetchedOnes) {
    const auto& fields = RemoteConfigTable::Fields();
    EXPECT_EQ(fields.size(), 133u);
    int fetched = 0, lists = 0;
    for (const RemoteConfigField& field : fields) {
        fetched += field.fetched ? 1 : 0;
        // A field with a source is a list worked out from another field's text.
        lists += field.source != nullptr ? 1 : 0;
        // Comparing addresses also proves that the names are unique: with two fields of one name,
        // Find would return the same entry for both and one of them would fail.
        EXPECT_EQ(RemoteConfigTable::Find(field.name), &field);
    }
    // The other 16 of the 133 fields are never taken from a fetch, and the eight lists are counted
    // separately from that.
    EXPECT_EQ(fetched, 117);
    EXPECT_EQ(lists, 8);
    ASSERT_EQ(RemoteConfigTable::FetchOrder().size(), 117u);
    // Each name in the order must belong to a field marked as fetched, so a misspelt or unfetched
    // key is caught here and not passed over at run time.
    for (std::string_view key : RemoteConfigTable::FetchOrder()) {
        const RemoteConfigField* field = RemoteConfigTable::Find(key);
        ASSERT_NE(field, nullptr) << key;
        EXPECT_TRUE(field->fetched) << key;
    }
}

}  // namespace
}  // namespace game
