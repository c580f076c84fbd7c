/*
 * Tests drawing, measuring, wrapping, shrinking and aligning text with real fonts. Font is checked
 * directly by rendering lines to bitmaps and comparing their widths and inked pixels. Text is
 * checked by reading its lines and chosen size, then measuring those lines again with a Font of
 * that same size. Tests change a label's public fields and read the results straight away, with no
 * refresh call between. The outcome depends on the fonts installed on the machine, and some
 * failure messages name the package that is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/text/Font.h"
#include "engine/ui/widgets/Text.h"

namespace engine {
namespace {

class TextTest : public testing::UiFixture {
protected:
    // Puts a label with a box of the given size in the middle of a new canvas. A test that calls
    // this in a loop leaves its earlier labels in the scene and works with the latest reference.
    Text& MakeText(Vector2 size, std::string content, int fontSize = 20) {
        Canvas& canvas = MakeCanvas();
        RectTransform& rt =
            MakeRect(canvas.gameObject(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto& text = rt.gameObject().AddComponent<Text>();
        text.text = std::move(content);
        text.fontSize = fontSize;
        return text;
    }
    // Counts the columns holding at least one pixel more than half opaque. Leaving the inner loop
    // at the first hit counts a column once, and the limit of 128 ignores faint smoothing.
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
        // The measured width must equal the drawn one exactly, because the wrapping tests judge
        // whether a line fits by MeasureWidth alone.
        EXPECT_EQ(picture.width(), font->MeasureWidth(line)) << line;
    }
    EXPECT_EQ(Font::Load("/no/such/font.ttf", 20), nullptr);
}

// Drawn one character at a time, a conjunct falls apart into its letters and the visible virama; shaped,
// it is one joined glyph, narrower and drawn differently.
TEST_F(TextTest, DevanagariIsShapedFromItsOwnFace) {
    auto font = Font::Default(32);
    ASSERT_NE(font, nullptr);
    const std::string word = "\u0915\u094D\u0937\u092E\u093E";  // a word opening with the conjunct k-ssa
    EXPECT_TRUE(font->MissingGlyphs(word).empty()) << "Noto Sans Devanagari is missing (fonts-noto-core)";
    const Bitmap shaped = font->RenderLine(word);
    EXPECT_EQ(shaped.width(), font->MeasureWidth(word));
    int separate = 0;
    std::vector<Bitmap> letters;
    for (const char* letter : {"\u0915", "\u094D", "\u0937", "\u092E", "\u093E"}) {
        letters.push_back(font->RenderLine(letter));
        separate += letters.back().width();
    }
    EXPECT_LT(shaped.width(), separate);
    EXPECT_GT(InkColumns(shaped), 20);
    // The joined word's first pixels are not the lone first letter's.
    int differing = 0;
    // Compares just the area both pictures have, up to the width of the first letter plus the
    // virama. Columns past the lone letter count as empty, so ink that the joined glyph has there
    // adds to the difference.
    for (int x = 0; x < std::min(shaped.width(), letters[0].width() + letters[1].width()); ++x) {
        for (int y = 0; y < std::min(shaped.height(), letters[0].height()); ++y) {
            const int alone = x < letters[0].width() ? letters[0].At(x, y).a : 0;
            differing += std::abs(shaped.At(x, y).a - alone) > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 20);
    // Its lines are spaced for the taller face, and a Latin line keeps the game's own spacing.
    EXPECT_GE(font->lineHeight(word), font->lineHeight());
    EXPECT_EQ(font->lineHeight("Level 12"), font->lineHeight());
}

TEST_F(TextTest, EveryScriptOfTheTablesHasAFace) {
    auto font = Font::Default(24);
    ASSERT_NE(font, nullptr);
    for (const char* line :
         {"\u0938\u094D\u0924\u0930 5", "\u0E40\u0E25\u0E48\u0E19", "\u0645\u0631\u062D\u0628\u0627",
          "\u05E9\u05DC\u05D5\u05DD", "\u30D7\u30EC\u30A4", "\uB808\uBCA8", "\u7EE7\u7EED\u6E38\u620F",
          "Level 5 \u2192 \u0423\u0440\u043E\u0432\u0435\u043D\u044C"}) {
        EXPECT_TRUE(font->MissingGlyphs(line).empty()) << line;
        const Bitmap picture = font->RenderLine(line);
        EXPECT_EQ(picture.width(), font->MeasureWidth(line)) << line;
        EXPECT_GT(InkColumns(picture), 10) << line;
    }
    // A character nobody draws is reported, not hidden.
    EXPECT_TRUE(font->MissingGlyphs("a\nb").empty());
    // The code point lies in a private-use range. It is listed without its neighbours a and b,
    // while the line break above is not reported as missing.
    EXPECT_EQ(font->MissingGlyphs("a\U0010FFFDb"), std::vector<char32_t>{U'\U0010FFFD'});
}

TEST_F(TextTest, IdeographsTakeTheShapesOfTheLanguageShown) {
    auto font = Font::Default(48);
    ASSERT_NE(font, nullptr);
    const char* ideograph = "\u9AA8\u4EE4\u89D2";  // drawn differently in mainland and Taiwanese type
    // The choice is static, not part of a Font: the same `font` object, loaded beforehand, draws
    // both pictures.
    Font::UseHanFaceOf("zh-Hans");
    const Bitmap simplified = font->RenderLine(ideograph);
    Font::UseHanFaceOf("zh-Hant");
    const Bitmap traditional = font->RenderLine(ideograph);
    // Set back before the next ASSERT, which leaves the function when it fails and would otherwise
    // let zh-Hant carry over into later tests.
    Font::UseHanFaceOf("zh-Hans");
    ASSERT_GT(InkColumns(simplified), 10);
    // The two faces may give pictures of different sizes, so only the overlap is compared. A pixel
    // counts when its alpha differs by more than half the range, which skips small smoothing
    // differences.
    int differing = 0;
    for (int y = 0; y < std::min(simplified.height(), traditional.height()); ++y) {
        for (int x = 0; x < std::min(simplified.width(), traditional.width()); ++x)
            differing += std::abs(simplified.At(x, y).a - traditional.At(x, y).a) > 128 ? 1 : 0;
    }
    EXPECT_GT(differing, 10);
}

TEST_F(TextTest, WrapsAtSpacesAndNeverInsideAWord) {
    // At 400 high the box leaves ample room, so the width of 120 is what decides the lines.
    Text& text = MakeText({120, 400}, "Collect every coin before the timer ends");
    const auto lines = text.Lines();
    ASSERT_GE(lines.size(), 3u);
    auto font = Font::Default(20);
    ASSERT_NE(font, nullptr);
    for (const auto& line : lines) {
        EXPECT_LE(font->MeasureWidth(line), 120) << line;
        // front() and back() need a line that is not empty, which holds here because the text has
        // single spaces and no line breaks.
        EXPECT_EQ(line.front() == ' ' || line.back() == ' ', false) << "'" << line << "'";
    }
    std::string joined;
    // The space at each break is dropped from the lines. Putting one back between them must give
    // the original text, which shows that no word was lost, repeated or cut.
    for (const auto& line : lines) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, text.text);

    text.text = "first\nsecond";
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{"first", "second"}));
    // Without wrapping, the sentence that took three or more lines above stays on one.
    text.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    text.text = "Collect every coin before the timer ends";
    EXPECT_EQ(text.Lines().size(), 1u);
}

TEST_F(TextTest, AWordWiderThanItsBoxShrinksTheTextInsteadOfBreaking) {
    // 20 px is the size asked for; half of it is as small as a text goes to fit.
    struct Case {
        const char* text;
        bool shrink;
        int size;  // 0: smaller than 20, and the lines fit the box
        std::vector<std::string> lines;
    } cases[] = {
        {"MULTIPLAYER", true, 0, {"MULTIPLAYER"}},
        {"SLIPPERY LEVEL", true, 0, {"SLIPPERY", "LEVEL"}},
        {"Supercalifragilisticexpialidocious", true, 10, {"Supercalifragilisticexpialidocious"}},
        {"MULTIPLAYER", false, 20, {"MULTIPLAYER"}},
        {"Go", true, 20, {"Go"}},
    };
    for (const auto& c : cases) {
        Text& text = MakeText({90, 400}, c.text);
        text.shrinkToFit = c.shrink;
        EXPECT_EQ(text.Lines(), c.lines) << c.text;
        if (c.size != 0) {
            EXPECT_EQ(text.cachedFontSize(), c.size) << c.text;
            // Cases with an exact size skip the width checks: at the floor of 10, or with
            // shrinking off, a word stays whole even when it is wider than the box.
            continue;
        }
        // Together these checks pin the size down as the largest that works: each line fits in 90
        // pixels at the chosen size, and the first line, which holds the longest word in these
        // cases, does not at one more.
        EXPECT_LT(text.cachedFontSize(), 20) << c.text;
        auto font = Font::Default(text.cachedFontSize());
        for (const auto& line : text.Lines()) EXPECT_LE(font->MeasureWidth(line), 90) << line;
        // One size up the longest word no longer fits.
        EXPECT_GT(Font::Default(text.cachedFontSize() + 1)->MeasureWidth(c.lines.front()), 90) << c.text;
    }
}

TEST_F(TextTest, IdeographsBreakBetweenThemselvesButNotBeforeClosingMarks) {
    Text& text = MakeText({100, 400}, "日本語の文章を折り返します。終わり");
    const auto lines = text.Lines();
    ASSERT_GE(lines.size(), 2u);
    // Ideographs may be split between lines, so the narrow box costs more lines and not a smaller
    // size.
    EXPECT_EQ(text.cachedFontSize(), 20);
    auto font = Font::Default(20);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(font->MeasureWidth(line), 100) << line;
        // rfind with position 0 looks at the start of the line alone and returns 0 exactly when
        // the line begins with the mark.
        EXPECT_NE(line.rfind("。", 0), 0u) << "a line starts with a full stop: " << line;
        // Joined with nothing between, unlike the Latin test, since no space is dropped at these
        // breaks.
        joined += line;
    }
    EXPECT_EQ(joined, text.text);
}

TEST_F(TextTest, TruncatesToWholeLinesAndBestFitFindsTheLargestSizeThatFits) {
    Text& text = MakeText({200, 50}, "one two three four five six seven eight nine ten", 20);
    // Shrinking to fit shows every line, smaller.
    EXPECT_LT(text.cachedFontSize(), 20);
    // Line height times line count is the height of the block, which has to stay within the box's
    // 50 pixels.
    EXPECT_LE(Font::Default(text.cachedFontSize())->lineHeight() * static_cast<int>(text.Lines().size()), 50);
    std::string joined;
    for (const auto& line : text.Lines()) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, text.text);

    text.shrinkToFit = false;
    const auto truncated = text.Lines();
    EXPECT_EQ(truncated.size(), 2u);  // two lines of about 23 pixels fit in 50
    text.verticalOverflow = Text::VerticalWrapMode::Overflow;
    EXPECT_GT(text.Lines().size(), 2u);

    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 6;
    text.resizeTextMaxSize = 60;
    // The search runs from 6 to 60. The answer must be below 20, because the first check showed
    // that 20 is too large for this text and box.
    const int best = text.cachedFontSize();
    EXPECT_GT(best, 6);
    EXPECT_LT(best, 20);
    // One size up no longer fits.
    text.resizeTextMinSize = text.resizeTextMaxSize = best + 1;
    // Overflow makes Lines return the lines that do not fit too. Truncated to the box, their total
    // height could not exceed 50 and the check below would prove nothing.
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
    // The expected corners are worked out from the measured block, so they hold for whatever size
    // the font gives "Hi". A block 20 wide, for instance, would be centred with its left edge at
    // (300 - 20) / 2 = 140.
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
        // The whole block is a single quad.
        ASSERT_EQ(mesh.vertices.size(), 4u);
        // Vertex 3 is the top-left corner; the rectangle's top-left is at (270 - 150, 480 + 50).
        EXPECT_NEAR(mesh.vertices[3].position.x - 120, c.left, 1) << static_cast<int>(c.anchor);
        // Mesh y grows upwards while `top` is counted down from the rectangle's upper edge, hence
        // 530 minus y. The tolerance of 1 leaves room for rounding to whole pixels.
        EXPECT_NEAR(530 - mesh.vertices[3].position.y, c.top, 1) << static_cast<int>(c.anchor);
    }
}

}  // namespace
}  // namespace engine
