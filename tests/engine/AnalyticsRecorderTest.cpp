// The local analytics and crash-report record: one JSON line per report, read back by kind.

#include <gtest/gtest.h>

#include <fstream>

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
        out << "{\"kind\":\"event\",\"na\n[1,2]\n";
    }
    AnalyticsRecorder::Log("Opened: \"MainMenu\"\n");
    AnalyticsRecorder::SetCustomKey("CurrentScreen", "MainMenu");

    const auto all = AnalyticsRecorder::ReadAll();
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

TEST_F(AnalyticsRecorderTest, DependencyCheckAnswersOnTheNextFrame) {
    AnalyticsRecorder::SetDependencyStatus("");
    auto check = AnalyticsRecorder::CheckAndFixDependencies();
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

}  // namespace
}  // namespace engine
