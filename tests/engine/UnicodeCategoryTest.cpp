// The general-category table at the edges of its runs, and decoding that never joins or drops bytes.

#include <gtest/gtest.h>

#include "engine/codec/UnicodeCategory.h"

namespace engine {
namespace {

TEST(UnicodeCategoryTest, CategoriesAtRunEdges) {
    using C = UnicodeCategory;
    // Neighbours show where one run ends and the next begins: 0x036F is still Mn but 0x0370 is Lu,
    // and 0xDFFF is Cs but 0xE000 is Co. 0x110000 lies past the last code point and must still get
    // an answer, Cn.
    const struct {
        char32_t c;
        C category;
    } cases[] = {
        {0x0000, C::Cc},   {0x001F, C::Cc}, {0x0020, C::Zs},  {U'A', C::Lu},   {U'Z', C::Lu},
        {U'[', C::Ps},     {U'a', C::Ll},   {U'0', C::Nd},    {U'9', C::Nd},   {U'_', C::Pc},
        {U'^', C::Sk},     {0x00A9, C::So}, {0x02B0, C::Lm},  {0x0300, C::Mn}, {0x036F, C::Mn},
        {0x0370, C::Lu},   {0x0660, C::Nd}, {0x0903, C::Mc},  {0x4E2D, C::Lo}, {0xD800, C::Cs},
        {0xDFFF, C::Cs},   {0xE000, C::Co}, {0x1F600, C::So}, {0x0378, C::Cn}, {0x10FFFF, C::Cn},
        {0x110000, C::Cn},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeneralCategory(c.c), c.category) << std::hex << static_cast<unsigned>(c.c);
}

TEST(UnicodeCategoryTest, DecodingMarksBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x1F600}));
    // A lead byte with nothing after it becomes one replacement character.
    EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string{0xFFFD});
    // The bracket cannot continue the sequence, so only the lead byte is replaced and the bracket
    // is kept.
    EXPECT_EQ(DecodeUtf8("\xC3(x"), (std::u32string{0xFFFD, U'(', U'x'}));
}

}  // namespace
}  // namespace engine
