// Reading back a part of the screen: the rectangle is cut to the screen, never read past it.

#include <gtest/gtest.h>

#include "engine/render/ScreenReadBack.h"

namespace engine {
namespace {

TEST(ScreenReadBackTest, RectanglesAreCutToTheScreen) {
    const Vector2Int screen{100, 50};
    const struct {
        const char* what;
        PixelRect area;
        PixelRect inside;
    } cases[] = {
        {"inside", {10, 5, 20, 10}, {10, 5, 20, 10}},
        {"the whole screen", {0, 0, 100, 50}, {0, 0, 100, 50}},
        {"past the right and top", {90, 40, 20, 20}, {90, 40, 10, 10}},
        {"left of and below the screen", {-5, -5, 10, 10}, {0, 0, 5, 5}},
        {"wholly outside", {100, 0, 10, 10}, {}},
        {"negative size", {10, 10, -5, 5}, {}},
        {"huge", {50, 25, 2147483647, 2147483647}, {50, 25, 50, 25}},
    };
    for (const auto& c : cases) EXPECT_EQ(ClampToScreen(c.area, screen), c.inside) << c.what;
}

TEST(ScreenReadBackTest, NothingToReadIsAFailure) {
    EXPECT_FALSE(ReadScreenPixels(nullptr, {0, 0, 10, 10}).ok());
}

}  // namespace
}  // namespace engine
