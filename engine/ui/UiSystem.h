#pragma once
// Runs the UI each frame: fits root canvases to the screen, runs layout groups, brings every rectangle's
// placement up to date, and draws every active canvas tree in sibling order (canvases, and particles, by
// sorting layer and order). The same ordered list answers pointer hits, top-most first.
//
// A frame costs what changed: the layout pass runs only after a size, text, activation or tree change
// (FrameChanges); a frame in which nothing changed is not drawn at all, and on a surface that keeps its
// pixels only the parts of the screen where graphics changed are drawn again. Each graphic keeps its
// triangles while it and the transforms above it stay as they are; plain rectangles are filled and copied
// instead of drawn as triangles.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/RaycastTargets.h"
#include "engine/render/SortingLayer.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Mask;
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
    int clipChain = -1;  // the masks above, for redrawing a kept list after masks moved
};

// What a subtree drawn alone into a texture shows of what is switched off on screen, so a pass can draw
// parts the screen never shows without switching them on and off around each drawing (every switch costs
// the next frame a layout pass and a new list of what to draw).
struct SubtreeSwitchedOff {
    bool root = false;              // the root is drawn even while it is inactive itself
    bool includedGraphics = false;  // so are the graphics of the descendants the filter takes, while disabled
};

// Which descendants a subtree drawn alone into a texture takes.
class ObjectFilter {
public:
    ObjectFilter() = default;
    template <class F, std::enable_if_t<!std::is_same_v<std::decay_t<F>, ObjectFilter> &&
                                            std::is_invocable_r_v<bool, F&, const GameObject&>,
                                        int> = 0>
    ObjectFilter(F test) : test_(std::move(test)) {}  // implicit: a lambda stands for its filter
    // The objects with this tag. The walk compares the tag itself: a board asks about thousands of
    // objects, and a call through a function object for each costs more than the comparison.
    static ObjectFilter Tagged(std::string tag);

    explicit operator bool() const { return tagged_ || static_cast<bool>(test_); }
    bool operator()(const GameObject& object) const;
    // The tag asked for, or null for a filter by function.
    const std::string* tag() const { return tagged_ ? &tag_ : nullptr; }

private:
    std::function<bool(const GameObject&)> test_;
    std::string tag_;
    bool tagged_ = false;
};

class UiSystem : public RaycastTargets {
public:
    // Registers itself as what the runtime's pointer events land on.
    UiSystem();
    static UiSystem& Get();

    Color backgroundColor = Color::FromRgba8(24, 28, 40);

    // Scalers, layout groups and placements of every canvas; skipped while no size, text or tree changed
    // since the last pass, unless forced.
    void UpdateCanvases(bool force = false);
    // Draws all screen canvases (and canvases with a target texture into their textures).
    void Draw(Renderer& renderer);
    // Everything the root canvas draws, in drawing order (back to front).
    std::vector<DrawItem> CollectDrawItems(Canvas& root) const;
    // Every screen canvas's items, in drawing order across canvases.
    std::vector<DrawItem> CollectScreenItems() const;
    // The items pointer hits may land on, in drawing order: subtrees that are inactive, block no raycasts
    // or have their raycaster switched off are not entered at all.
    std::vector<DrawItem> CollectRaycastItems() const;
    // Lays out what changed, so pointer hits see this frame's placement.
    void PrepareHits() override { UpdateCanvases(); }
    // Every graphic under the point that takes pointer hits, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const override;

    // Graphics cross-fading now; the frame advances only these.
    void AddFading(Graphic& graphic);
    // Frames drawn and frames skipped because nothing changed since the last drawn one.
    int drawnFrames() const { return drawnFrames_; }
    int skippedFrames() const { return skippedFrames_; }
    // Screen pictures redrawn only in the changed parts.
    int partialFrames() const { return partialFrames_; }
    // Lists of what to draw collected again whole, and those collected again only where they changed.
    int wholeLists() const { return wholeLists_; }
    int partLists() const { return partLists_; }
    // Whole redraws only, as before the changed-parts drawing (benchmarks compare both).
    bool drawChangedPartsOnly = true;
    // Draws a subtree alone into a texture; `world` is the rectangle that maps onto the whole texture. When
    // `include` is given, a descendant it refuses is left out together with its own children (the board
    // draws only the objects tagged for its wall pass this way, without copying them).
    using ObjectFilter = engine::ObjectFilter;
    // `drawn` says what it shows of what is switched off on screen.
    void RenderSubtree(Renderer& renderer, GameObject& root, RenderTexture& target, Rect world,
                       Color clear = Color::clear(), const ObjectFilter& include = {},
                       SubtreeSwitchedOff drawn = {});
    // The same drawing spread over several calls, for pictures too large to draw in one frame: the call
    // for `part` draws that part of the subtree's list, each part `perPart` graphics long, over what the
    // earlier parts drew (part 0 clears the texture first), and says how many parts the whole takes.
    // Called for parts 0, 1, ... in turn while the subtree stays as it was, the parts make exactly the
    // picture one RenderSubtree makes.
    int RenderSubtreePart(Renderer& renderer, GameObject& root, RenderTexture& target, Rect world, int part,
                          std::size_t perPart, Color clear = Color::clear(), const ObjectFilter& include = {},
                          SubtreeSwitchedOff drawn = {});

private:
    struct CollectRules {
        const ObjectFilter* include = nullptr;  // a descendant it refuses is left out with its children
        bool forRaycast = false;
        SubtreeSwitchedOff drawn;
    };
    // `top`: the object the walk started from, which no filter is asked about.
    void Collect(GameObject& object, const DrawItem& state, std::vector<DrawItem>& out, bool isRoot,
                 const CollectRules& rules, bool top = false) const;
    void CollectOwn(GameObject& object, const DrawItem& state, std::vector<DrawItem>& out, bool isRoot,
                 const CollectRules& rules, bool top = false) const;
    // The object's own graphics: the one it holds, or, given null, each of its graphics.
    static void AddGraphics(GameObject& object, Graphic* onlyGraphic, const DrawItem& state, const Mask* mask,
                            const CollectRules& rules, bool top, std::vector<DrawItem>& out);
    // Collects a subtree whose place in the screen's list is kept, noting that place.
    void CollectNoted(GameObject& object, const DrawItem& state, std::vector<DrawItem>& out) const;
    // The screen's list collected whole, with the places of the subtrees kept.
    void CollectScreenList();
    // Collects again only the kept subtrees holding what changed and puts them in their places; false
    // when the list must be collected whole (and then the subtrees that changed are kept from now on).
    // `kept`: as KeepsOrderOfLastPicture.
    bool CollectChangedSubtrees(const std::vector<Handle<GameObject>>& changed,
                                const std::vector<Canvas*>& roots, bool& kept);
    // The screen's list from the list in tree order, when that is not in drawing order.
    void SortTreeItems();
    // The mask's rectangle clips what lies below it.
    void EnterMask(GameObject& object, DrawItem& state) const;
    // Draws the items; with a background, the target is cleared first unless an opaque item covers it,
    // and nothing under the top-most such item is drawn.
    // `cachesFresh`: the graphics' cached shapes were brought up to date this frame already.
    void DrawItems(Renderer& renderer, const std::vector<DrawItem>& items, const Color* background = nullptr,
                   bool cachesFresh = false);
    // On a surface that keeps its pixels, the screen is redrawn only where graphics changed; false when
    // the whole screen must be drawn.
    // Always notes what each graphic looks like now, so the next picture can compare.
    bool DrawChangedParts(Renderer& renderer, const std::vector<DrawItem>& items, bool allowed);
    std::vector<Canvas*> RootCanvases() const;
    // Lays out only the branches of the objects that changed, in the canvases that hold them.
    void LayOutBranches(const std::vector<Handle<GameObject>>& changed, const std::vector<Canvas*>& roots);
    void AdvanceFades();
    static void RefreshCache(Graphic& graphic, std::uint64_t key, Color tint);
    // Draws a graphic from its cache: through its material when it has one, else as a filled or copied
    // rectangle or as its mesh. The whole picture and a redraw of its changed parts both draw this way.
    static void DrawCached(Renderer& renderer, Graphic& graphic, const std::optional<Rect>& clip);
    void RefreshClips(std::vector<DrawItem>& items) const;
    // A list collected anew (text, activation or order changed somewhere) can still have only its changed
    // parts redrawn while the graphics it shares with the last picture keep their order: graphics that
    // came are drawn where they are, and the places of those that went are noted as damage.
    bool KeepsOrderOfLastPicture(const std::vector<DrawItem>& items);
    // Kept once per collected list, not per frame: the list stays as it is until it is collected anew.
    void NotePictureGraphics();

    std::vector<Handle<Graphic>> fading_;
    mutable std::vector<Handle<Canvas>> canvases_;
    mutable std::uint64_t canvasesStructure_ = 0;
    mutable std::vector<std::vector<GameObject*>> clipChains_;  // mask objects, outermost first
    std::vector<DrawItem> screenItems_;
    std::uint64_t screenItemsStructure_ = 0;
    std::uint64_t layoutSeen_ = 0, pictureSeen_ = 0, wholeLayoutSeen_ = 0;
    std::vector<GameObject*> laidOutRoots_;  // the root canvases' objects at the last pass
    Vector2Int layoutScreen_, pictureScreen_;
    const Renderer* pictureRenderer_ = nullptr;
    int drawnFrames_ = 0, skippedFrames_ = 0;
    int partialFrames_ = 0;
    int wholeLists_ = 0, partLists_ = 0;
    int screenPicture_ = 0;          // counts screen pictures drawn
    bool screenPartsValid_ = false;  // the list and the surface match the last picture
    // The graphics of the list last collected, in drawing order, each with its serial and where it was
    // on the screen in the last picture (a graphic may be gone by the time the list is collected again).
    struct PictureGraphic {
        const Graphic* graphic;
        std::uint64_t serial;
        Rect bounds;
        bool shown = false;
    };
    std::vector<PictureGraphic> pictureGraphics_;
    std::vector<Rect> leftDamage_;  // places of graphics that left the list since the last picture

    // Where the subtrees of objects marked `drawRangeKept` sit in the screen's list, in tree order, with
    // the state the walk brought to each; valid while the list needed no sorting.
    struct KeptRange {
        const GameObject* object;
        std::size_t begin, end;  // items of the subtree
        int depth;               // kept ranges around this one
        DrawItem state;
        int child = -1;  // which child of the kept range around it holds it, where that one notes its children
        // For an object with many children (the cells of a board): where each child's items begin, the
        // end last, and the state the walk brings to them, so one child can be collected alone.
        std::vector<std::size_t> childStarts;
        DrawItem childState;
    };
    mutable std::vector<KeptRange> keptRanges_;
    mutable std::vector<KeptRange>* rangesOut_ = nullptr;
    mutable bool notingRanges_ = false;
    mutable std::size_t rangeBase_ = 0;
    mutable int rangeDepth_ = 0;
    mutable int rangeChild_ = -1;
    mutable std::vector<std::size_t>* childStartsOut_ = nullptr;
    mutable DrawItem* childStateOut_ = nullptr;
    bool rangesValid_ = false;
    // The list in tree order where it differs from the drawing order (particles drawn in their own
    // order); empty while the screen's list is in tree order itself.
    std::vector<DrawItem> treeItems_;
    bool treeIsScreen_ = true;
    std::vector<Handle<GameObject>> keptObjects_;  // what is marked, oldest first
    std::vector<const Canvas*> listedRoots_;       // the root canvases the list was collected from
    std::uint64_t wholeStructureSeen_ = 0;
    std::size_t clipChainsAtWhole_ = 0;

    Subscription beforeUpdate_;
    Subscription afterLateUpdate_;
};

}  // namespace engine
