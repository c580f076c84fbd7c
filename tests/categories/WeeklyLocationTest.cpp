/*
 * Checks how the weekly handler turns the files on disk and the WeeklyChallengeProgress preference
 * into a puzzle path and a picture path, and how those reach the sprite loader and the weekly
 * screen. Tests write week folders under the data folder, set the preference, then create the
 * handler. From there they either call DataLoad directly or advance the clock past the handler's
 * delay of about seven seconds. The sprite loader takes no path, so it depends on a handler having
 * located a week first.
 */
#include <gtest/gtest.h>

#include "engine/codec/ImageData.h"
#include "engine/codec/Xml.h"
#include "engine/core/objects/Templates.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/widgets/Image.h"
#include "menus/weekly/AssetbundleManager.h"
#include "menus/weekly/WeeklyChallengeDownloadHandler.h"
#include "menus/weekly/WeeklyScreen.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class WeeklyLocationTest : public testing::ProfileFixture {
protected:
    // The base set-up runs first, so the assets folder set here is the one in force when the test
    // body starts.
    void SetUp() override {
        ProfileFixture::SetUp();
        engine::Paths::SetAssetsFolder(CORRIDORS_ASSETS);
    }
    WeeklyChallengeDownloadHandler& Handler() {
        return Make("WeeklyChallengeDownloadHandler").AddComponent<WeeklyChallengeDownloadHandler>();
    }
    fs::path Week(const std::string& name) const { return dataDir() / "WeeklyLevel" / "LevelData" / name; }
    // The target folders are not made beforehand, so WriteAtomic has to create missing parents. A
    // failed ASSERT leaves this helper but not the calling test.
    void Put(const fs::path& file, std::string_view text = "x") {
        ASSERT_TRUE(engine::Files::WriteAtomic(file, text).ok());
    }
};

// With no week installed the path is set on the first frame and set again about seven seconds
// later: still empty 6.9 seconds after the clearing, filled at 7.2.
TEST_F(WeeklyLocationTest, WithoutAWeekTheFirstPackagedWeekIsSetAtOnceAndAgainLater) {
    WeeklyChallengeDownloadHandler& handler = Handler();
    Step();
    EXPECT_EQ(handler.xmlPath, "WeeklyLevel/1/1");
    EXPECT_EQ(handler.imagePath, "WeeklyLevel/1/1");
    // Clearing makes the second assignment visible; otherwise the first value would satisfy the
    // last check.
    handler.xmlPath.clear();
    Advance(6.9);
    EXPECT_TRUE(handler.xmlPath.empty());
    Advance(0.3);
    EXPECT_EQ(handler.xmlPath, "WeeklyLevel/1/1");

    // The packaged week is a puzzle file and a picture that load.
    auto text = engine::Resources::LoadText(handler.xmlPath);
    ASSERT_TRUE(text.ok()) << text.error();
    auto doc = engine::XmlDocument::Parse(*text);
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(doc->Root().Child("Level-Main").Child("GridData").Text(), "9,9,14");
    EXPECT_NE(AssetbundleManager::LoadSpriteFromWeekly(), nullptr);
    EXPECT_TRUE(Logged("imagePath : WeeklyLevel/1/1"));
}

// Calls DataLoad directly, so no time has to pass between making the handler and reading its
// paths.
TEST_F(WeeklyLocationTest, LaterWeeksComeFromTheirFolder) {
    struct Row {
        const char* name;
        int week;
        std::vector<std::string> files;  // under the data folder's weekly level folder
        std::string xml, image;          // expected, relative to it; empty when unset
        // True as soon as either half is missing: the row with only the xml still gets its xml
        // path, yet the line is logged.
        bool noProperData;
    } rows[] = {
        {"xml and png", 3, {"3/3.xml", "3/3.png"}, "3/3.xml", "3/3.png", false},
        {"only the xml", 3, {"3/3.xml"}, "3/3.xml", "", true},
        {"a folder that is no number", 3, {"3abc/3.xml", "3abc/3.png"}, "", "", true},
        {"another week only", 4, {"3/3.xml", "3/3.png"}, "", "", true},
        {"jpg picture", 4, {"4/puzzle.xml", "4/picture.jpg"}, "4/puzzle.xml", "4/picture.jpg", false},
    };
    // The folder "3abc" must not count as week 3, which a parser that stops after the leading
    // digits would allow.
    for (const Row& row : rows) {
        // Leftovers would change the next row: 3/3.png from the first row would give "only the
        // xml" a picture.
        fs::remove_all(dataDir() / "WeeklyLevel");
        ClearLog();
        for (const auto& file : row.files) Put(Week("") / file);
        engine::Prefs::SetInt("WeeklyChallengeProgress", row.week);
        // A new handler for each row, so an empty path is this row's result and not a value kept
        // from the row before.
        auto& handler = Make("Handler").AddComponent<WeeklyChallengeDownloadHandler>();
        handler.DataLoad();
        EXPECT_EQ(handler.xmlPath, row.xml.empty() ? "" : Week(row.xml).string()) << row.name;
        EXPECT_EQ(handler.imagePath, row.image.empty() ? "" : Week(row.image).string()) << row.name;
        EXPECT_EQ(Logged("No Proper data found"), row.noProperData) << row.name;
    }

    // No weekly folder at all: nothing set, nothing logged.
    fs::remove_all(dataDir() / "WeeklyLevel");
    ClearLog();
    // The preference still holds 4 from the last row, so the empty path comes from the missing
    // folder and not from a missing week number.
    auto& handler = Make("Handler").AddComponent<WeeklyChallengeDownloadHandler>();
    handler.DataLoad();
    EXPECT_TRUE(handler.xmlPath.empty());
    EXPECT_FALSE(Logged("No Proper data found"));
}

TEST_F(WeeklyLocationTest, WeekFiveRemovesWeekThreeAfterStartUp) {
    // Two by two pixels of four bytes each, 16 bytes in all.
    engine::Bytes rgba(4 * 4, 255);
    const auto png = engine::ImageData(2, 2, rgba).EncodePng().value();
    for (const char* week : {"3", "5"}) {
        Put(Week(week) / "puzzle.xml", "<Level><Level-Main/></Level>");
        ASSERT_TRUE(engine::Files::WriteAtomic(Week(week) / "picture.png", png).ok());
    }
    engine::Prefs::SetInt("WeeklyChallengeProgress", 5);
    WeeklyChallengeDownloadHandler& handler = Handler();
    Step();
    // Unlike the case without a week, the first frame sets nothing here; the path appears after
    // the delay, together with the removal of week 3.
    EXPECT_TRUE(handler.xmlPath.empty());
    Advance(7.2);
    EXPECT_EQ(handler.xmlPath, (Week("5") / "puzzle.xml").string());
    EXPECT_EQ(handler.imagePath, (Week("5") / "picture.png").string());
    EXPECT_FALSE(fs::exists(Week("3")));
    EXPECT_TRUE(fs::exists(Week("5")));
    const auto picture = AssetbundleManager::LoadSpriteFromWeekly();
    ASSERT_NE(picture, nullptr);
    // Width 2 ties the sprite to the picture written above.
    EXPECT_EQ(picture->size().x, 2);

    // Week 2 answers true although no folder was written for it, and week 3 answers false once its
    // folder is removed, so the answer is not simply whether the folder exists.
    EXPECT_TRUE(WeeklyChallengeDownloadHandler::IsLevelDownloaded(2));
    EXPECT_TRUE(WeeklyChallengeDownloadHandler::IsLevelDownloaded(5));
    EXPECT_FALSE(WeeklyChallengeDownloadHandler::IsLevelDownloaded(3));
}

TEST_F(WeeklyLocationTest, TheWeeklyScreenShowsTheInstalledPicture) {
    // The picture is 5 by 3 so that swapped width and height would fail the size check.
    engine::Bytes rgba(5 * 3 * 4, 200);
    ASSERT_TRUE(
        engine::Files::WriteAtomic(Week("5") / "5.png", engine::ImageData(5, 3, rgba).EncodePng().value())
            .ok());
    Put(Week("5") / "5.xml", "<Level><Level-Main/></Level>");
    engine::Prefs::SetInt("WeeklyChallengeProgress", 5);
    Handler();
    // The week has to be located before the screen is made, because the screen takes its picture
    // from that result.
    Advance(7.2);
    WeeklyScreen::RegisterTemplate();
    engine::GameObject* screen = engine::Templates::Instantiate("WeeklyScreen");
    ASSERT_NE(screen, nullptr);
    Step(2);
    const WeeklyScreen* weekly = screen->GetComponent<WeeklyScreen>();
    const std::shared_ptr<engine::Sprite>& sprite = weekly->weekPicture;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), engine::Vector2(5, 3));

    // A picture gone since the week was located: the screen still opens, without a picture.
    fs::remove_all(Week("5"));
    // A second screen is made because the first one already holds its sprite.
    engine::GameObject* empty = engine::Templates::Instantiate("WeeklyScreen");
    Step(2);
    EXPECT_EQ(empty->GetComponent<WeeklyScreen>()->weekPicture, nullptr);
}

}  // namespace
}  // namespace game
