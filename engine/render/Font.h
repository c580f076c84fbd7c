#pragma once
// A TrueType font at one pixel size: measures and draws single lines of UTF-8 text (white, with alpha, so
// a graphic's colour tints it). The game's font is DejaVu Sans, which covers Cyrillic and accented Latin.

#include <memory>
#include <string>
#include <string_view>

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

    int pixelSize() const { return pixelSize_; }
    // Distance from one baseline to the next.
    int lineHeight() const;
    int MeasureWidth(std::string_view utf8) const;
    // One line in white; an empty bitmap for an empty line.
    Bitmap RenderLine(std::string_view utf8) const;

private:
    Font(void* ttf, int pixelSize) : ttf_(ttf), pixelSize_(pixelSize) {}
    void* ttf_;
    int pixelSize_;
};

}  // namespace engine
