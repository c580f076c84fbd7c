#include "menus/widgets/MenuArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/Bitmap.h"
#include "engine/render/sprites/ShapeSprites.h"

namespace game {

namespace {

using engine::ShapeSprites;
using engine::Sprite;
using engine::Vector2;

constexpr int kIcon = 128;  // icons are drawn large so they stay crisp on a 1080 x 1920 screen

// A smaller screen shows the icons smaller: they are drawn at the size the screen needs, never above
// kIcon, in whole blocks of eight pixels.
int IconSize() {
    const int longSide = std::max(engine::Screen::width(), engine::Screen::height());
    if (longSide <= 0) return kIcon;
    const int needed = (kIcon * longSide + 1919) / 1920;
    return std::clamp((needed + 7) / 8 * 8, 64, kIcon);
}
constexpr float kPi = 3.14159265f;

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Distance from a point to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::fmax(0.0f, std::fmin(1.0f, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
    return Length(px - (ax + t * dx), py - (ay + t * dy));
}

// The coverage of each pixel by `shape` (coordinates 0 to 1, y up), 4 x 4 samples a pixel, white. The
// picture is taken in square blocks: when the samples round a block's edge all agree, the ones inside it
// do too unless a part of the shape smaller than the block hides there, so the inside of a plain block
// is filled without testing it; a block whose edge does not agree is split in four, down to blocks of two
// by two pixels, which are tested whole. Most of an icon is plain, and no icon has parts that small.
class IconRaster {
public:
    static constexpr int kSamples = 4;  // a pixel's samples, each way
    static constexpr int kBlock = 8;    // pixels a side of the largest block; a picture is a whole number

    IconRaster(bool (*shape)(float, float), int size)
        : shape_(shape), size_(size), side_(size * kSamples),
          hits_(static_cast<std::size_t>(side_) * side_, kUnknown) {}

    std::vector<engine::Rgba8> Draw() {
        for (int hits = 0; hits <= kSamples * kSamples; ++hits) {
            engine::Color c = engine::Color::white();
            c.a *= static_cast<float>(hits) / (kSamples * kSamples);
            shades_[hits] = engine::Rgba8::From(c);
        }
        pixels_.assign(static_cast<std::size_t>(size_) * size_, engine::Rgba8{});
        constexpr int top = kBlock * kSamples;
        for (int y = 0; y < side_; y += top) {
            for (int x = 0; x < side_; x += top) Block(x, y, top);
        }
        return std::move(pixels_);
    }

private:
    static constexpr std::int8_t kUnknown = -1;

    std::int8_t& At(int sx, int sy) { return hits_[static_cast<std::size_t>(sy) * side_ + sx]; }

    // Sample (sx, sy) counted from the top left of the picture.
    int Test(int sx, int sy) {
        std::int8_t& hit = At(sx, sy);
        if (hit == kUnknown) {
            const float px = (sx + 0.5f) / kSamples;
            const float py = size_ - (sy + 0.5f) / kSamples;
            hit = shape_(px / size_, py / size_) ? 1 : 0;
        }
        return hit;
    }

    void Block(int x0, int y0, int side) {
        const int last = side - 1;
        int ring = 0;
        for (int i = 0; i < side; ++i) {
            ring += Test(x0 + i, y0) + Test(x0 + i, y0 + last);
            if (i != 0 && i != last) ring += Test(x0, y0 + i) + Test(x0 + last, y0 + i);
        }
        const int ringSize = 4 * side - 4;
        if (ring == 0) return;
        const int px0 = x0 / kSamples, py0 = y0 / kSamples, pixels = side / kSamples;
        if (ring == ringSize) {
            for (int y = 0; y < pixels; ++y) {
                engine::Rgba8* row = &pixels_[static_cast<std::size_t>(py0 + y) * size_ + px0];
                std::fill(row, row + pixels, shades_[kSamples * kSamples]);
            }
        } else if (side > 2 * kSamples) {
            const int half = side / 2;
            for (int y = 0; y < side; y += half) {
                for (int x = 0; x < side; x += half) Block(x0 + x, y0 + y, half);
            }
        } else {
            for (int y = 0; y < pixels; ++y) {
                for (int x = 0; x < pixels; ++x) {
                    int hits = 0;
                    for (int i = 0; i < kSamples; ++i) {
                        for (int j = 0; j < kSamples; ++j)
                            hits += Test((px0 + x) * kSamples + j, (py0 + y) * kSamples + i);
                    }
                    if (hits != 0) pixels_[static_cast<std::size_t>(py0 + y) * size_ + px0 + x] = shades_[hits];
                }
            }
        }
    }

    bool (*shape_)(float, float);
    int size_;
    int side_;
    std::vector<std::int8_t> hits_;
    std::array<engine::Rgba8, kSamples * kSamples + 1> shades_{};
    std::vector<engine::Rgba8> pixels_;
};

bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// Each icon is an inside test on coordinates from 0 to 1 (y up) over the square picture.
using Shape = bool (*)(float, float);

bool ClassicMaze(float x, float y) {
    // A square maze: the outer wall with an entry and an exit, and a few inner walls.
    const float w = 0.075f;
    const bool outer =
        (InBox(x, y, 0.1f, 0.1f, 0.9f, 0.9f) && !InBox(x, y, 0.1f + w, 0.1f + w, 0.9f - w, 0.9f - w));
    const bool gaps = InBox(x, y, 0.0f, 0.68f, 0.2f, 0.82f) || InBox(x, y, 0.8f, 0.18f, 1.0f, 0.32f);
    const bool inner =
        InBox(x, y, 0.3f, 0.1f, 0.3f + w, 0.62f) || InBox(x, y, 0.3f, 0.62f, 0.62f, 0.62f + w) ||
        InBox(x, y, 0.55f, 0.3f, 0.9f, 0.3f + w) || InBox(x, y, 0.55f, 0.3f, 0.55f + w, 0.48f) ||
        InBox(x, y, 0.45f, 0.76f, 0.45f + w, 0.9f);
    return (outer && !gaps) || inner;
}

bool EnemyFace(float x, float y) {
    // A round creature with horns, two slanted eyes and a jagged mouth cut out.
    const bool head = Length(x - 0.5f, y - 0.45f) < 0.36f;
    const bool hornL = SegmentDistance(x, y, 0.25f, 0.65f, 0.14f, 0.92f) < 0.06f;
    const bool hornR = SegmentDistance(x, y, 0.75f, 0.65f, 0.86f, 0.92f) < 0.06f;
    const bool eyeL =
        Length((x - 0.36f) * 1.2f, y - 0.52f) < 0.075f && y < 0.52f + (x - 0.36f) * 0.6f + 0.04f;
    const bool eyeR =
        Length((x - 0.64f) * 1.2f, y - 0.52f) < 0.075f && y < 0.52f - (x - 0.64f) * 0.6f + 0.04f;
    const float tooth = std::fabs(std::fmod(x * 10.0f, 1.0f) - 0.5f) * 0.08f;
    const bool mouth = InBox(x, y, 0.32f, 0.26f + tooth, 0.68f, 0.34f - tooth);
    return (head || hornL || hornR) && !eyeL && !eyeR && !mouth;
}

struct Segment {
    float ax, ay, bx, by, halfWidth;
    // A point nearer the segment than its half width is inside its box grown by that much.
    bool Near(float x, float y) const {
        return x >= std::fmin(ax, bx) - halfWidth && x <= std::fmax(ax, bx) + halfWidth &&
               y >= std::fmin(ay, by) - halfWidth && y <= std::fmax(ay, by) + halfWidth &&
               SegmentDistance(x, y, ax, ay, bx, by) < halfWidth;
    }
};

// The snowflake's bars and branches, worked out once rather than for every sample of the picture.
std::array<Segment, 18> SnowflakeSegments() {
    std::array<Segment, 18> segments{};
    std::size_t i = 0;
    for (int arm = 0; arm < 6; ++arm) {
        const float a = arm * kPi / 3;
        const float ex = std::cos(a) * 0.42f, ey = std::sin(a) * 0.42f;
        segments[i++] = {0, 0, ex, ey, 0.045f};
        const float mx = std::cos(a) * 0.26f, my = std::sin(a) * 0.26f;
        for (float side : {-1.0f, 1.0f}) {
            const float b = a + side * kPi / 4;
            segments[i++] = {mx, my, mx + std::cos(b) * 0.13f, my + std::sin(b) * 0.13f, 0.035f};
        }
    }
    return segments;
}

bool Snowflake(float x, float y) {
    // Three crossing bars with small branches: ice underfoot.
    static const std::array<Segment, 18> segments = SnowflakeSegments();
    const float cx = x - 0.5f, cy = y - 0.5f;
    // Every bar ends within 0.42 of the middle, so nothing further out is near one.
    if (cx * cx + cy * cy > 0.25f) return false;
    for (const Segment& s : segments) {
        if (s.Near(cx, cy)) return true;
    }
    return false;
}

bool Cannon(float x, float y) {
    // A wall cannon: a wheel, a barrel pointing up-right and a ball in flight.
    const bool wheel = Length(x - 0.36f, y - 0.3f) < 0.17f && Length(x - 0.36f, y - 0.3f) > 0.07f;
    const bool barrel = SegmentDistance(x, y, 0.32f, 0.36f, 0.66f, 0.62f) < 0.11f;
    const bool ball = Length(x - 0.84f, y - 0.84f) < 0.08f;
    const bool base = InBox(x, y, 0.1f, 0.08f, 0.7f, 0.14f);
    return wheel || barrel || ball || base;
}

bool Bolt(float x, float y) {
    // A lightning bolt made of two slanted bars and a joint.
    const bool upper = SegmentDistance(x, y, 0.62f, 0.92f, 0.38f, 0.5f) < 0.09f;
    const bool joint = InBox(x, y, 0.36f, 0.44f, 0.66f, 0.56f);
    const bool lower = SegmentDistance(x, y, 0.62f, 0.5f, 0.4f, 0.08f) < 0.09f;
    return upper || joint || lower;
}

bool Person(float x, float y, float cx, float scale) {
    const bool head = Length(x - cx, y - (0.62f * scale + 0.12f)) < 0.14f * scale;
    const float bodyY = 0.12f;
    const bool body =
        y > bodyY && y < bodyY + 0.34f * scale && Length((x - cx) / 1.25f, y - bodyY - 0.02f) < 0.3f * scale;
    return head || body;
}

bool TwoPlayers(float x, float y) {
    return Person(x, y, 0.32f, 1.0f) || Person(x, y, 0.7f, 0.85f);
}
bool OnePerson(float x, float y) {
    return Person(x, y, 0.5f, 1.15f);
}

bool Camera(float x, float y) {
    const bool body = InBox(x, y, 0.1f, 0.22f, 0.9f, 0.72f);
    const bool top = InBox(x, y, 0.34f, 0.72f, 0.62f, 0.82f);
    const float r = Length(x - 0.5f, y - 0.47f);
    const bool lensHole = r < 0.19f && r > 0.12f;
    return (body || top) && !lensHole;
}

bool EpisodeGrid(float x, float y) {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const float x0 = 0.1f + col * 0.28f, y0 = 0.1f + row * 0.28f;
            if (InBox(x, y, x0, y0, x0 + 0.22f, y0 + 0.22f)) return true;
        }
    return false;
}

bool Palette(float x, float y) {
    const bool plate = Length((x - 0.5f) * 0.95f, y - 0.5f) < 0.4f;
    const bool thumb = Length(x - 0.62f, y - 0.34f) < 0.09f;
    const bool dots = Length(x - 0.32f, y - 0.56f) < 0.07f || Length(x - 0.46f, y - 0.72f) < 0.07f ||
                      Length(x - 0.66f, y - 0.66f) < 0.07f;
    return plate && !thumb && !dots;
}

bool FourTiles(float x, float y) {
    return InBox(x, y, 0.12f, 0.12f, 0.45f, 0.45f) || InBox(x, y, 0.55f, 0.12f, 0.88f, 0.45f) ||
           InBox(x, y, 0.12f, 0.55f, 0.45f, 0.88f) || Length(x - 0.715f, y - 0.715f) < 0.17f;
}

bool Gear(float x, float y) {
    const float cx = x - 0.5f, cy = y - 0.5f;
    const float r = Length(cx, cy);
    const float a = std::atan2(cy, cx);
    const float toothed = (std::cos(a * 8) > 0.2f) ? 0.42f : 0.33f;
    return r < toothed && r > 0.13f;
}

bool Star(float x, float y) {
    // A five-pointed star: inside when the radius is below the star's outline at that angle.
    const float cx = x - 0.5f, cy = y - 0.46f;
    const float r = Length(cx, cy);
    float a = std::atan2(cx, cy);  // 0 at the top
    const float sector = 2 * kPi / 5;
    a = std::fmod(std::fabs(a), sector);
    const float t = std::fabs(a - sector / 2) / (sector / 2);  // 1 at a point, 0 between points
    const float outline = 0.2f + 0.24f * t * t;
    return r < outline;
}

bool Key(float x, float y) {
    const float r = Length(x - 0.3f, y - 0.62f);
    const bool bow = r < 0.2f && r > 0.09f;
    const bool shaft = SegmentDistance(x, y, 0.42f, 0.5f, 0.86f, 0.12f) < 0.06f;
    const bool bit = SegmentDistance(x, y, 0.7f, 0.26f, 0.8f, 0.36f) < 0.05f ||
                     SegmentDistance(x, y, 0.78f, 0.19f, 0.88f, 0.29f) < 0.05f;
    return bow || shaft || bit;
}

bool PlayTriangle(float x, float y) {
    return x > 0.3f && x < 0.82f && std::fabs(y - 0.5f) < (0.82f - x) * 0.72f;
}

bool Padlock(float x, float y) {
    const bool body = InBox(x, y, 0.2f, 0.1f, 0.8f, 0.56f);
    const float r = Length(x - 0.5f, y - 0.56f);
    const bool shackle = y > 0.5f && r < 0.26f && r > 0.15f;
    const bool keyhole = Length(x - 0.5f, y - 0.38f) < 0.07f || InBox(x, y, 0.47f, 0.2f, 0.53f, 0.38f);
    return (body || shackle) && !keyhole;
}

bool InfoMark(float x, float y) {
    const bool disc = Length(x - 0.5f, y - 0.5f) < 0.46f;
    const bool dot = Length(x - 0.5f, y - 0.73f) < 0.07f;
    const bool bar = InBox(x, y, 0.44f, 0.2f, 0.56f, 0.58f);
    return disc && !dot && !bar;
}

bool CoinShape(float x, float y) {
    const float r = Length(x - 0.5f, y - 0.5f);
    const bool ring = r < 0.46f && !(r < 0.36f && r > 0.3f);
    const bool slot = InBox(x, y, 0.45f, 0.32f, 0.55f, 0.68f);
    return ring && !slot;
}

bool Pencil(float x, float y) {
    const bool shaft = SegmentDistance(x, y, 0.3f, 0.3f, 0.82f, 0.82f) < 0.1f;
    const bool tip =
        SegmentDistance(x, y, 0.14f, 0.14f, 0.3f, 0.3f) < 0.1f * (Length(x - 0.14f, y - 0.14f) / 0.23f);
    return shaft || tip;
}

bool QuestionMark(float x, float y) {
    const float r = Length(x - 0.5f, y - 0.64f);
    const float a = std::atan2(y - 0.64f, x - 0.5f);
    const bool hook = r < 0.24f && r > 0.13f && (a > -kPi / 2 || a < -kPi * 0.95f);
    const bool stem = InBox(x, y, 0.44f, 0.3f, 0.56f, 0.44f);
    const bool dot = Length(x - 0.5f, y - 0.16f) < 0.075f;
    return hook || stem || dot;
}

bool Cross(float x, float y) {
    return SegmentDistance(x, y, 0.22f, 0.22f, 0.78f, 0.78f) < 0.08f ||
           SegmentDistance(x, y, 0.22f, 0.78f, 0.78f, 0.22f) < 0.08f;
}

Shape ShapeOf(MenuIcon icon) {
    switch (icon) {
        case MenuIcon::Classic:
            return ClassicMaze;
        case MenuIcon::Enemy:
            return EnemyFace;
        case MenuIcon::Slippery:
            return Snowflake;
        case MenuIcon::Trap:
            return Cannon;
        case MenuIcon::Hard:
            return Bolt;
        case MenuIcon::Multiplayer:
            return TwoPlayers;
        case MenuIcon::OwnPhoto:
            return Camera;
        case MenuIcon::Episodes:
            return EpisodeGrid;
        case MenuIcon::Customise:
            return Palette;
        case MenuIcon::MoreGames:
            return FourTiles;
        case MenuIcon::Settings:
            return Gear;
        case MenuIcon::Achievement:
            return Star;
        case MenuIcon::Profile:
            return OnePerson;
        case MenuIcon::Login:
            return Key;
        case MenuIcon::Play:
            return PlayTriangle;
        case MenuIcon::Lock:
            return Padlock;
        case MenuIcon::Info:
            return InfoMark;
        case MenuIcon::Coin:
            return CoinShape;
        case MenuIcon::Creator:
            return Pencil;
        case MenuIcon::Help:
            return QuestionMark;
        case MenuIcon::Close:
            return Cross;
    }
    return ClassicMaze;
}

}  // namespace

std::shared_ptr<Sprite> MenuArt::Body() {
    static const auto sprite = ShapeSprites::RoundedRect(96, 96, 30);
    return sprite;
}

std::shared_ptr<Sprite> MenuArt::Pill() {
    static const auto sprite = ShapeSprites::RoundedRect(96, 96, 47);
    return sprite;
}

std::shared_ptr<Sprite> MenuArt::Disc() {
    static const auto sprite = ShapeSprites::Circle(kIcon);
    return sprite;
}

std::shared_ptr<Sprite> MenuArt::Icon(MenuIcon icon) {
    static std::map<MenuIcon, std::shared_ptr<Sprite>> made;
    auto& sprite = made[icon];
    if (!sprite) {
        // Drawn when first shown rather than when its screen is built: most icons sit on screens and
        // popups that are not open yet when the menu first shows.
        const int size = IconSize();
        auto bitmap = std::make_shared<engine::Bitmap>();
        bitmap->ResizeCleared(size, size);
        bitmap->SetPendingPixels(
            [icon, size](std::vector<engine::Rgba8>& pixels) { pixels = DrawIcon(icon, size); });
        sprite = std::make_shared<Sprite>("menu-icon", bitmap);
    }
    return sprite;
}

std::vector<engine::Rgba8> MenuArt::DrawIcon(MenuIcon icon, int size) {
    if (size > 0 && size % IconRaster::kBlock == 0) return IconRaster(ShapeOf(icon), size).Draw();
    // Any other size is tested sample by sample.
    const Shape shape = ShapeOf(icon);
    const int side = std::max(1, size);
    return ShapeSprites::Rasterize(
               side, side, [shape, side](float x, float y) { return shape(x / side, y / side); },
               engine::Color::white())
        ->pixels();
}

bool MenuArt::IconCovers(MenuIcon icon, float x, float y) {
    return ShapeOf(icon)(x, y);
}

std::shared_ptr<Sprite> MenuArt::Background() {
    static std::shared_ptr<Sprite> sprite;
    if (sprite) return sprite;
    constexpr int width = 180, height = 320;
    auto bitmap = std::make_shared<engine::Bitmap>(width, height);
    const engine::Color top = engine::Color::FromRgba8(22, 30, 62);
    const engine::Color bottom = engine::Color::FromRgba8(58, 36, 92);
    const engine::Color line = engine::Color::FromRgba8(120, 140, 220);
    // Corridors on a 20-pixel grid, chosen by a fixed pattern so every run draws the same picture.
    auto wall = [](int cellX, int cellY, bool vertical) {
        const unsigned h = static_cast<unsigned>(cellX * 73856093) ^ static_cast<unsigned>(cellY * 19349663) ^
                           (vertical ? 0x5bd1e995u : 0u);
        return (h >> 7) % 3 == 0;
    };
    for (int y = 0; y < height; ++y) {
        const engine::Color base = engine::Color::Lerp(top, bottom, static_cast<float>(y) / (height - 1));
        // A row has two colours: the ground and the corridors' walls.
        const engine::Rgba8 ground = engine::Rgba8::From(base);
        const engine::Rgba8 walled = engine::Rgba8::From(engine::Color::Lerp(base, line, 0.18f));
        for (int x = 0; x < width; ++x) {
            const int cellX = x / 20, cellY = y / 20, inX = x % 20, inY = y % 20;
            const bool onWall =
                (inX == 0 && wall(cellX, cellY, true)) || (inY == 0 && wall(cellX, cellY, false));
            bitmap->Set(x, y, onWall ? walled : ground);
        }
    }
    sprite = std::make_shared<Sprite>("menu-background", bitmap);
    return sprite;
}

engine::Color MenuArt::ModeColor(MenuIcon mode) {
    switch (mode) {
        case MenuIcon::Classic:
            return engine::Color::FromRgba8(38, 150, 214);
        case MenuIcon::Enemy:
            return engine::Color::FromRgba8(214, 72, 72);
        case MenuIcon::Slippery:
            return engine::Color::FromRgba8(64, 186, 206);
        case MenuIcon::Trap:
            return engine::Color::FromRgba8(232, 138, 40);
        case MenuIcon::Hard:
            return engine::Color::FromRgba8(142, 82, 206);
        case MenuIcon::Multiplayer:
            return engine::Color::FromRgba8(64, 170, 92);
        default:
            return engine::Color::FromRgba8(70, 86, 140);
    }
}

}  // namespace game
