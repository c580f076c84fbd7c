/*
 * Breaks a string into lines at a pixel size, draws them once into a bitmap and puts that bitmap
 * on screen as tinted quads. MakeLayout measures one size; CurrentLayout tries sizes against the
 * rectangle and caches the winner; mainTexture draws that layout, and PopulateMesh places it.
 * Layouts are measured in device pixels and divided by the pixel scale when canvas units are
 * needed. The caches are guarded by string keys, so a new input to a layout has to enter its key
 * or move pictureVersion, or the old result stays.
 */
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text/Font.h"
#include "engine/render/text/TextRuns.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::shared_ptr<Font> FontFor(const std::string& file, int pixelSize) {
    return file.empty() ? Font::Default(pixelSize) : Font::Load(file, pixelSize);
}

// Joins the numbers into a cache key. std::to_string writes six decimals, so 1.5 becomes
// "1.500000|" and changes well below a millionth do not count as changes.
std::string NumbersKey(std::initializer_list<double> numbers) {
    std::string key;
    key.reserve(numbers.size() * 12);
    for (double n : numbers) {
        key += std::to_string(n);
        key += '|';
    }
    return key;
}

// Without a font file text still lays out, at an average glyph width, so layout never depends on a file.
float Measure(const std::shared_ptr<Font>& font, int pixelSize, std::string_view s) {
    if (font) return static_cast<float>(font->MeasureWidth(s));
    int glyphs = 0;
    // UTF-8 continuation bytes (binary 10xxxxxx) are skipped, so a two-byte letter counts once;
    // ten characters at 20 pixels measure 110.
    for (unsigned char c : s) glyphs += (c & 0xC0) != 0x80 ? 1 : 0;
    return glyphs * pixelSize * 0.55f;
}

// Where a line may break inside a space-separated word: between ideographs and kana, which are
// written without spaces. Nothing else is ever cut, so a word is never split across lines.
std::vector<std::string_view> Pieces(std::string_view word) {
    // The pieces are views into word, valid only as long as its text. An empty word still gives
    // one empty piece, which is how MakeLayout keeps double spaces inside a line.
    std::vector<std::string_view> pieces;
    const auto cps = DecodeUtf8(word);
    std::size_t from = 0;
    for (std::size_t i = 1; i < cps.size(); ++i) {
        if (!CanBreakBetween(cps[i - 1].value, cps[i].value)) continue;
        pieces.push_back(word.substr(from, cps[i].begin - from));
        from = cps[i].begin;
    }
    pieces.push_back(word.substr(from));
    return pieces;
}

}  // namespace

float Text::PixelScale() const {
    return canvasScale();
}

// Lays the text out at one size without looking at the box height or any cache. Wrapping is
// greedy: each piece joins the current line if the whole candidate still measures within
// wrapWidth, otherwise it starts the next line.
Text::Layout Text::MakeLayout(int size, float wrapWidth) const {
    Layout layout;
    layout.size = size;
    layout.pixelScale = PixelScale();
    // The font is loaded at the size it has on screen, so size 14 at scale 1.5 is measured at 21
    // pixels; the floor of 1 keeps tiny scales from asking for size 0.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * layout.pixelScale)));
    const auto f = FontFor(font.get(), pixelSize);
    const std::string& text = this->text.get();
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && wrapWidth > 0;
    auto push = [&](std::string line) {
        // Measured before the move below empties the string; widths and lines stay parallel, index
        // for index.
        layout.widths.push_back(Measure(f, pixelSize, line));
        layout.lines.push_back(std::move(line));
    };
    std::size_t start = 0;
    // The comparison includes text.size() so that empty text gives one empty line and "a\n" gives
    // two, the second empty.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view paragraph(text.data() + start, end - start);
        if (!wrap) {
            push(std::string(paragraph));
        } else {
            std::string line;
            std::size_t i = 0;
            while (i < paragraph.size()) {
                std::size_t wordEnd = paragraph.find(' ', i);
                if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
                // Only the first piece of a word follows a space; later pieces of the same word
                // join the line directly.
                bool afterSpace = true;
                for (std::string_view piece : Pieces(paragraph.substr(i, wordEnd - i))) {
                    std::string candidate = line;
                    if (!line.empty() && afterSpace) candidate += ' ';
                    candidate += piece;
                    // A piece wider than the line stays whole on a line of its own; the text's fitting
                    // then makes it smaller.
                    if (line.empty() || Measure(f, pixelSize, candidate) <= wrapWidth) {
                        line = std::move(candidate);
                    } else {
                        push(line);
                        line = std::string(piece);
                    }
                    afterSpace = false;
                }
                i = wordEnd + 1;
            }
            // Flushes the last line of the paragraph, and gives an empty paragraph its blank line.
            push(line);
        }
        start = end + 1;
    }
    for (float w : layout.widths) layout.width = std::max(layout.width, w);
    // Lines in a script of a taller face (Devanagari, Thai, CJK) are spaced by that face.
    float lineHeight = f ? static_cast<float>(f->lineHeight()) : pixelSize * 1.17f;
    if (f) {
        for (const auto& line : layout.lines)
            lineHeight = std::max(lineHeight, static_cast<float>(f->lineHeight(line)));
    }
    layout.lineHeight = lineHeight * lineSpacing;
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

// Picks the size in use and cuts lines that do not fit, returning a copy of the cached result when
// no input changed. It is const, so the cache members it writes are mutable.
Text::Layout Text::CurrentLayout() const {
    const Rect r = rectTransform().rect();
    const float scale = PixelScale();
    const float wrapWidth = r.width * scale;
    // The text, its font and size are watched and move pictureVersion; the rest is compared as it stands.
    std::string key = NumbersKey(
        {static_cast<double>(pictureVersion()), r.width, r.height, scale,
         static_cast<double>(resizeTextForBestFit), static_cast<double>(resizeTextMinSize),
         static_cast<double>(resizeTextMaxSize), lineSpacing, static_cast<double>(horizontalOverflow),
         static_cast<double>(verticalOverflow), static_cast<double>(shrinkToFit)});
    if (key == layoutKey_) return layout_;
    const float boxHeight = r.height * scale;
    const bool wraps = horizontalOverflow == HorizontalWrapMode::Wrap && wrapWidth > 0;
    const bool cuts = verticalOverflow == VerticalWrapMode::Truncate && boxHeight > 0;
    // Shrinking to fit: no word may stick out of a wrapped line, and no line may be cut off below.
    auto fitsBox = [&](const Layout& l) {
        // An overflow mode that lets text stick out drops its half of the test; half a pixel of
        // slack absorbs rounding.
        return (!wraps || l.width <= wrapWidth + 0.5f) && (!cuts || l.height <= boxHeight + 0.5f);
    };
    Layout layout;
    if (!resizeTextForBestFit) {
        layout = MakeLayout(fontSize, wrapWidth);
        if (shrinkToFit && !fitsBox(layout)) {
            // Half the size rounded up: 14 may shrink to 7, and 15 to 8. If nothing fits, the loop
            // leaves the layout of this smallest size.
            const int floor = std::max(1, (fontSize + 1) / 2);
            for (int size = fontSize - 1; size >= floor; --size) {
                layout = MakeLayout(size, wrapWidth);
                if (fitsBox(layout)) break;
            }
        }
    } else {
        // The two bounds may be given in either order. With shrinkToFit, bounds 30 and 40 allow
        // sizes down to 14, while 10 and 40 stop at 10.
        const int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
        const int hi = std::max(resizeTextMinSize, resizeTextMaxSize);
        // Below the smallest size asked for only when nothing fits, and only down to a third of the largest.
        const int floor = shrinkToFit ? std::max(1, std::min(lo, (hi + 2) / 3)) : lo;
        bool found = false;
        // Going down from the largest size makes the first fit the best one. Width and height are
        // both tested here, whatever the overflow modes.
        for (int size = hi; size >= floor && !found; --size) {
            Layout candidate = MakeLayout(size, wrapWidth);
            if (candidate.width <= wrapWidth + 0.5f && candidate.height <= boxHeight + 0.5f) {
                layout = std::move(candidate);
                found = true;
            }
        }
        if (!found) layout = MakeLayout(floor, wrapWidth);
    }
    // The small addition before rounding down keeps a box of exactly three lines from counting as
    // two when the division gives 2.9999. A line height of zero is left out because it is the
    // divisor.
    if (verticalOverflow == VerticalWrapMode::Truncate && layout.lineHeight > 0) {
        // Only whole lines that fit are shown; a text that shrinks to fit never vanishes altogether.
        auto fit = static_cast<std::size_t>(
            std::max(0.0f, std::floor(r.height * scale / layout.lineHeight + 1e-3f)));
        if (shrinkToFit && boxHeight > 0) fit = std::max<std::size_t>(fit, 1);
        if (layout.lines.size() > fit) {
            layout.lines.resize(fit);
            layout.widths.resize(fit);
            layout.height = layout.lineHeight * static_cast<float>(fit);
            // The widest line may have been cut, so the width is taken again from those left; the
            // bitmap and its placement use it.
            layout.width = 0;
            for (float w : layout.widths) layout.width = std::max(layout.width, w);
        }
    }
    layoutKey_ = std::move(key);
    layout_ = layout;
    return layout;
}

std::vector<std::string> Text::Lines() const {
    return CurrentLayout().lines;
}

int Text::cachedFontSize() const {
    return CurrentLayout().size;
}

Vector2 Text::preferredSize() const {
    // Layout groups ask every pass; the unwrapped text is measured once per change.
    const float scale = PixelScale();
    // The rectangle is not part of this key, because the unwrapped size does not depend on it.
    std::string key = NumbersKey({static_cast<double>(pictureVersion()), scale, lineSpacing});
    if (key != preferredKey_) {
        // A wrap width of 0 turns wrapping off in MakeLayout.
        const Layout layout = MakeLayout(fontSize, 0);
        preferred_ = {layout.width / layout.pixelScale, layout.height / layout.pixelScale};
        preferredKey_ = std::move(key);
    }
    return preferred_;
}

std::shared_ptr<Bitmap> Text::mainTexture() {
    const Layout layout = CurrentLayout();
    // Colour is left out of the key: the bitmap holds white with varying alpha, and the quads
    // carry the tint, so recolouring needs no redraw.
    std::string key = std::to_string(layout.size) + "|" + std::to_string(layout.pixelScale) + "|" +
                      std::to_string(static_cast<int>(alignment.get())) + "|" + font.get() + "|";
    for (const auto& line : layout.lines) key += line + "\n";
    if (picture_ && key == pictureKey_) return picture_;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(layout.size * layout.pixelScale)));
    const auto f = FontFor(font.get(), pixelSize);
    // At least one pixel each way, since empty text or a fully cut layout measures zero.
    auto picture = std::make_shared<Bitmap>(std::max(1, static_cast<int>(std::ceil(layout.width))),
                                            std::max(1, static_cast<int>(std::ceil(layout.height))));
    if (f) {
        const float hFraction = HorizontalFraction(alignment);
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const Bitmap line = f->RenderLine(layout.lines[i]);
            // Lines are aligned against the widest one, not the rectangle: a 60 pixel line in a
            // 100 pixel layout starts at 20 for a fraction of 0.5. PopulateMesh aligns the whole
            // block afterwards.
            const int x0 = static_cast<int>(std::lround((layout.width - layout.widths[i]) * hFraction));
            const int y0 = static_cast<int>(std::lround(layout.lineHeight * static_cast<float>(i)));
            for (int y = 0; y < line.height(); ++y) {
                for (int x = 0; x < line.width(); ++x) {
                    const Rgba8 p = line.At(x, y);
                    if (p.a == 0) continue;
                    const int tx = x0 + x, ty = y0 + y;
                    if (tx < 0 || ty < 0 || tx >= picture->width() || ty >= picture->height()) continue;
                    const Rgba8 old = picture->At(tx, ty);
                    // Keeping the larger alpha lets glyphs of tightly spaced lines overlap without
                    // erasing each other.
                    picture->Set(tx, ty, {255, 255, 255, std::max(old.a, p.a)});
                }
            }
        }
    }
    picture->Touch();
    picture_ = picture;
    pictureKey_ = key;
    // Kept beside the bitmap so that PopulateMesh sizes its quads by the layout the bitmap was
    // drawn from.
    pictureLayout_ = layout;
    return picture_;
}

void Text::PopulateMesh(Mesh& mesh, Color tint) {
    if (text.get().empty()) return;
    // Has to run before pictureLayout_ is read, as it refreshes it.
    mainTexture();
    const Layout& layout = pictureLayout_;
    if (layout.lines.empty()) return;
    const Rect r = rectTransform().rect();
    const float w = layout.width / layout.pixelScale;
    const float h = layout.height / layout.pixelScale;
    const float x = r.x + (r.width - w) * HorizontalFraction(alignment);
    // y points up, so the block hangs from its top edge: with 100 units of height, 40 of text and
    // a fraction of 0.5, top is 30 below yMax.
    const float top = r.yMax() - (r.height - h) * VerticalFractionFromTop(alignment);
    const Rect place(x, top - h, w, h);
    const auto addCopy = [&](const Effect& effect, Vector2 offset) {
        Color color = effect.effectColor;
        // The effects fade together with the text.
        color.a *= tint.a;
        AddRectQuad(mesh, Rect(place.x + offset.x, place.y + offset.y, w, h), color);
    };
    // Quads are appended back to front; with both effects on there are six: one shadow, four
    // outline copies and the text.
    if (shadow_.enabled) addCopy(shadow_, shadow_.effectDistance);
    if (outline_.enabled) {
        const Vector2 d = outline_.effectDistance;
        for (const Vector2 offset :
             {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
            addCopy(outline_, offset);
    }
    AddRectQuad(mesh, place, tint);
}

// Effects only add quads over the same bitmap, so the vertices are marked dirty and the layout is
// left alone.
void Text::SetOutline(bool enabled, Color color, Vector2 distance) {
    outline_ = Effect{enabled, color, distance};
    SetVerticesDirty();
}

void Text::SetShadow(bool enabled, Color color, Vector2 distance) {
    shadow_ = Effect{enabled, color, distance};
    SetVerticesDirty();
}

}  // namespace engine
