// What the support and feedback forms accept: addresses, typed characters and the send button's rule.

#include <gtest/gtest.h>

#include <string>

#include "menus/support/SupportRules.h"

namespace game::testing {
namespace {

namespace rules = support_rules;

TEST(SupportRulesTest, EmailAddresses) {
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"player@example.com", true},
        {"first.last@mail.example.org", true},  // two dotted words, a two-letter label or longer
        {"jo@ab.com", true},
        {"a@b.co", false},  // one-character label before the last
        {"jo@b.co", false},
        {"a@1.2.3.4", true},  // four numbers
        {"a@0.10.199.255", true},
        {"a@1.2.3.256", false},  // above 255
        {"a@1.2.300.4", false},
        {"a@01.002.1.4", true},  // a leading 0 or 1 is allowed
        {"a@1.2.3", false},
        {"x@ab.c", false},                          // the last label needs two characters
        {"x@ab.c23456789012345678901234", true},    // last label of 24 characters
        {"x@ab.c234567890123456789012345", false},  // 25
        {"x@ab.1om", false},                        // the last label starts with a letter
        {"a@example.com", true},                    // a single letter before the at sign
        {"1@example.com", false},                   // a single character that is not a letter
        {"_@example.com", false},
        {"a_-@example.com", true},
        {"a..b@example.com", false},
        {".ab@example.com", false},
        {"ab.@example.com", false},
        {"ab@@example.com", false},
        {"ab@example..com", false},
        {"ab@-x.com", false},  // a label starts with a letter or digit
        {"ab@x-.com", true},
        {"ab example@example.com", false},
        {"", false},
        {"jürgen@exämple.de", true},  // letters of other scripts are word characters
        {"иван@пример.рф", true},
        {"山田@例え.日本", true},
        {"user@مثال.كوم", true},
        {"a١٢@example.com", true},   // digits of other scripts too
        {"ab@example.com ", false},  // the rule itself does not trim
    };
    for (const auto& c : cases) EXPECT_EQ(rules::IsValidEmail(c.address), c.valid) << c.address;
}

TEST(SupportRulesTest, UsableAddressesAreTrimmedAndLongerThanOneCharacter) {
    EXPECT_TRUE(rules::IsUsableEmail("  player@example.com \t"));
    EXPECT_EQ(rules::Trimmed("\u3000 ab@example.com\u00a0 "), "ab@example.com");  // wide and no-break spaces
    EXPECT_FALSE(rules::IsUsableEmail(" a "));
    EXPECT_FALSE(rules::IsUsableEmail("   "));
    EXPECT_EQ(rules::CharacterCount("é"), 1);
}

TEST(SupportRulesTest, RefusedCharactersByCategory) {
    const struct {
        char32_t c;
        bool typable;
        const char* what;
    } cases[] = {
        {U'a', true, "a Latin letter"},
        {U'é', true, "a precomposed accented letter"},
        {U'ß', true, "a sharp s"},
        {U'Ж', true, "a Cyrillic letter"},
        {U'中', true, "a Han ideograph"},
        {U'7', true, "a digit"},
        {U'@', true, "punctuation"},
        {U' ', true, "a space"},
        {U'+', true, "a maths symbol"},
        {U'$', true, "a currency sign"},
        {0x0301, false, "a combining acute accent (Mn)"},
        {0x0308, false, "a combining diaeresis (Mn)"},
        {0xD83D, false, "a surrogate (Cs)"},
        {U'^', false, "a modifier symbol (Sk)"},
        {0x02C2, false, "a modifier arrowhead (Sk)"},
        {0x1F3FB, false, "a skin-tone modifier (Sk)"},
        {0x1F600, false, "an emoji (So)"},
        {0x2764, false, "a heart (So)"},
        {0x00A9, false, "the copyright sign (So)"},
        {0x200D, true, "a zero-width joiner (Cf)"},
    };
    for (const auto& c : cases) EXPECT_EQ(rules::IsTypable(c.c), c.typable) << c.what;
}

TEST(SupportRulesTest, TheSendButtonNeedsATypeAMessageAndAUsableAddress) {
    const struct {
        int type;
        const char* email;
        const char* message;
        bool enabled;
    } cases[] = {
        {1, "player@example.com", "Help", true},
        {3, " player@example.com ", " ", true},  // the message is taken as typed
        {0, "player@example.com", "Help", false},
        {1, "player@example.com", "", false},
        {1, "player@example", "Help", false},
        {1, "p", "Help", false},
        {0, "", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::CanSend(c.type, c.email, c.message), c.enabled) << c.type << " " << c.email;
}

}  // namespace
}  // namespace game::testing
