/*
 * Builds level packs in memory and runs the download handler against them without a network. SetUp
 * puts a ScriptedStorage behind AWSManager, then creates the profile and the handler that the
 * tests drive. A test fills the storage, sets the player's progress, triggers a check and calls
 * Settle before looking at results, because answers arrive on later frames and unpacking may run
 * on workers. Archives are written to a scratch folder next to the data folder and read back as
 * bytes, so comparisons of the data folder don't see them.
 */
#pragma once
// A profile world for the level-pack tests: a profile, the download handler, a storage whose answers
// the test writes, and pack archives built from small valid level files.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cloud/AWSManager.h"
#include "cloud/IpAddressManager.h"
#include "engine/codec/ZipWriter.h"
#include "engine/core/Background.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "menus/levels/LevelDownloadHandler.h"
#include "tests/profile/ProfileFixture.h"

namespace game::testing {

// The text starts directly with the XML declaration, since XML allows nothing before it. Only the
// start column varies: ValidLevel(3) yields a start point of "3,1", which lets a test tell two
// otherwise equal levels apart.
inline std::string ValidLevel(int column = 1) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<Level>
  <MazeType>1</MazeType>
  <LevelAlgoType>0</LevelAlgoType>
  <Timer>-1</Timer>
  <Difficulty>Easy</Difficulty>
  <Fill>false</Fill>
  <Maze>
    <Column>10001111,10001010,11000011,11001100,11001011,10001011</Column>
    <Column>00001110,01001110,11000011,11001100,11001010,00001111</Column>
    <Column>01000111,11000101,11000111,11000100,11001011,00001111</Column>
    <Column>10001111,10001011,11000101,11001100,10001001,00001111</Column>
    <Column>01001110,01001110,11000011,11001100,01001011,01001111</Column>
  </Maze>
  <StartPoint>)" +
           std::to_string(column) +
           R"(,1</StartPoint>
  <EndPoint>4,1</EndPoint>
</Level>
)";
}

// For a link, data is handed over as the link's target; for a folder it is ignored. Kind defaults
// to File, so {"a.xml", "text"} is enough for a plain file.
struct ZipItem {
    std::string name;
    std::string data;
    enum class Kind { File, Folder, Link } kind = Kind::File;
};

// The bytes of an archive holding the items in order.
inline engine::Bytes MakeArchive(const std::vector<ZipItem>& items, const std::filesystem::path& scratch) {
    // The name is fixed, so two archives can't be built in the same scratch folder at once. It is
    // free again after the removal below.
    const std::filesystem::path path = scratch / "archive-under-construction.zip";
    auto writer = engine::ZipWriter::Create(path);
    EXPECT_TRUE(writer.ok()) << writer.error();
    for (const ZipItem& item : items) {
        const engine::Status added = item.kind == ZipItem::Kind::Folder ? writer->AddFolder(item.name)
                                     : item.kind == ZipItem::Kind::Link
                                         ? writer->AddLink(item.name, item.data)
                                         : writer->Add(item.name, item.data);
        EXPECT_TRUE(added.ok()) << added.error();
    }
    // A zip's directory is written at its end, so the file is complete only once the writer is
    // closed, and reading it earlier would give a broken archive.
    EXPECT_TRUE(writer->Close().ok());
    auto bytes = engine::Files::ReadBytes(path);
    std::filesystem::remove(path);
    // A failed read gives empty bytes.
    return bytes.value_or({});
}

// The level numbers first to last, as a whole pack holds them.
inline std::vector<int> LevelRange(int first, int last) {
    // Both ends are included: 201 to 300 gives 100 numbers. A first above last gives an empty
    // list.
    std::vector<int> levels;
    for (int n = first; n <= last; ++n) levels.push_back(n);
    return levels;
}

// Pack v as the pack builder lays it out: v/Level-<n>.xml for each level number given.
inline engine::Bytes MakePack(int pack, const std::vector<int>& levels,
                              const std::filesystem::path& scratch) {
    // The folder entry comes first, then the levels: MakePack(2, {201}) holds "2/" and
    // "2/Level-201.xml". The levels all share the same content, so tests tell them apart by file
    // name.
    std::vector<ZipItem> items{{std::to_string(pack) + "/", "", ZipItem::Kind::Folder}};
    for (int level : levels)
        items.push_back({std::to_string(pack) + "/Level-" + std::to_string(level) + ".xml", ValidLevel()});
    return MakeArchive(items, scratch);
}

// Answers on the next frame from what the test put in; records what was asked.
class ScriptedStorage final : public CloudStorage {
public:
    std::vector<std::string> keys;                 // the listing, whatever the prefix
    std::map<std::string, engine::Bytes> objects;  // by bucket-less key
    // Applies to listings alone. An object succeeds or fails by whether its key is in objects.
    StorageStatus listStatus = StorageStatus::Success;
    std::vector<std::string> listed;   // "bucket:prefix"
    std::vector<std::string> fetched;  // "bucket:key"

    void ListObjects(std::string_view bucketName, std::string_view prefix, ListCallback done) override {
        // Recorded at the call, before the answer is delivered, so a test can check what was asked
        // without running a frame.
        listed.push_back(std::string(bucketName) + ":" + std::string(prefix));
        // The status and keys are copied into the task, so a test that changes them afterwards
        // affects the next listing and not this one. A failed listing still carries the keys.
        engine::Runtime::Current().Post(
            [done, status = listStatus, keys = keys] { done(status, StorageListing{keys}); });
    }
    void GetObject(std::string_view bucketName, std::string_view key, ObjectCallback done) override {
        fetched.push_back(std::string(bucketName) + ":" + std::string(key));
        const auto it = objects.find(std::string(key));
        StorageObject answer;
        if (it != objects.end()) answer.content = it->second;
        // A key the test didn't put in answers Failure with an empty object, which is how a test
        // makes a download fail.
        const StorageStatus status = it != objects.end() ? StorageStatus::Success : StorageStatus::Failure;
        engine::Runtime::Current().Post([done, status, answer] { done(status, answer); });
    }
    int Fetches(std::string_view key) const {
        int count = 0;
        // Drops everything up to the first colon, which is the bucket name, and compares the whole
        // remaining key, so "bucket:Levels/Classic/2.zip" counts for "Levels/Classic/2.zip".
        for (const std::string& seen : fetched) count += seen.substr(seen.find(':') + 1) == key ? 1 : 0;
        return count;
    }
};

// Order matters in both directions: the storage is in place before the handler exists, and at the
// end downloads finish while handler and storage are still there.
class PackFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // Set explicitly so the tests don't depend on whether the machine running them has a
        // network.
        engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        IpAddressManager::gameUserType = GameUserType::NotDefined;
        storage_ = std::make_shared<ScriptedStorage>();
        AWSManager::SetStorage(storage_);
        profile_ = &MakeProfile();
        handler_ = &Make("LevelDownloadHandler").AddComponent<LevelDownloadHandler>();
        Step();
    }
    void TearDown() override {
        // Runs before anything is taken away, because an outstanding answer would otherwise reach
        // a handler or storage that is gone.
        Settle();
        AWSManager::SetStorage(nullptr);
        engine::Http::Shutdown();
        engine::Background::Shutdown();
        engine::Device::SetReachability(std::nullopt);
        IpAddressManager::gameUserType = GameUserType::NotDefined;
        ProfileFixture::TearDown();
    }

    // Runs frames, letting the workers finish between them, until nothing is in flight.
    void Settle() {
        using namespace std::chrono_literals;
        // One pass isn't enough: a finished listing can start a download, and a finished download
        // can start unpacking. The 400 frames are a bound that turns a stuck download into a
        // failure instead of a hang.
        for (int frame = 0; frame < 400; ++frame) {
            // A failed assertion here returns from Settle alone; the calling test carries on with
            // its next line.
            ASSERT_TRUE(engine::Background::WaitForWorkers(10s));
            ASSERT_TRUE(engine::Http::WaitForWorkers(10s));
            Step();
            // An empty queue doesn't prove the end, since the handler may be between two steps, so
            // its own busy state is asked too.
            if (engine::Background::Pending() == 0 && engine::Http::Pending() == 0 && !AnyBusy()) return;
        }
        FAIL() << "downloads did not settle";
    }
    // Settle waits for just the modes listed here, so a mode that gains downloads has to be added.
    bool AnyBusy() const {
        for (GameModes mode : {GameModes::ClassicMode, GameModes::EnemyMode, GameModes::SlipperyMode,
                               GameModes::TrapMode, GameModes::HardMode})
            if (handler_->IsBusy(mode)) return true;
        return false;
    }

    // The gap between the two numbers is what the tests vary: 180 of 200 leaves 20 levels before
    // the player runs out.
    void SetPlayer(GameModes mode, int lastUnlocked, int total) {
        profile_->SetLastUnlockLevel(lastUnlocked, mode);
        profile_->SetTotalLevelsInMode(total, mode);
    }
    std::filesystem::path Installed(std::string_view folder, std::string_view name) const {
        return dataDir() / folder / name;
    }
    // Beside the data folder, so building archives leaves the data folder alone.
    std::filesystem::path Scratch() const {
        // The suffix makes it a sibling of the data folder. Creating it again when it exists is
        // harmless.
        std::filesystem::path scratch = dataDir().string() + "-scratch";
        std::filesystem::create_directories(scratch);
        return scratch;
    }

    // Shared with AWSManager, so a test can change the answers after the storage is installed. The
    // two pointers below don't own their objects and are valid once SetUp has run.
    std::shared_ptr<ScriptedStorage> storage_;
    UserProfile* profile_ = nullptr;
    LevelDownloadHandler* handler_ = nullptr;
};

}  // namespace game::testing
