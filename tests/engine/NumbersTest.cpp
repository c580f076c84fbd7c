/*
 * Checks the text-to-number and number-to-text calls of Numbers, mostly by running tables of texts
 * through a parser. A parser's result is tested with ok() or as a bool before its value is read,
 * or is read through value_or with a fallback that would fail the check. The last test changes the
 * locale of the whole process, so it collects its results first, puts the locale back and only
 * then checks them.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include "engine/codec/Numbers.h"

namespace {

using engine::Numbers;

TEST(NumbersTest, ParsesWholeNumbers) {
    struct Case {
        const char* text;
        bool ok;
        long long value;
    };
    // 2147483647 and -2147483648 are the two ends of a 32-bit int and must pass; 2147483648 is one
    // too many and must be refused, not wrapped. Blanks and a carriage return around the digits
    // are dropped, but a blank between digits or a second sign refuses the whole text.
    const Case cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {" -17 ", true, -17},
        {"+5", true, 5},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483648LL},
        {"2147483648", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"1.5", false, 0},
        {"12abc", false, 0},
        {"0x10", false, 0},
        {"+-1", false, 0},
        {"1 000", false, 0},
        {"12\r", true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = Numbers::ParseInt(c.text);
        EXPECT_EQ(result.ok(), c.ok);
        // A text refused by mistake has already failed the check above; testing result again keeps
        // the next line from reading a value that is not there.
        if (c.ok && result) {
            EXPECT_EQ(*result, c.value);
        }
    }
    EXPECT_EQ(Numbers::ParseInt64("-8584213373094271240").value_or(0), -8584213373094271240LL);
}

TEST(NumbersTest, ParsesRealNumbers) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A text is taken whole or not at all: "1.2.3" must not come back as 1.2, nor "1.5f" as 1.5.
    const Case cases[] = {
        {"0.5", true, 0.5},  {"-1.25", true, -1.25}, {".5", true, 0.5}, {"5.", true, 5.0},
        {"1e3", true, 1000}, {"1E-2", true, 0.01},   {" 3 ", true, 3},  {"+2.5", true, 2.5},
        {"1,5", false, 0},   {"1.2.3", false, 0},    {"abc", false, 0}, {"", false, 0},
        {"1.5f", false, 0},  {"--1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = Numbers::ParseDouble(c.text);
        EXPECT_EQ(result.ok(), c.ok);
        if (c.ok && result) {
            EXPECT_DOUBLE_EQ(*result, c.value);
        }
    }
    // The fallback 0 is neither infinite nor NaN, so a refused text fails these two checks as
    // well.
    EXPECT_TRUE(std::isinf(Numbers::ParseFloat("-Infinity").value_or(0)));
    EXPECT_TRUE(std::isnan(Numbers::ParseFloat("NaN").value_or(0)));
    EXPECT_FALSE(Numbers::ParseFloat("1e60"));  // beyond a float
}

TEST(NumbersTest, FormatsShortestRoundTrip) {
    EXPECT_EQ(Numbers::Format(0.1f), "0.1");
    EXPECT_EQ(Numbers::Format(2.0f), "2");
    EXPECT_EQ(Numbers::Format(-0.25), "-0.25");
    EXPECT_EQ(Numbers::Format(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(Numbers::Format(std::nanf("")), "NaN");
    // 2.5 is held exactly in binary and so is a true tie; it goes to the even neighbour 2, where
    // rounding half up would give 3.
    EXPECT_EQ(Numbers::FormatFixed(2.5, 0), "2");
    EXPECT_EQ(Numbers::FormatFixed(1.0 / 3.0, 3), "0.333");
    // Compared for exact equality: the short text must lead back to the very same float, at the
    // far ends of the range too.
    for (float value : {0.1f, 1.0f / 3.0f, 123456.789f, -1e-30f, std::numeric_limits<float>::max()}) {
        EXPECT_EQ(Numbers::ParseFloat(Numbers::Format(value)).value_or(0), value);
    }
}

// A machine set to a comma-decimal language must read and write the same texts. The language is made
// here (a decimal comma and a dot for thousands) and installed for the whole program, so the test needs
// no locale installed on the machine; an installed one also switches the C library's numbers.
class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's value, 3, is the group size, and the last size repeats: 1234 becomes 1.234.
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumbersTest, IgnoresTheMachineLocale) {
    // The locale owns the facet and deletes it. A locale built this way has no name, so installing
    // it need not change the C library's setting; that is why setlocale is called separately
    // below.
    const std::locale savedGlobal =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // pointer.
    const std::string savedC = previous ? previous : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "da_DK.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) break;
    }
    // A stream takes the global locale when it is constructed, so this one must be made after the
    // switch.
    std::ostringstream machine;  // what a locale-following writer makes of the same number
    machine << 1234.5;

    const auto parsed = Numbers::ParseFloat("1.5");
    const auto comma = Numbers::ParseFloat("1,5");
    const auto grouped = Numbers::ParseFloat("1.234,5");
    const std::string written = Numbers::Format(1234.5f);
    const std::string small = Numbers::Format(1.5f);

    std::setlocale(LC_NUMERIC, savedC.c_str());
    std::locale::global(savedGlobal);
    // An ASSERT leaves the test at once, so it may only stand after both locales are restored;
    // otherwise later tests would run with the comma.
    ASSERT_EQ(machine.str(), "1.234,5") << "the comma language was not in force";
    EXPECT_EQ(parsed.value_or(0), 1.5f);
    EXPECT_FALSE(comma);
    EXPECT_FALSE(grouped);
    EXPECT_EQ(written, "1234.5");
    EXPECT_EQ(small, "1.5");
}

}  // namespace
