/*
 * Gives each profile test a clean start and a record of what was logged. SetUp starts the headless
 * application first, then resets the process-wide state an earlier test may have left. From then
 * on a sink copies each log line into a list that the search and count helpers read. TearDown
 * undoes the sink, hook and key before the application goes down.
 */
#pragma once
// A headless app with a clean profile world: no facade yet, nothing pushed, default switches and key,
// and the log lines of the test at hand.

#include <cstdlib>
#include <string>
#include <vector>

#include "base/Constants.h"
#include "cloud/AWSManager.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "profile/DataKeyCheck.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"

namespace game::testing {

class ProfileFixture : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        unsetenv("CORRIDORS_DATA_KEY");
        DataKeyCheck::Forget();
        engine::Prefs::Reload();
        engine::Prefs::DeleteAll();
        engine::Files::SetCrashHook(nullptr);
        Constants::ResetToDefaults();
        UserProfile::ResetStatics();
        UserProfileData::writesBlocked = false;
        AWSManager::ClearRecords();
        logSink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            lines_.push_back({level, std::string(line)});
        });
    }
    void TearDown() override {
        // The sink's callback writes to this fixture's list, so it is dropped before the rest of
        // the teardown can log.
        logSink_.Reset();
        engine::Files::SetCrashHook(nullptr);
        unsetenv("CORRIDORS_DATA_KEY");
        DataKeyCheck::Forget();
        AppFixture::TearDown();
    }

    // Counts from the start of the test or from the last ClearLog.
    int ErrorLines() const {
        int count = 0;
        for (const auto& line : lines_) count += line.level == engine::LogLevel::Error ? 1 : 0;
        return count;
    }
    // Matches any part of a line, with case, at any level.
    bool Logged(std::string_view part) const {
        for (const auto& line : lines_) {
            if (line.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    void ClearLog() { lines_.clear(); }

    std::filesystem::path SavePath() const { return dataDir() / "UserData.xml"; }

    // A facade on an object of its own, woken and enabled.
    UserProfile& MakeProfile() { return Make("UserProfile").AddComponent<UserProfile>(); }

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines_;

private:
    engine::Subscription logSink_;
};

}  // namespace game::testing
