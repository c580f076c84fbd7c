/*
 * Runs the built game as a separate process, has it save one frame as a PNG, and checks the exit
 * status and the picture. Each test picks the environment, the target file and the size, with
 * every output path under the fixture's data directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/render/Bitmap.h"
#include "engine/testing/AppFixture.h"

namespace engine {
namespace {

class ScreenshotTest : public testing::AppFixture {
protected:
    // Runs the game binary to take a screenshot; `environment` goes in front of the command.
    int TakeScreenshot(const std::string& environment, const std::filesystem::path& file,
                       const std::string& size) {
        const std::string binary = CORRIDORS_BINARY_DIR "/apps/game/corridors";
        // The paths are quoted so that spaces don't split them, while the environment prefix is
        // left bare because the shell must see it as several words.
        const std::string command = environment + " '" + binary + "' --size " + size + " --data-dir '" +
                                    dataDir().string() + "' --screenshot '" + file.string() +
                                    "' > /dev/null 2>&1";
        // This is the shell's status in the platform's own encoding, so the tests compare it with
        // zero and nothing else.
        return std::system(command.c_str());
    }

    static void ExpectPicture(const std::filesystem::path& file, int width, int height) {
        auto picture = Bitmap::LoadPng(file);
        ASSERT_TRUE(picture.ok()) << picture.error();
        EXPECT_EQ(picture->width(), width);
        EXPECT_EQ(picture->height(), height);
        // The centre pixel, (160, 240) for a 320x480 picture, must be fully opaque, so an empty
        // transparent image of the right size fails.
        EXPECT_EQ(picture->At(width / 2, height / 2).a, 255);
    }
};

TEST_F(ScreenshotTest, GameSavesAFrameWithoutADisplay) {
    const auto file = dataDir() / "headless.png";
    ASSERT_EQ(TakeScreenshot("env -u DISPLAY -u WAYLAND_DISPLAY", file, "320x480"), 0);
    ExpectPicture(file, 320, 480);
}

TEST_F(ScreenshotTest, GameSavesAFrameFromItsWindow) {
    if (!Platform::DisplayAvailable()) GTEST_SKIP() << "no display (CI runs the suite under xvfb-run)";
    const auto file = dataDir() / "window.png";
    ASSERT_EQ(TakeScreenshot("", file, "480x320"), 0);
    ExpectPicture(file, 480, 320);
}

TEST_F(ScreenshotTest, UnwritablePlaceFailsTheRun) {
    // None of these parent folders has been created, so the save has nowhere to go and the process
    // must report that through its status.
    EXPECT_NE(TakeScreenshot("env -u DISPLAY", dataDir() / "no" / "such" / "folder" / "x.png", "320x480"), 0);
}

}  // namespace
}  // namespace engine
