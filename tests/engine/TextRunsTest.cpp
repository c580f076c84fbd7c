#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/text/TextRuns.h"

namespace engine {
namespace {

// Face 1 for Hebrew and Arabic, 2 for Devanagari, 0 for the rest: the runs' order and cuts do not depend on
// which fonts are installed.
int TestFace(char32_t, Script script) {
    switch (script) {
        case Script::Hebrew:
        case Script::Arabic:
            return 1;
        case Script::Devanagari:
            return 2;
        default:
            return 0;
    }
}

struct Drawn {
    std::string text;
    bool rightToLeft;
    bool operator==(const Drawn&) const = default;
};

std::vector<Drawn> Draw(std::string_view line) {
    std::vector<Drawn> out;
    for (const TextRun& run : VisualRuns(line, TestFace))
        out.push_back({std::string(line.substr(run.begin, run.end - run.begin)), run.rightToLeft()});
    return out;
}

TEST(TextRunsTest, LinesAreCutByFaceAndPutInDrawingOrder) {
    const std::string hebrew = "\u05E9\u05DC\u05D5\u05DD";  // four letters
    const std::string hindi = "\u0938\u094D\u0924\u0930";   // a conjunct and a letter
    struct Case {
        std::string line;
        std::vector<Drawn> drawn;  // left to right
    } cases[] = {
        {"Level 5", {{"Level 5", false}}},
        {"", {}},
        // Spaces and digits stay with the script around them; a sign stays with its letter.
        {hindi + " 5", {{hindi + " 5", false}}},
        {"Level " + hindi, {{"Level ", false}, {hindi, false}}},
        // A right-to-left word in a left-to-right line; a number after it reads left to right after it.
        {"abc " + hebrew + " 12", {{"abc ", false}, {"12", false}, {hebrew + " ", true}}},
        // A right-to-left line: the Latin word comes first from the left.
        {hebrew + " abc", {{"abc", false}, {hebrew + " ", true}}},
        {hebrew + " 12", {{"12", false}, {hebrew + " ", true}}},
        // Leading punctuation takes the first script that follows.
        {"(" + hindi + ")", {{"(" + hindi + ")", false}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Draw(c.line), c.drawn) << c.line;
}

TEST(TextRunsTest, MalformedBytesStillDecodeOneByOne) {
    const auto cps = DecodeUtf8("a\xC3(\xE2\x82\xAC\xF0");
    ASSERT_EQ(cps.size(), 5u);
    EXPECT_EQ(cps[1].value, 0xFFFDu);
    EXPECT_EQ(cps[2].value, U'(');
    EXPECT_EQ(cps[3].value, 0x20ACu);
    EXPECT_EQ(cps[3].end - cps[3].begin, 3u);
    EXPECT_EQ(cps[4].value, 0xFFFDu);
}

}  // namespace
}  // namespace engine
