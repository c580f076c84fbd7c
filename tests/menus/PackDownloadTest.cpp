// Level packs fetched for real through the storage stand-in: from a web server on 127.0.0.1 that
// serves a bucket folder, and from a folder in the data folder.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "cloud/StandInCloudStorage.h"
#include "engine/services/ObjectStorageStandIn.h"
#include "engine/storage/Prefs.h"
#include "menus/levels/LevelPack.h"
#include "tests/menus/PackFixture.h"
#include "tests/shared/LoopbackServer.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::ObjectStorageStandIn;
using testing::LoopbackServer;
using testing::MakePack;
using testing::SeenRequest;

// Turns percent-escapes back into the bytes they stand for, so "Levels%2FClassic%2F" becomes
// "Levels/Classic/". A plus sign is copied unchanged, and a '%' followed by two characters that
// don't start with a hex digit makes std::stoi throw.
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two characters after the '%', so one nearer the end of the text is
        // copied as it stands instead of reading past it.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            // Skips the two digits; the loop's own step then passes the '%'.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Serves one bucket: its listing and its objects. With dropMidway set, an object's answer announces
// its whole length, sends half and closes the connection.
class BucketServer {
public:
    // The handler keeps a pointer to this object and can read the bucket as soon as the server
    // runs, so the members it uses are declared, and therefore built, before server_.
    explicit BucketServer(std::string bucket)
        : bucket_(std::move(bucket)),
          server_([this](LoopbackServer::Line& line, const SeenRequest& request) { Answer(line, request); }) {
    }

    std::string Url() const { return server_.Url(); }
    // Takes the key without the bucket name and replaces an object already under it. The lock
    // keeps a test from changing the map while Answer walks it.
    void Put(const std::string& key, engine::Bytes data) {
        std::lock_guard lock(mutex_);
        objects_[key] = std::move(data);
    }
    // Atomic because the test flips it while the server may be answering. Listings ignore it, so a
    // dropped download still gets as far as asking for the object.
    std::atomic<bool> dropMidway{false};
    std::vector<std::string> Seen() {
        std::vector<std::string> targets;
        for (const SeenRequest& request : server_.Seen()) targets.push_back(request.path);
        return targets;
    }

private:
    // Tries the request as a listing, then as an object; whatever matches neither keeps the 404
    // prepared here.
    void Answer(LoopbackServer::Line& line, const SeenRequest& request) {
        const std::string& target = request.path;
        int status = 404;
        std::string body = "no such key";
        bool drop = false;
        {
            // Covers the map lookups and ends before Send, so a slow client can't hold up Put.
            std::lock_guard lock(mutex_);
            const std::string listing = "/" + bucket_ + "?list-type=2&prefix=";
            if (target.rfind(listing, 0) == 0) {
                // The prefix is the last parameter of the query, so everything after "prefix="
                // belongs to it. It arrives escaped, while the keys in the map are plain.
                const std::string prefix = Decode(target.substr(listing.size()));
                body = "<ListBucketResult>";
                for (const auto& [key, data] : objects_)
                    if (key.rfind(prefix, 0) == 0) body += "<Contents><Key>" + key + "</Key></Contents>";
                body += "</ListBucketResult>";
                status = 200;
            } else if (auto it = objects_.find(Decode(target.substr(bucket_.size() + 2)));
                       target.rfind("/" + bucket_ + "/", 0) == 0 && it != objects_.end()) {
                // The bucket name and its two slashes take bucket_.size() + 2 characters, and the
                // key starts right behind them.
                body = engine::AsText(it->second);
                status = 200;
                drop = dropMidway;
            }
        }
        // The header gives the full length even when half the body follows: for 101 bytes it
        // announces 101 and sends 50. That mismatch is what lets the client tell a broken download
        // from a short file.
        line.Send(LoopbackServer::Head(status, body.size()) +
                  (drop ? body.substr(0, body.size() / 2) : body));
    }

    std::string bucket_;
    std::mutex mutex_;
    std::map<std::string, engine::Bytes> objects_;
    LoopbackServer server_;  // last, so it stops before the bucket goes
};

class PackDownloadTest : public testing::PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        ObjectStorageStandIn::Instance().Reset();
        // Has to follow PackFixture::SetUp, which installs the scripted storage and would
        // otherwise replace this one.
        AWSManager::SetStorage(std::make_shared<StandInCloudStorage>());
    }
    void TearDown() override {
        PackFixture::TearDown();
        ObjectStorageStandIn::Instance().Reset();
    }

    // Every file of the data folder but the preferences store, with its contents.
    std::map<std::string, std::string> DataFolderFiles() const {
        // Folders are recorded as "/" and unreadable files as "?", so an empty folder left behind
        // also makes two snapshots differ.
        std::map<std::string, std::string> files;
        const std::string prefs = engine::Prefs::StorePath().filename().string();
        for (const auto& entry : fs::recursive_directory_iterator(dataDir())) {
            const std::string relative = entry.path().lexically_relative(dataDir()).generic_string();
            // Matches the store's name anywhere in the path, which also leaves out files whose
            // names merely contain it.
            if (relative.find(prefs) != std::string::npos) continue;
            files[relative] =
                entry.is_regular_file() ? engine::Files::ReadText(entry.path()).value_or("?") : "/";
        }
        return files;
    }
};

// The player has 180 of 200 levels open, close enough to the end to need more. In this data pack n
// starts at level n * 100 + 1, so pack 2 brings 201 to 300 and raises the total to 300.
TEST_F(PackDownloadTest, APlayerNearTheEndGetsTheNextPackFromTheServer) {
    BucketServer server(LevelPackBuckets::live);
    server.Put("Levels/Classic/2.zip", MakePack(2, testing::LevelRange(201, 300), Scratch()));
    server.Put("Levels/Classic/3.zip", MakePack(3, {301}, Scratch()));
    server.Put("Levels/Enemy/1.zip", MakePack(1, {101}, Scratch()));
    ObjectStorageStandIn::Instance().SetAddress(server.Url());
    SetPlayer(GameModes::ClassicMode, 180, 200);

    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    Settle();

    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::ClassicMode), 300);
    for (int level : {201, 202, 203})
        EXPECT_TRUE(engine::Files::IsFile(Installed("Levels", "Level-" + std::to_string(level) + ".xml")));
    EXPECT_FALSE(fs::exists(Installed("Levels", "Level-301.xml")));  // 180 is far from 300
    EXPECT_FALSE(fs::exists(dataDir() / "ZipDataLevels"));
    // The exact list proves that one listing led to one download and that the Enemy pack was never
    // asked for. The prefix is escaped in the query, while the object path keeps its slashes.
    EXPECT_EQ(server.Seen(), (std::vector<std::string>{
                                 "/" + LevelPackBuckets::live + "?list-type=2&prefix=Levels%2FClassic%2F",
                                 "/" + LevelPackBuckets::live + "/Levels/Classic/2.zip"}));
}

TEST_F(PackDownloadTest, AServerThatGoesAwayMidDownloadLeavesTheDataFolderAsItWas) {
    BucketServer server(LevelPackBuckets::live);
    server.Put("Levels/Classic/2.zip", MakePack(2, testing::LevelRange(201, 300), Scratch()));
    ObjectStorageStandIn::Instance().SetAddress(server.Url());
    SetPlayer(GameModes::ClassicMode, 180, 200);
    // A level from an earlier install gives the snapshot something that a careless clean-up would
    // damage.
    ASSERT_TRUE(engine::Files::WriteAtomic(Installed("Levels", "Level-5.xml"), "installed before").ok());
    server.dropMidway = true;
    const auto before = DataFolderFiles();

    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    Settle();

    // Two requests mean the listing succeeded and the failure came during the download itself,
    // which is the case under test.
    EXPECT_EQ(server.Seen().size(), 2u);
    EXPECT_EQ(DataFolderFiles(), before);
    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::ClassicMode), 200);

    // The next trigger, with the server back, installs the pack.
    server.dropMidway = false;
    // Also shows that the failed attempt doesn't leave the mode marked busy, which would block
    // this second check.
    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    Settle();
    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::ClassicMode), 300);
}

TEST_F(PackDownloadTest, PacksServedFromAFolderWithTheSwitches) {
    const fs::path bucket = dataDir() / "CloudStorage" / LevelPackBuckets::live;
    ASSERT_TRUE(engine::Files::WriteAtomic(bucket / "Levels/Enemy/1.zip",
                                           MakePack(1, testing::LevelRange(101, 200), Scratch()))
                    .ok());
    SetPlayer(GameModes::EnemyMode, 90, 100);

    ObjectStorageStandIn::Instance().SetBehaviour(ObjectStorageStandIn::Behaviour::Fail);
    // A refused listing ends the check before any pack is requested, so the Fail and Offline
    // rounds count one request each.
    handler_->CheckForRuntimeLevels(GameModes::EnemyMode);
    Settle();
    ObjectStorageStandIn::Instance().SetBehaviour(ObjectStorageStandIn::Behaviour::Offline);
    handler_->CheckForRuntimeLevels(GameModes::EnemyMode);
    Settle();
    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::EnemyMode), 100);

    ObjectStorageStandIn::Instance().SetBehaviour(ObjectStorageStandIn::Behaviour::Serve);
    handler_->CheckForRuntimeLevels(GameModes::EnemyMode);
    Settle();
    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::EnemyMode), 200);
    EXPECT_TRUE(engine::Files::IsFile(Installed("Levels-Enemy", "Level-102.xml")));
    EXPECT_EQ(ObjectStorageStandIn::Instance().Requests(), 4);  // two refused, one listing, one download
}

}  // namespace
}  // namespace game
