/*
 * Splits a line of UTF-8 into runs by face, script and direction, in the order they stand on the
 * screen. VisualRuns leads: it decodes the line, gives each character a script and a direction
 * class, settles numbers and neutrals, turns the classes into levels, then cuts and reorders the
 * runs. The arrays between these steps run parallel, one entry per code point, while runs carry
 * byte offsets. The direction rules are a small form of the Unicode bidirectional algorithm,
 * without its embedding controls.
 */
#include "engine/render/text/TextRuns.h"

#include <algorithm>

namespace engine {

namespace {

// Both ends belong to the range. The table must stay sorted and free of overlaps, because ScriptOf
// does a binary search and then looks at one entry.
struct Range {
    char32_t first, last;
    Script script;
};

// Ordered by first code point; anything outside them is Latin (the game's font, then any face that has
// the glyph), below U+0300 only the letters are.
constexpr Range kRanges[] = {
    {0x0300, 0x036F, Script::Inherited},  {0x0590, 0x05FF, Script::Hebrew},
    {0x0600, 0x06FF, Script::Arabic},     {0x0750, 0x077F, Script::Arabic},
    {0x08A0, 0x08FF, Script::Arabic},     {0x0900, 0x097F, Script::Devanagari},
    {0x0E00, 0x0E7F, Script::Thai},       {0x1100, 0x11FF, Script::Hangul},
    {0x1AB0, 0x1AFF, Script::Inherited},  {0x1CD0, 0x1CFF, Script::Devanagari},
    {0x1DC0, 0x1DFF, Script::Inherited},  {0x2000, 0x200B, Script::Common},
    {0x200C, 0x200D, Script::Inherited},  {0x200E, 0x206F, Script::Common},
    {0x2070, 0x20CF, Script::Common},     {0x20D0, 0x20FF, Script::Inherited},
    {0x2100, 0x2BFF, Script::Common},     {0x2E00, 0x2E7F, Script::Common},
    {0x2E80, 0x2FDF, Script::Han},        {0x3000, 0x3004, Script::Common},
    {0x3005, 0x3005, Script::Han},        {0x3006, 0x3006, Script::Common},
    {0x3007, 0x3007, Script::Han},        {0x3008, 0x3020, Script::Common},
    {0x3021, 0x3029, Script::Han},        {0x302A, 0x302F, Script::Inherited},
    {0x3030, 0x303F, Script::Common},     {0x3040, 0x30FF, Script::Kana},
    {0x3130, 0x318F, Script::Hangul},     {0x31F0, 0x31FF, Script::Kana},
    {0x3400, 0x4DBF, Script::Han},        {0x4E00, 0x9FFF, Script::Han},
    {0xA8E0, 0xA8FF, Script::Devanagari}, {0xA960, 0xA97F, Script::Hangul},
    {0xAC00, 0xD7FF, Script::Hangul},     {0xF900, 0xFAFF, Script::Han},
    {0xFB1D, 0xFB4F, Script::Hebrew},     {0xFB50, 0xFDFF, Script::Arabic},
    {0xFE00, 0xFE0F, Script::Inherited},  {0xFE20, 0xFE2F, Script::Inherited},
    {0xFE30, 0xFE4F, Script::Common},     {0xFE70, 0xFEFF, Script::Arabic},
    {0xFF00, 0xFF20, Script::Common},     {0xFF3B, 0xFF40, Script::Common},
    {0xFF5B, 0xFF65, Script::Common},     {0xFF66, 0xFF9F, Script::Kana},
    {0xFFA0, 0xFFDC, Script::Hangul},     {0x20000, 0x3FFFF, Script::Han},
};

bool IsRightToLeftScript(Script s) {
    return s == Script::Arabic || s == Script::Hebrew;
}

// The second and third groups lie inside the Arabic range, so DirectionsOf asks this before it
// looks at the script; otherwise they would count as right-to-left letters.
bool IsDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

// Characters beside which a line may break without a space. Hangul is not among them.
bool IsWide(char32_t c) {
    const Script s = ScriptOf(c);
    return s == Script::Han || s == Script::Kana || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF00 && c <= 0xFF65);
}

// Characters that must not start a line.
bool IsClosing(char32_t c) {
    constexpr std::u32string_view closing =
        U"、。，．：；！？）」』】〕〉》ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・…";
    return closing.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line.
bool IsOpening(char32_t c) {
    constexpr std::u32string_view opening = U"（「『【〔〈《";
    return opening.find(c) != std::u32string_view::npos;
}

// L and R are strong. ResolveWeak leaves no Neutral, and keeps Number only where the text before
// it, or the line at its start, runs right to left.
enum class Bidi { L, R, Number, Neutral };

}  // namespace

Script ScriptOf(char32_t c) {
    if (c < 0x0300) {
        const bool asciiLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool latin1Letter = c >= 0xC0 && c != 0xD7 && c != 0xF7;
        return asciiLetter || latin1Letter || c == 0xAA || c == 0xB5 || c == 0xBA ? Script::Latin
                                                                                  : Script::Common;
    }
    // This finds the first range that starts after c, so the one before it is the only candidate.
    // U+3005 stops at 0x3006 and steps back to Han; U+0416 steps back to the range ending at
    // 0x036F, lies past it and counts as Latin.
    const auto* it = std::upper_bound(std::begin(kRanges), std::end(kRanges), c,
                                      [](char32_t v, const Range& r) { return v < r.first; });
    if (it == std::begin(kRanges)) return Script::Latin;
    --it;
    return c <= it->last ? it->script : Script::Latin;
}

// Gives ISO 15924 codes, which PrepareRun hands to SDL_ttf. Runs from VisualRuns do not reach the
// last return, since ScriptsOf replaces Common and Inherited.
const char* ScriptTag(Script script) {
    switch (script) {
        case Script::Latin:
            return "Latn";
        case Script::Devanagari:
            return "Deva";
        case Script::Thai:
            return "Thai";
        case Script::Arabic:
            return "Arab";
        case Script::Hebrew:
            return "Hebr";
        case Script::Kana:
            return "Hira";
        case Script::Hangul:
            return "Hang";
        case Script::Han:
            return "Hani";
        case Script::Common:
        case Script::Inherited:
            break;
    }
    return "Zyyy";
}

// One wide side is enough: a break may fall between 漢 and a Latin letter, but not before 。 or
// after 「. A space and a Latin letter give false, as neither is wide.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (!IsWide(before) && !IsWide(after)) return false;
    return !IsClosing(after) && !IsOpening(before);
}

// A byte that starts no complete sequence becomes U+FFFD on its own, so the offsets cover the text
// without gaps: a cut-off E2 82 gives two entries.
std::vector<CodePoint> DecodeUtf8(std::string_view text) {
    std::vector<CodePoint> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b < 0x80           ? 0
                          : (b >> 5) == 0x6  ? 1
                          : (b >> 4) == 0xE  ? 2
                          : (b >> 3) == 0x1E ? 3
                                             : -1;
        char32_t value = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // The sign is tested first because with -1 the sum would wrap to i - 1 and pass. At i 3 of
        // 5 bytes with extra 2, 5 is not below 5, so the sequence is cut off.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            // Each further byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233, é.
            value = (value << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back({0xFFFD, i, i + 1});
            ++i;
            continue;
        }
        out.push_back({value, i, i + 1 + static_cast<std::size_t>(extra)});
        i += 1 + static_cast<std::size_t>(extra);
    }
    return out;
}

namespace {

// Common characters take the script before them, or the first one after them at the start.
std::vector<Script> ScriptsOf(const std::vector<CodePoint>& cps) {
    const std::size_t n = cps.size();
    std::vector<Script> script(n);
    Script carried = Script::Common;
    for (std::size_t i = 0; i < n; ++i) {
        const Script own = ScriptOf(cps[i].value);
        if (own != Script::Common && own != Script::Inherited) carried = own;
        script[i] = own == Script::Common || own == Script::Inherited ? carried : own;
    }
    // Latin remains for a line without any letter, such as "12:30".
    Script first = Script::Latin;
    for (Script s : script) {
        if (s != Script::Common) {
            first = s;
            break;
        }
    }
    for (std::size_t i = 0; i < n && script[i] == Script::Common; ++i) script[i] = first;
    return script;
}

// Strong letters, numbers, neutrals; a mark takes the class of its letter.
std::vector<Bidi> DirectionsOf(const std::vector<CodePoint>& cps) {
    const std::size_t n = cps.size();
    std::vector<Bidi> bidi(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = cps[i].value;
        const Script own = ScriptOf(c);
        if (own == Script::Inherited) {
            // Copies the class already settled, so several marks in a row all follow their letter;
            // a mark that opens the line has none to follow.
            bidi[i] = i > 0 ? bidi[i - 1] : Bidi::Neutral;
        } else if (IsDigit(c)) {
            bidi[i] = Bidi::Number;
        } else if (own == Script::Common) {
            bidi[i] = Bidi::Neutral;
        } else {
            bidi[i] = IsRightToLeftScript(own) ? Bidi::R : Bidi::L;
        }
    }
    return bidi;
}

// The line's direction is that of its first strong letter.
Bidi ParagraphOf(const std::vector<Bidi>& bidi) {
    for (Bidi b : bidi) {
        if (b == Bidi::L || b == Bidi::R) return b;
    }
    return Bidi::L;
}

// Numbers and neutrals take a direction from what stands around them.
void ResolveWeak(std::vector<Bidi>& bidi, Bidi paragraph) {
    // Numbers must be settled before neutrals. For "abc 12" in a right-to-left line the number
    // first becomes L, so the space has L on both sides and the three stay together.
    const std::size_t n = bidi.size();
    // A number after left-to-right text (or at the start of a left-to-right line) is part of it.
    Bidi lastStrong = paragraph;
    for (std::size_t i = 0; i < n; ++i) {
        if (bidi[i] == Bidi::L || bidi[i] == Bidi::R) lastStrong = bidi[i];
        if (bidi[i] == Bidi::Number && lastStrong == Bidi::L) bidi[i] = Bidi::L;
    }
    // Neutrals between two sides of one direction take it (numbers count as right to left here), the
    // others the line's direction.
    auto side = [](Bidi b) { return b == Bidi::L ? Bidi::L : Bidi::R; };
    for (std::size_t i = 0; i < n;) {
        if (bidi[i] != Bidi::Neutral) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && bidi[j] == Bidi::Neutral) ++j;
        // The ends of the line count as its own direction. A space between Hebrew and Latin has
        // differing sides and also falls to the line's direction.
        const Bidi before = i == 0 ? paragraph : side(bidi[i - 1]);
        const Bidi after = j == n ? paragraph : side(bidi[j]);
        const Bidi resolved = before == after ? before : paragraph;
        for (std::size_t k = i; k < j; ++k) bidi[k] = resolved;
        i = j;
    }
}

// Even levels read left to right, odd ones right to left. In a left-to-right line a number still
// marked as such follows right-to-left text, so it gets 2, nested in that text's 1.
std::vector<int> LevelsOf(const std::vector<Bidi>& bidi, Bidi paragraph) {
    const int base = paragraph == Bidi::R ? 1 : 0;
    std::vector<int> level(bidi.size());
    for (std::size_t i = 0; i < bidi.size(); ++i) {
        if (base == 0) {
            level[i] = bidi[i] == Bidi::R ? 1 : bidi[i] == Bidi::Number ? 2 : 0;
        } else {
            level[i] = bidi[i] == Bidi::R ? 1 : 2;
        }
    }
    return level;
}

// Joins neighbours in reading order while face, script and level all match. The chooser is asked
// about marks too, but inside a run its answer for them is not used.
std::vector<TextRun> LogicalRuns(const std::vector<CodePoint>& cps, const std::vector<Script>& script,
                                 const std::vector<int>& level, const FaceChooser& faceFor) {
    std::vector<TextRun> runs;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const int face = faceFor(cps[i].value, script[i]);
        // A mark stays in its letter's run whatever face would have it alone, so shaping sees both.
        const bool mark = ScriptOf(cps[i].value) == Script::Inherited && !runs.empty();
        if (!runs.empty() && (mark || (runs.back().face == face && runs.back().script == script[i] &&
                                       runs.back().level == level[i]))) {
            runs.back().end = cps[i].end;
            continue;
        }
        runs.push_back({cps[i].begin, cps[i].end, script[i], face, level[i]});
    }
    return runs;
}

// From the highest level down to the lowest odd one, every stretch at that level or above turns.
void ReorderRuns(std::vector<TextRun>& runs) {
    // Levels go no higher than 2, so 3 means no odd level was found and nothing is turned.
    int highest = 0, lowestOdd = 3;
    for (const auto& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level & 1) lowestOdd = std::min(lowestOdd, r.level);
    }
    // Whole runs trade places, while the text inside each keeps its reading order. Runs A B C D at
    // levels 1 2 2 1 become A C B D at level 2, then D B C A at level 1, so B still stands left of
    // C.
    for (int l = highest; l >= lowestOdd && l > 0; --l) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].level < l) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runs[j].level >= l) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

}  // namespace

// The order of steps is fixed: ResolveWeak needs the line's direction, and LevelsOf expects the
// neutrals to be gone. Pass one line at a time, since a line break here is just another neutral
// character.
std::vector<TextRun> VisualRuns(std::string_view line, const FaceChooser& faceFor) {
    const std::vector<CodePoint> cps = DecodeUtf8(line);
    if (cps.empty()) return {};
    const std::vector<Script> script = ScriptsOf(cps);
    std::vector<Bidi> bidi = DirectionsOf(cps);
    const Bidi paragraph = ParagraphOf(bidi);
    ResolveWeak(bidi, paragraph);
    std::vector<TextRun> runs = LogicalRuns(cps, script, LevelsOf(bidi, paragraph), faceFor);
    ReorderRuns(runs);
    return runs;
}

}  // namespace engine
