/*
 * Draws one hexagonal puzzle piece pixel by pixel: a base colour from the obstacle colour, the
 * texture or plain white, then a light or dark band along each bevelled edge, then alpha from the
 * mask and _Alpha. An obstacle keeps its bevels and its mask, since only the base colour is
 * swapped. Edges are described as fractions of the box, so one table serves any size.
 */
#include "engine/render/PuzzleShader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {

namespace {

struct Edge {
    const char* property;
    Vector2 from, to;  // corners as fractions of the box, y up
    float light;       // + lightens, - darkens
};

// Corners of a flat-topped hexagon filling its box.
constexpr std::array<Edge, 6> kEdges{{
    {"_Top", {0.25f, 1}, {0.75f, 1}, 0.50f},
    {"_Bottom", {0.25f, 0}, {0.75f, 0}, -0.50f},
    {"_TopLeft", {0, 0.5f}, {0.25f, 1}, 0.40f},
    {"_BottomLeft", {0, 0.5f}, {0.25f, 0}, -0.20f},
    {"_TopRight", {0.75f, 1}, {1, 0.5f}, 0.20f},
    {"_BottomRight", {1, 0.5f}, {0.75f, 0}, -0.40f},
}};

float DistanceToLine(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0) return 0;
    // The cross product over the length gives the distance to the endless line, not to the stretch
    // between a and b.
    return std::fabs(d.x * (p.y - a.y) - d.y * (p.x - a.x)) / length;
}

Color Shade(Color c, float light) {
    // Positive light moves each channel towards white, negative towards black: 0.4 becomes 0.7 at
    // 0.5 and 0.2 at -0.5.
    if (light >= 0) return {c.r + (1 - c.r) * light, c.g + (1 - c.g) * light, c.b + (1 - c.b) * light, c.a};
    const float keep = 1 + light;
    return {c.r * keep, c.g * keep, c.b * keep, c.a};
}

}  // namespace

void PuzzleShader::Draw(const Material& m, Bitmap& out) {
    const auto main = m.GetTexture("_MainTex");
    const auto mark = m.GetTexture("_MarkTex");
    const bool obstacle = m.GetFloat("_Obstacle", 0) != 0;
    const Color obstacleColor = m.GetColor("_ObstacleColor", Color::FromRgba8(90, 90, 90));
    const float alpha = std::clamp(m.GetFloat("_Alpha", 1), 0.0f, 1.0f);
    const Vector2 scale = m.GetTextureScale("_MainTex");
    const Vector2 offset = m.GetTextureOffset("_MainTex");
    std::array<bool, kEdges.size()> bevelled{};
    // An edge whose property was never set counts as bevelled.
    for (std::size_t i = 0; i < kEdges.size(); ++i) bevelled[i] = m.GetFloat(kEdges[i].property, 1) != 0;

    const float w = static_cast<float>(out.width()), h = static_cast<float>(out.height());
    // At least one pixel, which keeps the division by bevel below valid on tiny pictures.
    const float bevel = std::max(1.0f, kBevelShare * h);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            const float coverage = mark ? mark->Sample(u, v).a : 1.0f;
            if (coverage <= 0) {
                out.Set(x, y, {});
                continue;
            }
            Color c;
            if (obstacle) {
                c = obstacleColor;
            } else if (main) {
                // Tiling and offset count from the bottom of the picture.
                const float vUp = 1 - v;
                c = main->Sample(u * scale.x + offset.x, 1 - (vUp * scale.y + offset.y));
            } else {
                c = Color::white();
            }
            // In pixels with y up, so distances are true even when the box is not square.
            const Vector2 p{u * w, (1 - v) * h};
            for (std::size_t i = 0; i < kEdges.size(); ++i) {
                if (!bevelled[i]) continue;
                const Edge& e = kEdges[i];
                const float d = DistanceToLine(p, {e.from.x * w, e.from.y * h}, {e.to.x * w, e.to.y * h});
                // The light fades inwards: halfway through the band an edge of 0.50 shades by
                // 0.25. Where two bands meet near a corner, both apply in table order.
                if (d < bevel) c = Shade(c, e.light * (1 - d / bevel));
            }
            c.a *= coverage * alpha;
            out.Set(x, y, Rgba8::From(c));
        }
    }
}

}  // namespace engine
