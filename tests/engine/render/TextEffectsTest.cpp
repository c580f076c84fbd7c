// A text's outline and drop shadow: drawn under the text in their own colours at their distances,
// and nothing of them while they are off.

#include <gtest/gtest.h>

#include "../RenderFixture.h"
#include "engine/ui/widgets/Text.h"

namespace engine::testing {
namespace {

class TextEffectsTest : public RenderTest {
protected:
    // A solid block glyph from (60, 60) to about (140, 140), white on black.
    Text& Block() {
        Canvas& canvas = MakeCanvas();
        RectTransform& rt =
            MakeRect(canvas.gameObject(), "Label", {0, 0}, {0, 0}, {0, 0}, {50, 50}, {100, 100});
        auto& text = rt.gameObject().AddComponent<Text>();
        text.text = "\u2588";
        text.fontSize = 80;
        text.alignment = TextAnchor::MiddleCenter;
        text.color = Color::white();
        return text;
    }
    // The first column right of the block's ink on row y, from the middle outwards.
    static int RightEdge(const Bitmap& b, int y) {
        int x = kSize / 2;
        while (x < kSize - 1 && At(b, x + 1, y).r > 128 && At(b, x + 1, y).g > 128) ++x;
        return x;
    }
};

TEST_F(TextEffectsTest, ShadowAndOutlineDrawUnderTheTextInTheirColours) {
    Text& text = Block();
    const Bitmap plain = Frame();
    const int edge = RightEdge(plain, kSize / 2);
    ASSERT_GT(edge, kSize / 2 + 10) << "the block glyph drew";
    EXPECT_EQ(At(plain, edge + 6, kSize / 2 - 6).r, 0);

    text.SetShadow(true, Color(1, 0, 0, 1), {8, -8});
    const Bitmap shadowed = Frame();
    EXPECT_GT(At(shadowed, edge + 6, kSize / 2 - 6).r, 200) << "the shadow shows right of and below the text";
    EXPECT_LT(At(shadowed, edge + 6, kSize / 2 - 6).g, 60);
    EXPECT_GT(At(shadowed, edge - 4, kSize / 2).g, 200) << "the text stays on top";

    text.SetShadow(false, Color(1, 0, 0, 1), {8, -8});
    text.SetOutline(true, Color(0, 1, 0, 1), {3, 3});
    const Bitmap outlined = Frame();
    EXPECT_GT(At(outlined, edge + 2, kSize / 2).g, 200) << "the outline rings the text";
    EXPECT_LT(At(outlined, edge + 2, kSize / 2).r, 60);
    EXPECT_EQ(At(outlined, edge + 6, kSize / 2 - 6).r, 0) << "the shadow is off again";
}

}  // namespace
}  // namespace engine::testing
