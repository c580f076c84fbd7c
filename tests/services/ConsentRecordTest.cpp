// The consent record: loading with the re-consent step, the region test, erasure and the local wipe,
// the owed logout, the erasure time stamp, the support id and the cloud merge.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "base/ScreenNames.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/storage/Paths.h"
#include "engine/time/Clock.h"
#include "engine/time/ManualClock.h"
#include "services/social/FacebookManager.h"
#include "services/consent/SupportId.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// 2026-03-07 14:00:00 UTC.
constexpr long long kNow = 1772892000;

// Fixes the clock at kNow, so that stored times can be written as distances from it and "due" has
// an exact edge.
class ConsentRecordTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The clock has a zero offset from UTC, so local and UTC times agree and the expected
        // stamps do not depend on the machine's time zone.
        clock_ = std::make_shared<engine::ManualClock>(engine::DateTime::FromUnixSeconds(kNow),
                                                       engine::TimeSpan{}, false);
        engine::Clock::SetSource(clock_);
    }
    void TearDown() override {
        // The source is global, so it is taken away after every test; other suites would otherwise
        // go on reading this fixed time.
        engine::Clock::SetSource(nullptr);
        ServicesFixture::TearDown();
    }
    // Adding the component is enough to run the controller's wake-up, including the check for a
    // due erasure, so stored values must be prepared before this call.
    GDPRController& Wake() { return Make("GDPRController").AddComponent<GDPRController>(); }
    // Creates the missing parent folders first, since opening a stream for writing does not make
    // them.
    static void Touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }

    std::shared_ptr<engine::ManualClock> clock_;
};

// GDPRPopupNewFlow decides whether an earlier consent still holds. A popup mark without it comes
// from the earlier flow: the mark is deleted, so the question is asked again, and the new key
// becomes 2. With the key already at 2, the same popup mark is kept.
TEST_F(ConsentRecordTest, TheReConsentStepAsksAgainOnlyAfterAnEarlierFlow) {
    struct Case {
        const char* name;
        int earlierPopup;  // -1: absent
        int earlierNewFlow;
        bool popupAfter;
        int newFlowAfter;
    };
    const Case cases[] = {
        {"fresh install", -1, -1, false, 1},
        {"consent under the earlier flow", 1, -1, false, 2},
        {"consent under this flow", 1, 2, true, 2},
        {"first tip not shown yet", -1, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from empty preferences, so the keys written while loading one row
        // cannot reach the next.
        Prefs::DeleteAll();
        // A value of -1 writes nothing, because an absent key and a stored 0 are different cases
        // here.
        if (c.earlierPopup >= 0) Prefs::SetInt("GDPRPopup", c.earlierPopup);
        if (c.earlierNewFlow >= 0) Prefs::SetInt("GDPRPopupNewFlow", c.earlierNewFlow);
        GDPRController::GetGDPR_Data();
        EXPECT_EQ(Prefs::HasKey("GDPRPopup"), c.popupAfter);
        EXPECT_EQ(Prefs::GetInt("GDPRPopupNewFlow"), c.newFlowAfter);
    }
}

TEST_F(ConsentRecordTest, TheRecordReadsItsDefaultsAndKeepsWhatWasSet) {
    GDPRController::GetGDPR_Data();
    // A reference to the static record, so it shows the state only until the next load overwrites
    // it.
    const GDPRController::GDPR_Data& fresh = GDPRController::UserGDPR_Data;
    EXPECT_FALSE(fresh.ConsentReceived);
    EXPECT_EQ(fresh.ConsentTimeStamp, "NULL");
    EXPECT_FALSE(fresh.GDPR_user);
    EXPECT_TRUE(fresh.ads_personalized_status) << "personalised ads on";
    EXPECT_FALSE(fresh.ads_personalized_modified);
    EXPECT_EQ(fresh.DeleteReqTime, "NULL");
    EXPECT_EQ(fresh.DeleteReqCurretTimeStamp, "NULL");

    Prefs::SetInt("ConsentReceived", 1);
    Prefs::SetString("ConsentTimeStamp", "1772800000");
    Prefs::SetInt("GDPR_user", 2);  // only 1 reads as true
    Prefs::SetInt("ads_personalized_status", 0);
    Prefs::SetInt("ads_personalized_modified", 1);
    Prefs::SetString("ads_personalized_timeStamp", "1772800100");
    Prefs::SetString("DataEraseEndDate", "1773500000");
    Prefs::SetInt("DeleteReqStatus", 1);
    Prefs::SetString("DeleteReqCurrentTimeStamp", "1772800200");
    GDPRController::GetGDPR_Data();
    // A copy, unlike the reference above, so these checks stay with what this load produced.
    const GDPRController::GDPR_Data loaded = GDPRController::UserGDPR_Data;
    EXPECT_TRUE(loaded.ConsentReceived);
    EXPECT_EQ(loaded.ConsentTimeStamp, "1772800000");
    EXPECT_FALSE(loaded.GDPR_user);
    EXPECT_FALSE(loaded.ads_personalized_status);
    EXPECT_TRUE(loaded.ads_personalized_modified);
    EXPECT_EQ(loaded.ads_personalized_timeStamp, "1772800100");
    EXPECT_EQ(loaded.DeleteReqTime, "1773500000");
    EXPECT_TRUE(loaded.DeleteReqStatus);
    EXPECT_EQ(loaded.DeleteReqCurretTimeStamp, "1772800200");

    // Stored and read back unchanged; the erasure fields are not the writer's.
    Prefs::DeleteAll();
    // The preferences are empty but the record in memory still holds the values loaded above, so
    // whatever appears in storage now was put there by this call.
    GDPRController::SetGDPR_Data();
    EXPECT_FALSE(Prefs::HasKey("DataEraseEndDate"));
    EXPECT_FALSE(Prefs::HasKey("DeleteReqStatus"));
    GDPRController::GetGDPR_Data();
    EXPECT_EQ(GDPRController::UserGDPR_Data.ads_personalized_timeStamp, "1772800100");
    // The default of -1 tells a stored 0 from a missing key: the 2 read earlier as false is
    // written back as 0.
    EXPECT_EQ(Prefs::GetInt("GDPR_user", -1), 0);
}

// The test compares currency codes letter by letter, so "gbp" is outside although "GBP" is inside,
// and an empty code is outside as well.
TEST_F(ConsentRecordTest, TheRegionTestTakesTheTenCodesExactly) {
    GDPRController& controller = Wake();
    ASSERT_EQ(controller.lstEuropeCountryCode.size(), 10u);
    struct Case {
        const char* code;
        bool inside;
    };
    // Inside and outside codes alternate, so each call must overwrite the previous answer in all
    // three places: the controller's flag, the record and the stored preference.
    for (const Case& c : {Case{"GBP", true}, Case{"gbp", false}, Case{"EUR", true}, Case{"USD", false},
                          Case{"HRK", true}, Case{"", false}}) {
        SCOPED_TRACE(c.code);
        controller.checkCountry(c.code);
        EXPECT_EQ(controller.isEuropeCountry, c.inside);
        EXPECT_EQ(GDPRController::UserGDPR_Data.GDPR_user, c.inside);
        EXPECT_EQ(Prefs::GetInt("GDPR_user", -1), c.inside ? 1 : 0);
    }
}

TEST_F(ConsentRecordTest, AnErasureAMinuteAheadIsPendingAndDeletesNothing) {
    Touch(dataDir() / "LevelData" / "Level-1.xml");
    // Sixty seconds after the fixed time, so the request is recorded but not yet due.
    GDPRController::SetDeleteReqTime(std::to_string(kNow + 60));
    Prefs::SetInt("TutorialBegin", 1);
    EXPECT_TRUE(GDPRController::UserGDPR_Data.DeleteReqStatus);
    EXPECT_TRUE(GDPRController::IsDeleteRequestInProcess());
    EXPECT_TRUE(fs::exists(dataDir() / "LevelData" / "Level-1.xml"));
    EXPECT_EQ(Prefs::GetInt("TutorialBegin"), 1);
    EXPECT_EQ(Prefs::GetInt("DeleteReqStatus"), 1);

    // Only the end date is removed, and the request then no longer counts as in process although
    // its status is still 1. The date, not the status, decides that answer.
    GDPRController::CancelDataDeleteReq();
    EXPECT_FALSE(Prefs::HasKey("DataEraseEndDate"));
    EXPECT_EQ(Prefs::GetInt("DeleteReqStatus"), 1) << "cancelling deletes the date only";
    EXPECT_FALSE(GDPRController::IsDeleteRequestInProcess());
}

TEST_F(ConsentRecordTest, AnUnreadableErasureTimeIsNotDueAndWipesNothing) {
    // The values cover the word used for an unset date, an empty string, a letter among the
    // digits, a fraction, and a number too large for 64 bits. Each must be refused as a whole;
    // reading only the leading digits could make a wrong date look due.
    for (const char* stored : {"NULL", "", "17728920x0", "1772892000.5", "99999999999999999999"}) {
        SCOPED_TRACE(stored);
        // Cleared on each pass, so the count below means one log line for each unreadable value.
        warnings.clear();
        Prefs::SetString("DataEraseEndDate", stored);
        Prefs::SetInt("TutorialBegin", 1);
        EXPECT_FALSE(GDPRController::IsDeleteRequestInProcess());
        EXPECT_EQ(Prefs::GetInt("TutorialBegin"), 1);
        EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST_F(ConsentRecordTest, ADueErasureWipesTheDataFolderButNotThroughLinksOrTheEngineFolders) {
    // Sits beside the data folder, not in it, and carries its name, so whatever is lost from it
    // can only have been reached through a link.
    const fs::path outside = dataDir().parent_path() / (dataDir().filename().string() + "-outside");
    Touch(outside / "keep.txt");
    Touch(dataDir() / "LevelData" / "Level-1.xml");
    Touch(dataDir() / "Multiplayer" / "deep" / "a.bin");
    Touch(dataDir() / "CapturedScreen.png");
    Touch(dataDir() / "engine" / "state");
    Touch(dataDir() / "Runtime" / "cache");
    // Needs a file system that tells upper and lower case apart; otherwise this folder and the one
    // named engine would be the same.
    Touch(dataDir() / "Engine" / "not-ours");  // only the exact name is the engine's data folder
    // One link stands at the top of the data folder and the next one lies inside a folder that is
    // itself deleted, so both the outer pass and the recursive delete are tested.
    fs::create_directory_symlink(outside, dataDir() / "planted");
    fs::create_directory_symlink(outside, dataDir() / "LevelData" / "inner-link");
    Prefs::SetInt("LevelStart_CommonClassicMode", 5);
    Prefs::SetInt("GDPRPopup", 1);

    // A time equal to the present already counts as due. The second pass, an hour late, runs on a
    // folder that has been emptied, so wiping twice must also work.
    for (const long long due : {kNow, kNow - 3600}) {
        SCOPED_TRACE(due);
        GDPRController::SetDeleteReqTime(std::to_string(due));
        EXPECT_FALSE(GDPRController::IsDeleteRequestInProcess());
    }

    EXPECT_TRUE(fs::exists(outside / "keep.txt")) << "nothing behind a link is deleted";
    // symlink_status looks at the link itself. A plain exists() would follow it and answer for the
    // target folder, which is still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dataDir() / "planted"))) << "the link itself is gone";
    EXPECT_FALSE(fs::exists(dataDir() / "LevelData"));
    EXPECT_FALSE(fs::exists(dataDir() / "Multiplayer"));
    EXPECT_FALSE(fs::exists(dataDir() / "CapturedScreen.png"));
    EXPECT_FALSE(fs::exists(dataDir() / "Engine"));
    EXPECT_TRUE(fs::exists(dataDir() / "engine" / "state"));
    EXPECT_TRUE(fs::exists(dataDir() / "Runtime" / "cache"));
    // Every preference is gone; the owed logout is noted and the record reloads as a fresh install's.
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"GDPRPopupNewFlow", "IsRequiredToLogoutFB"}));
    EXPECT_EQ(Prefs::GetInt("IsRequiredToLogoutFB"), 1);
    EXPECT_EQ(Prefs::GetInt("GDPRPopupNewFlow"), 1);
    // The base fixture's data folder does not contain this one, so the test removes it itself.
    fs::remove_all(outside);
}

TEST_F(ConsentRecordTest, AWipeAtWakeUpStartsTheGameAgainFromTheLoadingScene) {
    int loadingBuilt = 0;
    engine::SceneManager::Register(screen_names::kLoadingScene, [&] { ++loadingBuilt; });
    // One second in the past, so the erasure is found due during the wake-up itself, with no call
    // from the test.
    Prefs::SetString("DataEraseEndDate", std::to_string(kNow - 1));
    Prefs::SetInt("GDPRPopup", 1);
    // Set in memory only. The wipe clears the preferences, and this shows that the static record
    // is loaded again as well.
    GDPRController::UserGDPR_Data.ConsentReceived = true;
    Wake();
    Advance(0.5);
    EXPECT_EQ(loadingBuilt, 1);
    EXPECT_FALSE(GDPRController::UserGDPR_Data.ConsentReceived) << "the old record is not kept in memory";
    EXPECT_EQ(Prefs::GetInt("GDPRPopupNewFlow"), 1) << "a fresh install again";
    ASSERT_NE(GDPRController::Registered(), nullptr) << "the controller is kept across the load";
}

// An erasure leaves a flag for the Facebook logout, which is settled when a login answer arrives.
// The first login has no flag and stays; the second finds it, ends logged out and sets the flag
// back to 0, so a later login is not undone.
TEST_F(ConsentRecordTest, TheOwedLogoutHappensOnTheNextLoginAnswer) {
    Wake();
    auto& social = Make("FacebookManager").AddComponent<FacebookManager>();
    social.InitFacebook();
    social.Login();
    EXPECT_TRUE(social.IsUserLoggedIn()) << "nothing is owed yet";
    Prefs::SetInt("IsRequiredToLogoutFB", 1);
    social.Login();
    EXPECT_FALSE(social.IsUserLoggedIn());
    EXPECT_EQ(Prefs::GetInt("IsRequiredToLogoutFB"), 0);
}

// The due time is the date seven days later with the clock time replaced: 3 March 08:15:42 gives
// 10 March 23:59:00. The hour of the request has no effect.
TEST_F(ConsentRecordTest, TheErasureTimeIsAWeekOnAtOneMinuteToMidnight) {
    const auto serverTime = engine::DateTime::FromParts(2026, 3, 3, 8, 15, 42).value();
    const auto due = engine::DateTime::FromParts(2026, 3, 10, 23, 59, 0).value();
    EXPECT_EQ(GDPRController::GetDataErasureTimestampServer(serverTime),
              GDPRController::GetCurrentTimestampServer(due));
    EXPECT_EQ(GDPRController::GetCurrentTimestampServer(due), "1773187140");
    // 28 December plus seven days is 4 January of the next year, so month and year both roll over.
    // The 59 seconds of the request are dropped too.
    const auto lateInMonth = engine::DateTime::FromParts(2026, 12, 28, 23, 59, 59).value();
    EXPECT_EQ(
        GDPRController::GetDataErasureTimestampServer(lateInMonth),
        GDPRController::GetCurrentTimestampServer(engine::DateTime::FromParts(2027, 1, 4, 23, 59).value()));
    // With this flag the wait is five minutes from the given time, with no move to the end of the
    // day. It is static and changes every later result, so it comes after the checks of the week.
    GDPRController::isDevelopmentBuild = true;
    EXPECT_EQ(GDPRController::GetDataErasureTimestampServer(serverTime),
              GDPRController::GetCurrentTimestampServer(serverTime.AddMinutes(5)));

    // Takes the time from the engine clock, fixed at kNow, and not from a server time passed in.
    EXPECT_EQ(GDPRController::GetCurrentTime(), std::to_string(kNow));
    const auto back = GDPRController::UnixTimeStampToDateTime("1773187140");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Day(), 10);
    EXPECT_EQ(back->Hour(), 23);
}

TEST_F(ConsentRecordTest, TheSupportIdHidesTheIdentityAndTheInverseRestoresIt) {
    ASSERT_TRUE(support_id::IsValidAlphabet(support_id::kDefaultAlphabet));
    EXPECT_FALSE(support_id::IsValidAlphabet("abc"));
    EXPECT_EQ(GDPRController::GetEncryptedUniqueId(""), "");
    // An id without a region prefix and colon is returned as it is.
    EXPECT_EQ(GDPRController::GetEncryptedUniqueId("local-device-7"), "local-device-7");
    EXPECT_FALSE(Prefs::HasKey("EncryptedUIDExtra")) << "nothing drawn for an id left as it is";

    struct Case {
        const char* uid;
        // How many random characters end the shown id. The length stands for the region, which is
        // otherwise left out: five for us-west-2, four for ap-southeast-1.
        std::size_t randomLength;
    };
    for (const Case& c : {Case{"us-west-2:3f2a9c1e-77b0-4d2a-9e51-0c6b1d2e3f40", 5},
                          Case{"ap-southeast-1:0b8e2d7c-1a2b-4c3d-8e9f-a0b1c2d3e4f5", 4}}) {
        SCOPED_TRACE(c.uid);
        const std::string shown = GDPRController::GetEncryptedUniqueId(c.uid);
        const std::string again = GDPRController::GetEncryptedUniqueId(c.uid);
        EXPECT_EQ(shown, again) << "the random part is drawn once and reused";
        // Five characters are stored whatever the region; a region that needs four uses the first
        // four of them.
        const std::string extra = Prefs::GetString("EncryptedUIDExtra");
        ASSERT_EQ(extra.size(), 5u);
        // The identifier has dashes of its own, so the last one is searched for. The random part
        // is drawn from the alphabet, which has no dash, so the last dash is the separator.
        const std::size_t dash = shown.rfind('-');
        ASSERT_NE(dash, std::string::npos);
        EXPECT_EQ(shown.size() - dash - 1, c.randomLength);
        // The random part is moved one place like the rest of the id, so the stored text is
        // shifted before it is compared.
        EXPECT_EQ(shown.substr(dash + 1),
                  support_id::Shift(extra.substr(0, c.randomLength), support_id::kDefaultAlphabet, 1));
        EXPECT_EQ(shown.find(':'), std::string::npos);
        // The inverse has only the shown text to work from: it takes the region from the length of
        // the random part and puts the colon back.
        EXPECT_EQ(GDPRController::GetDecryptedUniqueId(shown), c.uid);
    }
    // A stored random part that was tampered with is drawn again, with one log line.
    Prefs::SetString("EncryptedUIDExtra", "AB-\n!");
    warnings.clear();
    const std::string redrawn = GDPRController::GetEncryptedUniqueId("eu-west-1:abc");
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(Prefs::GetString("EncryptedUIDExtra").find_first_not_of(support_id::kDefaultAlphabet),
              std::string::npos);
    // eu-west-1 also gets four random characters, and the inverse reads four as ap-southeast-1, so
    // that is the region it returns here.
    EXPECT_EQ(GDPRController::GetDecryptedUniqueId(redrawn), "ap-southeast-1:abc");
    EXPECT_EQ(GDPRController::GetDecryptedUniqueId("us-west-2:abc"), "us-west-2:abc");
    EXPECT_EQ(GDPRController::GetDecryptedUniqueId(""), "");
}

TEST_F(ConsentRecordTest, TheScrambleMovesEachCharacterOnePlaceAndWraps) {
    const std::string_view alphabet = support_id::kDefaultAlphabet;
    std::string whole(alphabet);
    const std::string moved = support_id::Shift(whole, alphabet, 1);
    // Each character becomes the next one in the alphabet and the last becomes the first, so
    // shifting the whole alphabet equals moving its first character to the end.
    EXPECT_EQ(moved, whole.substr(1) + whole.front());
    EXPECT_EQ(support_id::Shift(moved, alphabet, -1), whole);
    EXPECT_EQ(support_id::Shift("-A-", alphabet, 1), "-A-") << "other characters stay";
    // The identifier reversed, then one place on.
    EXPECT_EQ(
        support_id::Encrypt("eu-west-1:" + std::string(1, alphabet[0]) + alphabet[1], "55555", alphabet),
        support_id::Shift(std::string(1, alphabet[1]) + alphabet[0] + "-5555", alphabet, 1));
}

// Choices and erasure requests are merged separately, each by its own time stamp, and the server's
// value is taken only when its stamp is strictly later.
TEST_F(ConsentRecordTest, TheCloudMergeTakesOnlyLaterChoicesAndRequests) {
    GDPRController::UserGDPR_Data.ads_personalized_timeStamp = "1772800000";
    GDPRController::UserGDPR_Data.ads_personalized_status = true;
    GDPRController::UserGDPR_Data.DeleteReqCurretTimeStamp = "1772800000";

    GDPRController::ServerConsentData older;
    // Earlier than the record's 1772800000, so the server's false must not replace the local true.
    older.ads_personalized_timeStamp = "1772700000";
    older.ads_personalized_status = false;
    older.delete_request_current_timestamp = "1772800000";  // not later: the record stays
    older.delete_request_status = true;
    older.delete_request_timestamp = "1773400000";
    GDPRController::CheckForServerData(older);
    EXPECT_TRUE(GDPRController::UserGDPR_Data.ads_personalized_status);
    EXPECT_FALSE(Prefs::HasKey("DataEraseEndDate"));
    EXPECT_EQ(Prefs::GetString("ads_personalized_timeStamp"), "1772800000") << "the record is stored";

    // Copied from the older data, so the refused status and erasure request are offered again.
    // Chiefly the stamps have moved on, and they now make both count.
    GDPRController::ServerConsentData newer = older;
    newer.ads_personalized_timeStamp = "1772900000";
    newer.ads_personalized_modified = true;
    newer.delete_request_current_timestamp = "1772900000";
    GDPRController::CheckForServerData(newer);
    EXPECT_FALSE(GDPRController::UserGDPR_Data.ads_personalized_status);
    EXPECT_TRUE(GDPRController::UserGDPR_Data.ads_personalized_modified);
    EXPECT_TRUE(GDPRController::UserGDPR_Data.DeleteReqStatus);
    EXPECT_EQ(Prefs::GetString("DataEraseEndDate"), "1773400000");
    EXPECT_EQ(Prefs::GetString("DeleteReqCurrentTimeStamp"), "1772900000");

    GDPRController::ServerConsentData withdrawn = newer;
    // Later than the 1772900000 just taken over, so this withdrawal wins and the stored end date
    // is removed.
    withdrawn.delete_request_current_timestamp = "1773000000";
    withdrawn.delete_request_status = false;
    withdrawn.ads_personalized_timeStamp = "NA";  // never set on the server
    withdrawn.ads_personalized_status = true;
    GDPRController::CheckForServerData(withdrawn);
    EXPECT_FALSE(Prefs::HasKey("DataEraseEndDate"));
    EXPECT_FALSE(GDPRController::UserGDPR_Data.ads_personalized_status) << "an unset stamp changes nothing";
}

}  // namespace
}  // namespace game::testing
