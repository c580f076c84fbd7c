/*
 * Draws the pictures of the gift popups point by point and keeps them for reuse. A getter looks in
 * its own static cache and, on a miss, calls a painting function, which works out its shapes in
 * pixels and hands Paint a lambda that gives the colour at one point. The lambdas return at the
 * first shape that matches, so a shape tested earlier covers one tested later. The caches are
 * filled without a lock and never emptied, so calls must come from one thread. AddSparkles stands
 * apart: it builds a game object with a particle system instead of a picture.
 */
#include "rewards/gift/GiftArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/render/sprites/Sprite.h"
#include "frame/widgets/LevelEndArt.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/gift/GiftTierLook.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

// Paints a picture of `width` x `height` pixels from a colour per point (y up, pixel units), averaging
// four samples a pixel so edges stay soft. Transparent where the painter says so.
using Painter = std::function<Color(float x, float y)>;

// The painter runs for every sample before this returns, so a lambda may capture its caller's
// locals. Samples sit at a quarter and three quarters of the pixel both ways.
std::shared_ptr<engine::Sprite> Paint(const char* name, int width, int height, const Painter& painter) {
    auto bitmap = std::make_shared<engine::Bitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int s = 0; s < 4; ++s) {
                const float px = static_cast<float>(x) + (s % 2 == 0 ? 0.25f : 0.75f);
                // Bitmap rows run downwards while the painter's y runs upwards, hence height - y.
                // In a picture 100 high, row 0 samples y 99.75 and 99.25, and row 99 samples 0.75
                // and 0.25.
                const float py = static_cast<float>(height - y) - (s < 2 ? 0.25f : 0.75f);
                const Color c = painter(px, py);
                // Colours are summed weighted by alpha, so a transparent sample adds no black to
                // an edge. With two samples of opaque red and two clear, r and a are both 2: the
                // pixel becomes full red at alpha 2 / 4 = 0.5.
                r += c.r * c.a;
                g += c.g * c.a;
                b += c.b * c.a;
                a += c.a;
            }
            // A pixel with no cover is skipped, which also keeps the division by a below from
            // being one by zero.
            if (a <= 0) continue;
            bitmap->Set(x, y, engine::Rgba8::From(Color(r / a, g / a, b / a, a / 4)));
        }
    }
    bitmap->Touch();
    return std::make_shared<engine::Sprite>(name, bitmap);
}

// Factors above 1 brighten, so each channel is clamped: 0.95 * 1.1 gives 1, not 1.045. Alpha
// passes through unchanged.
Color Shade(Color c, float factor) {
    return Color(std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
                 std::clamp(c.b * factor, 0.0f, 1.0f), c.a);
}

Color Clear() {
    return Color(0, 0, 0, 0);
}

Color RibbonGold() {
    return Color::FromRgba8(255, 214, 80);
}

// Inside a rectangle with rounded corners: centre, half extents and corner radius.
bool InRounded(float x, float y, Vector2 centre, Vector2 half, float radius) {
    // How far the point lies past the inner rectangle that joins the four corner centres; zero
    // along the straight sides, so the radius only bites in the corners. With half extents of 10
    // and radius 4, the point (9, 0) from the centre gives 9 <= 16 and is inside, while (9, 9)
    // gives 3 * 3 + 3 * 3 = 18 and is outside.
    const float dx = std::max(std::abs(x - centre.x) - (half.x - radius), 0.0f);
    const float dy = std::max(std::abs(y - centre.y) - (half.y - radius), 0.0f);
    return std::abs(x - centre.x) <= half.x && std::abs(y - centre.y) <= half.y &&
           dx * dx + dy * dy <= radius * radius;
}

// Scales the offset by the radii, so the ellipse becomes a unit circle. The rim counts as inside,
// and neither radius may be zero.
bool InEllipse(float x, float y, Vector2 centre, Vector2 radii) {
    const float dx = (x - centre.x) / radii.x;
    const float dy = (y - centre.y) / radii.y;
    return dx * dx + dy * dy <= 1;
}

std::shared_ptr<engine::Sprite> PaintShadow() {
    const int w = static_cast<int>(GiftArt::kShadowSize.x * 2);
    const int h = static_cast<int>(GiftArt::kShadowSize.y * 2);
    const Vector2 centre{w / 2.0f, h / 2.0f};
    return Paint("gift-shadow", w, h, [=](float x, float y) {
        const float dx = (x - centre.x) / centre.x;
        const float dy = (y - centre.y) / centre.y;
        const float d = dx * dx + dy * dy;
        // The alpha falls to 0 exactly at the rim, so the shadow has no visible outline. It is
        // 0.38 in the centre, and halfway out, where d is 0.25, it is 0.285.
        return d >= 1 ? Clear() : Color(0, 0, 0, 0.38f * (1 - d));
    });
}

// The lower box: the body in the look's colour with a lit left face, the ribbon down its middle.
std::shared_ptr<engine::Sprite> PaintBottom(int look) {
    const Color body = GiftArt::LookColor(look);
    const int w = static_cast<int>(GiftArt::kBottomSize.x * 2);
    const int h = static_cast<int>(GiftArt::kBottomSize.y * 2);
    const Vector2 centre{w / 2.0f, h / 2.0f};
    // The 2 pixel inset leaves clear pixels around the box, so the soft edge is not cut off by the
    // picture's border.
    const Vector2 half{w / 2.0f - 2, h / 2.0f - 2};
    const float ribbon = w * 0.09f;
    return Paint(("gift-bottom-" + std::to_string(look)).c_str(), w, h, [=](float x, float y) {
        if (!InRounded(x, y, centre, half, w * 0.06f)) return Clear();
        // The edge is what lies inside the outer shape but outside one 6 pixels smaller, which is
        // 3 layout units at the doubled size.
        const bool edge = !InRounded(x, y, centre, {half.x - 6, half.y - 6}, w * 0.05f);
        // The ribbon is tested before the plain edge so that it runs to the top and bottom of the
        // box, with its own darker gold there. The value is a half width: 340 * 0.09 = 30.6 pixels
        // on either side of the middle.
        if (std::abs(x - centre.x) < ribbon) return edge ? Shade(RibbonGold(), 0.8f) : RibbonGold();
        if (edge) return Shade(body, 0.7f);
        // Light from the upper left: the left half brighter, a shadow under the lid.
        const float lit = x < centre.x ? 1.08f : 0.92f;
        const float underLid = y > h * 0.82f ? 0.8f : 1.0f;
        // The two factors multiply: on the left half under the lid the body is shaded by 1.08 *
        // 0.8 = 0.864, on the right half by 0.92 * 0.8 = 0.736.
        return Shade(body, lit * underLid);
    });
}

// The lid: a wider band with the ribbon across it and a bow of two loops and a knot on top.
std::shared_ptr<engine::Sprite> PaintCap(int look) {
    // The lid starts darker than the body, so the two parts stay distinct when the cap lies on the
    // box. The rim factor below multiplies with this one.
    const Color lid = Shade(GiftArt::LookColor(look), 0.88f);
    const int w = static_cast<int>(GiftArt::kCapSize.x * 2);
    const int h = static_cast<int>(GiftArt::kCapSize.y * 2);
    const float band = h * 0.5f;  // the lid's height; the bow stands above it
    // At a height of 124 the band is 62, so the lid fills y from 2 to 62. The loops begin at 62
    // and reach 111.6, and the knot spans about 58 to 86, overlapping the lid so that the bow does
    // not float.
    const Vector2 lidCentre{w / 2.0f, band / 2.0f + 1};
    const Vector2 lidHalf{w / 2.0f - 2, band / 2.0f - 1};
    const float ribbon = w * 0.08f;
    const Vector2 loopLeft{w * 0.40f, band + h * 0.2f}, loopRight{w * 0.60f, band + h * 0.2f};
    const Vector2 loopRadii{w * 0.11f, h * 0.2f};
    const Vector2 knot{w * 0.5f, band + h * 0.08f};
    return Paint(("gift-cap-" + std::to_string(look)).c_str(), w, h, [=](float x, float y) {
        // The knot comes first because it covers the inner ends of both loops and the top of the
        // ribbon.
        if (InEllipse(x, y, knot, {w * 0.045f, h * 0.11f})) return Shade(RibbonGold(), 0.85f);
        for (const Vector2& loop : {loopLeft, loopRight}) {
            if (InEllipse(x, y, loop, loopRadii)) {
                // A hole in a loop returns clear at once, so whatever lies behind the bow on
                // screen shows through it.
                const bool hole = InEllipse(x, y, loop, {loopRadii.x * 0.45f, loopRadii.y * 0.4f});
                return hole ? Clear() : RibbonGold();
            }
        }
        if (!InRounded(x, y, lidCentre, lidHalf, h * 0.1f)) return Clear();
        if (std::abs(x - w / 2.0f) < ribbon) return RibbonGold();
        const bool rim = !InRounded(x, y, lidCentre, {lidHalf.x - 5, lidHalf.y - 5}, h * 0.08f);
        return rim ? Shade(lid, 0.72f) : Shade(lid, y > band * 0.6f ? 1.1f : 1.0f);
    });
}

// Shapes are given as shares of the side, y up. With a side of 200 the shadow lies at y 4 to 20,
// the body at 26 to 118, the lid at 116 to 148 and the loops at 142 to 178. The small overlaps
// keep gaps from opening between the parts.
std::shared_ptr<engine::Sprite> PaintWholeBox(int look) {
    constexpr int kSide = 200;
    const Color body = GiftArt::LookColor(look);
    const Color lid = Shade(body, 0.85f);
    return Paint(("gift-box-" + std::to_string(look)).c_str(), kSide, kSide, [=](float x, float y) {
        const float s = kSide;
        if (InEllipse(x, y, {s * 0.5f, s * 0.08f}, {s * 0.42f, s * 0.06f}) && y < s * 0.1f)
            return Color(0, 0, 0, 0.3f);
        // Only the ring of a loop returns here. A point in its hole goes on to the tests below,
        // which find neither lid nor body at that height and leave it clear.
        for (float cx : {s * 0.4f, s * 0.6f}) {
            const Vector2 loop{cx, s * 0.8f};
            if (InEllipse(x, y, loop, {s * 0.1f, s * 0.09f}) &&
                !InEllipse(x, y, loop, {s * 0.045f, s * 0.04f}))
                return RibbonGold();
        }
        const bool inLid = InRounded(x, y, {s * 0.5f, s * 0.66f}, {s * 0.44f, s * 0.08f}, s * 0.03f);
        const bool inBody = InRounded(x, y, {s * 0.5f, s * 0.36f}, {s * 0.38f, s * 0.23f}, s * 0.03f);
        if (!inLid && !inBody) return Clear();
        // One test serves lid and body alike, so the ribbon runs unbroken over both.
        if (std::abs(x - s * 0.5f) < s * 0.06f) return RibbonGold();
        if (inLid) return lid;
        return Shade(body, x < s * 0.5f ? 1.06f : 0.92f);
    });
}

std::shared_ptr<engine::Sprite> PaintIcon(GiftIcon icon) {
    constexpr int kSide = 120;
    const Vector2 c{kSide / 2.0f, kSide / 2.0f};
    switch (icon) {
        case GiftIcon::Coin:
            return Paint("gift-icon-coin", kSide, kSide, [=](float x, float y) {
                // Distance from the centre as a share of the half side: the disc ends at 0.96, the
                // dark rim starts at 0.8, and a dark upright bar stands within the inner half.
                const float d = std::hypot(x - c.x, y - c.y) / c.x;
                if (d > 0.96f) return Clear();
                if (d > 0.8f) return Color::FromRgba8(214, 146, 22);
                if (d < 0.5f && std::abs(x - c.x) < kSide * 0.07f) return Color::FromRgba8(214, 146, 22);
                return Color::FromRgba8(250, 196, 48);
            });
        case GiftIcon::HintPower:
            // A light bulb: a round glass over a short base.
            return Paint("gift-icon-hint", kSide, kSide, [=](float x, float y) {
                // The glass reaches down to y 36 and the base up to 38.4, so they overlap, and the
                // glass wins because it is tested first. The white glint sits up and to the left
                // of the glass centre.
                if (InEllipse(x, y, {c.x, kSide * 0.6f}, {kSide * 0.3f, kSide * 0.3f}))
                    return InEllipse(x, y, {c.x - 10, kSide * 0.68f}, {8, 10})
                               ? Color::white()
                               : Color::FromRgba8(255, 222, 70);
                if (InRounded(x, y, {c.x, kSide * 0.22f}, {kSide * 0.14f, kSide * 0.1f}, 4))
                    return Color::FromRgba8(120, 124, 140);
                return Clear();
            });
        case GiftIcon::SwapPower:
            // Two arrows passing each other.
            return Paint("gift-icon-swap", kSide, kSide, [=](float x, float y) {
                const Color ink = Color::FromRgba8(90, 170, 230);
                const float upper = kSide * 0.66f, lower = kSide * 0.34f;
                if (std::abs(y - upper) < 7 && x > kSide * 0.2f && x < kSide * 0.7f) return ink;
                // The arrow head is a triangle whose half height shrinks towards the tip: (105.6 -
                // 84) * 0.9 = 19.4 pixels where it meets the shaft, 0 at x 105.6. The lower arrow
                // is the same shape turned to the left.
                if (x >= kSide * 0.7f && x < kSide * 0.88f &&
                    std::abs(y - upper) < (kSide * 0.88f - x) * 0.9f)
                    return ink;
                if (std::abs(y - lower) < 7 && x > kSide * 0.3f && x < kSide * 0.8f) return ink;
                if (x <= kSide * 0.3f && x > kSide * 0.12f &&
                    std::abs(y - lower) < (x - kSide * 0.12f) * 0.9f)
                    return ink;
                return Clear();
            });
        case GiftIcon::Life:
            // A life uses the shared heart instead of a painting of its own. A value that has no
            // case also ends up there.
            break;
    }
    auto heart = PopupWidgets::HeartSprite(kSide / 2);
    return heart;
}

// A banner with notched ends and a darker fold under each end.
std::shared_ptr<engine::Sprite> PaintRibbon(bool landscape) {
    const int w = landscape ? 1200 : 720;
    const int h = 140;
    const Color cloth = Color::FromRgba8(232, 72, 84);
    const Color fold = Color::FromRgba8(160, 40, 52);
    return Paint(landscape ? "landscape_patti" : "portrait_patti", w, h, [=](float x, float y) {
        // Ends are measured from the height, not the width, so both ribbons get the same 126 pixel
        // tails and only the middle part differs in length.
        const float endWidth = h * 0.9f;
        const bool inEnd = x < endWidth || x > w - endWidth;
        if (inEnd) {
            // The tail hangs lower, with a V cut into its outer edge.
            if (y < h * 0.05f || y > h * 0.72f) return Clear();
            const float fromOuter = x < endWidth ? x : w - x;
            // The V is deepest at y 53.9, the middle of the tail: there the cut is 42 pixels deep.
            // It gets shallower by 0.8 pixels for each pixel up or down.
            const float notch = std::abs(y - h * 0.385f) * 0.8f;
            if (fromOuter < h * 0.3f - notch) return Clear();
            // The strip of the tail next to the middle part is darker still, as if it lay in the
            // shadow of the cloth.
            return fromOuter > endWidth * 0.8f ? Shade(fold, 0.8f) : fold;
        }
        if (y < h * 0.25f || y > h * 0.95f) return Clear();
        return y > h * 0.85f ? Shade(cloth, 1.12f) : cloth;
    });
}

std::shared_ptr<engine::Sprite> PaintCard(int look) {
    const int w = 360, h = 200;
    const Color band = GiftArt::LookColor(look);
    return Paint(("gift-card-" + std::to_string(look)).c_str(), w, h, [=](float x, float y) {
        if (!InRounded(x, y, {w / 2.0f, h / 2.0f}, {w / 2.0f - 1, h / 2.0f - 1}, 22)) return Clear();
        // The second shape is inset by 4 more pixels with a radius smaller by 4, so the rim keeps
        // an even width round the corners.
        if (!InRounded(x, y, {w / 2.0f, h / 2.0f}, {w / 2.0f - 5, h / 2.0f - 5}, 18))
            return Shade(band, 0.8f);
        return y > h - 30 ? band : Color::FromRgba8(252, 249, 242);
    });
}

// One picture per look, each painted the first time it is asked for.
using LookPictures = std::array<std::shared_ptr<engine::Sprite>, kGiftLookCount>;

std::shared_ptr<engine::Sprite> PaintedOnce(LookPictures& painted, int look,
                                            std::shared_ptr<engine::Sprite> (*paint)(int)) {
    // Clamped before it serves as index and as argument, so a negative look gives the first
    // picture and one too large gives the last.
    look = std::clamp(look, 0, kGiftLookCount - 1);
    auto& sprite = painted[static_cast<std::size_t>(look)];
    if (!sprite) sprite = paint(look);
    return sprite;
}

}  // namespace

// The painted boxes wear the same colours as the level-end popup's drawn ones.
Color GiftArt::LookColor(int look) {
    return levelend_art::BoxColor(look);
}

// The reference points into the static array and stays valid for the whole run.
const GiftSprites& GiftArt::BoxSprites(int look) {
    look = std::clamp(look, 0, kGiftLookCount - 1);
    static std::array<GiftSprites, kGiftLookCount> painted;
    GiftSprites& sprites = painted[static_cast<std::size_t>(look)];
    // The bottom stands for the whole set: when it is there, so are the shadow and the cap. The
    // shadow has no look of its own, so one picture is painted and shared by all sets.
    if (!sprites.box_bottom) {
        static const std::shared_ptr<engine::Sprite> shadow = PaintShadow();
        sprites.shadow = shadow;
        sprites.box_bottom = PaintBottom(look);
        sprites.box_cap = PaintCap(look);
    }
    return sprites;
}

std::shared_ptr<engine::Sprite> GiftArt::BoxPicture(int look) {
    // This cache is separate from the one in CardSprite. Both are indexed by look, so a shared one
    // would hand out a box where a card was asked for.
    static LookPictures painted;
    return PaintedOnce(painted, look, PaintWholeBox);
}

std::shared_ptr<engine::Sprite> GiftArt::Icon(GiftIcon icon) {
    static std::map<GiftIcon, std::shared_ptr<engine::Sprite>> painted;
    // Indexing the map adds a null entry for an icon not seen before, and the reference lets the
    // next line fill that entry in place.
    auto& sprite = painted[icon];
    if (!sprite) sprite = PaintIcon(icon);
    return sprite;
}

std::shared_ptr<engine::Sprite> GiftArt::Ribbon(bool landscape) {
    static std::shared_ptr<engine::Sprite> portrait, wide;
    auto& sprite = landscape ? wide : portrait;
    if (!sprite) sprite = PaintRibbon(landscape);
    return sprite;
}

std::shared_ptr<engine::Sprite> GiftArt::CardSprite(int look) {
    static LookPictures painted;
    return PaintedOnce(painted, look, PaintCard);
}

engine::GameObject& GiftArt::AddSparkles(engine::GameObject& parent, const char* name, int look) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    PopupWidgets::Place(object, {0.5f, 0.5f}, {0, 40}, {10, 10});
    auto& sparkles = object.AddComponent<engine::ParticleSystem>();
    sparkles.sprite = engine::ShapeSprites::Circle(16);
    sparkles.duration = 1.2f;
    sparkles.emissionRate = 26;
    sparkles.burstCount = 24;
    sparkles.startLifetime = 1.1f;
    sparkles.startSpeed = 260;
    sparkles.startSize = 14;
    sparkles.endSizeFactor = 0.2f;
    const Color tint = LookColor(look);
    // Lightened so the sparkles stand out from the box they rise from. Each channel stops at 1:
    // 0.5 becomes 0.85, while 0.8 becomes 1.
    sparkles.startColor = Color(std::min(1.0f, tint.r + 0.35f), std::min(1.0f, tint.g + 0.35f),
                                std::min(1.0f, tint.b + 0.35f), 1);
    // The end colour has alpha 0, so a sparkle fades out over its life.
    sparkles.endColor = Color(1, 0.9f, 0.5f, 0);
    sparkles.gravity = {0, -320};
    sparkles.direction = 90;
    sparkles.spread = 55;
    sparkles.shapeRadius = 30;
    sparkles.raycastTarget = false;
    // Left inactive, so nothing plays until the caller activates the returned object.
    object.SetActive(false);
    return object;
}

}  // namespace game
