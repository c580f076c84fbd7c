#pragma once
// A TrueType font at one pixel size: measures and draws single lines of UTF-8 text (white, with alpha, so
// a graphic's colour tints it). The game's font is DejaVu Sans, which covers Latin, Greek and Cyrillic;
// a line in another script is drawn run by run from the face that has its glyphs (Noto Sans Devanagari,
// Thai, Arabic, Hebrew and CJK), each run shaped, so conjuncts join, Arabic letters take their joined
// forms and read right to left, and Thai marks stack. Lines the font draws alone are drawn as before.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A font file at a pixel size; shared and kept for later calls. Null (with a warning once) when the file
    // cannot be read.
    static std::shared_ptr<Font> Load(const std::string& file, int pixelSize);
    // DejaVu Sans: from the assets folder ("fonts/DejaVuSans.ttf") or the system's copy.
    static std::shared_ptr<Font> Default(int pixelSize);
    static std::string DefaultFile();
    // Ideographs take the shapes the language expects ("ja", "ko", "zh-Hans", "zh-Hant"); lines with kana
    // or hangul are Japanese or Korean whatever this says. Simplified Chinese until told.
    static void UseHanFaceOf(std::string_view language);

    int pixelSize() const { return pixelSize_; }
    // Distance from one baseline to the next.
    int lineHeight() const;
    // The same for a line that may need other faces: the tallest face it uses.
    int lineHeight(std::string_view utf8) const;
    int MeasureWidth(std::string_view utf8) const;
    // One line in white; an empty bitmap for an empty line.
    Bitmap RenderLine(std::string_view utf8) const;
    // The characters of the text that no face has, so they would show as the missing-glyph box (line
    // breaks and other control characters are not drawn and not counted).
    std::vector<char32_t> MissingGlyphs(std::string_view utf8) const;

private:
    struct Face;
    struct Run;
    Font(void* ttf, int pixelSize);
    const Face* FallbackFace(int index) const;
    int ChooseFace(char32_t c, int scriptFace) const;
    std::vector<Run> Runs(std::string_view utf8) const;
    // True when the font draws the whole line by itself, as one left-to-right run; else `runs` holds them.
    bool DrawnAlone(std::string_view utf8, std::vector<Run>& runs) const;

    void* ttf_;
    int pixelSize_;
    mutable std::mutex mutex_;
    mutable std::map<int, std::unique_ptr<Face>> fallbacks_;  // opened when a line first needs them
};

}  // namespace engine
