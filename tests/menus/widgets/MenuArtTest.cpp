// The menus' icons give the same pixels as testing every sample of every pixel.

#include <gtest/gtest.h>

#include "engine/render/sprites/ShapeSprites.h"
#include "menus/widgets/MenuArt.h"

namespace game {
namespace {

TEST(MenuArtTest, IconsMatchTheirOutlineSampledAtEveryPixel) {
    for (int i = 0; i <= static_cast<int>(MenuIcon::Close); ++i) {
        SCOPED_TRACE(i);
        const auto icon = static_cast<MenuIcon>(i);
        const auto sprite = MenuArt::Icon(icon);
        const engine::Bitmap& drawn = *sprite->texture();
        const int size = drawn.width();
        ASSERT_EQ(drawn.height(), size);
        const auto expected = engine::ShapeSprites::Rasterize(
            size, size,
            [icon, size](float x, float y) { return MenuArt::IconCovers(icon, x / size, y / size); },
            engine::Color::white());
        EXPECT_EQ(drawn.pixels(), expected->pixels());
        // Made once and shared.
        EXPECT_EQ(MenuArt::Icon(icon), sprite);
    }
}

}  // namespace
}  // namespace game
