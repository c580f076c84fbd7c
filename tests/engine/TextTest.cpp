#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class TextTest : public testing::UiFixture {
protected:
    Text& MakeText(Vector2 size, std::string content, int fontSize = 20) {
        Canvas& canvas = MakeCanvas();
        RectTransform& rt =
            MakeRect(canvas.gameObject(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto& text = rt.gameObject().AddComponent<Text>();
        text.text = std::move(content);
        text.fontSize = fontSize;
        return text;
    }
    static int InkColumns(const Bitmap& b) {
        int columns = 0;
        for (int x = 0; x < b.width(); ++x) {
            for (int y = 0; y < b.height(); ++y) {
                if (b.At(x, y).a > 128) {
                    ++columns;
                    break;
                }
            }
        }
        return columns;
    }
};

TEST_F(TextTest, TheGamesFontDrawsLatinAccentsAndCyrillic) {
    auto font = Font::Default(24);
    ASSERT_NE(font, nullptr) << "DejaVu Sans is missing (fonts-dejavu-core)";
    for (const char* line : {"Level 12", "Niveau réussi", "Уровень пройден"}) {
        const Bitmap picture = font->RenderLine(line);
        EXPECT_GT(InkColumns(picture), 40) << line;
        EXPECT_EQ(picture.width(), font->MeasureWidth(line)) << line;
    }
    EXPECT_EQ(Font::Load("/no/such/font.ttf", 20), nullptr);
}

TEST_F(TextTest, WrapsAtWordsAndBreaksWordsLongerThanALine) {
    Text& text = MakeText({120, 400}, "Collect every coin before the timer ends");
    const auto lines = text.Lines();
    ASSERT_GE(lines.size(), 3u);
    auto font = Font::Default(20);
    ASSERT_NE(font, nullptr);
    for (const auto& line : lines) {
        EXPECT_LE(font->MeasureWidth(line), 120) << line;
        EXPECT_EQ(line.front() == ' ' || line.back() == ' ', false) << "'" << line << "'";
    }
    std::string joined;
    for (const auto& line : lines) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, text.text);

    text.text = "Supercalifragilisticexpialidocious";
    for (const auto& line : text.Lines()) EXPECT_LE(font->MeasureWidth(line), 120) << line;
    EXPECT_GE(text.Lines().size(), 2u);

    text.text = "first\nsecond";
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{"first", "second"}));
    text.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    text.text = "Collect every coin before the timer ends";
    EXPECT_EQ(text.Lines().size(), 1u);
}

TEST_F(TextTest, TruncatesToWholeLinesAndBestFitFindsTheLargestSizeThatFits) {
    Text& text = MakeText({200, 50}, "one two three four five six seven eight nine ten", 20);
    const auto truncated = text.Lines();
    EXPECT_EQ(truncated.size(), 2u);  // two lines of about 23 pixels fit in 50
    text.verticalOverflow = Text::VerticalWrapMode::Overflow;
    EXPECT_GT(text.Lines().size(), 2u);

    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 6;
    text.resizeTextMaxSize = 60;
    const int best = text.cachedFontSize();
    EXPECT_GT(best, 6);
    EXPECT_LT(best, 20);
    // One size up no longer fits.
    text.resizeTextMinSize = text.resizeTextMaxSize = best + 1;
    text.verticalOverflow = Text::VerticalWrapMode::Overflow;
    auto font = Font::Default(best + 1);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->lineHeight() * static_cast<int>(text.Lines().size()), 50);

    text.text = "Go";
    text.resizeTextMinSize = 6;
    text.resizeTextMaxSize = 30;
    EXPECT_EQ(text.cachedFontSize(), 30);  // short text takes the largest size allowed
}

TEST_F(TextTest, AlignmentPlacesTheBlockInItsRectangle) {
    Text& text = MakeText({300, 100}, "Hi", 20);
    const Vector2 size = text.preferredSize();
    EXPECT_GT(size.x, 10);
    struct Case {
        TextAnchor anchor;
        float left, top;  // where the block's top-left corner lands, relative to the rectangle's top-left
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::MiddleCenter, (300 - size.x) / 2, (100 - size.y) / 2},
        {TextAnchor::LowerRight, 300 - size.x, 100 - size.y},
    };
    for (const auto& c : cases) {
        text.alignment = c.anchor;
        Mesh mesh;
        text.PopulateMesh(mesh, Color::white());
        ASSERT_EQ(mesh.vertices.size(), 4u);
        // Vertex 3 is the top-left corner; the rectangle's top-left is at (270 - 150, 480 + 50).
        EXPECT_NEAR(mesh.vertices[3].position.x - 120, c.left, 1) << static_cast<int>(c.anchor);
        EXPECT_NEAR(530 - mesh.vertices[3].position.y, c.top, 1) << static_cast<int>(c.anchor);
    }
}

}  // namespace
}  // namespace engine
