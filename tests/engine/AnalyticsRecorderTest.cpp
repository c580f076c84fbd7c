// The local analytics and crash-report record: one JSON line per report, read back by kind.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/services/AnalyticsRecorder.h"
#include "engine/testing/AppFixture.h"

namespace engine {
namespace {

class AnalyticsRecorderTest : public testing::AppFixture {};

TEST_F(AnalyticsRecorderTest, ReportsReadBackInOrderAndATornLineIsSkipped) {
    AnalyticsRecorder::LogEvent("level_start_ClassicMode", {{"level_name", "Level-3"}});
    AnalyticsRecorder::SetUserProperty("player_type", "Expert");
    {
        // A line cut short by a crash, and one written by something else.
        std::ofstream out(AnalyticsRecorder::RecordPath(), std::ios::app);
        // Appending keeps the two reports already written. The first bad line is an object that
        // breaks off inside a key; the second is complete JSON, but an array. The closing line
        // break lets the next report start on its own line.
        out << "{\"kind\":\"event\",\"na\n[1,2]\n";
    }
    AnalyticsRecorder::Log("Opened: \"MainMenu\"\n");
    AnalyticsRecorder::SetCustomKey("CurrentScreen", "MainMenu");

    const auto all = AnalyticsRecorder::ReadAll();
    // Reading goes on past the two bad lines instead of stopping there, so the log and key reports
    // behind them still count: 2 + 2.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].name, "level_start_ClassicMode");
    EXPECT_EQ(all[0].params.at("level_name"), "Level-3");
    EXPECT_EQ(all[1].kind, "user_property");
    EXPECT_EQ(all[1].value, "Expert");
    EXPECT_EQ(all[2].value, "Opened: \"MainMenu\"\n") << "quotes and line breaks survive";
    const auto keys = AnalyticsRecorder::ReadAll("key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].name, "CurrentScreen");
}

TEST_F(AnalyticsRecorderTest, APipeOrALinkInPlaceOfTheRecordIsNeverWrittenTo) {
    const auto elsewhere = dataDir() / "elsewhere.txt";
    std::ofstream(elsewhere) << "mine";
    // symlink fails when the name is taken, so the 0 also shows that no record exists yet.
    ASSERT_EQ(::symlink(elsewhere.c_str(), AnalyticsRecorder::RecordPath().c_str()), 0);
    AnalyticsRecorder::Log("through the link?");
    std::ifstream in(elsewhere);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");

    // Removes the link and leaves its target alone; mkfifo needs the name to be free.
    std::filesystem::remove(AnalyticsRecorder::RecordPath());
    ASSERT_EQ(::mkfifo(AnalyticsRecorder::RecordPath().c_str(), 0644), 0);
    AnalyticsRecorder::Log("into the pipe?");  // returns at once; the line is lost, not the game
    // Getting here is the check: an ordinary open for writing would wait until someone read from
    // the pipe, and nobody does.
    SUCCEED();
}

TEST_F(AnalyticsRecorderTest, DependencyCheckAnswersOnTheNextFrame) {
    AnalyticsRecorder::SetDependencyStatus("");
    auto check = AnalyticsRecorder::CheckAndFixDependencies();
    // The answer isn't ready when the call returns; the caller keeps the handle and asks again
    // after a frame.
    EXPECT_FALSE(check->IsDone());
    Step();
    ASSERT_TRUE(check->IsDone());
    EXPECT_EQ(check->status(), "Available");
    AnalyticsRecorder::SetDependencyStatus("UnavailableMissing");
    auto failing = AnalyticsRecorder::CheckAndFixDependencies();
    Step();
    EXPECT_EQ(failing->status(), "UnavailableMissing");
    AnalyticsRecorder::SetDependencyStatus("");
}

TEST_F(AnalyticsRecorderTest, CollectionOffDropsEventsAndPropertiesButNotCrashReports) {
    AnalyticsRecorder::SetAnalyticsCollectionEnabled(true);  // already on: nothing recorded
    AnalyticsRecorder::SetAnalyticsCollectionEnabled(false);
    AnalyticsRecorder::LogEvent("mode_played", {{"mode", "classic"}});
    AnalyticsRecorder::SetUserProperty("Levelcomplete", "3");
    AnalyticsRecorder::Log("admob_video_show");
    AnalyticsRecorder::SetCustomKey("CurrentScreen", "MainMenu");
    AnalyticsRecorder::SetAnalyticsCollectionEnabled(true);
    AnalyticsRecorder::LogEvent("mode_played", {{"mode", "enemy"}});

    std::vector<std::string> seen;
    for (const auto& record : AnalyticsRecorder::ReadAll()) seen.push_back(record.kind + ":" + record.value);
    // Five of the eight calls leave a line: the switch that changed nothing, the first event and
    // the property do not. An event carries its data in name and params, so its value is empty and
    // it shows as "event:".
    EXPECT_EQ(seen, (std::vector<std::string>{"setting:off", "log:admob_video_show", "key:MainMenu",
                                              "setting:on", "event:"}));
}

}  // namespace
}  // namespace engine
