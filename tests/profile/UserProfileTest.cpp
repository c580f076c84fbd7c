/*
 * Puts UserProfile through its whole life on real storage: a profile wakes, loads or creates its
 * save, is changed through its own methods, and is then judged by its getters, by Prefs, by the
 * log and by the bytes on disk. Waking does most of the work, so whatever it reads (an existing
 * save, a stored version, the creator flag, the store address) has to be in place before
 * MakeProfile() or AddComponent. Tests that live through several profiles call ResetStatics()
 * before the next one wakes, because the current instance is held statically. Events raised along
 * the way are gathered by a subscription in the fixture.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/AudioManager.h"

#include "engine/device/Device.h"
#include "engine/fx/Animator.h"
#include "profile/DataEncryptor.h"
#include "profile/XmlToClass.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

class UserProfileTest : public testing::ProfileFixture {
protected:
    // Declared before watch_, whose handler writes into it: members are destroyed in reverse
    // order, so the subscription goes first and the vector outlives it.
    std::vector<std::pair<GameDataType, int>> events_;
    // Stays a member so that the subscription lasts for the whole test. The handler captures this,
    // which ties it to the lifetime of the fixture.
    engine::Subscription watch_ =
        UserProfile::OnGameDataUpdatedEvent.Subscribe([this](GameDataType type, int value) {
            events_.push_back({type, value});
        });
};

TEST_F(UserProfileTest, WakeMakesAndSavesAFirstRunProfile) {
    // Asking for the instance does not create one; it is null until a profile has woken.
    EXPECT_EQ(UserProfile::Instance(), nullptr);
    UserProfile& profile = MakeProfile();
    EXPECT_EQ(UserProfile::Instance(), &profile);
    EXPECT_TRUE(engine::Files::Exists(SavePath()));
    EXPECT_EQ(engine::Prefs::GetInt("DataEncryptorFlag"), 1);
    EXPECT_EQ(profile.GetTotalCoin(), 50);
    EXPECT_EQ(profile.TotalCompletedLevels(), 0);
    EXPECT_EQ(profile.PlatForm, "Google");
    EXPECT_EQ(profile.RateUsURL,
              "https://play.google.com/store/apps/details?id=" + engine::Device::PackageId());
    EXPECT_EQ(profile.AIPlayerNameList_M.size(), 144u);
    EXPECT_EQ(profile.AIPlayerNameList_F.size(), 101u);
    // Position counts as well as content: nine names stand before the first Enemy one, and a Trap
    // name closes the list at index 35. The size is asserted first because the index 9 below would
    // otherwise read past a short list.
    ASSERT_EQ(profile.DynamicSlotNameList.size(), 36u);
    EXPECT_EQ(profile.DynamicSlotNameList.front(), "Levels-10/");
    EXPECT_EQ(profile.DynamicSlotNameList[9], "Levels-Enemy-10/");
    EXPECT_EQ(profile.DynamicSlotNameList.back(), "Levels-Trap-110/");
    // The placeholder catalogue's DefaultOn items are selected.
    EXPECT_EQ(engine::Prefs::GetString("statusTheme10"), "1");
    EXPECT_EQ(engine::Prefs::GetString("statusShape1"), "0");
}

// The save goes to disk as plain XML before the profile wakes, so loading has to accept it and
// also replace it. The document is kept to compare with the deciphered file at the end, and the
// non-ASCII name shows that the bytes survive both steps.
TEST_F(UserProfileTest, PlainTextSaveIsReadAndEncipheredOnce) {
    UserProfileData old;
    old._TotalCoins = 321;
    old._UserName = "Zoë";
    engine::XmlDocument document;
    old.WriteXml(document);
    ASSERT_TRUE(engine::Files::WriteAtomic(SavePath(), document.ToString()));

    UserProfile& profile = MakeProfile();
    EXPECT_EQ(profile.GetTotalCoin(), 321);
    EXPECT_EQ(profile.Data()._UserName, "Zoë");
    EXPECT_EQ(engine::Prefs::GetInt("DataEncryptorFlag"), 1);
    const std::string stored = *engine::Files::ReadText(SavePath());
    // XML cannot be written without '<', so its absence shows that no plain text is left.
    EXPECT_EQ(stored.find('<'), std::string::npos);
    EXPECT_EQ(*DataEncryptor::Decrypt(stored), document.ToString());
}

// With the flag gone, the loader has to tell from the content that the save is already enciphered.
// A save that could not be read would start a fresh profile at 50 coins, so 77 proves that this
// one was understood.
TEST_F(UserProfileTest, AnEncipheredSaveIsNotEncipheredAgainWhenTheFlagIsMissing) {
    UserProfileData old;
    old._TotalCoins = 77;
    ASSERT_TRUE(old.UserProfileDataClassToXml(false));
    engine::Prefs::DeleteKey("DataEncryptorFlag");
    EXPECT_EQ(MakeProfile().GetTotalCoin(), 77);
}

TEST_F(UserProfileTest, AnUnreadableSaveIsKeptAsideAndAFreshProfileBegins) {
    // Three depths of damage: text that is neither cipher text nor XML, cipher text that holds
    // well-formed XML with the wrong root, and the right root with a count that is no number. Each
    // gets past the check that stops the one before it.
    for (const std::string& damaged :
         {std::string("not a save at all <"), *DataEncryptor::Encrypt("<Other/>"),
          *DataEncryptor::Encrypt("<Resources><Coins>many</Coins></Resources>")}) {
        SCOPED_TRACE(damaged);
        // Each pass starts from nothing: no current instance and an empty directory, so that the
        // copies counted below belong to this pass.
        UserProfile::ResetStatics();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
            std::filesystem::remove(entry.path());
        ASSERT_TRUE(engine::Files::WriteAtomic(SavePath(), damaged));
        ClearLog();

        // The holder is made by hand so that it can be destroyed at the end of the pass, before
        // another profile wakes.
        engine::GameObject& holder = Make("UserProfile");
        UserProfile& profile = holder.AddComponent<UserProfile>();
        EXPECT_EQ(profile.GetTotalCoin(), 50);
        int reports = 0;
        // Each comparison adds 0 or 1, so the sum is the number of log lines with the report.
        // Expecting exactly one also catches a report that is repeated.
        for (const auto& line : lines_)
            reports += line.text.find("UserData.xml cannot be read") != std::string::npos;
        EXPECT_EQ(reports, 1);
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
            // rfind with position 0 tests whether the name starts with the prefix; what follows
            // the prefix is left open.
            if (entry.path().filename().string().rfind("UserData.xml.unreadable-", 0) == 0) {
                ++kept;
                // The copy has to hold the damaged bytes unchanged, so that nothing of the
                // player's old save is lost when the new profile is written.
                EXPECT_EQ(*engine::Files::ReadText(entry.path()), damaged);
            }
        }
        EXPECT_EQ(kept, 1);
        engine::Destroy(holder);
        Step();
    }
}

TEST_F(UserProfileTest, ACrashAtAnyStepOfASaveLosesNothing) {
    // Goes through the write steps by number, with Count as the end mark, so a step added before
    // Count is covered without a change here.
    for (int crashAt = 0; crashAt < static_cast<int>(engine::WriteStep::Count); ++crashAt) {
        SCOPED_TRACE(crashAt);
        UserProfile::ResetStatics();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
            std::filesystem::remove(entry.path());
        engine::GameObject& first = Make("UserProfile");
        UserProfile& before = first.AddComponent<UserProfile>();
        // A fresh profile has 50 coins, so this save holds 80. The next one would hold 60, which
        // lets the two be told apart after the crash.
        ASSERT_TRUE(before.UpdateTotalCoin(30, CoinType::freeCoins, false));  // 80 on disk

        // Set after the first save and cleared straight after the second, so that one write alone
        // is cut short. Left in place, it would also stop the saves of the next profile.
        engine::Files::SetCrashHook(
            [crashAt](engine::WriteStep step) { return static_cast<int>(step) == crashAt; });
        before.UpdateTotalCoin(-20, CoinType::spentCoins, false);
        engine::Files::SetCrashHook(nullptr);

        // No plain text anywhere on disk, whatever the write left behind.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
            // The preferences share this directory but are not the save, so they are left out of
            // the search for its root tag.
            if (entry.path().filename() == "prefs.json") continue;
            EXPECT_EQ(engine::Files::ReadText(entry.path())->find("<Resources"), std::string::npos)
                << entry.path().filename();
        }
        engine::Destroy(first);
        Step();

        // The next run finds the old save or the new one, never a broken one.
        UserProfile::ResetStatics();
        ClearLog();
        UserProfile& after = MakeProfile();
        // Either balance is right, depending on whether the crash came before or after the new
        // save took its place. A result of 50 would mean that the save was lost and a fresh
        // profile had begun.
        EXPECT_TRUE(after.GetTotalCoin() == 80 || after.GetTotalCoin() == 60) << after.GetTotalCoin();
        EXPECT_EQ(ErrorLines(), 0);
        engine::Destroy(after.gameObject());
        Step();
    }
}

TEST_F(UserProfileTest, CoinsAndPowersRaiseTheEventAndRefuseGoingBelowZero) {
    UserProfile& profile = MakeProfile();
    // 50 - 20 leaves 30. The next call would leave -1 and is refused whole, not cut down to what
    // is there.
    EXPECT_TRUE(profile.UpdateTotalCoin(-20, CoinType::spentCoins, false));
    EXPECT_FALSE(profile.UpdateTotalCoin(-31, CoinType::spentCoins, false));
    // The count starts at 3, so this reaches exactly zero, which is allowed; one more is refused.
    EXPECT_TRUE(profile.UpdatePowerCount(GameDataType::HintPower, -3));
    EXPECT_FALSE(profile.UpdatePowerCount(GameDataType::HintPower, -1));
    // Coins do not go through the power method, even for a gain.
    EXPECT_FALSE(profile.UpdatePowerCount(GameDataType::Coin, 5));
    // The event carries the new total, not the change, and refused calls raise none: five calls,
    // two events.
    EXPECT_EQ(events_, (std::vector<std::pair<GameDataType, int>>{{GameDataType::Coin, 30},
                                                                  {GameDataType::HintPower, 0}}));
    EXPECT_EQ(profile.GetTotalCoin(), 30);
    // Asked for coins, the power getter gives 3 and not the balance of 30, so GetTotalCoin() is
    // the one to use for coins.
    EXPECT_EQ(profile.GetPowerCount(GameDataType::Coin), 3);
    EXPECT_EQ(profile.GetPowerCount(GameDataType::HintPower), 0);
    EXPECT_TRUE(Logged("below zero"));

    // A count already at the end of int (a cloud copy, a hand edit) stays there instead of wrapping
    // below zero, and spends down from there as usual.
    ASSERT_TRUE(profile.SetPowerCount(GameDataType::HintPower, std::numeric_limits<int>::max() - 1));
    // One below the end plus 5 would pass it by 4. The count stops at the end and the call still
    // reports success.
    EXPECT_TRUE(profile.UpdatePowerCount(GameDataType::HintPower, 5));
    EXPECT_EQ(profile.GetPowerCount(GameDataType::HintPower), std::numeric_limits<int>::max());
    EXPECT_TRUE(profile.UpdatePowerCount(GameDataType::HintPower, -1));
    EXPECT_EQ(profile.GetPowerCount(GameDataType::HintPower), std::numeric_limits<int>::max() - 1);
}

TEST_F(UserProfileTest, LastUnlockedLevelsAndTotalsPerMode) {
    UserProfile& profile = MakeProfile();
    // Levels count from 1, so a 0 is read back as 1.
    profile.SetLastUnlockLevel(0, GameModes::ClassicMode);
    EXPECT_EQ(profile.GetLastUnlockLevel(GameModes::ClassicMode), 1);
    profile.SetLastUnlockLevel(12, GameModes::TrapMode);
    // LastUnlockLevel() takes no mode and reads the one in gameMode. The level last unlocked is
    // still to be played, so 12 unlocked gives 11 completed.
    profile.gameMode = GameModes::TrapMode;
    EXPECT_EQ(profile.LastUnlockLevel(), 12);
    EXPECT_EQ(profile.TotalCompletedLevels(), 11);
    ClearLog();
    // A mode that keeps no last level of its own answers 1 and logs it. The log is cleared just
    // before, so the line found comes from this call.
    EXPECT_EQ(profile.GetLastUnlockLevel(GameModes::DailyChallangeMode), 1);
    EXPECT_TRUE(Logged("BUG : Trying to get lastunlocked in : DailyChallangeMode"));

    EXPECT_EQ(profile.GetTotalLevelsInMode(GameModes::EnemyMode), 100);
    EXPECT_EQ(engine::Prefs::GetInt("_TotalLevelsInEnemy"), 100);
    profile.SetTotalLevelsInMode(300, GameModes::EnemyMode);
    EXPECT_EQ(profile.GetTotalLevelsInMode(GameModes::EnemyMode), 300);
    // A total below the mode's starting 100 does not stick, so a smaller number cannot take levels
    // away.
    profile.SetTotalLevelsInMode(50, GameModes::EnemyMode);
    EXPECT_EQ(profile.GetTotalLevelsInMode(GameModes::EnemyMode), 100);
    // A total no pack chain could reach is not believed: it would have the episode screen lay out
    // millions of slots.
    for (int hostile : {std::numeric_limits<int>::max(), UserProfile::kMaxTotalLevels + 1}) {
        // Written straight into Prefs, because the setter would cap the number. One above the
        // limit is the nearest value to be refused, and the end of int the farthest.
        engine::Prefs::SetInt("_TotalLevelsInClassic", hostile);
        ClearLog();
        EXPECT_EQ(profile.GetTotalLevelsInMode(GameModes::ClassicMode), 200);
        EXPECT_TRUE(Logged("_TotalLevelsInClassic holds"));
    }
    // The setter caps at the limit, whereas a stored number above it is dropped for the starting
    // 200.
    profile.SetTotalLevelsInMode(std::numeric_limits<int>::max(), GameModes::ClassicMode);
    EXPECT_EQ(profile.GetTotalLevelsInMode(GameModes::ClassicMode), UserProfile::kMaxTotalLevels);
    engine::Prefs::DeleteKey("_TotalLevelsInClassic");
    // A stored number that is too small is also corrected on reading: 3 becomes this mode's 105.
    engine::Prefs::SetInt("_TotalLevelsInMultiplayer2", 3);
    EXPECT_EQ(profile.GetTotalLevelsInMode(GameModes::MultiplayerMode2), 105);
    EXPECT_EQ(profile.GetTotalLevelsInMode(GameModes::WeeklyChallengeMode), 200);
    EXPECT_TRUE(Logged("BUG : Trying to get total levels in : WeeklyChallengeMode"));
}

TEST_F(UserProfileTest, LeagueOfRank) {
    // Each of the first ten entries is the lowest rank of a league: rank 4 is under 5 and stays in
    // league 2, while rank 5 opens league 3. The eleventh entry, 100, opens no further league, so
    // 100 and 5000 both give 10.
    const std::vector<int> defaults = {0, 2, 5, 10, 17, 26, 37, 50, 64, 80, 100};
    const std::pair<int, int> cases[] = {{-3, 1}, {0, 1},   {1, 1},    {2, 2},    {4, 2},
                                         {5, 3},  {99, 10}, {100, 10}, {5000, 10}};
    for (const auto& [rank, league] : cases)
        EXPECT_EQ(UserProfile::LeagueOfRank(rank, defaults), league) << rank;
    // A rank under the first entry, or a table without entries, still gives league 1, so callers
    // need no check of their own.
    EXPECT_EQ(UserProfile::LeagueOfRank(3, {5, 10}), 1);
    EXPECT_EQ(UserProfile::LeagueOfRank(3, {}), 1);
    UserProfile& profile = MakeProfile();
    profile.Data()._UserRank = 5;
    // The argument picks the rank: false reads the stored _UserRank, here 5, and true reads
    // PreUserRank, here 0.
    EXPECT_EQ(profile.GetUserLeague(false), 3);
    profile.PreUserRank = 0;
    EXPECT_EQ(profile.GetUserLeague(true), 1);
}

TEST_F(UserProfileTest, NativePopupFlagClearsItselfAndTheNetworkCheck) {
    UserProfile& profile = MakeProfile();
    profile.isNativePopupOpens(true);
    // The two waits, 1.9 and then 0.2 seconds, stand on either side of the moment the flag clears.
    Advance(1.9);
    EXPECT_TRUE(profile.isNativePopupOpens());
    Advance(0.2);
    EXPECT_FALSE(profile.isNativePopupOpens());

    EXPECT_TRUE(profile.isInternetAvailable());
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(profile.isInternetAvailable());
    engine::Device::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(profile.isInternetAvailable());
    Constants::isCreator = true;
    // In the creator build the argument decides: false reports no network although the device has
    // one.
    EXPECT_FALSE(profile.isInternetAvailable(false));
    EXPECT_TRUE(profile.isInternetAvailable(true));
    // The forced state is set through a static call and could outlast this test, so it is taken
    // back here.
    engine::Device::SetReachability(std::nullopt);
}

TEST_F(UserProfileTest, LoadingOverlayShowsAndHidesAfterAShortFade) {
    UserProfile& profile = MakeProfile();
    engine::GameObject* overlay = profile.CommonLoadingScreen.get();
    ASSERT_NE(overlay, nullptr);
    auto* circle = overlay->FindChild("circle")->GetComponent<engine::Animator>();
    ASSERT_NE(circle, nullptr);
    profile.ShowCommonLoadingScreen();
    EXPECT_TRUE(overlay->activeSelf());
    // The trigger takes a frame to reach the animator, so its state is read after a step.
    Step();
    EXPECT_EQ(circle->currentState(), "Hidden") << "showing fires the circle's \"hide\"";
    profile.HideCommonLoadingScreen();
    Step();
    EXPECT_EQ(circle->currentState(), "Shown") << "hiding fires its \"show\"";
    Advance(0.2);
    EXPECT_TRUE(overlay->activeSelf());
    // The hide from before is still waiting at this point. Were it not dropped, it would switch
    // the overlay off during the half second that follows.
    profile.ShowCommonLoadingScreen();  // shown again before the fade ended: stays
    Advance(0.5);
    EXPECT_TRUE(overlay->activeSelf());
    profile.HideCommonLoadingScreen();
    Advance(0.4);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(UserProfileTest, TheCreatorBuildPlaysWithoutSoundOrMusic) {
    // Both are switched on first, so that the false values below can come only from the waking
    // profile. The creator flag must be set before it wakes.
    AudioManager::SetSoundStatus(true);
    AudioManager::SetMusicStatus(true);
    Constants::isCreator = true;
    UserProfile& profile = MakeProfile();
    EXPECT_FALSE(AudioManager::SoundStatus);
    EXPECT_FALSE(AudioManager::MusicStatus);
    EXPECT_TRUE(profile.LoadPersistant);
    EXPECT_FALSE(Constants::IsHelpEnabled);
    // The two statuses are static, so they are switched on again for the tests that follow.
    AudioManager::SetSoundStatus(true);
    AudioManager::SetMusicStatus(true);
}

TEST_F(UserProfileTest, RateUsOpensTheStorePageThroughTheDevice) {
    std::vector<std::string> opened;
    // The addresses are collected in a vector declared earlier than the subscription, so the
    // reference in the handler stays valid until the subscription is gone.
    auto sub = engine::Device::OnOpenURL().Subscribe([&](const std::string& url) { opened.push_back(url); });
    UserProfile& profile = MakeProfile();
    profile.OnRateus();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=" + engine::Device::PackageId());
    EXPECT_EQ(engine::Prefs::GetInt("RateUsDone"), 1);

    // The variable is unset again before the page is opened, yet its address is used: it is read
    // while the component wakes and then kept.
    setenv("CORRIDORS_STORE_URL", "https://store.example.org/corridors", 1);
    UserProfile::ResetStatics();
    UserProfile& named = Make("Other").AddComponent<UserProfile>();
    unsetenv("CORRIDORS_STORE_URL");
    named.OpenApplicationReviewPage();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "https://store.example.org/corridors");
}

TEST_F(UserProfileTest, VersionChangeClearsTheRatingFlags) {
    // The stored version is compared while the profile wakes, so both values have to be there
    // first.
    engine::Prefs::SetString("CurrentVersion", "0.0.1");
    engine::Prefs::SetInt("RateUsDone", 1);
    MakeProfile();
    EXPECT_EQ(engine::Prefs::GetInt("RateUsDone"), 0);
    // The stored version has to be replaced too, or the next run would find a change again and
    // clear the flags once more.
    EXPECT_NE(engine::Prefs::GetString("CurrentVersion"), "0.0.1");
}

}  // namespace
}  // namespace game
