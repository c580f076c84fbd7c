#include "menus/episode/EpisodeArt.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "menus/widgets/MenuArt.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeSprites;
using engine::Sprite;

constexpr float kPi = 3.14159265f;
constexpr int kFace = 128;

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// A five-pointed star on coordinates 0..1.
bool Star(float x, float y) {
    const float cx = x - 0.5f, cy = y - 0.48f;
    const float r = std::sqrt(cx * cx + cy * cy);
    const float a = std::atan2(cy, cx) + kPi / 2;
    const float spoke = std::fabs(std::fmod(a * 5 / (2 * kPi) + 10.5f, 1.0f) - 0.5f) * 2;  // 0 at a point
    return r < 0.2f + 0.26f * (1 - spoke);
}

// A flame over a disc: the badge of a hard level.
bool Flame(float x, float y) {
    const float cx = x - 0.5f;
    const bool body = std::sqrt(cx * cx + (y - 0.36f) * (y - 0.36f)) < 0.26f;
    const bool tip =
        y > 0.36f && y < 0.92f && std::fabs(cx) < 0.26f * (0.92f - y) / 0.56f + 0.02f * std::sin(y * 20);
    const bool hole = std::sqrt(cx * cx + (y - 0.3f) * (y - 0.3f)) < 0.1f;
    return (body || tip) && !hole;
}

bool Padlock(float x, float y) {
    const bool body = x > 0.22f && x < 0.78f && y > 0.12f && y < 0.55f;
    const float r = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.55f) * (y - 0.55f));
    const bool shackle = y > 0.55f && r > 0.15f && r < 0.24f;
    const bool keyhole = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.36f) * (y - 0.36f)) < 0.06f ||
                         (std::fabs(x - 0.5f) < 0.025f && y > 0.2f && y < 0.36f);
    return (body || shackle) && !keyhole;
}

std::shared_ptr<Sprite> Rasterized(std::string name, int size, bool (*shape)(float, float), Color color) {
    auto bitmap = ShapeSprites::Rasterize(
        size, size, [shape, size](float px, float py) { return shape(px / size, py / size); }, color);
    return std::make_shared<Sprite>(std::move(name), bitmap);
}

// A vertical gradient of the set's colour, light at the top.
std::shared_ptr<Sprite> Gradient(std::string name, Color base, float light, float dark) {
    constexpr int width = 16, height = 128;
    auto bitmap = std::make_shared<engine::Bitmap>(width, height);
    const Color top = Color::Lerp(base, Color::white(), light);
    const Color bottom = Color::Lerp(base, Color::black(), dark);
    for (int y = 0; y < height; ++y) {
        const Color c = Color::Lerp(top, bottom, static_cast<float>(y) / (height - 1));
        for (int x = 0; x < width; ++x) bitmap->Set(x, y, engine::Rgba8::From(c));
    }
    return std::make_shared<Sprite>(std::move(name), bitmap);
}

// Faint corridors on a grid, the same picture each run; wide for landscape.
std::shared_ptr<Sprite> Pattern(std::string name, Color base, bool wide) {
    const int width = wide ? 266 : 180, height = wide ? 180 : 266;
    auto bitmap = std::make_shared<engine::Bitmap>(width, height);
    const Color line = Color::Lerp(base, Color::white(), 0.55f);
    auto wall = [](int cx, int cy, bool vertical) {
        const unsigned h = static_cast<unsigned>(cx * 83492791) ^ static_cast<unsigned>(cy * 19349663) ^
                           (vertical ? 0x27d4eb2du : 0u);
        return (h >> 9) % 3 == 0;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int inX = x % 22, inY = y % 22;
            const bool onWall =
                (inX < 2 && wall(x / 22, y / 22, true)) || (inY < 2 && wall(x / 22, y / 22, false));
            bitmap->Set(
                x, y, engine::Rgba8::From(onWall ? Color(line.r, line.g, line.b, 0.14f) : Color(0, 0, 0, 0)));
        }
    }
    return std::make_shared<Sprite>(std::move(name), bitmap);
}

std::shared_ptr<Sprite> Make(std::string_view name) {
    static constexpr std::string_view kSets[] = {"blue", "red", "green", "pur"};
    std::string_view set;
    std::string_view stem = name;
    const bool wide = EndsWith(stem, "L") && !EndsWith(stem, "_L");
    if (wide) stem.remove_suffix(1);
    for (std::string_view s : kSets) {
        if (EndsWith(stem, std::string("_") + std::string(s))) set = s;
    }
    if (name == "bonus_current")
        return Rasterized(std::string(name), kFace, Star, Color::FromRgba8(255, 196, 40));
    if (set.empty()) return nullptr;
    const Color color = EpisodeArt::SetColor(set);
    const std::string owned(name);
    if (StartsWith(stem, "circle_")) {
        // A ring of the set's colour round a darker face: a slot not reached yet.
        auto bitmap = ShapeSprites::Rasterize(
            kFace, kFace,
            [](float px, float py) {
                const float r = std::sqrt((px - kFace / 2.0f) * (px - kFace / 2.0f) +
                                          (py - kFace / 2.0f) * (py - kFace / 2.0f));
                return r < kFace / 2.0f;
            },
            Color::Lerp(color, Color::black(), 0.35f));
        return std::make_shared<Sprite>(owned, bitmap);
    }
    if (StartsWith(stem, "Skip_bg_") || StartsWith(stem, "Skip_status_")) {
        // The offer of the coloured sets carries dark text, the blue one white text.
        const float lift = StartsWith(stem, "Skip_bg_") ? (set == "blue" ? 0.15f : 0.62f) : -0.25f;
        const Color fill =
            lift > 0 ? Color::Lerp(color, Color::white(), lift) : Color::Lerp(color, Color::black(), -lift);
        auto pill = ShapeSprites::RoundedRect(96, 40, 20, fill);
        return std::make_shared<Sprite>(owned, pill->texture(), pill->pixelRect(), pill->border());
    }
    if (StartsWith(stem, "hard_"))
        return Rasterized(owned, kFace, Flame, Color::Lerp(color, Color::white(), 0.35f));
    if (StartsWith(stem, "bonus_open_"))
        return Rasterized(owned, kFace, Star, Color::Lerp(color, Color::white(), 0.45f));
    if (StartsWith(stem, "main_bg_patti_")) return Gradient(owned, color, 0.05f, 0.55f);
    if (StartsWith(stem, "header_patti_")) return Gradient(owned, color, 0.2f, 0.2f);
    if (StartsWith(stem, "dark_middle_bg_"))
        return Gradient(owned, Color::Lerp(color, Color::black(), 0.55f), 0.05f, 0.3f);
    if (StartsWith(stem, "episode_pattern_")) return Pattern(owned, color, wide);
    return nullptr;
}

}  // namespace

std::shared_ptr<Sprite> EpisodeArt::Named(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> made;
    auto found = made.find(name);
    if (found != made.end()) return found->second;
    auto sprite = Make(name);
    made.emplace(std::string(name), sprite);
    return sprite;
}

Color EpisodeArt::SetColor(std::string_view set) {
    if (set == "red") return Color::FromRgba8(214, 74, 58);
    if (set == "green") return Color::FromRgba8(58, 170, 86);
    if (set == "pur") return Color::FromRgba8(146, 72, 206);
    return Color::FromRgba8(52, 120, 220);
}

std::shared_ptr<Sprite> EpisodeArt::PlayedFace() {
    static const auto sprite = ShapeSprites::Circle(kFace, Color::FromRgba8(250, 250, 252));
    return sprite;
}

std::shared_ptr<Sprite> EpisodeArt::CurrentFace() {
    static const auto sprite = ShapeSprites::Circle(kFace, Color::FromRgba8(255, 206, 64));
    return sprite;
}

std::shared_ptr<Sprite> EpisodeArt::Ring() {
    static const auto sprite = ShapeSprites::RingSector(kFace / 2, kFace / 2 - 10, 0, 360);
    return sprite;
}

std::shared_ptr<Sprite> EpisodeArt::Lock() {
    static const auto sprite = Rasterized("episode-lock", kFace, Padlock, Color::white());
    return sprite;
}

}  // namespace game
