#pragma once
// Cuts one line of UTF-8 text into runs that a single face can shape: one script, one face, one
// direction. The game's own font draws Latin, Greek and Cyrillic; the other scripts of our string tables
// come from their own faces, and Arabic and Hebrew read right to left, so a line is also put in the order
// its runs are drawn from left to right (a small form of the usual bidirectional rules: enough for
// words, numbers and punctuation mixed in one line, no explicit embedding marks).

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class Script {
    Common,     // spaces, digits, punctuation: they take the script around them
    Inherited,  // combining marks and joiners: they stay with the letter before them
    Latin,      // and every other script the game's own font draws
    Devanagari,
    Thai,
    Arabic,
    Hebrew,
    Kana,
    Hangul,
    Han,
};

Script ScriptOf(char32_t c);
// The four-letter script tag that shaping takes.
const char* ScriptTag(Script script);
// Whether a line may break between these two neighbours with no space between them (ideographs and
// kana; not before closing punctuation or a small kana).
bool CanBreakBetween(char32_t before, char32_t after);

struct CodePoint {
    char32_t value = 0;
    std::size_t begin = 0, end = 0;  // its bytes in the text
};
// Malformed bytes come out as U+FFFD, one per byte, so a bad string still lays out.
std::vector<CodePoint> DecodeUtf8(std::string_view text);

struct TextRun {
    std::size_t begin = 0, end = 0;  // bytes of the line, in reading order within the run
    Script script = Script::Latin;
    int face = 0;
    int level = 0;  // odd: right to left
    bool rightToLeft() const { return (level & 1) != 0; }
};

// Picks the face for a character of a script (the script of a common character is that of its
// neighbours); runs break where the face, the script or the direction changes.
using FaceChooser = std::function<int(char32_t, Script)>;
// The line's runs in the order they are drawn from left to right.
std::vector<TextRun> VisualRuns(std::string_view line, const FaceChooser& faceFor);

}  // namespace engine
