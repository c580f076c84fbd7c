#pragma once
// A block of text: font, size, colour, alignment in its rectangle, word wrapping, and best fit (the largest
// size between two bounds at which the text fits the rectangle). Lines break at spaces (and between
// ideographs), never inside a word; a text that would still stick out of its rectangle or lose lines is
// drawn smaller instead, down to half its size (with best fit, below its smallest size down to a third
// of its largest).

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    Watched<std::string> text{this, Change::Layout};
    Watched<std::string> font{this, Change::Layout};  // a font file; empty for DejaVu Sans
    Watched<int> fontSize{this, Change::Layout, 14};
    Watched<TextAnchor> alignment{this, Change::Picture, TextAnchor::UpperLeft};
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1;
    // Off: a word too wide for the line sticks out and lines below the rectangle are cut, at the size
    // asked for (best fit then stays within its two bounds).
    bool shrinkToFit = true;

    // An outline (the text drawn again around itself at the four diagonal offsets) or a drop shadow
    // (drawn once at the offset), in its own colour, under the text; distances in canvas units, y up.
    struct Effect {
        bool enabled = false;
        Color effectColor{0, 0, 0, 0.5f};
        Vector2 effectDistance{1, -1};
    };

    Text() { raycastTarget = false; }

    const Effect& outline() const { return outline_; }
    const Effect& shadow() const { return shadow_; }
    void SetOutline(bool enabled, Color color, Vector2 distance);
    void SetShadow(bool enabled, Color color, Vector2 distance);

    // The lines as laid out in the rectangle at the size in use.
    std::vector<std::string> Lines() const;
    // The size in use: fontSize, or the best fit.
    int cachedFontSize() const;
    // The unwrapped text's size at fontSize, in canvas units.
    Vector2 preferredSize() const override;
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }

    void PopulateMesh(Mesh& mesh, Color tint) override;
    std::shared_ptr<Bitmap> mainTexture() override;

private:
    struct Layout {
        int size = 0;
        float pixelScale = 1;
        std::vector<std::string> lines;
        std::vector<float> widths;  // in pixels
        float lineHeight = 0;       // in pixels
        float width = 0, height = 0;
    };
    Layout MakeLayout(int size, float wrapWidthPixels) const;
    Layout CurrentLayout() const;
    float PixelScale() const;

    // Best fit lays the text out at many sizes; the answer is kept until something it depends on changes.
    mutable std::string layoutKey_;
    mutable std::string preferredKey_;
    mutable Vector2 preferred_;
    mutable Layout layout_;
    Effect outline_;
    Effect shadow_;
    std::shared_ptr<Bitmap> picture_;
    std::string pictureKey_;
    Layout pictureLayout_;
};

}  // namespace engine
