// The menus' icons give the same pixels as testing every sample of every pixel, at each size a screen
// asks for.

#include <gtest/gtest.h>

#include "engine/render/sprites/ShapeSprites.h"
#include "menus/widgets/MenuArt.h"

namespace game {
namespace {

TEST(MenuArtTest, IconsMatchTheirOutlineSampledAtEveryPixel) {
    for (const int size : {128, 88, 64, 30}) {
        for (int i = 0; i <= static_cast<int>(MenuIcon::Close); ++i) {
            SCOPED_TRACE(::testing::Message() << "icon " << i << " at " << size);
            const auto icon = static_cast<MenuIcon>(i);
            const auto expected = engine::ShapeSprites::Rasterize(
                size, size,
                [icon, size](float x, float y) { return MenuArt::IconCovers(icon, x / size, y / size); },
                engine::Color::white());
            EXPECT_EQ(MenuArt::DrawIcon(icon, size), expected->pixels());
        }
    }
}

TEST(MenuArtTest, AnIconIsMadeOnceAndDrawnWhenFirstUsed) {
    const auto sprite = MenuArt::Icon(MenuIcon::Slippery);
    EXPECT_EQ(MenuArt::Icon(MenuIcon::Slippery), sprite);
    const engine::Bitmap& bitmap = *sprite->texture();
    EXPECT_EQ(bitmap.pixels(), MenuArt::DrawIcon(MenuIcon::Slippery, bitmap.width()));
}

}  // namespace
}  // namespace game
