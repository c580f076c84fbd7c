/*
 * Checks writing, listing, reading and unpacking of zip archives, with most of the weight on what
 * unpacking must refuse. MakeArchive writes a pack into the test's data folder, ZipArchive opens
 * it from disk or memory, and ZipExtractor unpacks it into a target folder and reports the names
 * it refused. A single bad path or link is refused by itself and the rest is still unpacked, while
 * a breach of the limits refuses the whole archive. Tests then compare the files on disk, not just
 * the report.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/codec/ZipArchive.h"
#include "engine/codec/ZipWriter.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/ZipExtractor.h"
#include "engine/testing/AppFixture.h"

namespace {

using engine::Files;
using engine::ZipArchive;
using engine::ZipExtractor;
using engine::ZipWriter;

class ZipTest : public engine::testing::AppFixture {
protected:
    // A name ending in a slash becomes a folder entry and its text is ignored. The path is the
    // same on each call, so a second archive in one test takes the place of the first.
    std::filesystem::path MakeArchive(const std::vector<std::pair<std::string, std::string>>& files) {
        const auto path = dataDir() / "pack.zip";
        auto writer = ZipWriter::Create(path);
        EXPECT_TRUE(writer) << writer.error();
        for (const auto& [name, text] : files) {
            if (!name.empty() && name.back() == '/') {
                EXPECT_TRUE(writer->AddFolder(name));
            } else {
                EXPECT_TRUE(writer->Add(name, text)) << name;
            }
        }
        // The directory of a zip is at its end, so the file cannot be read as an archive until it
        // is closed.
        EXPECT_TRUE(writer->Close());
        return path;
    }

    std::set<std::string> AllFilesUnder(const std::filesystem::path& root) const {
        std::set<std::string> found;
        // The listing holds folders and links as well as files. Links to folders are listed but
        // not entered, which is the iterator's default.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            found.insert(std::filesystem::relative(entry.path(), root).string());
        }
        return found;
    }
};

TEST_F(ZipTest, ListsAndReadsEntries) {
    const auto path = MakeArchive(
        {{"3/", ""}, {"3/Level-301.xml", "<Level/>"}, {"3/Level-302-h.xml", std::string(70000, 'x')}});
    auto archive = ZipArchive::Open(path);
    ASSERT_TRUE(archive) << archive.error();
    ASSERT_EQ(archive->Entries().size(), 3u);
    EXPECT_TRUE(archive->Entries()[0].isFolder);
    EXPECT_EQ(archive->Entries()[1].name, "3/Level-301.xml");
    // The size is above what 16 bits hold; cut to 16 bits it would read 4464.
    EXPECT_EQ(archive->Entries()[2].size, 70000u);
    EXPECT_EQ(engine::AsText(archive->Read("3/Level-301.xml").value()), "<Level/>");
    EXPECT_FALSE(archive->Read("3/missing.xml"));
    // An index past the three entries is an error result, just like an unknown name.
    EXPECT_FALSE(archive->Read(99));

    auto inMemory = ZipArchive::FromBytes(Files::ReadBytes(path).value());
    ASSERT_TRUE(inMemory) << inMemory.error();
    EXPECT_EQ(inMemory->Read(2).value().size(), 70000u);
}

TEST_F(ZipTest, ExtractionNeverLeavesItsFolder) {
    // Four names lead out: by a parent step at the start, by parent steps further in, by an
    // absolute path and by a backslash. 3/sub/../Level-302.xml also has a parent step but stays
    // inside, so it is unpacked as 3/Level-302.xml.
    const auto path = MakeArchive({
        {"3/Level-301.xml", "a"},
        {"../evil.txt", "x"},
        {"3/../../evil2.txt", "x"},
        {"/tmp/corridors-zip-absolute.txt", "x"},
        {"..\\evil3.txt", "x"},
        {"3/sub/../Level-302.xml", "b"},
        {"root.xml", "c"},
        {"deep/er/x.xml", "d"},
    });
    const auto target = dataDir() / "ZipDataLevels";
    std::vector<std::string> warnings;
    auto sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    auto report = ZipExtractor::ExtractTo(ZipArchive::Open(path).value(), target);
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(report->refused,
              (std::vector<std::string>{"../evil.txt", "3/../../evil2.txt", "/tmp/corridors-zip-absolute.txt",
                                        "..\\evil3.txt"}));
    // One warning for each refused name.
    EXPECT_EQ(warnings.size(), 4u);
    // Lists the folder above the target, so a file that had climbed out by one level would show up
    // here.
    EXPECT_EQ(AllFilesUnder(dataDir()),
              (std::set<std::string>{"pack.zip", "ZipDataLevels", "ZipDataLevels/3",
                                     "ZipDataLevels/3/Level-301.xml", "ZipDataLevels/3/Level-302.xml",
                                     "ZipDataLevels/root.xml", "ZipDataLevels/deep", "ZipDataLevels/deep/er",
                                     "ZipDataLevels/deep/er/x.xml"}));
    EXPECT_FALSE(Files::Exists("/tmp/corridors-zip-absolute.txt"));
    EXPECT_EQ(Files::ReadText(target / "3" / "Level-302.xml").value_or(""), "b");

    // Unpacking again overwrites what is there.
    ASSERT_TRUE(Files::WriteAtomic(target / "root.xml", "changed"));
    ASSERT_TRUE(ZipExtractor::ExtractTo(ZipArchive::Open(path).value(), target));
    EXPECT_EQ(Files::ReadText(target / "root.xml").value_or(""), "c");
}

TEST_F(ZipTest, AFixedEntryTimeGivesTheSameBytesEveryTime) {
    // Writes the same entries under a given file name. The two runs differ in that name alone, so
    // it must not find its way into the bytes.
    const auto write = [this](const char* name) {
        const auto path = dataDir() / name;
        auto writer = ZipWriter::Create(path);
        EXPECT_TRUE(writer) << writer.error();
        writer->SetEntryTime(1577836800);
        EXPECT_TRUE(writer->AddFolder("2/"));
        EXPECT_TRUE(writer->Add("2/Level-201.xml", std::string_view("<Level/>")));
        EXPECT_TRUE(writer->Close());
        return Files::ReadBytes(path).value();
    };
    const engine::Bytes first = write("a.zip");
    EXPECT_EQ(write("b.zip"), first);
    // The first local header's date field carries the year given, not the clock's (either side of
    // midnight, whatever the time zone).
    ASSERT_GT(first.size(), 14u);
    // Bytes 12 and 13 hold the date, low byte first, and its top seven bits count years from 1980.
    // A value of 40 there gives 2020.
    const int year = 1980 + ((first[12] | (first[13] << 8)) >> 9);
    EXPECT_TRUE(year == 2019 || year == 2020) << year;
    auto archive = ZipArchive::FromBytes(first);
    ASSERT_TRUE(archive) << archive.error();
    EXPECT_EQ(engine::AsText(archive->Read("2/Level-201.xml").value()), "<Level/>");
}

TEST_F(ZipTest, DamagedArchivesReportErrors) {
    const auto path = MakeArchive({{"a.txt", std::string(5000, 'a')}});
    auto bytes = Files::ReadBytes(path).value();
    // Half of the file lacks the directory at the end, so it fails on opening, before any entry is
    // read.
    EXPECT_FALSE(ZipArchive::FromBytes(engine::Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2)));
    EXPECT_FALSE(ZipArchive::FromBytes(engine::ToBytes("not a zip at all")));
    EXPECT_FALSE(ZipArchive::Open(dataDir() / "missing.zip"));

    // Flip bytes inside the compressed data: the entry no longer reads (bad data or checksum).
    auto damaged = bytes;
    // The local header takes 30 bytes and the name 5, so the data starts at byte 35 at the
    // earliest and the header's fixed fields stay intact.
    for (std::size_t i = 40; i < 60; ++i) damaged[i] ^= 0x5a;
    auto archive = ZipArchive::FromBytes(damaged);
    // Refusing the damaged bytes on opening is also accepted. If they do open, both reading and
    // unpacking must fail.
    if (archive) {
        EXPECT_FALSE(archive->Read(0));
        EXPECT_FALSE(ZipExtractor::ExtractTo(*archive, dataDir() / "out"));
    }
}

TEST_F(ZipTest, ExtractionNeverWritesThroughALinkInItsFolder) {
    const auto outside = dataDir() / "outside";
    ASSERT_TRUE(Files::CreateFolder(outside));
    ASSERT_TRUE(Files::WriteAtomic(outside / "kept.txt", "mine"));
    const auto target = dataDir() / "ZipDataLevels";
    ASSERT_TRUE(Files::CreateFolder(target));
    // The folder "3" inside the target really leads outside, and the link below does the same for
    // a single file. Entry names that look harmless would then write to the other side.
    ASSERT_EQ(::symlink(outside.c_str(), (target / "3").c_str()), 0);
    ASSERT_EQ(::symlink((outside / "kept.txt").c_str(), (target / "root.xml").c_str()), 0);

    const auto path =
        MakeArchive({{"3/Level-301.xml", "a"}, {"3/inner/", ""}, {"root.xml", "c"}, {"ok.xml", "d"}});
    auto report = ZipExtractor::ExtractTo(ZipArchive::Open(path).value(), target);
    ASSERT_TRUE(report) << report.error();
    // Even the folder entry is refused, since creating it would add a folder on the far side of
    // the link. ok.xml is not held back by the others.
    EXPECT_EQ(report->refused, (std::vector<std::string>{"3/Level-301.xml", "3/inner/", "root.xml"}));
    EXPECT_EQ(AllFilesUnder(outside), (std::set<std::string>{"kept.txt"}));
    EXPECT_EQ(Files::ReadText(outside / "kept.txt").value_or(""), "mine");
    EXPECT_EQ(Files::ReadText(target / "ok.xml").value_or(""), "d");
}

TEST_F(ZipTest, ExtractionIsBoundedInTotalAndInEntries) {
    const std::string kilobyte(1024, 'k');
    const auto path = MakeArchive({{"a.bin", kilobyte}, {"b.bin", kilobyte}, {"c.bin", kilobyte}});
    auto archive = ZipArchive::Open(path);
    ASSERT_TRUE(archive);
    // Three entries of 1024 bytes make 3072, over the 3000 allowed, while their number is well
    // within 10.
    auto tooMuch = ZipExtractor::ExtractTo(*archive, dataDir() / "out",
                                           engine::ZipLimits{.maxEntries = 10, .maxTotalBytes = 3000});
    ASSERT_FALSE(tooMuch);
    EXPECT_NE(tooMuch.error().find("more than 3000 bytes"), std::string::npos) << tooMuch.error();
    EXPECT_FALSE(Files::Exists(dataDir() / "out"));  // refused whole, before anything is written
    // Here the bytes fit easily and the third entry is the one too many.
    EXPECT_FALSE(ZipExtractor::ExtractTo(*archive, dataDir() / "out",
                                         engine::ZipLimits{.maxEntries = 2, .maxTotalBytes = 1 << 20}));
    // Both limits are inclusive: exactly 3 entries and exactly 3072 bytes pass.
    EXPECT_TRUE(ZipExtractor::ExtractTo(*archive, dataDir() / "out",
                                        engine::ZipLimits{.maxEntries = 3, .maxTotalBytes = 3072}));

    // The defaults: a pack of many tiny entries is refused on their number alone.
    std::vector<std::pair<std::string, std::string>> many;
    // At one byte each the contents come to just 4097 bytes.
    for (int i = 0; i < 4097; ++i) many.push_back({"e" + std::to_string(i), "x"});
    auto crowded = ZipArchive::Open(MakeArchive(many));
    ASSERT_TRUE(crowded);
    EXPECT_FALSE(ZipExtractor::ExtractTo(*crowded, dataDir() / "crowded"));
    // The count is checked before the target folder is created, so nothing is left behind.
    EXPECT_FALSE(Files::Exists(dataDir() / "crowded"));
}

}  // namespace
