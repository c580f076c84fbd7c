/*
 * Draws one board cell of each design from flat polygons, bars and ring sectors, and hands the
 * builders to the engine's template registry by name. Registration only stores the functions. A
 * cell builder, when run, sizes the root it is given, then adds floor, walls, trail pieces where
 * the design has them, and a middle, as named children. Shape coordinates count from the root's
 * own middle with y upward, so a wall and the trail piece leading to it can be computed from the
 * same corner points.
 */
#include "board/scene/CellTemplates.h"

#include <cmath>
#include <string>

#include "board/geometry/BoardGeometry.h"
#include "board/scene/ShapeGraphic.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kFloor{0.93f, 0.94f, 0.97f, 1.0f};
const Color kWall{0.16f, 0.18f, 0.28f, 1.0f};
const Color kLine{0.98f, 0.62f, 0.16f, 1.0f};

// The name is the key by which other code finds the child later, so renaming a part here breaks
// those look-ups. No position is set, which leaves the part at the parent's middle unless the
// caller moves it.
GameObject& Part(GameObject& parent, const char* name, Vector2 size) {
    GameObject& child = GameObject::Create(name, &parent);
    engine::EnsureRectTransform(child).SetSizeDelta(size);
    return child;
}

// Shapes do not take pointer hits, so a press on a cell's picture is not caught by its floor or
// walls.
ShapeGraphic& Shape(GameObject& object, Color color) {
    ShapeGraphic& shape = object.AddComponent<ShapeGraphic>();
    shape.color = color;
    shape.raycastTarget = false;
    return shape;
}

// The outline has to be convex. The cell builders all list their corners counter-clockwise, and a
// new cell should keep to that.
void Floor(GameObject& root, Vector2 size, const std::vector<Vector2>& outline) {
    Shape(Part(root, "bg", size), kFloor).SetConvexPolygon(outline);
}

// The part is a mere square of the wall's thickness; the bar's real extent comes from a and b,
// which are given in the root's coordinates.
void WallBar(GameObject& root, const char* name, Vector2 a, Vector2 b, float thickness) {
    Shape(Part(root, name, {thickness, thickness}), kWall).SetBar(a, b, thickness);
}

// A trail piece from the middle of the cell to the middle of a side, hidden until the token passes.
void Line(GameObject& root, const char* name, Vector2 sideMiddle, float thickness) {
    GameObject& line = Part(root, name, {thickness, thickness});
    Shape(line, kLine).SetBar({0, 0}, sideMiddle, thickness);
    line.SetActive(false);
}

// The cell's middle, where ice and teleporters take their place and turn; drawn only when they give it
// a picture.
GameObject& Center(GameObject& root, Vector2 size, float turn) {
    GameObject& center = Part(root, "center", size);
    auto& image = center.AddComponent<engine::Image>();
    image.color = Color(1, 1, 1, 0);
    image.raycastTarget = false;
    center.transform().localEulerAngles = {0, 0, turn};
    return center;
}

// Trail pieces end at these midpoints. The hexagon's upper right side runs from (0, 208) to (180,
// 104), so its piece ends at (90, 156).
Vector2 Mid(Vector2 a, Vector2 b) {
    return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f};
}

// A square cell gets no trail pieces, because square boards draw their trail as separate line
// segments.
void BuildSquare(GameObject& root) {
    const float h = 104.0f;
    const float t = 14.0f;
    engine::EnsureRectTransform(root).SetSizeDelta({208, 208});
    Floor(root, {208, 208}, {{-h, -h}, {h, -h}, {h, h}, {-h, h}});
    WallBar(root, "Left", {-h, -h}, {-h, h}, t);
    WallBar(root, "Right", {h, -h}, {h, h}, t);
    WallBar(root, "Up", {-h, h}, {h, h}, t);
    WallBar(root, "Down", {-h, -h}, {h, -h}, t);
    // The middle is 208 - 14 = 194 wide, which leaves 7 on each side, half a wall's thickness.
    Center(root, {2 * h - t, 2 * h - t}, 0);
}

// The hexagon stands on a corner and is practically regular: its upright sides are 208 long and
// its slanted ones about 207.9. Each side's wall and trail piece must use the same two corners, or
// the trail would miss the side's middle.
void BuildHexa(GameObject& root) {
    const Vector2 top{0, 208}, upRight{180, 104}, downRight{180, -104}, bottom{0, -208}, downLeft{-180, -104},
        upLeft{-180, 104};
    const float t = 22.0f;
    engine::EnsureRectTransform(root).SetSizeDelta({360, 416});
    Floor(root, {360, 416}, {bottom, downRight, upRight, top, upLeft, downLeft});
    WallBar(root, "Left", downLeft, upLeft, t);
    WallBar(root, "Right", downRight, upRight, t);
    WallBar(root, "UpRight", top, upRight, t);
    WallBar(root, "RightDown", downRight, bottom, t);
    WallBar(root, "DownLeft", bottom, downLeft, t);
    WallBar(root, "LeftUp", upLeft, top, t);
    Line(root, "lineL", Mid(downLeft, upLeft), t);
    Line(root, "lineR", Mid(downRight, upRight), t);
    Line(root, "lineUR", Mid(top, upRight), t);
    Line(root, "lineRD", Mid(downRight, bottom), t);
    Line(root, "lineDL", Mid(bottom, downLeft), t);
    Line(root, "lineLU", Mid(upLeft, top), t);
    Center(root, {360 - t, 416 - t}, 0);
}

// One routine serves four templates. The thin variant is slightly larger, 212 by 182 against 208
// by 180, and has bars of 8 instead of 14.
void BuildTriangle(GameObject& root, bool pointsDown, bool thin) {
    const float w = thin ? 212.0f : 208.0f;
    const float h = thin ? 182.0f : 180.0f;
    const float t = thin ? 8.0f : 14.0f;
    engine::EnsureRectTransform(root).SetSizeDelta({w, h});
    // Corners: the flat side's two ends and the tip.
    const float flat = pointsDown ? h / 2.0f : -h / 2.0f;
    // For the plain upward cell flat is -90, giving left (-104, -90), right (104, -90) and tip (0,
    // 90). A downward cell only changes the sign of the y values, so left and right keep their
    // sides.
    const Vector2 left{-w / 2.0f, flat}, right{w / 2.0f, flat}, tip{0, -flat};
    Floor(root, {w, h},
          pointsDown ? std::vector<Vector2>{tip, right, left} : std::vector<Vector2>{left, right, tip});
    WallBar(root, "Left", left, tip, t);
    WallBar(root, "Right", right, tip, t);
    // The flat side is named after where it lies, so an upward cell has no "Up" child and a
    // downward one no "Down".
    WallBar(root, pointsDown ? "Up" : "Down", left, right, t);
    Line(root, "lineL", Mid(left, tip), t);
    Line(root, "lineR", Mid(right, tip), t);
    Line(root, pointsDown ? "lineU" : "lineD", Mid(left, right), t);
    // A downward cell's middle is turned half round, so what sits there points the cell's way.
    Center(root, {w - 2 * t, h - 2 * t}, pointsDown ? 180.0f : 0.0f);
}

// A ring cell spans from straight up clockwise by one angle step; the board turns it into place.
void BuildCircle(GameObject& root, int ring) {
    const float step = CircleAngleStep(ring);
    const float inner = RingInnerRadius(ring);
    const float outer = RingOuterRadius(ring);
    const float t = 6.0f;
    // The root spans the whole disc out to this ring and is centred on the disc, not on the cell,
    // so turning the root carries the cell round its ring.
    engine::EnsureRectTransform(root).SetSizeDelta({2 * outer, 2 * outer});
    // Angles are in degrees and grow counter-clockwise, so a clockwise span starts at the smaller
    // angle. With straight up at 90 and a step of 60, the cell covers 30 to 90.
    const float from = kRingCellStartAngle - step;
    const float to = kRingCellStartAngle;
    ShapeGraphic& floor = Shape(Part(root, "bg", {2 * outer, 2 * outer}), kFloor);
    floor.SetAnnularSector(inner, outer, from, to);
    const auto at = [](float radius, float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        return Vector2{radius * std::cos(r), radius * std::sin(r)};
    };
    WallBar(root, "Left", at(inner, to), at(outer, to), t);
    WallBar(root, "Right", at(inner, from), at(outer, from), t);
    // The innermost ring has no "Down" child, so a look-up of that wall must expect to find
    // nothing there.
    if (ring >= 2) {
        Shape(Part(root, "Down", {t, t}), kWall).SetAnnularSector(inner - t / 2, inner + t / 2, from, to);
    }
    // On these rings the outer edge consists of two walls that can be shown separately. With a
    // start angle of 90 and a step of 30, "Up" covers 75 to 90 and "Up2" covers 60 to 75.
    const bool splitOuter = ring == 2 || ring == 3 || ring == 6;
    const float middle = kRingCellStartAngle - step / 2.0f;
    Shape(Part(root, "Up", {t, t}), kWall)
        .SetAnnularSector(outer - t / 2, outer + t / 2, splitOuter ? middle : from, to);
    if (splitOuter) {
        Shape(Part(root, "Up2", {t, t}), kWall).SetAnnularSector(outer - t / 2, outer + t / 2, from, middle);
    }
    GameObject& center = Part(root, "center", {kRingWidth * 0.6f, kRingWidth * 0.6f});
    auto& centerImage = center.AddComponent<engine::Image>();
    // The dot sprite is made on the first build and shared by all ring cells after that.
    static const auto dot = engine::ShapeSprites::Circle(32);
    centerImage.sprite = dot;
    centerImage.color = Color(1, 1, 1, 0);
    centerImage.raycastTarget = false;
    // Here the root's origin is the middle of the disc, so the cell's middle has to be moved out
    // to half way between the two radii, at half the angle step.
    const Vector2 c = at((inner + outer) / 2.0f, middle);
    engine::EnsureRectTransform(center).SetAnchoredPosition(c);
}

void BuildCircleDot(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({11, 11});
    std::vector<Vector2> outline;
    for (int i = 0; i < 16; ++i) {
        // Sixteen corners, one every 22.5 degrees, approximate a circle of radius 5.5: corner 0 is
        // (5.5, 0) and corner 4 is (0, 5.5).
        const float r = static_cast<float>(i) * 3.14159265358979f / 8.0f;
        outline.push_back({5.5f * std::cos(r), 5.5f * std::sin(r)});
    }
    Shape(root, kWall).SetConvexPolygon(outline);
}

}  // namespace

void RegisterCellTemplates() {
    // The first name stands for the whole set, so a new template belongs below this test with the
    // others.
    if (engine::Templates::Exists("cellPrefab")) return;
    engine::Templates::Register("cellPrefab", BuildSquare);
    engine::Templates::Register("cellPrefabHexa", BuildHexa);
    engine::Templates::Register("cellPrefabTriangleUp",
                                [](GameObject& r) { BuildTriangle(r, false, false); });
    engine::Templates::Register("cellPrefabTriangleDown",
                                [](GameObject& r) { BuildTriangle(r, true, false); });
    engine::Templates::Register("cellPrefabTriangleUpThin",
                                [](GameObject& r) { BuildTriangle(r, false, true); });
    engine::Templates::Register("cellPrefabTriangleDownThin",
                                [](GameObject& r) { BuildTriangle(r, true, true); });
    for (int ring = 1; ring <= kMaxRings; ++ring) {
        // The ring number is captured by value because the builder can run long after this loop
        // has ended.
        engine::Templates::Register("cellPrefabCircle" + std::to_string(ring),
                                    [ring](GameObject& r) { BuildCircle(r, ring); });
    }
    engine::Templates::Register(kCircleDotTemplate, BuildCircleDot);
}

}  // namespace game
