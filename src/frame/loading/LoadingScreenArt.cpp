/*
 * Builds the loading picture out of plain UI objects: a maze of coloured blocks, a title and a
 * progress bar. Place positions each piece from its parent's centre, apart from the bar's fill,
 * which stretches with the bar. Build returns that fill so that the caller can drive it.
 */
#include "frame/loading/LoadingScreenArt.h"

#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kWall = Color::FromRgba8(120, 200, 230);
const Color kTrail = Color::FromRgba8(255, 196, 80);

// With both anchors on one point the size delta is the actual size, and with the pivot in the
// middle the position is that of the object's centre. An existing rect transform is reused.
engine::RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}

engine::Image& Block(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                     Color color) {
    GameObject& object = GameObject::Create(name, &parent);
    Place(object, {0.5f, 0.5f}, position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    // The art takes no part in hit testing, so it does not catch touches.
    image.raycastTarget = false;
    return image;
}

// A four-by-four maze seen from above: its outer wall with the way in and out, a few inner walls, and
// the path through it with the token at its head.
void DrawMaze(GameObject& parent) {
    GameObject& maze = GameObject::Create("MazeArt", &parent);
    // Four cells of 60 make 240. Block positions are measured from the maze's centre, so the grid
    // runs from -120 to 120 both ways.
    Place(maze, {0.5f, 0.5f}, {0, 40}, {240, 240});
    const float cell = 60;
    const float wall = 8;
    const float half = 120;
    // Outer wall, open at the bottom left (in) and the top right (out).
    Block(maze, "wall-top", {-cell / 2, half}, {3 * cell + wall, wall}, kWall);
    // 3 * 60 + 8 = 188 centred on 30 spans -64 to 124, which leaves the first column open. The top
    // wall mirrors this and leaves the last column open.
    Block(maze, "wall-bottom", {cell / 2, -half}, {3 * cell + wall, wall}, kWall);
    // The extra wall thickness makes the side 248 long, so it covers the corners where it meets
    // the top and bottom walls.
    Block(maze, "wall-left", {-half, 0}, {wall, 4 * cell + wall}, kWall);
    Block(maze, "wall-right", {half, 0}, {wall, 4 * cell + wall}, kWall);
    // Inner walls.
    Block(maze, "wall-1", {-cell, -cell / 2}, {wall, 2 * cell}, kWall);
    Block(maze, "wall-2", {0, cell / 2}, {wall, 2 * cell}, kWall);
    Block(maze, "wall-3", {cell, -cell / 2}, {wall, 2 * cell}, kWall);
    Block(maze, "wall-4", {cell / 2, cell}, {cell, wall}, kWall);
    // The way through: up the first column, across, down, across and up to the exit.
    const float trail = 12;
    // Cell centres lie at -90, -30, 30 and 90, so 1.5 cells left of the middle is the first
    // column.
    Block(maze, "trail-1", {-1.5f * cell, 0}, {trail, 4 * cell}, kTrail);
    // The added trail width squares off the turns: 72 centred on -60 spans -96 to -24, the outer
    // edges of the two upright pieces it joins.
    Block(maze, "trail-2", {-cell, 1.5f * cell}, {cell + trail, trail}, kTrail);
    Block(maze, "trail-3", {-cell / 2, 0}, {trail, 3 * cell}, kTrail);
    Block(maze, "trail-4", {0, -1.5f * cell}, {cell + trail, trail}, kTrail);
    Block(maze, "trail-5", {cell / 2, 0}, {trail, 3 * cell}, kTrail);
    engine::Image& token = Block(maze, "token", {cell / 2, 1.5f * cell}, {30, 30}, kTrail);
    // Corners of half the side turn the square into a disc; it is created last, so it lies over
    // the trail.
    token.sprite = engine::ShapeSprites::RoundedRect(60, 60, 30);
}

}  // namespace

engine::Image& LoadingScreenArt::Build(GameObject& screen) {
    DrawMaze(screen);

    GameObject& title = GameObject::Create("Title", &screen);
    Place(title, {0.5f, 0.5f}, {0, 240}, {560, 110});
    auto& text = title.AddComponent<engine::Text>();
    text.text = "Corridors";
    text.fontSize = 76;
    text.color = Color::white();
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;

    GameObject& bar = GameObject::Create("ProgressBar", &screen);
    Place(bar, {0.5f, 0.5f}, {0, -190}, {420, 28});
    auto& track = bar.AddComponent<engine::Image>();
    // Made at twice the displayed 420 by 28, with corners of half its height for round ends.
    track.sprite = engine::ShapeSprites::RoundedRect(840, 56, 28);
    track.color = Color::FromRgba8(52, 60, 84);
    track.raycastTarget = false;
    GameObject& fill = GameObject::Create("Fill", &bar);
    auto& rect = fill.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    // The anchors follow the whole bar, so the negative delta makes the fill 8 smaller each way:
    // 412 by 20.
    rect.SetSizeDelta({-8, -8});
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.sprite = engine::ShapeSprites::RoundedRect(824, 40, 20);
    fillImage.color = kTrail;
    // A filled image shows only part of itself, so progress is set through fillAmount without
    // resizing: 0.5 shows half the width.
    fillImage.type = engine::Image::Type::Filled;
    fillImage.fillMethod = engine::Image::FillMethod::Horizontal;
    fillImage.fillAmount = 0;
    fillImage.raycastTarget = false;
    // The fill belongs to the object tree under the screen, so the reference is valid only as long
    // as that object exists.
    return fillImage;
}

}  // namespace game
