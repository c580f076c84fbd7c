/*
 * Checks that file writes are all-or-nothing, that reads are bounded, and that paths built from
 * names stay inside their folder. A write goes through a temporary file that is renamed over the
 * target, and a hook asked before each step can stop it there to imitate a crash. The fixture
 * clears that hook after each test, because it is static and would otherwise stop the writes of
 * later tests. Other tests use real links, pipes and a file size limit to bring about failures
 * that a hook cannot.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // The length is given explicitly because the text holds a zero byte: 5 + 1 + 5 = 11. Measured
    // as a C string it would end after "hello".
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("hello\0world", 11)));
    auto text = Files::ReadText(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, std::string("hello\0world", 11));
    EXPECT_FALSE(Files::Exists(Files::TempOf(path)));
}

TEST_F(FilesTest, ReadOfMissingFileFails) {
    EXPECT_FALSE(Files::ReadBytes(dataDir() / "missing"));
    // A folder exists but has no content to read, so it fails just as a missing file does.
    EXPECT_FALSE(Files::ReadText(dataDir()));
}

// Two names are the same file when device and inode agree, which finds hard links that equal
// content would not reveal. If either file is missing the answer is false.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    // The word struct is needed because a function is called stat as well.
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A crash before any step leaves the old content or the new one under the name, never a mix; the
// backup, when kept, always holds a complete earlier version and is a file of its own (a link to the
// main file would be gone as a separate version the moment the main file changes in place).
TEST_F(FilesTest, InterruptedWriteAtEveryStepLeavesOldOrNew) {
    const auto path = dataDir() / "save.xml";
    // Different letters and lengths make a mix of both texts match neither, and the size printed
    // on failure tells which one was there.
    const std::string oldText(5000, 'o');
    const std::string newText(7001, 'n');
    for (int step = 0; step < static_cast<int>(WriteStep::Count); ++step) {
        SCOPED_TRACE("crash before step " + std::to_string(step));
        // Both files go first, so a backup found after the crash was made in this round and not
        // left by the one before.
        ASSERT_TRUE(Files::DeleteFile(path) && Files::DeleteFile(Files::BackupOf(path)));
        ASSERT_TRUE(Files::WriteAtomic(path, oldText, true));
        // Returning true stops the write just before that step; the steps ahead of it have run.
        Files::SetCrashHook([step](WriteStep at) { return static_cast<int>(at) == step; });
        const auto written = Files::WriteAtomic(path, newText, true);
        // Cleared before the checks, since the later writes of this round have to run to their
        // end.
        Files::SetCrashHook(nullptr);
        EXPECT_FALSE(written);
        const auto after = Files::ReadText(path);
        ASSERT_TRUE(after);
        EXPECT_TRUE(*after == oldText || *after == newText) << after->size();
        // The rename is what puts the new text under the name. Stopped before it, or earlier, the
        // old text must still be there; after it either text is allowed.
        if (step <= static_cast<int>(WriteStep::Rename)) {
            EXPECT_EQ(*after, oldText);
        }
        const auto backup = Files::ReadText(Files::BackupOf(path));
        // The backup may not exist yet when the crash comes early, so its absence is accepted, but
        // a partial one is not.
        if (backup) {
            EXPECT_TRUE(*backup == oldText) << backup->size();
            EXPECT_FALSE(SameFile(path, Files::BackupOf(path)));
        }

        // The next write after the "restart" goes through and cleans up the temporary file.
        const std::string before = *after;
        ASSERT_TRUE(Files::WriteAtomic(path, newText, true));
        EXPECT_EQ(Files::ReadText(path).value_or(""), newText);
        // The backup is whatever stood under the name before this write, which is the old or the
        // new text depending on the step of the crash.
        EXPECT_EQ(Files::ReadText(Files::BackupOf(path)).value_or(""), before);
        EXPECT_FALSE(SameFile(path, Files::BackupOf(path)));
        EXPECT_FALSE(Files::Exists(Files::TempOf(path)));
        // A further write shows that the backup moves on with each version and does not stay at
        // the first.
        ASSERT_TRUE(Files::WriteAtomic(path, oldText, true));
        EXPECT_EQ(Files::ReadText(Files::BackupOf(path)).value_or(""), newText);
    }
}

TEST_F(FilesTest, ListCreateDeleteAndMove) {
    ASSERT_TRUE(Files::CreateFolder(dataDir() / "Levels" / "inner"));
    ASSERT_TRUE(Files::WriteAtomic(dataDir() / "Levels" / "b.xml", "b"));
    ASSERT_TRUE(Files::WriteAtomic(dataDir() / "Levels" / "a.xml", "a"));
    // Names come back sorted: b.xml was written first but is listed second. Without a kind, files
    // and folders are mixed.
    EXPECT_EQ(Files::List(dataDir() / "Levels").value_or({}),
              (std::vector<std::string>{"a.xml", "b.xml", "inner"}));
    EXPECT_EQ(Files::List(dataDir() / "Levels", Files::Kind::Files).value_or({}),
              (std::vector<std::string>{"a.xml", "b.xml"}));
    EXPECT_EQ(Files::List(dataDir() / "Levels", Files::Kind::Folders).value_or({}),
              (std::vector<std::string>{"inner"}));
    // A missing folder is a failure, not an empty list, so callers can tell the two apart.
    EXPECT_FALSE(Files::List(dataDir() / "nothing"));

    ASSERT_TRUE(Files::Move(dataDir() / "Levels" / "a.xml", dataDir() / "Levels" / "inner" / "a.xml"));
    EXPECT_TRUE(Files::IsFile(dataDir() / "Levels" / "inner" / "a.xml"));
    EXPECT_FALSE(Files::Exists(dataDir() / "Levels" / "a.xml"));

    EXPECT_TRUE(Files::DeleteFile(dataDir() / "Levels" / "b.xml"));
    EXPECT_TRUE(Files::DeleteFile(dataDir() / "Levels" / "b.xml"));  // already gone is fine
    // DeleteFile refuses a folder, while DeleteFolder below removes one with its contents and,
    // like DeleteFile, accepts one that is already gone.
    EXPECT_FALSE(Files::DeleteFile(dataDir() / "Levels" / "inner"));
    EXPECT_TRUE(Files::DeleteFolder(dataDir() / "Levels"));
    EXPECT_FALSE(Files::Exists(dataDir() / "Levels"));
    EXPECT_TRUE(Files::DeleteFolder(dataDir() / "Levels"));
}

// The temporaries of ours in a folder, by name.
std::vector<std::string> Temporaries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // The marker is searched for anywhere in the name, because a unique suffix may follow it. A
    // folder that cannot be listed counts as having none.
    for (const auto& name : Files::List(folder).value_or({}))
        if (name.find(".tmp") != std::string::npos) names.push_back(name);
    return names;
}

TEST_F(FilesTest, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
    const auto path = dataDir() / "UserData.xml";
    const auto victim = dataDir() / "victim.txt";
    ASSERT_TRUE(Files::WriteAtomic(victim, "untouched"));
    // The name a write used to take, and the names of its unique form a guess would try.
    const std::string stem = Files::TempOf(path).string();
    // Were either name opened in the ordinary way, the write would follow the link and replace the
    // victim's text.
    for (const std::string& planted : {stem, stem + "-" + std::to_string(::getpid()) + "-1-0"})
        ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
    ASSERT_TRUE(Files::WriteAtomic(path, "the save"));
    EXPECT_EQ(Files::ReadText(victim).value_or(""), "untouched");
    EXPECT_EQ(Files::ReadText(path).value_or(""), "the save");

    // An exclusive temporary refuses a name that is taken, whatever is there.
    auto temp = Files::CreateTemporary(path);
    ASSERT_TRUE(temp) << temp.error();
    ::close(temp->fd);
    EXPECT_EQ(::open(temp->path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644), -1);
}

TEST_F(FilesTest, AFailedWriteRemovesItsTemporaryAndStaleOnesGoAtStart) {
    const auto path = dataDir() / "save.xml";
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    // A file size limit makes the write itself fail half-way.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    // Only the soft limit is lowered, which lets the process raise it again without privileges.
    // The signal is ignored above because by default it would end the process; ignored, the write
    // returns an error once 1000 of the 5000 bytes are reached.
    rlimit small = before;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto written = Files::WriteAtomic(path, std::string(5000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The limit is already restored here, as it applies to the whole process and not just to this
    // write.
    EXPECT_FALSE(written);
    EXPECT_EQ(Files::ReadText(path).value_or(""), "old");
    // A write that fails with an error cleans up after itself, unlike the one stopped by the hook
    // below.
    EXPECT_EQ(Temporaries(dataDir()), std::vector<std::string>{});

    // A write that died (the hook stops it as a crash would) leaves its temporary for the next start.
    Files::SetCrashHook([](WriteStep step) { return step == WriteStep::Close; });
    EXPECT_FALSE(Files::WriteAtomic(path, "new"));
    Files::SetCrashHook(nullptr);
    ASSERT_EQ(Temporaries(dataDir()).size(), 1u);
    // A link under such a name is not followed, nor removed.
    ASSERT_EQ(::symlink("/etc/hostname", (dataDir() / ".link.tmp-1-2-3").c_str()), 0);
    // The result counts the files removed: the leftover of the stopped write, but not the link.
    EXPECT_EQ(Files::RemoveStaleTemporaries(dataDir()), 1);
    EXPECT_EQ(Temporaries(dataDir()), std::vector<std::string>{".link.tmp-1-2-3"});
    EXPECT_EQ(Files::ReadText(path).value_or(""), "old");
}

TEST_F(FilesTest, OnlyRegularFilesOfBoundedSizeAreRead) {
    const auto pipe = dataDir() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Opening a pipe for reading normally blocks until a writer comes, so a plain open would hang
    // the test here.
    EXPECT_FALSE(Files::ReadText(pipe));  // refused at once, not waiting for a writer
    // This device never ends, so reading it to the end would not return.
    EXPECT_FALSE(Files::ReadBytes("/dev/zero"));
    EXPECT_FALSE(Files::ReadBytes("/dev/null"));

    const auto file = dataDir() / "eleven.txt";
    ASSERT_TRUE(Files::WriteAtomic(file, "eleven byte"));
    // The limit is inclusive: 11 bytes pass a limit of 11. With a limit of 10 the read fails
    // instead of returning a shortened text.
    EXPECT_EQ(Files::ReadText(file, 11).value_or(""), "eleven byte");
    EXPECT_FALSE(Files::ReadText(file, 10));
    // Files that report no size are still bounded by what they hold.
    EXPECT_TRUE(Files::ReadText("/proc/self/status"));
    EXPECT_FALSE(Files::ReadText("/proc/self/status", 8));
}

TEST_F(FilesTest, FilesSetAsideInOneSecondKeepTheirOwnNames) {
    const auto path = dataDir() / "UserData.xml";
    std::vector<std::filesystem::path> aside;
    // The same name is filled and moved away three times in quick succession, so a name made from
    // the time in seconds alone would repeat and overwrite an earlier file.
    for (const char* text : {"first", "second", "third"}) {
        ASSERT_TRUE(Files::WriteAtomic(path, text));
        auto moved = Files::MoveAside(path, "unreadable");
        ASSERT_TRUE(moved) << moved.error();
        aside.push_back(*moved);
        EXPECT_FALSE(Files::Exists(path));
    }
    EXPECT_EQ(Files::ReadText(aside[0]).value_or(""), "first");
    EXPECT_EQ(Files::ReadText(aside[1]).value_or(""), "second");
    EXPECT_EQ(Files::ReadText(aside[2]).value_or(""), "third");
    // Searching backwards from position 0 can only match at the start, so this tests the prefix:
    // the original name, then the reason.
    EXPECT_EQ(aside[0].filename().string().rfind("UserData.xml.unreadable-", 0), 0u);
}

TEST(PathsTest, InsideRefusesNamesThatLeaveTheFolder) {
    const std::filesystem::path base = "/data/corridors";
    struct Case {
        const char* relative;
        const char* expected;  // nullptr: refused
    };
    // The joined path is judged after its dots are resolved: a/../b.xml stays inside, while
    // a/../../escape.xml ends one level above. The base itself is refused too, however it is
    // spelled. An absolute name needs its own refusal, since joining one to a path replaces the
    // base.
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
    // A plain name is a single path component. The backslash is refused although Linux allows it
    // in file names.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "/x"}) EXPECT_FALSE(Paths::IsPlainName(bad)) << bad;
}

}  // namespace
