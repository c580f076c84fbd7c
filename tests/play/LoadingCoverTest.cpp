// A board opens without showing its drawing: the loading cover its opener shows stays over the screen
// until every pass of the board's first drawing has its picture up, and only then goes, so no frame shows
// the bare cells, a pass under way or half the pictures.

#include <gtest/gtest.h>

#include <filesystem>

#include "PlayFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "frame/stack/StackManager.h"

namespace game::testing {
namespace {

class LoadingCoverTest : public PlayFixture, public ::testing::WithParamInterface<std::filesystem::path> {};

bool Shown(const engine::Handle<engine::RawImage>& image) {
    return image && image->gameObject().activeInHierarchy();
}

TEST_P(LoadingCoverTest, TheCoverStaysUntilEveryPassHasItsPicture) {
    engine::GameObject* cover = profile().CommonLoadingScreen.get();
    ASSERT_NE(cover, nullptr);
    // Over every screen, and opaque.
    ASSERT_NE(cover->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_GT(cover->GetComponent<engine::Canvas>()->sortingOrder, 0);
    ASSERT_NE(cover->FindChild("cover"), nullptr);
    EXPECT_FLOAT_EQ(cover->FindChild("cover")->GetComponent<engine::Image>()->color.a, 1.0f);

    // As a level-list tap opens the board: the cover first, then the screen.
    profile().ShowCommonLoadingScreen();
    Gameplay::levelFileOverride = GetParam();
    engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen("Gameplay");
    ASSERT_NE(screen, nullptr);
    Gameplay& g = *screen->GetComponent<Gameplay>();
    double uncoveredAt = -1;
    // A burst of looks every tenth of a second, as screenshots would be taken.
    for (int i = 1; i <= 30; ++i) {
        Advance(0.1);
        const bool covered = cover->activeInHierarchy() && cover->FindChild("cover")->activeInHierarchy();
        const bool ring = g.board.LevelBoardDesign == BoardDesign::Circle;
        const bool finished =
            Shown(g.BoardImage) && Shown(g.BoardImageBG) && (!ring || Shown(g.BoardImageOL));
        EXPECT_TRUE(covered || finished) << "at " << i * 0.1 << " s the board shows without all its pictures";
        if (!covered && uncoveredAt < 0) uncoveredAt = i * 0.1;
    }
    // The first drawing does not pace its passes under the cover.
    EXPECT_GT(uncoveredAt, 0);
    EXPECT_LE(uncoveredAt, 0.45);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, LoadingCoverTest,
    ::testing::Values(std::filesystem::path(CORRIDORS_GENERATED_ASSETS) / "Levels/Level-9.xml",
                      std::filesystem::path(CORRIDORS_GENERATED_ASSETS) / "Levels/Level-63.xml"));

}  // namespace
}  // namespace game::testing
