/*
 * Turns XML into a flat list of id and text pairs and searches it in both directions. GetText
 * compares ids exactly, while GetID compares texts after ToLower has decoded each UTF-8 character,
 * lowered it and encoded it again. Both walk the list, and GetID lowers the entry texts anew on
 * each call.
 */
#include "base/localisation/StringTable.h"

#include "engine/codec/Xml.h"

namespace game {

namespace {

void Collect(const engine::XmlNode& parent, std::vector<StringTable::Entry>& entries) {
    for (const engine::XmlNode& child : parent.Children()) {
        if (child.Name() == "string") entries.push_back({child.Attribute("name"), child.InnerText()});
        // Descends into `string` nodes too, after adding them, which keeps parents ahead of their
        // children in the first-match order.
        Collect(child, entries);
    }
}

char32_t LowerCodePoint(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c < 0x80) return c;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case. É,
    // 0xC9, becomes 0xE9.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x130) return U'i';  // Turkish dotted capital I
    if (c == 0x178) return 0xFF;
    const bool even = (c % 2) == 0;
    // Capital and small letter are neighbours here with the capital on the even code, 0x100 to
    // 0x101; in the next ranges the capital is odd, 0x139 to 0x13A.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return even ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return even ? c : c + 1;
    if (c == 0x1A0 || c == 0x1AF) return c + 1;  // Vietnamese horned O and U
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) return even ? c + 1 : c;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

engine::Result<StringTable> StringTable::Parse(std::string_view xml) {
    auto document = engine::XmlDocument::Parse(xml);
    if (!document) return engine::Fail(document.error());
    StringTable table;
    Collect(document->Root(), table.entries_);
    return table;
}

std::string StringTable::GetText(std::string_view id) const {
    if (id.empty()) return {};
    for (const Entry& entry : entries_) {
        if (entry.name == id) return entry.text;
    }
    return {};
}

std::string StringTable::GetID(std::string_view text) const {
    // Without this an empty text would match the first entry whose text is empty.
    if (text.empty()) return {};
    const std::string wanted = ToLower(text);
    for (const Entry& entry : entries_) {
        if (ToLower(entry.text) == wanted) return entry.name;
    }
    return {};
}

std::string StringTable::ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size()) {
            // Not UTF-8: keep the byte so the comparison still sees it.
            out += text[i++];
            continue;
        }
        // The mask leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. For C3 89, 0xC3 & 0x1F is 3, and (3 << 6) | 9 is 0xC9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only one byte is taken, so decoding resumes at the next byte, which may begin a
            // character of its own.
            out += text[i++];
            continue;
        }
        AppendUtf8(out, LowerCodePoint(c));
        i += length;
    }
    return out;
}

}  // namespace game
