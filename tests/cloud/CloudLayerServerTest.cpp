// The cloud layer on the signed client against moto_server and the web-service stand-in that
// scripts/cloud-server.sh starts, with every signature checked; skipped unless
// CORRIDORS_CLOUD_SETTINGS names the file it wrote (the cloud_server CTest fixture does).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "cloud/CloudLayer.h"
#include "cloud/DataBaseManager.h"
#include "cloud/ErasureRequests.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "menus/levels/LevelPack.h"
#include "tests/cloud/CloudLayerFixture.h"
#include "tests/menus/PackFixture.h"

namespace {

using namespace std::chrono_literals;
using engine::cloud::DbValue;
using engine::cloud::SentRequest;
using game::AWSManager;
using game::CloudItem;
using game::CloudSettings;
using game::DataType;
using game::GameUserType;
using game::IpAddressManager;
using game::QueryConditions;
using game::StorageObject;
using game::StorageStatus;
using Status = AWSManager::RequestStatus;

// The variable alone is not enough: the settings it leads to must also name an endpoint.
bool HaveServer() {
    const char* file = std::getenv("CORRIDORS_CLOUD_SETTINGS");
    return file && *file && CloudSettings::Read().endpointSet;
}

// The tables and buckets outlive a single test, so ids, folders and file names carry this number
// to keep one test's data from matching another's.
std::string Unique() {
    return std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Steps frames, letting the web workers finish between them, until `done` holds or ten seconds pass.
template <class Step, class Done>
bool RunUntil(Step step, Done done) {
    // The condition is checked before each wait, so one that already holds costs no frame.
    for (int i = 0; i < 400 && !done(); ++i) {
        (void)engine::Http::WaitForWorkers(25ms);
        step();
    }
    // Asked once more because the last frame may have fulfilled it. The condition is therefore
    // evaluated repeatedly and should have no side effects.
    return done();
}

// What every test here needs of the server: the settings, a signed cloud that reports what it sent,
// and the moto switch for the signature checks.
class ServerCloud {
public:
    // Keeps the settings as read, so a test can copy them, change the copy, and go back to the
    // originals later.
    void Start() {
        settings = CloudSettings::Read();
        CloudSettings::Set(settings);
        Install(settings);
    }
    // Rebuilds the cloud client from the given settings and leaves the global settings and the
    // member copy alone, so Install(settings) undoes an altered client. The requests already in
    // sent are kept. The observer points at this object, which therefore has to stay in place
    // while the client is in use.
    void Install(const CloudSettings& with) {
        cloud = game::CloudLayer::MakeSignedCloud(with);
        cloud->SetObserver([this](const SentRequest& request) { sent.push_back(request); });
        AWSManager::UseCloud(cloud);
    }
    void Stop() {
        AWSManager::UseCloud(nullptr);
        AWSManager::SetStorage(nullptr);
        engine::Http::Shutdown();
        CloudSettings::Set(CloudSettings{});
    }
    // Database and identity requests go by their operation name, such as GetId, while storage
    // requests go by their HTTP method, so "GET" counts listings and downloads alike.
    int Count(std::string_view action) const {
        int n = 0;
        for (const SentRequest& request : sent) n += request.action == action;
        return n;
    }
    CloudSettings settings;
    std::shared_ptr<engine::cloud::SignedCloud> cloud;
    // Filled in the order of sending; tests clear it after their preparations so that positions
    // and counts refer to the step under test.
    std::vector<SentRequest> sent;
};

class CloudLayerServerTest : public cloudtest::CloudLayerFixture {
protected:
    // The base set-up installs the scripted cloud and its own settings, so Start has to come after
    // it to replace both.
    void SetUp() override {
        if (!HaveServer()) GTEST_SKIP() << "no cloud server (CORRIDORS_CLOUD_SETTINGS)";
        CloudLayerFixture::SetUp();
        server_.Start();
        unique_ = Unique();
    }
    void TearDown() override {
        // GoogleTest runs TearDown after a skipped SetUp too, when nothing was started, so the
        // same check is needed here.
        if (!HaveServer()) return;
        // Whatever went wrong, no key reached the log.
        for (const std::string& line : lines_) {
            // Needs settings in which both values are filled in, since an empty text is found in
            // any line. The altered key of the erasure test still contains the original, so it
            // would be caught as well.
            EXPECT_EQ(line.find(server_.settings.secretAccessKey), std::string::npos) << line;
            EXPECT_EQ(line.find(server_.settings.sessionToken), std::string::npos) << line;
        }
        server_.Stop();
        CloudLayerFixture::TearDown();
    }
    template <class Done>
    bool Until(Done done) {
        // Stepping is a member of the fixture, so it is wrapped for the free helper.
        return RunUntil([this] { Step(); }, done);
    }
    // The text sent is the number of requests moto lets through before it starts checking: "0"
    // checks from the next one on, "inf" checks none. The switch belongs to the server and
    // outlasts the test, so whoever turns the checks off has to turn them on again.
    void SwitchChecks(bool on) {
        auto op = engine::Http::Post(server_.settings.database.BaseUrl("") + "/moto-api/reset-auth",
                                     on ? "0" : "inf", {{"Content-Type", "text/plain"}});
        ASSERT_TRUE(Until([&] { return op->IsDone(); }));
        ASSERT_TRUE(op->ok()) << op->error();
    }
    // The rows of `table` whose key attribute holds `id`.
    std::vector<CloudItem> RowsWith(const std::string& table, const std::string& key, const std::string& id) {
        // Turns the paged query into a plain result by stepping frames until the completed call. A
        // failed read comes without rows but completed, which also ends the wait.
        std::vector<CloudItem> rows;
        bool completed = false;
        AWSManager::QueryDataFromAWS(table, {{key, id, DataType::String, game::conditionExpression::Equals}},
                                     std::nullopt, std::nullopt, true, -1, {},
                                     [&](const std::optional<std::vector<CloudItem>>& page, bool last) {
                                         if (page) rows.insert(rows.end(), page->begin(), page->end());
                                         completed = last;
                                     });
        EXPECT_TRUE(Until([&] { return completed; }));
        return rows;
    }

    ServerCloud server_;
    std::string unique_;
};

// Three rows share a FacebookId that no other test uses, and are read back through that
// attribute's index with a limit of 1.
TEST_F(CloudLayerServerTest, AQueryWithLimitOnePagesRowByRow) {
    AWSManager::SetUniqueId("us-west-2:5b2d1c3e-9a7f-4e61-b0d2-3c4b5a697887");
    const std::string table = game::DataBaseManager::TABLE_UserProfile;
    int inserted = 0;
    for (int i = 0; i < 3; ++i)
        AWSManager::InsertDataInAWS(table,
                                    {{"UniqueId", "q" + unique_ + "-" + std::to_string(i), DataType::String},
                                     {"FacebookId", "fb" + unique_, DataType::String},
                                     {"TotalCoins", std::to_string(10 * i), DataType::Number}},
                                    [&](bool ok) { inserted += ok; });
    // Refused inserts add nothing to the count, so a failure shows as a wait that runs out.
    ASSERT_TRUE(Until([&] { return inserted == 3; }));

    std::vector<std::size_t> pageSizes;
    std::vector<bool> completions;
    AWSManager::QueryDataFromAWS(
        table, {{"FacebookId", "fb" + unique_, DataType::String, game::conditionExpression::Equals}},
        std::nullopt, std::string("FacebookId-index"), true, 1, {},
        [&](const std::optional<std::vector<CloudItem>>& rows, bool completed) {
            // 99 marks a failed page; it is larger than the limit, so the size check below rejects
            // it.
            pageSizes.push_back(rows ? rows->size() : 99);
            completions.push_back(completed);
        });
    ASSERT_TRUE(Until([&] { return !completions.empty() && completions.back(); }));
    std::size_t total = 0;
    for (std::size_t size : pageSizes) {
        EXPECT_LE(size, 1u);
        total += size;
    }
    EXPECT_EQ(total, 3u);
    // At least three calls, not exactly three: a page filled to its limit can still name a key to
    // continue from, so sizes of 1, 1, 1 and a closing 0 are as valid as 1, 1, 1.
    EXPECT_GE(completions.size(), 3u);
    // Comparing i + 1 leaves out the last entry, the one allowed to be completed.
    for (std::size_t i = 0; i + 1 < completions.size(); ++i) EXPECT_FALSE(completions[i]);
}

TEST_F(CloudLayerServerTest, ATestDeviceFetchesLevelsFromItsRegionAndHouseAdsFromUsWest2) {
    AWSManager::SetUniqueId("ap-southeast-1:5b2d1c3e-9a7f-4e61-b0d2-3c4b5a697887");
    // The type is set before the event is raised, so listeners already find it in place.
    IpAddressManager::gameUserType = GameUserType::Local;
    IpAddressManager::OnIpAddressFetched.Invoke();
    const std::string testBucket = server_.settings.levelBucketTest;
    const std::string liveBucket = server_.settings.levelBucketLive;
    const std::filesystem::path file = dataDir() / "3.zip";
    ASSERT_TRUE(engine::Files::WriteAtomic(file, std::string_view("pack three " + unique_)).ok());
    // Starts as status 0 with no text. The first wait ends when either changes, so a failure that
    // brings a message ends it too.
    std::pair<int, std::string> uploaded;
    AWSManager::UploadDataToS3(file.string(), "3.zip", testBucket, "Levels/Classic",
                               [&](int status, const std::string& text) {
                                   uploaded = {status, text};
                               });
    ASSERT_TRUE(Until([&] { return uploaded.first != 0 || !uploaded.second.empty(); }));
    ASSERT_EQ(uploaded, (std::pair<int, std::string>{1, "Successful"}));
    // Without the reset, the next wait would be satisfied at once by the status 1 of the first
    // upload.
    uploaded = {};
    AWSManager::UploadDataToS3(file.string(), "ads" + unique_ + ".csv", liveBucket, "HouseAds",
                               [&](int status, const std::string& text) {
                                   uploaded = {status, text};
                               });
    ASSERT_TRUE(Until([&] { return uploaded.first == 1; }));
    // Drops the uploads, so that entries 0 and 1 below are the two downloads.
    server_.sent.clear();

    std::string pack, ad;
    // Counts failures as well, so the wait ends either way and the text comparison reports what
    // went wrong.
    int answers = 0;
    AWSManager::DownLoadDataFromS3(testBucket, "Levels/Classic", "3.zip",
                                   [&](StorageStatus status, const StorageObject& object) {
                                       ++answers;
                                       if (status == StorageStatus::Success)
                                           pack = engine::AsText(*object.content);
                                   });
    AWSManager::DownSpotAdLoadDataFromS3(liveBucket, "HouseAds", "ads" + unique_ + ".csv",
                                         [&](StorageStatus status, const StorageObject& object) {
                                             ++answers;
                                             if (status == StorageStatus::Success)
                                                 ad = engine::AsText(*object.content);
                                         });
    ASSERT_TRUE(Until([&] { return answers == 2; }));
    EXPECT_EQ(pack, "pack three " + unique_);
    // Both uploads came from the same local file, so the advert holds the pack's text.
    EXPECT_EQ(ad, "pack three " + unique_);
    ASSERT_EQ(server_.sent.size(), 2u);
    // The level request follows the test environment's region, while the advert request goes to
    // us-west-2 although the user type is Local.
    EXPECT_EQ(server_.sent[0].region, "ap-southeast-1");
    EXPECT_NE(server_.sent[0].url.find("/Levels/Classic/3.zip"), std::string::npos);
    EXPECT_EQ(server_.sent[1].region, "us-west-2");
}

// Both callbacks run inside their calls, so the statuses are checked without a single frame.
// Nothing is sent, not even a request for the identity that is still missing.
TEST_F(CloudLayerServerTest, OfflineStorageCallsAnswerMinusOneAtOnce) {
    Offline();
    std::vector<int> statuses;
    AWSManager::DownLoadDataFromS3(
        server_.settings.levelBucketLive, "Levels/Classic", "3.zip",
        [&](StorageStatus status, const StorageObject&) { statuses.push_back(int(status)); });
    AWSManager::ListDataFromS3(
        server_.settings.levelBucketLive, "Levels/",
        [&](StorageStatus status, const game::StorageListing&) { statuses.push_back(int(status)); });
    EXPECT_EQ(statuses, (std::vector<int>{-1, -1}));
    EXPECT_TRUE(server_.sent.empty());
}

TEST_F(CloudLayerServerTest, AFreshInstallationsFirstDownloadFetchesTheIdentityFirst) {
    const std::string bucket = server_.settings.levelBucketLive;
    const std::filesystem::path file = dataDir() / "first.bin";
    ASSERT_TRUE(engine::Files::WriteAtomic(file, std::string_view("first " + unique_)).ok());
    int uploaded = 0;
    AWSManager::UploadDataToS3(file.string(), "first.bin", bucket, "Fresh" + unique_,
                               [&](int status, const std::string&) { uploaded = status; });
    ASSERT_TRUE(Until([&] { return uploaded == 1; }));
    server_.sent.clear();
    // The upload above went through without fetching an identity, so the download below is the
    // first operation that needs one.
    ASSERT_TRUE(AWSManager::UniqueId().empty());

    std::string content;
    AWSManager::DownLoadDataFromS3(
        bucket, "Fresh" + unique_, "first.bin", [&](StorageStatus status, const StorageObject& object) {
            // A failure is recorded as "?", which ends the wait and then fails the comparison.
            content = status == StorageStatus::Success ? engine::AsText(*object.content) : "?";
        });
    ASSERT_TRUE(Until([&] { return !content.empty(); }));
    EXPECT_EQ(content, "first " + unique_);
    EXPECT_EQ(idEvents_, std::vector<bool>{true});
    EXPECT_EQ(AWSManager::UniqueId().rfind("us-west-2:", 0), 0u);
    // The identity request must come first and the download last; the check leaves room for other
    // requests between them.
    ASSERT_GE(server_.sent.size(), 2u);
    EXPECT_EQ(server_.sent.front().action, "GetId");
    EXPECT_EQ(server_.sent.back().action, "GET");
    EXPECT_EQ(server_.Count("GetId"), 1);
}

// Follows one player through a request, a withdrawal that is refused, and one that succeeds,
// reading both tables after the changes.
TEST_F(CloudLayerServerTest, AnErasureRequestAndItsWithdrawalLeaveTheirRows) {
    const std::string id = "us-west-2:e" + unique_;
    AWSManager::SetUniqueId(id);
    const std::string profile = game::DataBaseManager::TABLE_UserProfile;
    std::vector<Status> answers;
    // The number of answers serves as the step counter: each wait below expects exactly one more.
    auto note = [&](Status status) { answers.push_back(status); };
    game::ErasureRequests::Request("1767500000", "1766900000", "2027-01-04 05:33:20", note);
    ASSERT_TRUE(Until([&] { return answers.size() == 1; }));
    ASSERT_EQ(answers[0], Status::Success);
    auto pending = RowsWith(AWSManager::kDeleteRequestTable, "Unique_Id", id);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].at("Delete_Time"), DbValue::Text("2027-01-04 05:33:20"));
    EXPECT_EQ(pending[0].at("GameName"), DbValue::Text(server_.settings.gameName));
    auto rows = RowsWith(profile, "UniqueId", id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("delete_request_status"), DbValue::Boolean(true));

    // Refused keys: the profile step fails, so the pending row stays.
    CloudSettings refused = server_.settings;
    // One extra letter in the secret spoils every signature, while the key id stays valid.
    refused.secretAccessKey += "x";
    server_.Install(refused);
    game::ErasureRequests::Withdraw("1766900100", note);
    ASSERT_TRUE(Until([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1], Status::Exception);
    // The working client has to be back before the rows are read, or the query would be refused
    // too.
    server_.Install(server_.settings);
    EXPECT_EQ(RowsWith(AWSManager::kDeleteRequestTable, "Unique_Id", id).size(), 1u);

    game::ErasureRequests::Withdraw("1766900200", note);
    ASSERT_TRUE(Until([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers[2], Status::Success);
    // The pending row disappears on success, but the profile row stays and just has its request
    // fields changed.
    EXPECT_TRUE(RowsWith(AWSManager::kDeleteRequestTable, "Unique_Id", id).empty());
    rows = RowsWith(profile, "UniqueId", id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("delete_request_status"), DbValue::Boolean(false));
    // The cleared timestamp is the text "NULL", not a missing attribute.
    EXPECT_EQ(rows[0].at("delete_request_timestamp"), DbValue::Text("NULL"));
    // Holds the time of the withdrawal that succeeded; the 1766900100 of the refused one left no
    // trace.
    EXPECT_EQ(rows[0].at("delete_request_current_timestamp"), DbValue::Text("1766900200"));
}

TEST_F(CloudLayerServerTest, KeysComeFromThePoolWhenTheSettingsHaveNone) {
    // The identity first, signed with the settings' keys as moto checks them.
    AWSManager& manager = AWSManager::Instance();
    Status first = Status::Processing;
    int fetches = 0;
    manager.FetchUserCognitoId([&](Status status) { first = status, ++fetches; });
    ASSERT_TRUE(Until([&] { return fetches == 1; }));
    // The first call fetches and the second finds the cached id, so it answers within the call and
    // needs no wait.
    manager.FetchUserCognitoId([&](Status status) { first = status, ++fetches; });
    ASSERT_EQ(first, Status::Success);
    const std::string id = AWSManager::UniqueId();

    // moto hands out fixed keys for an identity and checks nothing while its checks are off.
    SwitchChecks(false);
    // Works on a copy, so the full settings remain for SwitchChecks and for the log check in
    // TearDown.
    CloudSettings pooled = server_.settings;
    pooled.accessKeyId.clear();
    pooled.secretAccessKey.clear();
    pooled.sessionToken.clear();
    server_.Install(pooled);
    server_.sent.clear();
    // -1 means no answer yet; the callback turns it into 0 or 1.
    int written = -1;
    AWSManager::InsertDataInAWS(game::DataBaseManager::TABLE_UserProfile,
                                {{"UniqueId", id, DataType::String}, {"TotalCoins", "7", DataType::Number}},
                                [&](bool ok) { written = ok; });
    // The result is kept instead of asserted here, because a failed ASSERT would leave the test
    // with the server's checks still off.
    const bool finished = Until([&] { return written != -1; });
    SwitchChecks(true);
    ASSERT_TRUE(finished);
    EXPECT_EQ(written, 1);
    // The credentials are fetched before the write they sign. The identity is already known, so no
    // GetId appears, and the switch requests do not pass through the observed client.
    ASSERT_EQ(server_.sent.size(), 2u);
    EXPECT_EQ(server_.sent[0].action, "GetCredentialsForIdentity");
    EXPECT_EQ(server_.sent[1].action, "PutItem");
}

// The level packs end to end: the download handler lists the bucket and fetches the next pack
// through the cloud layer.
class CloudPacksServerTest : public game::testing::PackFixture {
protected:
    // Start follows the base set-up so that the server's settings and cloud are the ones in force.
    void SetUp() override {
        if (!HaveServer()) GTEST_SKIP() << "no cloud server (CORRIDORS_CLOUD_SETTINGS)";
        PackFixture::SetUp();
        server_.Start();
        IpAddressManager::gameUserType = GameUserType::Live;
        // The bucket name is a static shared with other tests, so the old value is kept for
        // TearDown.
        bucket_ = game::LevelPackBuckets::live;
        game::LevelPackBuckets::live = server_.settings.levelBucketLive;
    }
    void TearDown() override {
        if (!HaveServer()) return;
        // The pack fixture is torn down while the cloud it worked with is still installed.
        PackFixture::TearDown();
        game::LevelPackBuckets::live = bucket_;
        server_.Stop();
    }
    // Same switch as in CloudLayerServerTest, repeated because the two classes derive from
    // different fixtures.
    void SwitchChecks(bool on) {
        auto op = engine::Http::Post(server_.settings.database.BaseUrl("") + "/moto-api/reset-auth",
                                     on ? "0" : "inf", {{"Content-Type", "text/plain"}});
        ASSERT_TRUE(RunUntil([this] { Step(); }, [&] { return op->IsDone(); }));
        ASSERT_TRUE(op->ok()) << op->error();
    }

    ServerCloud server_;
    std::string bucket_;
};

// moto checks a listing's signature over the prefix with its "/" left unescaped, where the service
// escapes it, so it refuses every signed listing of a folder; this case runs with its checks off, as
// the REST client's listing case does.
TEST_F(CloudPacksServerTest, APlayerNearTheEndGetsTheNextPackFromTheBucket) {
    const auto storage = AWSManager::Instance().S3Client();
    // 0 means no answer yet, 1 stored, 2 refused, so the wait ends on a failure as well.
    int put = 0;
    storage->PutObject(game::LevelPackBuckets::live, "Levels/Classic/2.zip",
                       game::testing::MakePack(2, game::testing::LevelRange(201, 300), Scratch()),
                       [&](const engine::cloud::WriteAnswer& answer) { put = answer.error.empty() ? 1 : 2; });
    ASSERT_TRUE(RunUntil([this] { Step(); }, [&] { return put != 0; }));
    ASSERT_EQ(put, 1);
    // Places the player at 180 of 200 levels, close enough to the end for the handler to look for
    // more.
    SetPlayer(game::GameModes::ClassicMode, 180, 200);

    // Switched off after the pack has been stored, so that upload is still checked.
    SwitchChecks(false);
    handler_->CheckForRuntimeLevels(game::GameModes::ClassicMode);
    // The listing and the download have to finish before the checks come back on.
    Settle();
    SwitchChecks(true);

    // The 200 levels at the start and the pack's 201 to 300 make 300.
    EXPECT_EQ(profile_->GetTotalLevelsInMode(game::GameModes::ClassicMode), 300);
    // Samples the first, a middle and the last level of the pack.
    for (int level : {201, 250, 300})
        EXPECT_TRUE(engine::Files::IsFile(Installed("Levels", "Level-" + std::to_string(level) + ".xml")));
    EXPECT_EQ(server_.Count("GET"), 2);  // the listing and the pack
    // One identity fetch serves both the listing and the download.
    EXPECT_EQ(server_.Count("GetId"), 1);
}

}  // namespace
