// A theme change on a board in play: the trail walked so far, the level number and the HUD's buttons take
// the new theme; and a picture of the same board in all thirteen themes, with a walked trail, the end
// marker and the level number, kept in the build folder (screenshots/theme-sheet.png) to be looked at
// side by side.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "PlayFixture.h"
#include "board/render/BoardThemes.h"
#include "engine/fx/LineRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/Text.h"

namespace game::testing {
namespace {

// A screen of 540 x 960 shrinks to a tile of 270 x 480. Both sides divide evenly by kShrink, so no
// edge of the picture is lost.
constexpr int kWidth = 540, kHeight = 960, kShrink = 2, kColumns = 7;

// Every kShrink x kShrink block of `from` averaged into one pixel of `into` at (left, top).
void PasteShrunk(const engine::Bitmap& from, engine::Bitmap& into, int left, int top) {
    // Just whole blocks are read. If a side does not divide by kShrink, the leftover rows or
    // columns at the far edge are dropped, which keeps From.At inside the bitmap.
    for (int y = 0; y + kShrink <= from.height(); y += kShrink) {
        for (int x = 0; x + kShrink <= from.width(); x += kShrink) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy) {
                for (int dx = 0; dx < kShrink; ++dx) {
                    const engine::Rgba8 p = from.At(x + dx, y + dy);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    sum[3] += p.a;
                }
            }
            const int n = kShrink * kShrink;
            // The division rounds down: four reds of 255, 255, 255 and 254 sum to 1019 and give
            // 254. With the tile at (270,480), the block at (4,6) lands on (272,483). The sheet's
            // pixels are written fully opaque.
            into.Set(left + x / kShrink, top + y / kShrink,
                     {static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                      static_cast<std::uint8_t>(sum[2] / n), 255});
        }
    }
}

class ThemeChangeTest : public PlayFixture {
protected:
    // The screen and the renderer get the same size, so a picture read back has the size the
    // sheet's tiles are reckoned from.
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Screen::SetSize(kWidth, kHeight);
        renderer_ = engine::CreateSoftwareRenderer({kWidth, kHeight});
        // The main renderer is set as a plain pointer while renderer_ keeps the ownership, so it
        // has to be taken back before the fixture is destroyed.
        engine::Renderer::SetMain(renderer_.get());
        engine::Prefs::SetInt("SquareMazeHelpDone", 3);
    }
    void TearDown() override {
        engine::Renderer::SetMain(nullptr);
        PlayFixture::TearDown();
    }
    // The tutorial level with the first two swipes walked, so a trail lies behind the token.
    Gameplay& OpenWalkedLevel() {
        // Starting from theme 0 makes the first choice of the recolour test, theme 3, a real
        // change.
        profile().playerThemeId = 0;
        Gameplay& board =
            OpenLevel(std::filesystem::path(CORRIDORS_GENERATED_ASSETS) / "Levels" / "Level-1.xml");
        Advance(2);
        // The second swipe waits until the token has had 1.5 s to finish the first. The status
        // check below makes sure the level has not ended, so the trail belongs to a running board.
        board.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
        Advance(1.5);
        board.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Down);
        Advance(1.5);
        EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
        return board;
    }
    // The profile is written first and the board told afterwards; then three seconds pass for the
    // change to finish. The check confirms that the board took the theme before any colour is
    // compared.
    void Choose(Gameplay& board, int theme) {
        profile().playerThemeId = theme;
        board.OnThemeChanged();
        Advance(3);
        ASSERT_EQ(board.board.BoardThemeIndex, theme);
    }
    // A missing object or graphic gives the clear colour, so a comparison with an opaque colour
    // fails with a message where a null pointer would crash.
    static engine::Color ColourOf(engine::GameObject* object) {
        auto* graphic = object ? object->GetComponent<engine::Graphic>() : nullptr;
        return graphic ? static_cast<engine::Color>(graphic->color) : engine::Color::clear();
    }

    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(ThemeChangeTest, ANewThemeRecoloursTheTrailWalkedSoFarAndTheLevelNumber) {
    Gameplay& board = OpenWalkedLevel();
    for (int theme : {3, 6, 11, 0}) {
        SCOPED_TRACE(theme);
        Choose(board, theme);
        ASSERT_TRUE(board.pathline);
        int segments = 0;
        for (engine::GameObject* segment : board.pathline->children()) {
            const auto* line = segment->GetComponent<engine::LineRenderer>();
            // Children without a line, inactive ones and the one named "0" are left out of the
            // colour check.
            if (!line || !segment->activeSelf() || segment->name() == "0") continue;
            ++segments;
            EXPECT_EQ(line->startColor, ThemeAccentColor(theme)) << segment->name();
            EXPECT_EQ(line->endColor, ThemeAccentColor(theme)) << segment->name();
        }
        // Without this the test would pass on a board where the loop had skipped every child.
        EXPECT_GT(segments, 0);
        EXPECT_EQ(static_cast<engine::Color>(board.levelNoText->color), ThemeLevelTextColor(theme));
        EXPECT_EQ(ColourOf(board.indicatorEnd->FindChild("flag/ring")), ThemeAccentColor(theme));
    }
}

TEST_F(ThemeChangeTest, ThemeElevenGreysEveryRoundButtonOfTheHud) {
    Gameplay& board = OpenWalkedLevel();
    // The lookup is a function so that the objects are found afresh after each theme change, and
    // no pointer from before it is used.
    const auto faces = [&board] {
        return std::vector<std::pair<const char*, engine::GameObject*>>{
            {"pause", board.NormalGamePlay->FindChild("TopContainer/PauseButton/bg")},
            {"hint", board.HintPowerObject->FindChild("bg")},
            {"arrow pad", board.joystickroot->FindChild("JoyStickButton/bg")},
            {"reset", board.ResetBtnObject->FindChild("bg")},
            {"customise", board.CustomizeBtnBg->FindChild("bg")},
        };
    };
    for (const auto& [name, face] : faces()) ASSERT_NE(face, nullptr) << name;
    const engine::Color grey = engine::Color::FromRgba8(150, 150, 150);
    // Theme 10 comes after 11 to show that the grey is taken off again and does not stick to the
    // buttons.
    for (int theme : {11, 10}) {
        SCOPED_TRACE(theme);
        Choose(board, theme);
        const engine::Color expected = theme == 11 ? grey : engine::Color::white();
        for (const auto& [name, face] : faces()) {
            const engine::Color c = ColourOf(face);
            // Alpha is set to 1 on the left side, so a button's transparency does not matter and
            // just its red, green and blue are compared.
            EXPECT_EQ(engine::Color(c.r, c.g, c.b, 1), expected) << name;
        }
    }
}

TEST_F(ThemeChangeTest, EveryThemeOnOneSheet) {
    Gameplay& board = OpenWalkedLevel();

    const int tileW = kWidth / kShrink, tileH = kHeight / kShrink;
    // Rounds up to whole rows: thirteen themes in seven columns give (13 + 7 - 1) / 7 = 2. The
    // sheet is then 1890 x 960, and its last place keeps the dark background.
    const int rows = (kBoardThemeCount + kColumns - 1) / kColumns;
    engine::Bitmap sheet(kColumns * tileW, rows * tileH, {40, 40, 40, 255});
    for (int theme = 0; theme < kBoardThemeCount; ++theme) {
        SCOPED_TRACE(theme);
        Choose(board, theme);
        // One more frame runs after the theme has settled and before the screen is read.
        Step();
        auto pixels = renderer_->ReadScreen();
        ASSERT_TRUE(pixels.ok()) << pixels.error();
        // Tiles fill the sheet from left to right, then down: theme 9 goes to column 2 of row 1,
        // at (540,480).
        PasteShrunk(*pixels, sheet, (theme % kColumns) * tileW, (theme / kColumns) * tileH);
    }
    const auto file = std::filesystem::path(CORRIDORS_BINARY_DIR) / "screenshots" / "theme-sheet.png";
    std::filesystem::create_directories(file.parent_path());
    const auto saved = sheet.SavePng(file);
    // The colours are for a person to judge. The test itself fails when a theme is not taken, the
    // screen cannot be read or the file cannot be saved.
    EXPECT_TRUE(saved.ok()) << file;
}

}  // namespace
}  // namespace game::testing
