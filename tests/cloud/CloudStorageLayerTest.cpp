// Object storage through the cloud layer on the scripted cloud: the keys it asks for, the regions
// of the two storage clients, offline answers and an identity that cannot be had.

#include <gtest/gtest.h>

#include "engine/storage/Files.h"
#include "tests/cloud/CloudLayerFixture.h"

namespace {

using game::AWSManager;
using game::GameUserType;
using game::IpAddressManager;
using game::StorageListing;
using game::StorageObject;
using game::StorageStatus;

class CloudStorageLayerTest : public cloudtest::CloudLayerFixture {
protected:
    void SetUp() override {
        CloudLayerFixture::SetUp();
        // With an identity already stored, downloads need not fetch one. The tests about fetching
        // clear it again.
        AWSManager::SetUniqueId("us-west-2:5b2d1c3e-9a7f-4e61-b0d2-3c4b5a697887");
        // The outer name is the bucket and the inner one the full key, folders included.
        cloud_->objects["levels"]["Levels/Classic/3.zip"] = engine::ToBytes("pack three");
        cloud_->objects["levels"]["Levels/Classic/2.zip"] = engine::ToBytes("pack two");
        cloud_->objects["ads"]["HouseAds/list.csv"] = engine::ToBytes("id,name");
    }

    // status starts as Failure, so calls is what tells a failed answer from none at all, and it
    // also shows a callback that ran twice.
    struct Got {
        int calls = 0;
        StorageStatus status = StorageStatus::Failure;
        std::string content;
    };
    // The callback keeps a reference, so the Got must outlive the request. An object without
    // content is recorded as an empty string.
    game::CloudStorage::ObjectCallback Into(Got& got) {
        return [&got](StorageStatus status, const StorageObject& object) {
            ++got.calls;
            got.status = status;
            got.content = object.content ? engine::AsText(*object.content) : "";
        };
    }
};

TEST_F(CloudStorageLayerTest, AFolderAndAFileFetchThatObject) {
    Got got;
    AWSManager::DownLoadDataFromS3("levels", "Levels/Classic", "3.zip", Into(got));
    Advance(0.2);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.status, StorageStatus::Success);
    EXPECT_EQ(got.content, "pack three");
    // Comparing the whole log shows that one request was made, with folder and file joined by a
    // slash, and from which region.
    EXPECT_EQ(cloud_->storageLog, std::vector<std::string>{"us-west-2 GET levels Levels/Classic/3.zip"});

    Got missing;
    AWSManager::DownLoadDataFromS3("levels", "Levels/Classic", "9.zip", Into(missing));
    StorageListing listing;
    AWSManager::ListDataFromS3("levels", "Levels/Classic/",
                               [&](StorageStatus, const StorageListing& keys) { listing = keys; });
    Advance(0.2);
    EXPECT_EQ(missing.status, StorageStatus::Failure);
    // The keys come back sorted, although SetUp stored 3.zip before 2.zip.
    EXPECT_EQ(listing.keys, (std::vector<std::string>{"Levels/Classic/2.zip", "Levels/Classic/3.zip"}));
}

TEST_F(CloudStorageLayerTest, ATestDeviceReadsItsOwnRegionButHouseAdsAlwaysComeFromUsWest2) {
    AWSManager& manager = AWSManager::Instance();
    EXPECT_EQ(manager.S3Client()->region(), "us-west-2");  // before the environment is settled
    // Stands in for the address lookup: the type is settled first and the event raised after it,
    // so listeners find the new value.
    IpAddressManager::gameUserType = GameUserType::Local;
    IpAddressManager::OnIpAddressFetched.Invoke();
    EXPECT_EQ(manager.S3Client()->region(), "ap-southeast-1");
    // The house-ad client keeps its region through the switch, while the main client and the
    // identity pool follow the test user.
    EXPECT_EQ(manager.S3ClientSpoAd()->region(), "us-west-2");
    EXPECT_EQ(manager.Credentials()->poolId(), cloudtest::kTestPool);

    Got pack, ad;
    AWSManager::DownLoadDataFromS3("levels", "Levels/Classic", "3.zip", Into(pack));
    AWSManager::DownSpotAdLoadDataFromS3("ads", "HouseAds", "list.csv", Into(ad));
    Advance(0.2);
    EXPECT_EQ(pack.status, StorageStatus::Success);
    EXPECT_EQ(ad.content, "id,name");
    EXPECT_EQ(cloud_->storageLog, (std::vector<std::string>{"ap-southeast-1 GET levels Levels/Classic/3.zip",
                                                            "us-west-2 GET ads HouseAds/list.csv"}));
}

TEST_F(CloudStorageLayerTest, OfflineEveryStorageCallAnswersAtOnce) {
    Offline();
    Got download, ad;
    // Counts only answers that are both offline and empty, so 1 below means exactly one correct
    // answer.
    int listed = 0;
    std::pair<int, std::string> upload;
    AWSManager::DownLoadDataFromS3("levels", "Levels/Classic", "3.zip", Into(download));
    AWSManager::DownSpotAdLoadDataFromS3("ads", "HouseAds", "list.csv", Into(ad));
    AWSManager::ListDataFromS3("levels", "Levels/Classic/",
                               [&](StorageStatus status, const StorageListing& keys) {
                                   listed += status == StorageStatus::Offline && keys.keys.empty();
                               });
    // The path does not exist, so the expected network answer shows that being offline is reported
    // ahead of any trouble with the file.
    AWSManager::UploadDataToS3("/no/such/file", "f", "levels", "up",
                               [&](int status, const std::string& text) {
                                   upload = {status, text};
                               });
    // Before any frame.
    EXPECT_EQ(download.calls, 1);
    // The test never advances time, so these answers must have been given inside the calls
    // themselves.
    EXPECT_EQ(download.status, StorageStatus::Offline);
    EXPECT_EQ(ad.status, StorageStatus::Offline);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(upload, (std::pair<int, std::string>{-1, "Network Issue"}));
    EXPECT_TRUE(cloud_->storageLog.empty());
}

TEST_F(CloudStorageLayerTest, AnIdentityThatCannotBeHadFailsTheDownloadWithOneLine) {
    // Without a stored identity the download has to fetch one first, and the fake is told to fail
    // that fetch.
    AWSManager::SetUniqueId("");
    cloud_->identityAnswer = engine::cloud::FakeCloud::IdentityAnswer::Fails;
    Got got;
    AWSManager::DownLoadDataFromS3("levels", "Levels/Classic", "3.zip", Into(got));
    Advance(0.5);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.status, StorageStatus::Failure);
    EXPECT_EQ(LinesWith("AWS Exception"), 1);
    // The failure stops the chain before storage: no request goes out, and no identity event is
    // raised either.
    EXPECT_TRUE(cloud_->storageLog.empty());
    EXPECT_TRUE(idEvents_.empty());
}

TEST_F(CloudStorageLayerTest, AFreshInstallationFetchesTheIdentityThenDownloads) {
    AWSManager::SetUniqueId("");
    Got got;
    AWSManager::DownLoadDataFromS3("levels", "Levels/Classic", "3.zip", Into(got));
    Advance(0.5);
    EXPECT_EQ(got.status, StorageStatus::Success);
    // One download causes one fetch and one success event, and the identity is then stored.
    EXPECT_EQ(cloud_->fetches.size(), 1u);
    EXPECT_EQ(idEvents_, std::vector<bool>{true});
    EXPECT_FALSE(AWSManager::UniqueId().empty());
}

TEST_F(CloudStorageLayerTest, AnUploadPutsTheFileUnderItsFolder) {
    const std::filesystem::path file = dataDir() / "note.txt";
    ASSERT_TRUE(engine::Files::WriteAtomic(file, std::string_view("hello")).ok());
    std::pair<int, std::string> answer;
    AWSManager::UploadDataToS3(file.string(), "note.txt", "levels", "Support",
                               [&](int status, const std::string& text) {
                                   answer = {status, text};
                               });
    Advance(0.2);
    // Upload callbacks give a number and a text: 1 for success, 0 for a storage failure and -1
    // when offline.
    EXPECT_EQ(answer, (std::pair<int, std::string>{1, "Successful"}));
    EXPECT_EQ(engine::AsText(cloud_->objects["levels"]["Support/note.txt"]), "hello");
    // Repeats the same upload against failing storage. answer still holds 1 from the first, so the
    // 0 below can only come from the second callback.
    cloud_->failStorage = true;
    AWSManager::UploadDataToS3(file.string(), "note.txt", "levels", "Support",
                               [&](int status, const std::string& text) {
                                   answer = {status, text};
                               });
    Advance(0.2);
    EXPECT_EQ(answer.first, 0);
    // The service's error code is passed on within the text, so it is searched for and not
    // compared whole.
    EXPECT_NE(answer.second.find("InternalError"), std::string::npos);
}

}  // namespace
