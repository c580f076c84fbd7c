#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/testing/AppFixture.h"

namespace {

using engine::Files;
using engine::Paths;
using engine::WriteStep;

class FilesTest : public engine::testing::AppFixture {
protected:
    void TearDown() override {
        Files::SetCrashHook(nullptr);
        AppFixture::TearDown();
    }
};

TEST_F(FilesTest, WriteThenReadBackCreatesFolders) {
    const auto path = dataDir() / "a" / "b" / "file.txt";
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("hello\0world", 11)));
    auto text = Files::ReadText(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, std::string("hello\0world", 11));
    EXPECT_FALSE(Files::Exists(Files::TempOf(path)));
}

TEST_F(FilesTest, ReadOfMissingFileFails) {
    EXPECT_FALSE(Files::ReadBytes(dataDir() / "missing"));
    EXPECT_FALSE(Files::ReadText(dataDir()));
}

// A crash before any step leaves the old content or the new one under the name, never a mix; the
// backup, when kept, always holds a complete earlier version.
TEST_F(FilesTest, InterruptedWriteAtEveryStepLeavesOldOrNew) {
    const auto path = dataDir() / "save.xml";
    const std::string oldText(5000, 'o');
    const std::string newText(7001, 'n');
    for (int step = 0; step < static_cast<int>(WriteStep::Count); ++step) {
        SCOPED_TRACE("crash before step " + std::to_string(step));
        ASSERT_TRUE(Files::DeleteFile(path) && Files::DeleteFile(Files::BackupOf(path)));
        ASSERT_TRUE(Files::WriteAtomic(path, oldText, true));
        Files::SetCrashHook([step](WriteStep at) { return static_cast<int>(at) == step; });
        const auto written = Files::WriteAtomic(path, newText, true);
        Files::SetCrashHook(nullptr);
        EXPECT_FALSE(written);
        const auto after = Files::ReadText(path);
        ASSERT_TRUE(after);
        EXPECT_TRUE(*after == oldText || *after == newText) << after->size();
        if (step <= static_cast<int>(WriteStep::Rename)) {
            EXPECT_EQ(*after, oldText);
        }
        const auto backup = Files::ReadText(Files::BackupOf(path));
        if (backup) {
            EXPECT_TRUE(*backup == oldText) << backup->size();
        }

        // The next write after the "restart" goes through and cleans up the temporary file.
        const std::string before = *after;
        ASSERT_TRUE(Files::WriteAtomic(path, newText, true));
        EXPECT_EQ(Files::ReadText(path).value_or(""), newText);
        EXPECT_EQ(Files::ReadText(Files::BackupOf(path)).value_or(""), before);
        EXPECT_FALSE(Files::Exists(Files::TempOf(path)));
    }
}

TEST_F(FilesTest, ListCreateDeleteAndMove) {
    ASSERT_TRUE(Files::CreateFolder(dataDir() / "Levels" / "inner"));
    ASSERT_TRUE(Files::WriteAtomic(dataDir() / "Levels" / "b.xml", "b"));
    ASSERT_TRUE(Files::WriteAtomic(dataDir() / "Levels" / "a.xml", "a"));
    EXPECT_EQ(Files::List(dataDir() / "Levels").value_or({}),
              (std::vector<std::string>{"a.xml", "b.xml", "inner"}));
    EXPECT_EQ(Files::List(dataDir() / "Levels", Files::Kind::Files).value_or({}),
              (std::vector<std::string>{"a.xml", "b.xml"}));
    EXPECT_EQ(Files::List(dataDir() / "Levels", Files::Kind::Folders).value_or({}),
              (std::vector<std::string>{"inner"}));
    EXPECT_FALSE(Files::List(dataDir() / "nothing"));

    ASSERT_TRUE(Files::Move(dataDir() / "Levels" / "a.xml", dataDir() / "Levels" / "inner" / "a.xml"));
    EXPECT_TRUE(Files::IsFile(dataDir() / "Levels" / "inner" / "a.xml"));
    EXPECT_FALSE(Files::Exists(dataDir() / "Levels" / "a.xml"));

    EXPECT_TRUE(Files::DeleteFile(dataDir() / "Levels" / "b.xml"));
    EXPECT_TRUE(Files::DeleteFile(dataDir() / "Levels" / "b.xml"));  // already gone is fine
    EXPECT_FALSE(Files::DeleteFile(dataDir() / "Levels" / "inner"));
    EXPECT_TRUE(Files::DeleteFolder(dataDir() / "Levels"));
    EXPECT_FALSE(Files::Exists(dataDir() / "Levels"));
    EXPECT_TRUE(Files::DeleteFolder(dataDir() / "Levels"));
}

TEST(PathsTest, InsideRefusesNamesThatLeaveTheFolder) {
    const std::filesystem::path base = "/data/corridors";
    struct Case {
        const char* relative;
        const char* expected;  // nullptr: refused
    };
    const Case cases[] = {
        {"Levels/Level-1.xml", "/data/corridors/Levels/Level-1.xml"},
        {"a/../b.xml", "/data/corridors/b.xml"},
        {"./c.xml", "/data/corridors/c.xml"},
        {"Levels/", "/data/corridors/Levels/"},
        {"../escape.xml", nullptr},
        {"a/../../escape.xml", nullptr},
        {"..", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"a/..", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        const auto result = Paths::Inside(base, c.relative);
        if (c.expected) {
            ASSERT_TRUE(result) << result.error();
            EXPECT_EQ(result->string(), c.expected);
        } else {
            EXPECT_FALSE(result);
        }
    }
    EXPECT_TRUE(Paths::IsPlainName("Level-1.xml"));
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "/x"}) EXPECT_FALSE(Paths::IsPlainName(bad)) << bad;
}

}  // namespace
