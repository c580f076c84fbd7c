// A level that fills the gift bar, killed at every step of every file write from the completion to the
// paid gift: after each restart the coins, the unlock, the bar and the gift are all kept or all not yet
// applied, and a gift the bar still owes is paid at the next completion.
//
// The game runs in a child process that dies for real (_exit) just before the chosen write step; a
// second child starts again from what is on disk, so nothing of the first one's memory survives.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "../HudFixture.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Exit codes of the children.
constexpr int kKilled = 40;
constexpr int kRanToEnd = 41;
constexpr int kNothingApplied = 50;
constexpr int kGiftOwedThenPaid = 51;
constexpr int kAllApplied = 52;
constexpr int kBroken = 60;

constexpr int kLevel = 7;
constexpr float kBarBefore = 0.75f;  // three earned levels at the first-gift pace: this one fills it

class CompletionCrashTest : public HudFixture {
protected:
    // Ends the open board as level `level` of classic and gives the popups time to open and pay the
    // gift. Frames of 100 ms: the routines only need their waits to pass.
    void CompleteLevel(Gameplay& board, int level) {
        UserProfile::Instance()->gameMode = GameModes::ClassicMode;
        UserProfile::SetCurrentLevel(level, LevelType::Easy);
        board.StartCoroutine(board.OnLevelStatusChange(LevelStatus::Completed, LevelFailedType::None));
        Advance(2.5, 0.1);  // the end-cell effect, then the level-complete popup
        Advance(4.0, 0.1);  // the bar fills and the popup opens the gift itself, which pays at once
        engine::Prefs::Save();
    }

    // A new profile read from the disk, as a new run of the game would.
    UserProfile& Restart() {
        if (UserProfile* old = UserProfile::Instance()) engine::Destroy(old->gameObject());
        Step();
        UserProfile::ResetStatics();
        engine::Prefs::Reload();
        UserProfile& fresh = Make("UserProfile").AddComponent<UserProfile>();
        Step();
        return fresh;
    }

    void Snapshot() {
        fs::remove_all(snapshot());
        fs::copy(dataDir(), snapshot(), fs::copy_options::recursive);
    }
    void RestoreSnapshot() {
        for (const auto& entry : fs::directory_iterator(dataDir())) fs::remove_all(entry.path());
        fs::copy(snapshot(), dataDir(), fs::copy_options::recursive);
    }
    fs::path snapshot() const {
        return dataDir().parent_path() / (dataDir().filename().string() + "-snapshot");
    }

    static int WaitFor(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static pid_t Fork() {
        std::fflush(nullptr);
        return fork();
    }
    static void Report(const char* what, const UserProfileData& data) {
        std::fprintf(stderr, "%s: coins %d, hints %d, unlocked %d, bar %g, first gift %d\n", what,
                     data._TotalCoins, data._HintPowerCount, data._LastUnlockLevel, data.BarFill_value,
                     data.FirstGiftRewardValueDone);
    }
};

TEST_F(CompletionCrashTest, AKillAtAnyWriteStepKeepsAllOrNoneAndAnOwedGiftIsPaidNext) {
    profile().SetLastUnlockLevel(kLevel, GameModes::ClassicMode);
    profile().SetGiftBarFill(kBarBefore);  // saves the record
    const int coins = profile().GetTotalCoin();
    const int hints = profile().GetPowerCount(GameDataType::HintPower);
    profile().gameMode = GameModes::ClassicMode;
    Gameplay& board = OpenLevel();
    // The popups' pictures are drawn once here, not again in every child; built under a switched-off
    // holder, nothing of them runs.
    engine::GameObject& holder = Make("WarmHolder");
    holder.SetActive(false);
    for (const char* name : {"LevelCompletedPopup", "GiftBarRewardPopup"})
        engine::Templates::Instantiate(name, &holder);
    engine::Destroy(holder);
    Step();
    engine::Prefs::Save();
    Snapshot();

    std::map<int, int> outcomes;
    bool ranToEnd = false;
    for (int killAt = 0; !ranToEnd && killAt < 400; ++killAt) {
        SCOPED_TRACE("killed before write step " + std::to_string(killAt));
        RestoreSnapshot();
        const pid_t game = Fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            int steps = 0;
            engine::Files::SetCrashHook([&steps, killAt](engine::WriteStep) {
                if (steps++ == killAt) _exit(kKilled);
                return false;
            });
            CompleteLevel(board, kLevel);
            _exit(kRanToEnd);
        }
        const int first = WaitFor(game);
        ASSERT_TRUE(first == kKilled || first == kRanToEnd) << first;
        ranToEnd = first == kRanToEnd;

        const pid_t restart = Fork();
        ASSERT_GE(restart, 0);
        if (restart == 0) {
            engine::Files::SetCrashHook(nullptr);
            UserProfile& again = Restart();
            const UserProfileData& data = again.Data();
            const bool unlocked = data._LastUnlockLevel == kLevel + 1;
            if (data._TotalCoins == coins && data._LastUnlockLevel == kLevel &&
                data.BarFill_value == kBarBefore && data._HintPowerCount == hints)
                _exit(kNothingApplied);
            if (unlocked && data._TotalCoins == coins + 5 + 100 && data._HintPowerCount == hints + 2 &&
                data.BarFill_value == 0 && data.FirstGiftRewardValueDone == 1)
                _exit(kAllApplied);
            if (!(unlocked && data._TotalCoins == coins + 5 && data._HintPowerCount == hints &&
                  data.BarFill_value >= 0.99f && data.FirstGiftRewardValueDone == 0)) {
                Report("after the restart", data);
                _exit(kBroken);
            }
            // The bar still owes its gift: the next completion opens it before the bar takes more.
            CompleteLevel(board, kLevel + 1);
            const UserProfileData& after = UserProfile::Instance()->Data();
            if (after._TotalCoins == coins + 5 + 5 + 100 && after._HintPowerCount == hints + 2 &&
                after.BarFill_value == 0 && after.FirstGiftRewardValueDone == 1 &&
                after._LastUnlockLevel == kLevel + 2)
                _exit(kGiftOwedThenPaid);
            Report("after the next completion", after);
            _exit(kBroken);
        }
        const int second = WaitFor(restart);
        ASSERT_TRUE(second == kNothingApplied || second == kGiftOwedThenPaid || second == kAllApplied)
            << second;
        ++outcomes[second];
    }
    std::fprintf(stderr, "write steps tried: %d\n",
                 outcomes[kNothingApplied] + outcomes[kGiftOwedThenPaid] + outcomes[kAllApplied]);
    EXPECT_TRUE(ranToEnd) << "the completion and its gift were not over within the steps tried";
    EXPECT_GT(outcomes[kNothingApplied], 0);
    EXPECT_GT(outcomes[kGiftOwedThenPaid], 0);
    EXPECT_GT(outcomes[kAllApplied], 0);
    fs::remove_all(snapshot());
}

}  // namespace
}  // namespace game::testing
