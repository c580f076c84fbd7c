/*
 * Decides which characters may be typed, whether a text is a usable e-mail address and whether the
 * support form may be sent. CanSend builds on IsUsableEmail, which trims the text and passes it to
 * IsValidEmail. That one decodes UTF-8 to code points, splits at "@" and checks the two sides with
 * small helpers. The functions keep no state, so they can be called in any order.
 */
#include "menus/support/SupportRules.h"

#include <vector>

#include "engine/codec/UnicodeCategory.h"

namespace game::support_rules {

namespace {

using engine::UnicodeCategory;

bool IsSpace(char32_t c) {
    // Tab to carriage return and U+0085 are control characters in Unicode, so the separator
    // categories below would miss them.
    if (c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
    const UnicodeCategory category = engine::GeneralCategory(c);
    return category == UnicodeCategory::Zs || category == UnicodeCategory::Zl ||
           category == UnicodeCategory::Zp;
}

bool IsWord(char32_t c) {
    return engine::IsLetter(c) || engine::IsDecimalDigit(c) || c == '_';
}

bool IsWordOrHyphen(char32_t c) {
    return IsWord(c) || c == '-';
}

bool IsAsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

std::vector<std::u32string> Split(const std::u32string& text, char32_t separator) {
    // Starts with one empty part, so the result has one part more than there are separators:
    // "a..b" gives "a", "" and "b", and an empty text gives one empty part. Callers find stray
    // dots by these empty parts.
    std::vector<std::u32string> parts(1);
    for (char32_t c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back().push_back(c);
        }
    }
    return parts;
}

bool AllOf(const std::u32string& text, bool (*test)(char32_t)) {
    for (char32_t c : text)
        if (!test(c)) return false;
    return true;
}

bool IsLocalPart(const std::u32string& local) {
    if (local.empty()) return false;
    const std::vector<std::u32string> groups = Split(local, '.');
    // With a dot present, each group needs at least one character, so ".a", "a." and "a..b" fail
    // while "a.7" passes. Without a dot, a single character must be a letter: "a" passes, "7" does
    // not, "77" does.
    if (groups.size() > 1) {
        for (const std::u32string& group : groups)
            if (group.empty() || !AllOf(group, IsWordOrHyphen)) return false;
        return true;
    }
    if (local.size() == 1) return engine::IsLetter(local[0]);
    return AllOf(local, IsWordOrHyphen);
}

// 0 to 255: one or two digits with an optional leading 0 or 1, or 200 to 255.
bool IsAddressNumber(const std::u32string& number) {
    if (number.empty() || number.size() > 3 || !AllOf(number, IsAsciiDigit)) return false;
    if (number.size() < 3) return true;
    // A leading 0 or 1 cannot go above 199, so only the rest needs its value: "249" passes, "256"
    // and "300" fail.
    if (number[0] == '0' || number[0] == '1') return true;
    const int value = (number[0] - '0') * 100 + (number[1] - '0') * 10 + (number[2] - '0');
    return value >= 200 && value <= 255;
}

bool IsLabel(const std::u32string& label) {
    if (label.size() < 2) return false;
    if (!engine::IsLetter(label[0]) && !engine::IsDecimalDigit(label[0])) return false;
    return AllOf(label.substr(1), IsWordOrHyphen);
}

bool IsLastLabel(const std::u32string& label) {
    if (label.size() < 2 || label.size() > 24 || !engine::IsLetter(label[0])) return false;
    for (std::size_t i = 1; i < label.size(); ++i) {
        const char32_t c = label[i];
        // Stricter than IsLabel: "_" is refused here, and the first character must be a letter.
        if (!engine::IsLetter(c) && !engine::IsDecimalDigit(c) && c != '-') return false;
    }
    return true;
}

bool IsDomain(const std::u32string& domain) {
    const std::vector<std::u32string> parts = Split(domain, '.');
    if (parts.size() < 2) return false;
    if (parts.size() == 4) {
        bool numbers = true;
        for (const std::u32string& part : parts) numbers = numbers && IsAddressNumber(part);
        if (numbers) return true;
    }
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        if (!IsLabel(parts[i])) return false;
    return IsLastLabel(parts.back());
}

}  // namespace

bool IsTypable(char32_t c) {
    switch (engine::GeneralCategory(c)) {
        case UnicodeCategory::Mn:
        case UnicodeCategory::Cs:
        case UnicodeCategory::Sk:
        case UnicodeCategory::So:
            return false;
        default:
            return true;
    }
}

std::string Trimmed(std::string_view text) {
    // White space outside ASCII is found by decoding; the cut is made on the original bytes.
    std::size_t begin = 0;
    std::size_t end = text.size();
    const auto codeAt = [&](std::size_t at, std::size_t& length) {
        const std::u32string one = engine::DecodeUtf8(text.substr(at, 4));
        const unsigned char b = static_cast<unsigned char>(text[at]);
        // Reads the sequence length from the lead byte: 0xC2 starts two bytes, 0xE3 three. A byte
        // that cannot lead counts as one, so the scan still moves on.
        length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        return one.empty() ? char32_t{0} : one[0];
    };
    while (begin < end) {
        std::size_t length = 1;
        if (!IsSpace(codeAt(begin, length))) break;
        begin += length;
    }
    while (end > begin) {
        // Steps back over continuation bytes to the start of the last character. U+3000 is E3 80
        // 80, so all three bytes are cut together and no character is split.
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        std::size_t length = 1;
        if (!IsSpace(codeAt(start, length))) break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

int CharacterCount(std::string_view text) {
    return static_cast<int>(engine::DecodeUtf8(text).size());
}

bool IsValidEmail(std::string_view text) {
    const std::u32string address = engine::DecodeUtf8(text);
    const std::vector<std::u32string> sides = Split(address, '@');
    // Exactly two sides means exactly one "@". The shortest text that can pass has 7 characters:
    // one letter, "@" and a domain of five such as "bb.cc".
    if (sides.size() != 2) return false;
    return IsLocalPart(sides[0]) && IsDomain(sides[1]);
}

bool IsUsableEmail(std::string_view email) {
    const std::string trimmed = Trimmed(email);
    return CharacterCount(trimmed) > 1 && IsValidEmail(trimmed);
}

bool CanSend(int typeIndex, std::string_view email, std::string_view message) {
    return typeIndex != 0 && !message.empty() && IsUsableEmail(email);
}

}  // namespace game::support_rules
