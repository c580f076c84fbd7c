/*
 * Runs Prefs against real files in the fixture's data directory. The usual path is to set values,
 * Save, then Reload, which drops what is in memory so that the next read has to come from disk, as
 * after a restart. Other tests write the store file directly to plant damaged content, or stop a
 * save halfway through the crash hook. Prefs, Files and Log are reached through static calls, so
 * whatever a test switches there has to be switched back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"

namespace {

using engine::Files;
using engine::Prefs;
using engine::WriteStep;

class PrefsTest : public engine::testing::AppFixture {
protected:
    // Values set by an earlier test would still be in memory; Reload drops them once the base
    // fixture is set up.
    void SetUp() override {
        AppFixture::SetUp();
        Prefs::Reload();
    }
    // The hook goes first, so that one left behind by a test cannot stop writes made during the
    // rest of the teardown or in later tests.
    void TearDown() override {
        Files::SetCrashHook(nullptr);
        Prefs::Reload();
        AppFixture::TearDown();
    }
    // Returns bare names, which callers join to dataDir(). A directory that cannot be listed
    // counts as having no broken files.
    std::vector<std::string> BrokenFiles() const {
        std::vector<std::string> broken;
        for (const auto& name : Files::List(dataDir()).value_or({})) {
            if (name.find(".broken-") != std::string::npos) broken.push_back(name);
        }
        return broken;
    }
};

TEST_F(PrefsTest, ValuesSurviveASaveAndReload) {
    Prefs::SetInt("currentSessionCount", 3);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
    // written as one plain literal.
    Prefs::SetInt("negative", -2147483647 - 1);
    Prefs::SetFloat("volume", 0.1f);
    // Far outside the range of a 32-bit int, so it is kept as text.
    Prefs::SetString("SessionLastOpenedTime", "-8584213373094271240");
    Prefs::SetString("unicode", "Ærø – Привет \"quoted\"\n");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();

    EXPECT_EQ(Prefs::GetInt("currentSessionCount"), 3);
    EXPECT_EQ(Prefs::GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Prefs::GetString("SessionLastOpenedTime"), "-8584213373094271240");
    EXPECT_EQ(Prefs::GetString("unicode"), "Ærø – Привет \"quoted\"\n");
    EXPECT_EQ(Prefs::Keys().size(), 5u);
}

TEST_F(PrefsTest, MissingKeysAndOtherKindsGiveTheDefault) {
    EXPECT_FALSE(Prefs::HasKey("isSoundEnabled"));
    EXPECT_EQ(Prefs::GetInt("isSoundEnabled", 1), 1);
    EXPECT_EQ(Prefs::GetString("name", "none"), "none");

    Prefs::SetString("key", "5");
    // The stored string "5" is not converted: asking for another kind gives the caller's default.
    EXPECT_EQ(Prefs::GetInt("key", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("key", 0.5f), 0.5f);
    Prefs::SetInt("key", 5);  // a key holds one kind: the string is gone
    EXPECT_EQ(Prefs::GetString("key", "gone"), "gone");
    EXPECT_EQ(Prefs::GetInt("key"), 5);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllAreSavedToo) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never-there");
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));

    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    // The store is now empty, while the copy from the save before still holds b. An empty store is
    // a valid one and must not be replaced by that copy.
    Prefs::Reload();
    EXPECT_TRUE(Prefs::Keys().empty());
}

TEST_F(PrefsTest, ChangesReachTheDiskAfterTheNextFrameWithoutSave) {
    Prefs::SetInt("level", 12);
    EXPECT_FALSE(Files::Exists(Prefs::StorePath()));
    // Running one frame is what writes the change; setting the value alone must not create the
    // file.
    Step();
    ASSERT_TRUE(Files::Exists(Prefs::StorePath()));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("level"), 12);
}

TEST_F(PrefsTest, AChangeInTheLastFrameIsSavedAtExit) {
    // The block runs in a child process, so its change never reaches this process's memory.
    // std::exit still runs exit handlers and static destructors, which leaves room for a last
    // save.
    EXPECT_EXIT(
        {
            Prefs::SetInt("isSoundEnabled", 0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    Prefs::Reload();
    // The default is 1, so a 0 can only have come from the file the child wrote.
    EXPECT_EQ(Prefs::GetInt("isSoundEnabled", 1), 0);
}

TEST_F(PrefsTest, UnreadableStoreIsMovedAsideAndTheGameStartsFresh) {
    // Besides broken JSON, the list has a wrong root, an unknown format number, wrong kinds, an
    // integer above 2147483647 and a float with a comma. One such entry condemns the whole store.
    const std::vector<std::string> damaged = {
        "",
        "{\"format\":1,\"ints\":{\"a\":",
        "not json",
        "[1,2]",
        "{\"format\":2}",
        "{\"format\":1,\"ints\":{\"a\":\"x\"}}",
        "{\"format\":1,\"ints\":{\"a\":99999999999}}",
        "{\"format\":1,\"floats\":{\"a\":\"1,5\"}}",
        "{\"format\":1,\"strings\":[]}",
    };
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        // Files from the round before are removed, so that the count of one below belongs to this
        // text alone.
        for (const auto& name : BrokenFiles()) ASSERT_TRUE(Files::DeleteFile(dataDir() / name));
        ASSERT_TRUE(Files::WriteAtomic(Prefs::StorePath(), text));
        Prefs::Reload();
        std::vector<std::string> warnings;
        // Added after Reload and still expected to catch the warning: the file is read, and moved
        // aside, at the first Get and not inside Reload. The list is declared before the sink and
        // so outlives it.
        auto sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        EXPECT_EQ(Prefs::GetInt("a", -1), -1);
        EXPECT_TRUE(Prefs::Keys().empty());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("moved aside"), std::string::npos) << warnings[0];
        ASSERT_EQ(BrokenFiles().size(), 1u);
        EXPECT_EQ(Files::ReadText(dataDir() / BrokenFiles()[0]).value_or("?"), text);

        Prefs::SetInt("a", 2);
        ASSERT_TRUE(Prefs::Save());
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("a"), 2);
        Prefs::DeleteAll();
        ASSERT_TRUE(Prefs::Save());
        // The save after DeleteAll leaves a backup with a = 2. If it stayed, the next damaged
        // store would fall back to it and GetInt would give 2 instead of -1.
        ASSERT_TRUE(Files::DeleteFile(Files::BackupOf(Prefs::StorePath())));
    }
}

// A float edited by hand into something that is no amount: each reader that knows its range refuses
// it with one line and goes on with its default; the other settings of the file are kept.
TEST_F(PrefsTest, FloatsThatAreNotFiniteOrOutOfRangeReadAsTheDefault) {
    struct Case {
        const char* stored;
        float plain;   // GetFloat(key, -1)
        float ranged;  // GetFloatInRange(key, 0, 1, 0.25)
        bool warned;
    };
    // The plain reader refuses only what is not finite, so 7 and -0.5 pass there and fail in the
    // range 0 to 1. The upper end, 1, belongs to the range.
    for (const Case& c :
         {Case{"NaN", -1, 0.25f, true}, Case{"Infinity", -1, 0.25f, true}, Case{"-inf", -1, 0.25f, true},
          Case{"7", 7, 0.25f, true}, Case{"-0.5", -0.5f, 0.25f, true}, Case{"0.75", 0.75f, 0.75f, false},
          Case{"1", 1, 1, false}}) {
        SCOPED_TRACE(c.stored);
        // Written by hand because SetFloat does not store a NaN. The coins entry shows that such a
        // float, unlike a malformed one, does not cost the rest of the store.
        ASSERT_TRUE(Files::WriteAtomic(Prefs::StorePath(),
                                       std::string("{\"format\":1,\"ints\":{\"coins\":5},\"floats\":"
                                                   "{\"BarFill_value\":\"") +
                                           c.stored + "\"}}"));
        Prefs::Reload();
        std::vector<std::string> warnings;
        auto sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        EXPECT_EQ(Prefs::GetInt("coins"), 5);
        EXPECT_EQ(Prefs::GetFloat("BarFill_value", -1), c.plain);
        EXPECT_EQ(Prefs::GetFloatInRange("BarFill_value", 0, 1, 0.25f), c.ranged);
        EXPECT_EQ(Prefs::GetFloatInRange("BarFill_value", 0, 1, 0.25f), c.ranged);  // said once only
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_NE(warnings[0].find("BarFill_value"), std::string::npos) << warnings[0];
        }
    }
    // Nothing not finite is stored in the first place.
    Prefs::SetFloat("BarFill_value", 0.5f);
    // The call is dropped whole: the earlier 0.5 stays and is not reset to 0 or removed.
    Prefs::SetFloat("BarFill_value", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Prefs::GetFloat("BarFill_value"), 0.5f);
}

TEST_F(PrefsTest, DamagedStoreFallsBackToThePreviousCopy) {
    Prefs::SetInt("coins", 100);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("coins", 150);
    ASSERT_TRUE(Prefs::Save());  // the backup now holds 100
    ASSERT_TRUE(Files::WriteAtomic(Prefs::StorePath(), "{garbage"));
    Prefs::Reload();
    // 150 was only in the store that was just overwritten, so the copy from one save earlier is
    // the newest that can be read.
    EXPECT_EQ(Prefs::GetInt("coins"), 100);
}

TEST_F(PrefsTest, SaveInterruptedAtEveryStepReadsBackOldOrNew) {
    // Count ends the loop, so a step added before it in WriteStep is covered without a change
    // here.
    for (int step = 0; step < static_cast<int>(WriteStep::Count); ++step) {
        SCOPED_TRACE("crash before step " + std::to_string(step));
        // Saved anew in each round, since an interrupted save may have left either state on disk.
        Prefs::SetInt("coins", 100);
        Prefs::SetString("name", "old");
        ASSERT_TRUE(Prefs::Save());

        Prefs::SetInt("coins", 250);
        Prefs::SetString("name", std::string(3000, 'n'));
        // Returning true stops the write at that step, and Save then has to report failure.
        Files::SetCrashHook([step](WriteStep at) { return static_cast<int>(at) == step; });
        const auto level = engine::Log::ConsoleLevel();
        engine::Log::SetConsoleLevel(engine::LogLevel::None);
        EXPECT_FALSE(Prefs::Save());
        engine::Log::SetConsoleLevel(level);
        // Cleared before the reload, so that only the save is interrupted and not the recovery
        // after it.
        Files::SetCrashHook(nullptr);

        Prefs::Reload();  // the "restart"
        const int coins = Prefs::GetInt("coins");
        const std::string name = Prefs::GetString("name");
        // Both keys must come from the same save: 250 together with "old" counts as neither state
        // and fails.
        const bool old = coins == 100 && name == "old";
        const bool fresh = coins == 250 && name == std::string(3000, 'n');
        EXPECT_TRUE(old || fresh) << coins;
        EXPECT_TRUE(BrokenFiles().empty());
    }
}

TEST_F(PrefsTest, TwoBrokenStoresInOneSecondAreBothKept) {
    for (const char* damaged : {"{ first", "{ second"}) {
        ASSERT_TRUE(Files::WriteAtomic(Prefs::StorePath(), damaged));
        Prefs::Reload();
        // This read loads the store and moves it aside. Without it the second write would replace
        // the first damaged text before it was kept.
        EXPECT_EQ(Prefs::GetInt("anything", 4), 4);
    }
    const auto broken = BrokenFiles();
    ASSERT_EQ(broken.size(), 2u);
    std::vector<std::string> texts;
    for (const auto& name : broken) texts.push_back(Files::ReadText(dataDir() / name).value_or(""));
    // Sorted because the order in which the files are listed says nothing about which was damaged
    // first.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"{ first", "{ second"}));
}

TEST_F(PrefsTest, AReadOnlyStoreWritesNothing) {
    Prefs::SetInt("kept", 1);
    ASSERT_TRUE(Prefs::Save());
    const std::string before = Files::ReadText(Prefs::StorePath()).value_or("");
    Prefs::SetReadOnly(true);
    Prefs::SetInt("kept", 2);
    // Save reports success although it writes nothing, so callers need not treat read-only as a
    // failure.
    EXPECT_TRUE(Prefs::Save());
    // Gives the save that normally follows a frame its chance to write; the file must still be
    // unchanged.
    Step(2);
    Prefs::SetReadOnly(false);
    EXPECT_EQ(Files::ReadText(Prefs::StorePath()).value_or(""), before);
    // Read-only holds back the file, not the values: the change is still seen in memory.
    EXPECT_EQ(Prefs::GetInt("kept"), 2);
}

}  // namespace
