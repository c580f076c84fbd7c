/*
 * Draws rounded rectangles, circles, ring sectors and polygons from inside tests, and wraps the
 * resulting bitmaps in sprites. Each shape first brings its arguments into a normal form where it
 * needs one, builds a key from kind, colour and numbers, and has the shared cache call Rasterize
 * only when no bitmap for that key is alive. Hexagon and Triangle go through Polygon and reuse its
 * bitmap under their own sprite names. Whatever an inside test depends on must be in the key, or
 * two different looks would share one picture.
 */
#include "engine/render/sprites/ShapeSprites.h"

#include <cstdint>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <mutex>

namespace engine {

namespace {

// Pictures drawn once per look. Screens are built again each time they open and ask for the same
// dozens of shapes, each of which costs thousands of coverage tests a pixel row, so the bitmaps are kept
// by what they show. Each call still hands out its own Sprite; only the pixels are shared, and nothing
// draws into a shape's bitmap once it is made. Small pictures stay for the session (within a budget);
// larger ones only while something still uses them.
class ShapeCache {
public:
    using Key = std::vector<std::uint32_t>;

    // The lock is not held while `make` runs, so a slow drawing does not hold up other threads.
    // Two threads that miss the same key may therefore both draw it; the pictures are equal, and a
    // kept one is not replaced by the second.
    template <class Make>
    std::shared_ptr<Bitmap> Get(const Key& key, const Make& make) {
        {
            std::lock_guard lock(mutex_);
            auto it = entries_.find(key);
            if (it != entries_.end()) {
                if (it->second.kept) return it->second.kept;
                if (auto alive = it->second.weak.lock()) return alive;
            }
        }
        std::shared_ptr<Bitmap> made = make();
        std::lock_guard lock(mutex_);
        Entry& entry = entries_[key];
        entry.weak = made;
        const std::size_t bytes = static_cast<std::size_t>(made->width()) *
                                  static_cast<std::size_t>(made->height()) * sizeof(Rgba8);
        // A 128 x 128 picture takes 65536 bytes and just qualifies; the budget holds 96 of that
        // size. Testing `kept` first stops a key drawn twice from being counted twice.
        if (!entry.kept && bytes <= kKeptBitmapBytes && keptBytes_ + bytes <= kKeptBudgetBytes) {
            entry.kept = made;
            keptBytes_ += bytes;
        }
        return made;
    }

private:
    static constexpr std::size_t kKeptBitmapBytes = 128 * 128 * sizeof(Rgba8);
    static constexpr std::size_t kKeptBudgetBytes = 6u << 20;
    // `kept` owns the bitmap for the session, while `weak` only finds it as long as somebody else
    // owns it. An expired entry stays in the map and is filled again by the next Get.
    struct Entry {
        std::shared_ptr<Bitmap> kept;
        std::weak_ptr<Bitmap> weak;
    };
    std::mutex mutex_;
    std::map<Key, Entry> entries_;
    std::size_t keptBytes_ = 0;
};

ShapeCache& Cache() {
    static ShapeCache cache;
    return cache;
}

// Keys compare bit patterns rather than floats, so even a NaN has a fixed place in the map's
// order. The price is that 0 and -0 make different keys.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

enum class ShapeKind : std::uint32_t { RoundedRect, Circle, RingSector, Polygon };

// The kind comes first because different shapes can have the same colour and numbers. Corners go
// last, since their count varies.
ShapeCache::Key KeyFor(ShapeKind kind, Color fill, std::initializer_list<float> numbers,
                       const std::vector<Vector2>* corners = nullptr) {
    ShapeCache::Key key;
    key.reserve(6 + numbers.size() + (corners ? corners->size() * 2 : 0));
    key.push_back(static_cast<std::uint32_t>(kind));
    for (float channel : {fill.r, fill.g, fill.b, fill.a}) key.push_back(Bits(channel));
    for (float number : numbers) key.push_back(Bits(number));
    if (corners) {
        for (const Vector2& c : *corners) {
            key.push_back(Bits(c.x));
            key.push_back(Bits(c.y));
        }
    }
    return key;
}

// Counts the edges crossed by a ray towards greater x; an odd count means inside. The strict test
// on both ends counts a corner shared by two edges once, and skips level edges, so the division
// never meets a zero height. In a square from 0 to 4, the point (1, 2) crosses only the edge at x
// = 4 and is inside. An empty polygon never enters the loop.
bool InsidePolygon(const std::vector<Vector2>& poly, float x, float y) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::vector<Vector2> ToPixels(const std::vector<Vector2>& corners, int w, int h) {
    std::vector<Vector2> out;
    for (const Vector2& c : corners) out.push_back({c.x * w, c.y * h});
    return out;
}

}  // namespace

std::shared_ptr<Sprite> ShapeSprites::RoundedRect(int width, int height, float radius, Color fill) {
    // The radius stops at half the shorter side: 50 in a 40 x 20 box becomes 10, giving round
    // ends. The key holds the clamped value, so both radii share one bitmap.
    const float r = std::clamp(radius, 0.0f, std::min(width, height) / 2.0f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    auto bitmap = Cache().Get(KeyFor(ShapeKind::RoundedRect, fill, {w, h, r}), [&] {
        return Rasterize(
            width, height,
            [=](float x, float y) {
                // This is the nearest point of the box inset by r, and a sample is inside when it
                // lies within r of it. With w = 40, h = 20 and r = 10, the sample (1, 1) is
                // measured from (10, 10): 81 + 81 exceeds 100, so it is outside.
                const float cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            },
            fill,
            // Every sample of a pixel whose samples all lie between the corners' columns, or all between
            // their rows, is inside: the test above only ever fails near a corner.
            [=](int x, int row) {
                // Rows count from the top but the inside test has y up, so this is the pixel's
                // lower edge. The 0.125 and 0.875 are the outermost of Rasterize's four sample
                // positions and must change with its n.
                const float y = static_cast<float>(height - 1 - row);
                return (x + 0.125f >= r && x + 0.875f <= w - r) || (y + 0.125f >= r && y + 0.875f <= h - r);
            });
    });
    // Rounded up so that a fractional radius, say 7.5, still has its whole curve inside the
    // border.
    const float b = std::ceil(r);
    return std::make_shared<Sprite>("RoundedRect", bitmap, Rect(0, 0, w, h), SpriteBorder{b, b, b, b});
}

// Samples outside the radius soften the edge: at diameter 1 the four corner samples miss and 12 of
// 16 hit, giving three quarters of the fill's alpha.
std::shared_ptr<Sprite> ShapeSprites::Circle(int diameter, Color fill) {
    const float r = diameter / 2.0f;
    auto bitmap = Cache().Get(KeyFor(ShapeKind::Circle, fill, {static_cast<float>(diameter)}), [&] {
        return Rasterize(
            diameter, diameter,
            [=](float x, float y) { return (x - r) * (x - r) + (y - r) * (y - r) <= r * r; }, fill);
    });
    return std::make_shared<Sprite>("Circle", bitmap);
}

// The corners stretch with the box, so the sides come out equal only when a pointy box is about
// 0.866 times as wide as it is high, or a flat one the other way round.
std::shared_ptr<Sprite> ShapeSprites::Hexagon(int width, int height, bool pointyTop, Color fill) {
    std::vector<Vector2> corners;
    if (pointyTop) {
        corners = {{0.5f, 0}, {1, 0.25f}, {1, 0.75f}, {0.5f, 1}, {0, 0.75f}, {0, 0.25f}};
    } else {
        corners = {{0.25f, 0}, {0.75f, 0}, {1, 0.5f}, {0.75f, 1}, {0.25f, 1}, {0, 0.5f}};
    }
    auto sprite = Polygon(width, height, corners, fill);
    return std::make_shared<Sprite>("Hexagon", sprite->texture());
}

std::shared_ptr<Sprite> ShapeSprites::Triangle(int width, int height, bool apexUp, Color fill) {
    const std::vector<Vector2> corners = apexUp ? std::vector<Vector2>{{0, 0}, {1, 0}, {0.5f, 1}}
                                                : std::vector<Vector2>{{0, 1}, {0.5f, 0}, {1, 1}};
    auto sprite = Polygon(width, height, corners, fill);
    return std::make_shared<Sprite>("Triangle", sprite->texture());
}

std::shared_ptr<Sprite> ShapeSprites::RingSector(int outerRadius, float innerRadius, float startDegrees,
                                                 float sweepDegrees, Color fill) {
    const int size = std::max(1, outerRadius * 2);
    const float c = outerRadius, outer = static_cast<float>(outerRadius), inner = std::max(0.0f, innerRadius);
    const float sweep = std::clamp(sweepDegrees, -360.0f, 360.0f);
    // A negative sweep is turned into the same arc walked forwards: start 90 with sweep -30
    // becomes from 60, span 30, and shares that arc's key.
    const float from = sweep >= 0 ? startDegrees : startDegrees + sweep;
    const float span = std::fabs(sweep);
    auto bitmap = Cache().Get(KeyFor(ShapeKind::RingSector, fill, {outer, inner, from, span}), [&] {
        return Rasterize(
            size, size,
            [=](float x, float y) {
                const float dx = x - c, dy = y - c;
                const float d2 = dx * dx + dy * dy;
                if (d2 > outer * outer || d2 < inner * inner) return false;
                if (span >= 360) return true;
                float a = std::atan2(dy, dx) * Mathf::Rad2Deg - from;
                // fmod keeps the sign of its input, so 360 is added and the remainder taken again
                // to land in 0 to 360. With `from` at 350, a sample at 10 degrees gives -340, then
                // 20, and is inside a span of 30.
                a = std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f);
                return a <= span;
            },
            fill);
    });
    return std::make_shared<Sprite>("RingSector", bitmap);
}

std::shared_ptr<Sprite> ShapeSprites::Polygon(int width, int height, const std::vector<Vector2>& corners,
                                              Color fill) {
    const auto key = KeyFor(ShapeKind::Polygon, fill, {static_cast<float>(width), static_cast<float>(height)},
                            &corners);
    auto bitmap = Cache().Get(key, [&] {
        const auto poly = ToPixels(corners, std::max(1, width), std::max(1, height));
        // Fewer than three corners leave the picture blank. Capturing `poly` by reference is fine
        // because Rasterize finishes before this lambda returns.
        return Rasterize(
            width, height, [&](float x, float y) { return poly.size() >= 3 && InsidePolygon(poly, x, y); },
            fill);
    });
    return std::make_shared<Sprite>("Polygon", bitmap);
}

}  // namespace engine
