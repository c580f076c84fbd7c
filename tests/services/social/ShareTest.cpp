// Sharing through the device's sheet: the text and its store link, the file's name, the picture chosen
// and written, and the in-place shuffle of the share pictures.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "engine/codec/ImageData.h"
#include "engine/device/Device.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/storage/Files.h"
#include "services/social/NativeShareController.h"
#include "tests/services/social/SocialFixture.h"

namespace game::testing {
namespace {

class ShareTest : public SocialFixture {
protected:
    static std::shared_ptr<engine::Sprite> Solid(const char* name, engine::Rgba8 colour) {
        return std::make_shared<engine::Sprite>(name, std::make_shared<engine::Bitmap>(40, 20, colour));
    }
    const engine::ShareSheetStandIn::Shared& ShareOnce(const std::string& message) {
        const std::size_t before = engine::ShareSheetStandIn::Shown().size();
        NativeShareController::Instance().Share(message);
        // The share finishes over later frames, so the sheet's list is read only after these two.
        // The returned reference points into that list; read it before sharing again.
        Step(2);
        EXPECT_EQ(engine::ShareSheetStandIn::Shown().size(), before + 1);
        return engine::ShareSheetStandIn::Shown().back();
    }
    static engine::ImageData Picture(const std::filesystem::path& file) {
        auto bytes = engine::Files::ReadBytes(file);
        auto image = bytes ? engine::ImageData::Decode(*bytes)
                           : engine::Result<engine::ImageData>(engine::Fail("unread"));
        // A file that cannot be read or decoded gives an empty image, so the callers' size checks
        // fail instead of the test crashing.
        return image ? *image : engine::ImageData{};
    }
};

TEST_F(ShareTest, TheSheetGetsTheTextWithTheStoreLinkTheTitleTheSubjectAndTheDefaultPicture) {
    const auto& shared = ShareOnce("Come and play");
    const std::string link =
        NativeShareController::StoreWebHost() + "/store/apps/details?id=" + engine::Device::PackageId();
    EXPECT_EQ(shared.text, "Come and play\n" + link);
    EXPECT_EQ(shared.title, "Share via");
    EXPECT_EQ(shared.subject, "Corridors");
    EXPECT_EQ(shared.file, engine::ShareSheetStandIn::CacheFolder() / "Corridors.png");
    const engine::ImageData written = Picture(shared.file);
    EXPECT_EQ(written.width(), 1200) << "no pictures of the game's own: the packaged default";
    EXPECT_EQ(written.height(), 630);
    EXPECT_TRUE(engine::Files::IsFile(shared.file)) << "the sheet leaves the file";
}

// Dots and slashes go, so "../../etc/passwd" becomes "etcpasswd" and cannot leave the cache
// folder. Cyrillic letters stay, and a subject with nothing left falls back to "Share".
TEST_F(ShareTest, TheFileNameLosesBlanksAndWhatAFileNameCannotHold) {
    const struct {
        const char* subject;
        const char* file;
    } cases[] = {
        {"Corridors", "Corridors.png"},
        {"Les Couloirs du Labyrinthe", "LesCouloirsduLabyrinthe.png"},
        {"Лабиринт Коридоры", "ЛабиринтКоридоры.png"},
        {"../../etc/passwd", "etcpasswd.png"},
        {"a\\b:c*d?e\"f<g>h|i", "abcdefghi.png"},
        {"   ", "Share.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        EXPECT_EQ(NativeShareController::ShareFileName(c.subject), c.file);
    }
}

TEST_F(ShareTest, EachShareShufflesTheKeptPicturesAndSendsTheFirst) {
    std::vector<std::shared_ptr<engine::Sprite>> banners = {Solid("red", {220, 30, 30, 255}),
                                                            Solid("green", {30, 200, 30, 255}),
                                                            Solid("blue", {30, 30, 220, 255})};
    // The hook hands out the address of this vector, not a copy. The controller's shuffle
    // therefore shows up in banners, and front() can be compared with what was sent.
    SocialLinks::ShareBannerImages = [&] { return &banners; };
    std::set<std::string> orders;
    for (int share = 0; share < 12; ++share) {
        const auto& shared = ShareOnce("again");
        const engine::ImageData written = Picture(shared.file);
        // Forty is the width of the test's banners and the packaged default is 1200 wide, so this
        // rules out the fallback before colours are compared.
        ASSERT_EQ(written.width(), 40);
        // JPEG moves colours a little: the strongest channel names the picture.
        const std::uint32_t pixel = written.PixelRgba(20, 10);
        // Red sits in the top byte and alpha in the lowest: 0xDC1E1EFF gives 220, 30 and 30, which
        // reads as "red".
        const int r = pixel >> 24, g = (pixel >> 16) & 0xff, b = (pixel >> 8) & 0xff;
        const std::string sent = r > g && r > b ? "red" : g > b ? "green" : "blue";
        EXPECT_EQ(sent, banners.front()->name());
        orders.insert(banners[0]->name() + banners[1]->name() + banners[2]->name());
    }
    // With fair shuffles, twelve shares all leaving the same order has a chance of (1/6)^11, about
    // one in 360 million.
    EXPECT_GT(orders.size(), 1u) << "the list itself is shuffled at every share";
}

TEST_F(ShareTest, TheShuffleIsUniformOverTheSixOrdersOfThree) {
    // The fixed seed repeats the same counts on each run, so the tolerance below cannot fail by
    // chance now and then.
    engine::RandomSource random(20261228);
    std::map<std::array<int, 3>, int> counts;
    constexpr int kRuns = 60000;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> list = {0, 1, 2};
        NativeShareController::ShuffleGenericList(list, random);
        ++counts[{list[0], list[1], list[2]}];
    }
    // The map holds only orders that occurred, so this catches one that never came. A shuffle
    // swapping each place with any of the three has 27 equal paths, which six orders cannot share
    // evenly: counts near 8889 and 11111 would miss the tolerance.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) {
        // 10000 expected; five standard deviations are about 456.
        EXPECT_NEAR(count, kRuns / 6, 460) << order[0] << order[1] << order[2];
    }
}

}  // namespace
}  // namespace game::testing
