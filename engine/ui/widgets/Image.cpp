/*
 * Builds the mesh for a sprite or plain tinted rectangle and answers hit tests against partly
 * filled shapes. PopulateMesh takes the rectangle from DrawRect and picks one builder: a plain
 * quad, nine slices, tiles or a fan. Shapes are worked out in local space and turned into world
 * points only as vertices are added. FilledOutline serves both drawing and IsRaycastLocationValid,
 * so the clickable area follows the visible fill.
 */
#include "engine/ui/widgets/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Where a ray from `centre` at `degrees` leaves the rectangle.
Vector2 RayToEdge(Vector2 centre, float degrees, const Rect& r) {
    const float a = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    // The nearest edge the ray heads for gives the distance. From the middle of a 100 by 40
    // rectangle at 45 degrees, the sides are 70.7 away and the top 28.3, so the ray leaves at 20
    // right and 20 up. The 1e-6 limits matter when the centre lies on an edge and the ray runs
    // along it: a rounding error in dy would otherwise give distance 0 and collapse the point onto
    // the centre.
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - centre.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - centre.y) / dy);
    if (t > 1e8f) t = 0;
    return {centre.x + dx * t, centre.y + dy * t};
}

float AngleOf(Vector2 from, Vector2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * Mathf::Rad2Deg;
}

// Counts the edges crossed to the right of the point; an odd count means inside. Comparing with >
// on both ends counts a shared vertex once and skips level edges, which also keeps b.y - a.y from
// being zero in the division.
bool InsidePolygon(const std::vector<Vector2>& poly, Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace

Rect Image::DrawRect() const {
    Rect r = rectTransform().rect();
    if (preserveAspect && sprite && sprite->size().x > 0 && sprite->size().y > 0 && r.width > 0 &&
        r.height > 0) {
        const float spriteRatio = sprite->size().x / sprite->size().y;
        const float rectRatio = r.width / r.height;
        const Vector2 pivot = rectTransform().pivot();
        // Shrinks the side that has room to spare and lets the pivot decide where the gap goes. A
        // 200 by 100 sprite in a 100 by 100 rectangle becomes 50 high, moved up by 25 with a
        // centred pivot.
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    return r;
}

Vector2 Image::Fraction(Vector2 local, const Rect& r) const {
    // A side without extent maps to 0 instead of dividing by zero.
    return {r.width > 0 ? (local.x - r.x) / r.width : 0, r.height > 0 ? (local.y - r.y) / r.height : 0};
}

float Image::FillFraction() const {
    // A fill that is not a number (a damaged stored value) draws as empty rather than as garbage.
    const float amount = fillAmount;
    return std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

// Returns the visible shape in local space, counter-clockwise with y up, or an empty list when
// nothing is filled. Radial shapes begin with the sweep centre, which AddFan needs as the point
// shared by its triangles.
std::vector<Vector2> Image::FilledOutline() const {
    const Rect r = DrawRect();
    const float amount = FillFraction();
    std::vector<Vector2> poly;
    if (type != Type::Filled || amount >= 1) {
        return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    }
    if (amount <= 0) return poly;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect part = r;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * amount;
            if (fillOrigin == 1) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * amount;
            if (fillOrigin == 1) part.y = r.yMax() - part.height;
        }
        return {{part.xMin(), part.yMin()},
                {part.xMax(), part.yMin()},
                {part.xMax(), part.yMax()},
                {part.xMin(), part.yMax()}};
    }
    // Radial fills: a fan from a centre, sweeping from a start direction.
    Vector2 centre = r.center();
    float start = 90, range = 360;
    // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
    // again: -1 becomes 3, a valid index for the tables below.
    const int origin = ((fillOrigin % 4) + 4) % 4;
    if (fillMethod == FillMethod::Radial360) {
        const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = starts[origin];
    } else if (fillMethod == FillMethod::Radial180) {
        range = 180;
        const Vector2 centres[4] = {{r.center().x, r.yMin()},
                                    {r.xMin(), r.center().y},
                                    {r.center().x, r.yMax()},
                                    {r.xMax(), r.center().y}};
        centre = centres[origin];
        // Clockwise sweeps start on the side the clock hand would begin from.
        const float cw[4] = {180, 90, 0, -90};
        // Both directions cover the same half circle from opposite ends. At the bottom edge,
        // clockwise runs from 180 down to 0 and counter-clockwise from 0 up to 180.
        start = fillClockwise ? cw[origin] : cw[origin] - 180;
    } else {
        range = 90;
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        // Here the origins run bottom left, top left, top right, bottom right, and each cw entry
        // is the clockwise starting edge of that corner's quarter. Centres and angles must stay in
        // the same order.
        centre = corners[origin];
        const float cw[4] = {90, 0, -90, 180};
        start = fillClockwise ? cw[origin] : cw[origin] - 90;
    }
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = range * amount;
    std::vector<float> angles;
    // Steps are at most 7.5 degrees apart, with at least two: a sweep of 180 degrees gives 24
    // steps and 25 angles, both ends included.
    const int steps = std::max(2, static_cast<int>(std::ceil(sweep / 7.5f)));
    for (int i = 0; i <= steps; ++i) angles.push_back(sweep * i / steps);
    // The rectangle's corners must be on the outline, or the fan would cut them off.
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    for (const Vector2& c : corners) {
        // In a quarter fill one corner is the centre itself and has no direction from it.
        if (Vector2::Distance(c, centre) < 1e-4f) continue;
        float rel = (AngleOf(centre, c) - start) * direction;
        // Brings the angle travelled from the start into 0 to 360. Clockwise from 90, a corner at
        // 135 gives -45, which becomes 315 and joins only once the sweep has passed it. The strict
        // comparison below leaves out both ends, which the steps already contain.
        rel = std::fmod(std::fmod(rel, 360.0f) + 360.0f, 360.0f);
        if (rel > 0 && rel < sweep) angles.push_back(rel);
    }
    // The corners were appended after the steps, so sorting is needed to put the outline points in
    // sweep order.
    std::sort(angles.begin(), angles.end());
    poly.push_back(centre);
    for (float rel : angles) poly.push_back(RayToEdge(centre, start + direction * rel, r));
    // A clockwise sweep lists its points in the opposite winding to the other outlines. Reversing
    // all but the centre restores the common order and keeps the centre first.
    if (fillClockwise) std::reverse(poly.begin() + 1, poly.end());
    return poly;
}

// Joins the first point to each following pair, so four points make two triangles. This suits
// outlines whose every point can be reached in a straight line from the first. r must be the full
// drawn rectangle, not the filled part: texture coordinates come from the position within it, so a
// partial fill uncovers the sprite instead of squeezing it.
void Image::AddFan(Mesh& mesh, const std::vector<Vector2>& outline, const Rect& r, Color tint) {
    if (outline.size() < 3) return;
    const RectTransform& rt = rectTransform();
    auto vertex = [&](Vector2 local) {
        const Vector2 f = Fraction(local, r);
        const Vector2 uv = sprite ? sprite->Uv(f) : Vector2{f.x, 1 - f.y};
        return Vertex{rt.TransformPoint(local).xy(), tint, uv};
    };
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        mesh.AddTriangle(vertex(outline[0]), vertex(outline[i]), vertex(outline[i + 1]));
    }
}

// Cuts rectangle and sprite into three columns and three rows, so that corners keep their size
// while edges and middle stretch. The sprite must not be null; PopulateMesh checks this first.
void Image::AddSliced(Mesh& mesh, const Rect& r, Color tint) {
    const SpriteBorder& b = sprite->border();
    const Vector2 size = sprite->size();
    // Borders shrink together when the rectangle is smaller than both of them.
    float sx = 1, sy = 1;
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each. The texture cuts below
    // are not scaled, so the whole border art is squeezed in.
    if (b.left + b.right > r.width && b.left + b.right > 0) sx = r.width / (b.left + b.right);
    if (b.bottom + b.top > r.height && b.bottom + b.top > 0) sy = r.height / (b.bottom + b.top);
    const float xs[4] = {r.xMin(), r.xMin() + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.bottom * sy, r.yMax() - b.top * sy, r.yMax()};
    const float us[4] = {0, b.left / size.x, 1 - b.right / size.x, 1};
    const float vs[4] = {0, b.bottom / size.y, 1 - b.top / size.y, 1};
    const RectTransform& rt = rectTransform();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // A border of zero leaves its row or column without extent, and such cells add no
            // quad.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            const Vector2 corners[4] = {
                rt.TransformPoint({xs[i], ys[j]}).xy(), rt.TransformPoint({xs[i + 1], ys[j]}).xy(),
                rt.TransformPoint({xs[i + 1], ys[j + 1]}).xy(), rt.TransformPoint({xs[i], ys[j + 1]}).xy()};
            const Vector2 uvs[4] = {sprite->Uv({us[i], vs[j]}), sprite->Uv({us[i + 1], vs[j]}),
                                    sprite->Uv({us[i + 1], vs[j + 1]}), sprite->Uv({us[i], vs[j + 1]})};
            mesh.AddQuad(corners, uvs, tint);
        }
    }
}

void Image::AddTiles(Mesh& mesh, const Rect& area, Vector2 tile, const Rect& uv, Color tint) {
    if (area.width <= 0 || area.height <= 0 || uv.width <= 0 || uv.height <= 0) return;
    // Too many copies would flood the mesh; past this the copies grow instead.
    constexpr float kMaxTiles = 16384;
    // A tile side must be positive, as it is the loop step below; otherwise the area's own side is
    // used, giving one copy in that direction.
    tile.x = tile.x > 0 ? tile.x : area.width;
    tile.y = tile.y > 0 ? tile.y : area.height;
    const float count = std::ceil(area.width / tile.x) * std::ceil(area.height / tile.y);
    // Scaling both sides by the square root divides the count by the whole ratio: 65536 copies are
    // 4 times the limit, so each side doubles.
    if (count > kMaxTiles) tile = tile * std::sqrt(count / kMaxTiles);
    const RectTransform& rt = rectTransform();
    // The small margin stops rounding from adding a sliver of a copy at the far edge.
    for (float y = area.yMin(); y < area.yMax() - 1e-4f; y += tile.y) {
        const float h = std::min(tile.y, area.yMax() - y);
        for (float x = area.xMin(); x < area.xMax() - 1e-4f; x += tile.x) {
            const float w = std::min(tile.x, area.xMax() - x);
            // The last copy is cut, not squeezed. With tiles of 100 over a width of 250, the third
            // is 50 wide and shows the first half of the texture range.
            const float u1 = uv.x + uv.width * w / tile.x;
            const float v1 = uv.y + uv.height * h / tile.y;
            const Vector2 corners[4] = {rt.TransformPoint({x, y}).xy(), rt.TransformPoint({x + w, y}).xy(),
                                        rt.TransformPoint({x + w, y + h}).xy(),
                                        rt.TransformPoint({x, y + h}).xy()};
            const Vector2 uvs[4] = {sprite->Uv({uv.x, uv.y}), sprite->Uv({u1, uv.y}), sprite->Uv({u1, v1}),
                                    sprite->Uv({uv.x, v1})};
            mesh.AddQuad(corners, uvs, tint);
        }
    }
}

void Image::AddTiled(Mesh& mesh, const Rect& r, Color tint) {
    // A larger multiplier makes smaller tiles: 2 halves them. Zero or less counts as 1.
    const float unit = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1;
    const Vector2 size = sprite->size();
    const SpriteBorder& b = sprite->border();
    if (!b.any()) {
        AddTiles(mesh, r, size * unit, {0, 0, 1, 1}, tint);
        return;
    }
    // Corners keep their size; the edges repeat along their length and the middle both ways.
    float sx = 1, sy = 1;
    if ((b.left + b.right) * unit > r.width && b.left + b.right > 0)
        sx = r.width / ((b.left + b.right) * unit);
    if ((b.bottom + b.top) * unit > r.height && b.bottom + b.top > 0)
        sy = r.height / ((b.bottom + b.top) * unit);
    const float xs[4] = {r.xMin(), r.xMin() + b.left * unit * sx, r.xMax() - b.right * unit * sx, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.bottom * unit * sy, r.yMax() - b.top * unit * sy, r.yMax()};
    const float us[4] = {0, b.left / size.x, 1 - b.right / size.x, 1};
    const float vs[4] = {0, b.bottom / size.y, 1 - b.top / size.y, 1};
    // Size of one repeat of the sprite's centre. When the borders cover the whole sprite, the
    // centre's texture range is empty and AddTiles returns before using this size.
    const Vector2 middle{(size.x - b.left - b.right) * unit, (size.y - b.bottom - b.top) * unit};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            const Rect area{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect uv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            // A part repeats only in the directions it spans the middle.
            const Vector2 tile{i == 1 ? middle.x : area.width, j == 1 ? middle.y : area.height};
            AddTiles(mesh, area, tile, uv, tint);
        }
    }
}

// The order of the checks decides. A material overrides the image type, and Sliced without borders
// or Tiled without a usable sprite falls through to the plain quad at the end.
void Image::PopulateMesh(Mesh& mesh, Color tint) {
    const Rect r = DrawRect();
    if (material) {
        AddRectQuad(mesh, r, tint);
        return;
    }
    if (type == Type::Sliced && sprite && sprite->border().any()) {
        AddSliced(mesh, r, tint);
        return;
    }
    if (type == Type::Tiled && sprite && sprite->size().x > 0 && sprite->size().y > 0) {
        AddTiled(mesh, r, tint);
        return;
    }
    if (type == Type::Filled) {
        AddFan(mesh, FilledOutline(), r, tint);
        return;
    }
    AddFan(mesh, {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}}, r,
           tint);
}

std::shared_ptr<Bitmap> Image::mainTexture() {
    return sprite ? sprite->texture() : nullptr;
}

bool Image::IsRaycastLocationValid(Vector2 world) const {
    if (type != Type::Filled || FillFraction() >= 1) return true;
    const std::vector<Vector2> outline = FilledOutline();
    // An empty fill has no outline and so takes no hits.
    if (outline.size() < 3) return false;
    const Vector3 local = rectTransform().InverseTransformPoint(world);
    return InsidePolygon(outline, local.xy());
}

Vector2 Image::preferredSize() const {
    // Without a sprite the zero size tells LayoutGroup::PreferredSizeOf to keep the rectangle's
    // current size.
    return sprite ? sprite->size() : Vector2{0, 0};
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    // Both anchors are brought to one point first, so that the size delta set next is the full
    // size and not an addition to a stretched rectangle.
    rt.SetAnchors(rt.anchorMin(), rt.anchorMin());
    rt.SetSizeDelta(sprite->size());
}

}  // namespace engine
