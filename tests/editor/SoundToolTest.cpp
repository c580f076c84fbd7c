/*
 * Runs the sound replacement tool against a local HTTP server and checks which files it downloads,
 * keeps and plays. A run reads AudioDetails.xml, which pairs tags with file names, and the folder
 * listing, then fetches the files named in both. Results land in dict_downloadedFiles under the
 * tag, on disk under Sounds, and in statusText. The tool's switches and server folder are static
 * and outlive a test, so they are set before the manager is used and put back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>

#include "base/Constants.h"
#include "editor/sound/AudioDetails.h"
#include "editor/sound/AudioReplaceManager.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "engine/testing/AppFixture.h"
#include "tests/shared/LoopbackServer.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

std::string Wav() {
    return engine::AsText(engine::AudioClip::Silence("s", 0.05f)->data());
}

// The test server's folder for the tool: "/Corridors/" with its details file, listing and sounds.
class SoundServer {
public:
    SoundServer()
        : server_([this](LoopbackServer::Line& line, const SeenRequest& request) {
              // The handler and Put share files_, and requests can be answered while the test runs
              // on, hence the lock in both.
              std::lock_guard lock(mutex_);
              const auto it = files_.find(request.path);
              if (it == files_.end()) return line.Reply(404, "missing");
              line.Reply(200, it->second);
          }) {}
    // An empty name stores the folder listing itself, served at /Corridors/.
    void Put(const std::string& name, std::string body) {
        std::lock_guard lock(mutex_);
        files_["/Corridors/" + name] = std::move(body);
    }
    // This is the server's root, since the tool adds Corridors/ to it by itself.
    std::string Folder() const { return server_.Url("/"); }
    bool Asked(const std::string& name) {
        for (const SeenRequest& r : server_.Seen())
            if (r.path == "/Corridors/" + name) return true;
        return false;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    // Declared last so that it is built after, and destroyed before, the lock and the map its
    // handler uses.
    LoopbackServer server_;
};

class SoundToolTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Constants::isCreator = true;
        // With this off a new manager does not load the sounds kept on disk, so its dictionary
        // starts empty.
        AudioReplaceManager::isDebugBuild = false;
    }
    void TearDown() override {
        Constants::isCreator = false;
        AudioReplaceManager::isDebugBuild = false;
        AudioReplaceManager::serverFolder = "http://127.0.0.1:8765/";
        AppFixture::TearDown();
    }
    AudioReplaceManager& Manager(const std::string& folder) {
        // Set before Instance so that a manager created by that call finds it in place; the step
        // then gives it a first frame.
        AudioReplaceManager::serverFolder = folder;
        AudioReplaceManager& m = AudioReplaceManager::Instance();
        Step();
        return m;
    }
    void Replace(AudioReplaceManager& m) {
        m.StartReplacingAudio();
        // Waits for workers and runs frames in turn, at most 400 times 50 ms or about 20 seconds,
        // so a stuck run fails below instead of hanging.
        for (int i = 0; i < 400 && (m.IsReplacing() || engine::Http::Pending() > 0); ++i) {
            engine::Http::WaitForWorkers(std::chrono::milliseconds(50));
            Step();
        }
        // A failure here leaves just this helper; the calling test still goes on.
        ASSERT_FALSE(m.IsReplacing());
    }
    fs::path Kept(const std::string& name) const { return dataDir() / "Sounds" / name; }
};

TEST_F(SoundToolTest, ReplacementsComeFromTheListingByTheFirstTagNamingEachFile) {
    SoundServer server;
    // The entries try different rules: click is claimed by two tags, gone is listed but answers
    // 404, noise is not WAV data, secret points outside the folder and lonely has no tag.
    server.Put("AudioDetails.xml",
               "<Sounds>"
               "<audio tag=\"Tap\" audioToReplace=\"click\"/>"
               "<audio tag=\"Close\" audioToReplace=\"click\"/>"
               "<audio tag=\"Tap\" audioToReplace=\"other\"/>"
               "<audio tag=\"Win\" audioToReplace=\"fanfare\"/>"
               "<audio tag=\"Lose\" audioToReplace=\"gone\"/>"
               "<audio tag=\"Coin\" audioToReplace=\"noise\"/>"
               "<audio tag=\"Hit\" audioToReplace=\"../secret\"/>"
               "<audio audioToReplace=\"lonely\"/>"
               "</Sounds>");
    server.Put("",
               "<html><a href=\"click.wav\">click.wav</a> <a href='fanfare.wav'>fanfare</a>"
               " <a href=\"gone.wav\">gone</a> <a href=\"noise.wav\">noise</a>"
               " <a href=\"../secret.wav\">up</a></html>");
    server.Put("click.wav", Wav());
    server.Put("fanfare.wav", Wav());
    server.Put("noise.wav", "this is not a sound");
    AudioReplaceManager& m = Manager(server.Folder());
    Replace(m);

    EXPECT_TRUE(m.dict_downloadedFiles.contains("Tap"));
    EXPECT_FALSE(m.dict_downloadedFiles.contains("Close")) << "the file goes to the first tag naming it";
    EXPECT_FALSE(server.Asked("fanfare.wav")) << "a single-quoted link names no file";
    EXPECT_FALSE(m.dict_downloadedFiles.contains("Coin")) << "data that is not WAV is no sound";
    EXPECT_FALSE(server.Asked("../secret.wav"));
    // Sounds/../secret.wav would land here, one level above the folder for kept sounds.
    EXPECT_FALSE(fs::exists(dataDir() / "secret.wav"));
    EXPECT_TRUE(engine::Files::IsFile(Kept("click.wav")));
    EXPECT_TRUE(engine::Files::IsFile(Kept("AudioDetails.xml")));
    const std::string& status = m.statusText;
    EXPECT_EQ(status.rfind("Replaced sounds are : ", 0), 0u) << status;
    for (const char* line :
         {"Tap-->click", "gone.wav", "noise.wav is no WAV file", "../secret.wav is no plain", "without tag"})
        EXPECT_NE(status.find(line), std::string::npos) << line << " in:\n" << status;
    // The lookup every interface sound goes through plays the replacement.
    EXPECT_EQ(AudioReplaceManager::Replacement(engine::AudioClip::Silence("Tap", 0.1f)),
              m.dict_downloadedFiles.at("Tap"));
}

TEST_F(SoundToolTest, AServerThatIsDownKeepsTheEarlierSounds) {
    std::string folder;
    {
        SoundServer server;
        server.Put("AudioDetails.xml", "<Sounds><audio tag=\"Tap\" audioToReplace=\"click\"/></Sounds>");
        server.Put("", "<a href=\"click.wav\">click.wav</a>");
        server.Put("click.wav", Wav());
        folder = server.Folder();
        // The server goes away at the end of this block, but the manager and serverFolder keep
        // their values for the second run.
        Replace(Manager(folder));
    }
    AudioReplaceManager& m = AudioReplaceManager::Instance();
    ASSERT_TRUE(m.dict_downloadedFiles.contains("Tap"));
    Replace(m);  // nobody listens there any more
    EXPECT_EQ(m.statusText, "Audio file not found ... ");
    // Clearing the dictionary before the details file has arrived would break this.
    EXPECT_TRUE(m.dict_downloadedFiles.contains("Tap"));
    EXPECT_TRUE(engine::Files::IsFile(Kept("click.wav")));
    EXPECT_TRUE(engine::Files::IsFile(Kept("AudioDetails.xml")));
}

TEST_F(SoundToolTest, KeptSoundsReturnAtStartOnlyInADevelopmentBuild) {
    ASSERT_TRUE(engine::Files::CreateFolder(dataDir() / "Sounds"));
    ASSERT_TRUE(engine::Files::WriteAtomic(Kept("AudioDetails.xml"),
                                           "<Sounds><audio tag=\"Tap\" audioToReplace=\"click\"/></Sounds>"));
    ASSERT_TRUE(engine::Files::WriteAtomic(Kept("click.wav"), Wav()));
    {
        // No replacement run is started in this test, so a sound in the dictionary can come from
        // the disk alone.
        AudioReplaceManager& m = Manager("http://127.0.0.1:9/");
        Step(3);
        EXPECT_TRUE(m.dict_downloadedFiles.empty());
        // Kept sounds are loaded when a manager starts, so the old one has to go for the next call
        // to create a new one.
        engine::DestroyImmediate(m.gameObject());
    }
    AudioReplaceManager::isDebugBuild = true;
    AudioReplaceManager& m = Manager("http://127.0.0.1:9/");
    Step(3);
    EXPECT_TRUE(m.dict_downloadedFiles.contains("Tap"));
}

TEST_F(SoundToolTest, OutsideTheCreatorBuildNothingIsFetched) {
    Constants::isCreator = false;
    SoundServer server;
    AudioReplaceManager& m = Manager(server.Folder());
    m.StartReplacingAudio();
    EXPECT_FALSE(m.IsReplacing());
    Step(3);
    EXPECT_FALSE(server.Asked("AudioDetails.xml"));
}

TEST(SoundListingTest, OnlyDoubleQuotedNamesAndBareFileNamesCount) {
    // A plain double-quoted name is taken as it is. The single-quoted link does not yield b.wav
    // but a piece of its tag without the double quotes. c.WAV, with its capital ending, and d.wav,
    // with a line break before the closing quote, are left out.
    const auto names = sound::ListingCandidates(
        "<A HREF=\"a.wav\">x</A><a class=\"c\" href='b.wav'>\"c.WAV\" \"e.wav\" \"d.wav\n\"");
    EXPECT_EQ(names, (std::vector<std::string>{"a.wav", "<a class=c href='b.wav'", "e.wav"}));
    // Downloads are kept under Sounds by file name, so a name with a slash or colon could lead
    // elsewhere. Spaces, dashes and digits are accepted, while ..wav and the empty name are
    // refused.
    for (const auto& [name, bare] : std::vector<std::pair<std::string, bool>>{{"click.wav", true},
                                                                              {"my sound-2.wav", true},
                                                                              {"../x.wav", false},
                                                                              {"a/b.wav", false},
                                                                              {"..wav", false},
                                                                              {"", false},
                                                                              {"c:x.wav", false}})
        EXPECT_EQ(sound::IsBareFileName(name), bare) << name;
}

}  // namespace
}  // namespace game::testing
