#pragma once
// Runs the UI each frame: fits root canvases to the screen, runs layout groups, brings every rectangle's
// placement up to date, and draws every active canvas tree in sibling order (canvases, and particles, by
// sorting layer and order). The same ordered list answers pointer hits, top-most first.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SortingLayer.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RenderTexture;
class Renderer;

struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the nearest canvas above the graphic
    float alpha = 1;           // canvas groups and cross-fades, times the colour's own alpha later
    std::optional<Rect> clip;  // world rectangle of the masks above
    bool draw = true;          // false for a mask that hides its own graphic
    bool blocksRaycasts = true;
    bool interactable = true;
    int sortingOrder = 0;
    int sortingLayer = 0;  // the layer's place back to front

    SortingKey sorting() const { return {sortingLayer, sortingOrder}; }
};

class UiSystem {
public:
    UiSystem();
    static UiSystem& Get();

    Color backgroundColor = Color::FromRgba8(24, 28, 40);

    // Scalers, layout groups and placements of every canvas.
    void UpdateCanvases();
    // Draws all screen canvases (and canvases with a target texture into their textures).
    void Draw(Renderer& renderer);
    // Everything the root canvas draws, in drawing order (back to front).
    std::vector<DrawItem> CollectDrawItems(Canvas& root) const;
    // Every screen canvas's items, in drawing order across canvases.
    std::vector<DrawItem> CollectScreenItems() const;
    // Draws a subtree alone into a texture; `world` is the rectangle that maps onto the whole texture. When
    // `include` is given, a descendant it refuses is left out together with its own children (the board
    // draws only the objects tagged for its wall pass this way, without copying them).
    using ObjectFilter = std::function<bool(const GameObject&)>;
    void RenderSubtree(Renderer& renderer, GameObject& root, RenderTexture& target, Rect world,
                       Color clear = Color::clear(), const ObjectFilter& include = {});
    // Draws a canvas into a texture at the texture's size now, whatever its targetTexture.
    void RenderCanvasTo(Renderer& renderer, Canvas& canvas, RenderTexture& target,
                        Color clear = Color::clear());

    // Raised after each frame was drawn, with the renderer (screenshots).
    Event<Renderer&>& frameDrawn() { return frameDrawn_; }

private:
    void Collect(GameObject& object, const DrawItem& state, std::vector<DrawItem>& out, bool isRoot,
                 const ObjectFilter* include = nullptr) const;
    void DrawItems(Renderer& renderer, const std::vector<DrawItem>& items);
    std::vector<Canvas*> RootCanvases() const;

    Subscription beforeUpdate_;
    Subscription afterLateUpdate_;
    Event<Renderer&> frameDrawn_;
};

}  // namespace engine
