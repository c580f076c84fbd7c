#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/geometry/PolygonClip.h"
#include "engine/render/geometry/TiledMesh.h"

namespace engine {

namespace {

constexpr float kOpaque = 0.999f;
constexpr int kOutlineCorners = 16;
// How far (in pixels) the straight edges of the circle grown round a corner may fall inside it.
constexpr float kOutlineSag = 0.25f;

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vector2 NoUv(const ClipVertex&) {
    return {0, 0};
}

void AddPlain(Mesh& out, ClipPolygon polygon, const MaterialQuad& quad) {
    KeepInside(polygon, quad);
    AddMapped(out, polygon, quad, NoUv);
}

// Gives a source polygon the tint: keeping its own colours, or only their coverage (alpha).
void Tint(ClipPolygon& polygon, Color tint, bool ownColour) {
    for (ClipVertex& v : polygon) {
        v.color = ownColour ? Times(v.color, tint) : Color{tint.r, tint.g, tint.b, v.color.a * tint.a};
    }
}

// The whole picture as one quad in one colour, its texture coordinates those of the picture, moved by
// whole pixels (y down).
Mesh WholeQuad(const MaterialQuad& quad, Color color, Vector2 shift = {}) {
    const Vector2 move = quad.acrossU * (shift.x / std::max(1, quad.pixels.x)) +
                         quad.acrossV * (shift.y / std::max(1, quad.pixels.y));
    Mesh mesh;
    const Vector2 uvs[4] = {
        {quad.uvMin.x, quad.uvMax.y}, quad.uvMax, {quad.uvMax.x, quad.uvMin.y}, quad.uvMin};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = quad.At(uvs[i]) + move;
    mesh.AddQuad(corners, uvs, color);
    return mesh;
}

Color Opaque(Color c) {
    return {c.r, c.g, c.b, 1};
}

// For inputs drawn from pictures, in a picture of its own: the input's alpha copied, its colour raised to
// white and then multiplied by the colour (or the repeated texture) wanted. The input's alpha is the
// picture's; a wall texture's own alpha is not carried.
bool ColourTheSilhouette(Renderer& renderer, const MaterialQuad& quad, const Bitmap& input, Color color,
                         const Bitmap* pattern, Vector2 scale, Vector2 offset) {
    renderer.DrawMeshBlended(WholeQuad(quad, Color::white()), &input, BlendMode::Replace);
    renderer.DrawMeshBlended(WholeQuad(quad, Color::white()), nullptr, BlendMode::Add);
    if (!pattern) {
        renderer.DrawMeshBlended(WholeQuad(quad, Opaque(color)), nullptr, BlendMode::Multiply);
        return true;
    }
    const Color c = Opaque(color);
    Mesh tiles;
    if (!AddTiled(tiles,
                  {{quad.uvMin, {}, c},
                   {{quad.uvMax.x, quad.uvMin.y}, {}, c},
                   {quad.uvMax, {}, c},
                   {{quad.uvMin.x, quad.uvMax.y}, {}, c}},
                  quad, scale, offset))
        return false;
    renderer.DrawMeshBlended(tiles, pattern, BlendMode::Multiply);
    return true;
}

bool DefaultProgram(const Material& m, const MaterialQuad& quad, Renderer& renderer,
                    const std::optional<Rect>& clip) {
    const auto main = m.GetTexture("_MainTex");
    const Color color = Times(quad.tint, m.GetColor("_Color"));
    ClipPolygon polygon{{quad.uvMin, {}, color},
                        {{quad.uvMax.x, quad.uvMin.y}, {}, color},
                        {quad.uvMax, {}, color},
                        {{quad.uvMin.x, quad.uvMax.y}, {}, color}};
    Mesh out;
    if (main && !main->empty()) {
        if (!AddTiled(out, std::move(polygon), quad, m.GetTextureScale("_MainTex"),
                      m.GetTextureOffset("_MainTex")))
            return false;
    } else {
        AddPlain(out, std::move(polygon), quad);
    }
    renderer.DrawMesh(out, main.get(), clip);
    return true;
}

// The wall pass: the wall texture, repeated, where the mark's triangles cover.
bool MaskedTextureProgram(const Material& m, const MaterialQuad& quad, Renderer& renderer,
                          const std::optional<Rect>& clip) {
    const auto mark = m.GetTexture("_MarkTex");
    if (!mark) return true;  // nothing is marked, so nothing shows
    const Mesh* shape = renderer.SourceGeometry(*mark);
    const Color color = Times(quad.tint, m.GetColor("_Color"));
    const auto main = m.GetTexture("_MainTex");
    const bool textured = main && !main->empty();
    if (!shape && quad.picture) {
        return ColourTheSilhouette(renderer, quad, *mark, color, textured ? main.get() : nullptr,
                                   m.GetTextureScale("_MainTex"), m.GetTextureOffset("_MainTex"));
    }
    // Overlapping triangles at a fade would show their overlaps, which one picture would not.
    if (!shape || color.a < kOpaque) return false;
    if (textured) {
        Mesh tinted = *shape;
        for (Vertex& v : tinted.vertices) v.color = {color.r, color.g, color.b, v.color.a * color.a};
        return renderer.FillTiled(tinted, quad, *main, m.GetTextureScale("_MainTex"),
                                  m.GetTextureOffset("_MainTex"), clip);
    }
    Mesh out;
    ForEachPolygon(*shape, [&](ClipPolygon& polygon) {
        Tint(polygon, color, false);
        AddPlain(out, std::move(polygon), quad);
    });
    renderer.DrawMesh(out, nullptr, clip);
    return true;
}

// The background pass: one colour in the shape of the cell backgrounds.
bool TintedSilhouetteProgram(const Material& m, const MaterialQuad& quad, Renderer& renderer,
                             const std::optional<Rect>& clip) {
    const auto main = m.GetTexture("_MainTex");
    if (!main) return true;
    const Mesh* shape = renderer.SourceGeometry(*main);
    const Color color = Times(quad.tint, m.GetColor("_MainColor"));
    if (!shape && quad.picture) return ColourTheSilhouette(renderer, quad, *main, color, nullptr, {}, {});
    if (!shape || color.a < kOpaque) return false;
    Mesh out;
    ForEachPolygon(*shape, [&](ClipPolygon& polygon) {
        Tint(polygon, color, false);
        AddPlain(out, std::move(polygon), quad);
    });
    renderer.DrawMesh(out, nullptr, clip);
    return true;
}

// Every polygon grown by the width (its corners swept round a circle), in the outline colour, with the
// mark's own triangles on top.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}

std::uint64_t Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

std::uint64_t HashOf(const Mesh& shape, Vector2 pixels, float reach) {
    std::uint64_t h = Mix(Mix(Mix(14695981039346656037ull, Bits(pixels.x)), Bits(pixels.y)), Bits(reach));
    for (const Vertex& v : shape.vertices) {
        for (float f :
             {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a})
            h = Mix(h, Bits(f));
    }
    for (int index : shape.indices) h = Mix(h, static_cast<std::uint64_t>(index));
    return h;
}

// Corners for a circle of the radius (in pixels) whose edges sag no more than kOutlineSag inside it: a
// multiple of four, so it reaches as far as the radius straight across and up, from 8 to kOutlineCorners.
int CircleCorners(float radius) {
    if (radius <= kOutlineSag) return 8;
    const float step = std::acos(1 - kOutlineSag / radius);  // half the angle one edge spans
    const int needed = static_cast<int>(std::ceil(Mathf::PI / step));
    return std::clamp((needed + 3) / 4 * 4, 8, kOutlineCorners);
}

// Each polygon of the shape grown by a circle of the reach round every corner, in picture fractions, with
// the shape's alpha. Hulls are the dear part of an outline, and a board drawn again (another theme, its
// pictures released) grows the very same shape: the last one's are kept.
// `key` is HashOf(shape, pixels, reach).
const std::vector<ClipPolygon>& GrownOutline(const Mesh& shape, Vector2 pixels, float reach,
                                             std::uint64_t key) {
    thread_local std::uint64_t keptKey = 0;
    thread_local std::size_t keptSize = 0;
    thread_local std::vector<ClipPolygon> kept;
    if (key == keptKey && shape.vertices.size() == keptSize && keptKey != 0) return kept;
    kept.clear();
    // The same circle round every corner, with as many corners as keep it round at its size: a
    // width of a few pixels needs half of them, and every corner costs the renderer.
    const int corners = CircleCorners(reach);
    Vector2 circle[kOutlineCorners];
    for (int c = 0; c < corners; ++c) {
        const float a = 2 * Mathf::PI * static_cast<float>(c) / static_cast<float>(corners);
        circle[c] = {reach * std::cos(a), reach * std::sin(a)};
    }
    // A circle's corner can lie on the hull at a polygon's corner only where it points no further back
    // than its own half-step past either edge there; the rest are left out before the hull is taken.
    const float slack = reach * (std::sin(Mathf::PI / static_cast<float>(corners)) * 1.05f + 1e-3f);
    std::vector<Vector2> around, at;
    ForEachPolygon(shape, [&](ClipPolygon& polygon) {
        around.clear();
        around.reserve(polygon.size() * static_cast<std::size_t>(corners));
        at.clear();
        for (const ClipVertex& v : polygon) at.push_back({v.uv.x * pixels.x, v.uv.y * pixels.y});
        const std::size_t n = at.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 in = at[i] - at[(i + n - 1) % n], out = at[(i + 1) % n] - at[i];
            const float inSlack = slack * in.magnitude(), outSlack = slack * out.magnitude();
            for (int c = 0; c < corners; ++c) {
                if (circle[c].x * in.x + circle[c].y * in.y < -inSlack ||
                    circle[c].x * out.x + circle[c].y * out.y > outSlack)
                    continue;
                around.push_back({at[i].x + circle[c].x, at[i].y + circle[c].y});
            }
        }
        const Color edge{1, 1, 1, polygon.front().color.a};
        const std::vector<Vector2> hull = ConvexHull(around);
        ClipPolygon grown;
        grown.reserve(hull.size());
        for (const Vector2& p : hull) {
            const Vector2 uv{p.x / pixels.x, p.y / pixels.y};
            grown.push_back({uv, uv, edge});
        }
        kept.push_back(std::move(grown));
    });
    keptKey = key;
    keptSize = shape.vertices.size();
    return kept;
}

// Whether the polygon repeats the one before corner for corner, opaque: drawing it again changes nothing.
// (Two cells that share a wall may both draw it, and an upright wall drawn twice in a row leaves unsure
// which triangles the renderer pairs into rectangles, so all the walls would be left to its slow fill.)
bool Repeats(const ClipPolygon& polygon, const ClipPolygon& before) {
    if (polygon.size() != before.size()) return false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ClipVertex& a = polygon[i];
        const ClipVertex& b = before[i];
        if (!(a.uv == b.uv) || !(a.color == b.color) || a.color.a < kOpaque) return false;
    }
    return true;
}

// Whether cutting the polygon to the part of the picture the quad shows would leave it as it is.
bool InsideQuad(const ClipPolygon& polygon, const MaterialQuad& quad) {
    for (const ClipVertex& v : polygon) {
        if (!(v.uv.x >= quad.uvMin.x && v.uv.x <= quad.uvMax.x && v.uv.y >= quad.uvMin.y &&
              v.uv.y <= quad.uvMax.y))
            return false;
    }
    return true;
}

// A grown polygon in one colour, as AddPlain would add it. Most lie wholly inside the picture, with more
// than four corners: those go straight in as a fan, with nothing to cut and no copy.
void AddGrown(Mesh& out, const ClipPolygon& polygon, const MaterialQuad& quad, Color colour) {
    if (polygon.size() == 4 || !InsideQuad(polygon, quad)) {
        ClipPolygon cut = polygon;
        for (ClipVertex& v : cut) v.color = {colour.r, colour.g, colour.b, v.color.a};
        AddPlain(out, std::move(cut), quad);
        return;
    }
    if (polygon.size() < 3) return;
    const int base = static_cast<int>(out.vertices.size());
    for (const ClipVertex& v : polygon) {
        out.vertices.push_back({quad.At(v.uv), {colour.r, colour.g, colour.b, v.color.a}, {0, 0}});
    }
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
    }
}

// What an outline hands the renderer: the walls grown in the outline colour, and the walls to go on top.
struct OutlineMeshes {
    Mesh grown, walls;
};

bool SameQuad(const MaterialQuad& a, const MaterialQuad& b) {
    return a.origin == b.origin && a.acrossU == b.acrossU && a.acrossV == b.acrossV && a.uvMin == b.uvMin &&
           a.uvMax == b.uvMax && a.tint == b.tint;
}

// Making them costs about as much as drawing them, and a board drawn again (another theme, its pictures
// released) draws the very same: the last ones are kept.
const OutlineMeshes& MeshesOf(const Mesh& shape, const MaterialQuad& quad, Vector2 pixels, float reach,
                              Color outline) {
    thread_local std::uint64_t keptKey = 0;
    thread_local std::size_t keptSize = 0;
    thread_local MaterialQuad keptQuad;
    thread_local Color keptOutline;
    thread_local OutlineMeshes kept;
    const std::uint64_t key = HashOf(shape, pixels, reach);
    if (keptKey != 0 && key == keptKey && shape.vertices.size() == keptSize && SameQuad(quad, keptQuad) &&
        outline == keptOutline)
        return kept;
    kept.grown.Clear();
    kept.walls.Clear();
    if (reach > 0) {
        const std::vector<ClipPolygon>& grown = GrownOutline(shape, pixels, reach, key);
        for (std::size_t i = 0; i < grown.size(); ++i) {
            if (i > 0 && Repeats(grown[i], grown[i - 1])) continue;
            AddGrown(kept.grown, grown[i], quad, outline);
        }
    }
    ClipPolygon before;
    ForEachPolygon(shape, [&](ClipPolygon& polygon) {
        Tint(polygon, quad.tint, true);
        if (Repeats(polygon, before)) return;
        before = polygon;
        if (InsideQuad(polygon, quad)) {
            AddMapped(kept.walls, polygon, quad, NoUv);
        } else {
            AddPlain(kept.walls, std::move(polygon), quad);
        }
    });
    keptKey = key;
    keptSize = shape.vertices.size();
    keptQuad = quad;
    keptOutline = outline;
    return kept;
}

bool OutlineProgram(const Material& m, const MaterialQuad& quad, Renderer& renderer,
                    const std::optional<Rect>& clip) {
    const auto mark = m.GetTexture("_MarkTex");
    if (!mark) return true;
    const Mesh* shape = renderer.SourceGeometry(*mark);
    const Color outline = Times(quad.tint, m.GetColor("_OutlineColor", Color::black()));
    const float reach = static_cast<float>(std::max(0L, std::lround(m.GetFloat("_OutlineWidth"))));
    if (!shape && quad.picture) {
        // The mark's alpha grown by copies of it at every pixel step within the width (blending gathers
        // the largest for solid edges), coloured, with the mark on top. The outline colour's alpha is not
        // carried.
        const int r = static_cast<int>(reach);
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                if (dx * dx + dy * dy > r * r) continue;
                const Vector2 shift{static_cast<float>(dx), static_cast<float>(dy)};
                renderer.DrawMeshBlended(WholeQuad(quad, Color::white(), shift), mark.get(),
                                         BlendMode::Blend);
            }
        }
        renderer.DrawMeshBlended(WholeQuad(quad, Color::white()), nullptr, BlendMode::Add);
        renderer.DrawMeshBlended(WholeQuad(quad, Opaque(outline)), nullptr, BlendMode::Multiply);
        renderer.DrawMeshBlended(WholeQuad(quad, quad.tint), mark.get(), BlendMode::Blend);
        return true;
    }
    if (!shape || quad.tint.a < kOpaque || outline.a < kOpaque) return false;
    const Vector2 pixels{static_cast<float>(std::max(1, quad.pixels.x)),
                         static_cast<float>(std::max(1, quad.pixels.y))};
    const OutlineMeshes& meshes = MeshesOf(*shape, quad, pixels, reach, outline);
    // The mark goes on top in a draw of its own, so plain rectangles there keep the renderer's fast fill.
    renderer.DrawMesh(meshes.grown, nullptr, clip);
    renderer.DrawMesh(meshes.walls, nullptr, clip);
    return true;
}

struct ProgramEntry {
    ShaderProgram program;
    std::string fadeColor;
};

struct ProgramTable {
    std::mutex mutex;
    std::map<std::string, ProgramEntry, std::less<>> programs{
        {"UI/Default", {DefaultProgram, "_Color"}},
        {"UI/MaskedTexture", {MaskedTextureProgram, "_Color"}},
        {"UI/TintedSilhouette", {TintedSilhouetteProgram, "_MainColor"}},
        {"UI/Outline", {OutlineProgram, ""}},
    };
};

ProgramTable& Programs() {
    static ProgramTable table;
    return table;
}

}  // namespace

std::optional<MaterialQuad> MaterialQuad::FromMesh(const Mesh& mesh, Vector2Int pixels) {
    if (mesh.vertices.size() != 4 || mesh.indices.size() != 6) return std::nullopt;
    const Vertex& a = mesh.vertices[0];
    const Vertex& b = mesh.vertices[1];
    const Vertex& c = mesh.vertices[3];
    for (const Vertex& v : mesh.vertices) {
        if (!(v.color == a.color)) return std::nullopt;
    }
    // Solve position = origin + U * u + V * v from three corners.
    const Vector2 du1 = b.uv - a.uv, du2 = c.uv - a.uv;
    const float det = du1.x * du2.y - du1.y * du2.x;
    if (std::fabs(det) < 1e-9f) return std::nullopt;
    const Vector2 dp1 = b.position - a.position, dp2 = c.position - a.position;
    MaterialQuad quad;
    quad.acrossU = (dp1 * du2.y - dp2 * du1.y) / det;
    quad.acrossV = (dp2 * du1.x - dp1 * du2.x) / det;
    quad.origin = a.position - quad.acrossU * a.uv.x - quad.acrossV * a.uv.y;
    // The fourth corner must lie where a parallelogram puts it.
    const Vertex& d = mesh.vertices[2];
    if (Vector2::Distance(quad.At(d.uv), d.position) > 1e-2f) return std::nullopt;
    quad.uvMin = quad.uvMax = a.uv;
    for (const Vertex& v : mesh.vertices) {
        quad.uvMin = {std::min(quad.uvMin.x, v.uv.x), std::min(quad.uvMin.y, v.uv.y)};
        quad.uvMax = {std::max(quad.uvMax.x, v.uv.x), std::max(quad.uvMax.y, v.uv.y)};
    }
    quad.pixels = pixels;
    quad.tint = a.color;
    return quad;
}

void ShaderPrograms::Register(std::string name, ShaderProgram program, std::string fadeColor) {
    std::lock_guard lock(Programs().mutex);
    Programs().programs[std::move(name)] = {std::move(program), std::move(fadeColor)};
}

const ShaderProgram* ShaderPrograms::Find(std::string_view name) {
    std::lock_guard lock(Programs().mutex);
    auto it = Programs().programs.find(name);
    return it == Programs().programs.end() ? nullptr : &it->second.program;
}

std::string ShaderPrograms::FadeColor(std::string_view name) {
    std::lock_guard lock(Programs().mutex);
    auto it = Programs().programs.find(name);
    return it == Programs().programs.end() ? std::string() : it->second.fadeColor;
}

}  // namespace engine
