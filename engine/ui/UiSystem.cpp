#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_set>

#include "engine/core/FrameChanges.h"
#include "engine/core/RuntimeService.h"
#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/SceneOrder.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

using namespace ui_parts;

namespace {

// Fits and lays out the object and what it holds; true when any of them has a fitter or a layout group
// (only then can the pass have moved a rectangle). One look at each object's components, without lists:
// a large board holds tens of thousands of objects and almost none of them drives a layout.
bool RunLayout(GameObject& object) {
    if (!object.activeSelf()) return false;
    bool drives = false;
    const auto& components = object.components();
    if (components.size() > 1) {
        std::vector<ContentSizeFitter*> fitters;
        std::vector<LayoutGroup*> groups;
        for (std::size_t i = 1; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->uiRole() != UiRole::None) continue;
            if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c)) {
                fitters.push_back(fitter);
            } else if (auto* group = dynamic_cast<LayoutGroup*>(c)) {
                groups.push_back(group);
            }
        }
        drives = !fitters.empty() || !groups.empty();
        for (auto* fitter : fitters) {
            if (fitter->enabled()) fitter->Fit();
        }
        for (auto* group : groups) {
            if (group->enabled()) group->ApplyLayout();
        }
    }
    for (GameObject* child : object.children()) drives = RunLayout(*child) || drives;
    return drives;
}

}  // namespace

ObjectFilter ObjectFilter::Tagged(std::string tag) {
    ObjectFilter filter;
    filter.tag_ = std::move(tag);
    filter.tagged_ = true;
    return filter;
}

bool ObjectFilter::operator()(const GameObject& object) const {
    if (tagged_) return object.CompareTag(tag_);
    return test_ && test_(object);
}

UiSystem::UiSystem() {
    RaycastTargets::Register(*this);
    Runtime& runtime = Runtime::Current();
    beforeUpdate_ = runtime.AddFrameHook(FramePhase::BeforeUpdate, [this] { UpdateCanvases(); });
    afterLateUpdate_ = runtime.AddFrameHook(FramePhase::AfterLateUpdate, [this] {
        AdvanceFades();
        UpdateCanvases();
        if (Renderer* renderer = Renderer::Main()) {
            // Nothing changed since the last picture: it stays as it is, undrawn.
            const bool same = FrameChanges::picture() == pictureSeen_ && renderer == pictureRenderer_ &&
                              renderer->screenSize() == pictureScreen_;
            if (same) {
                ++skippedFrames_;
            } else {
                Draw(*renderer);
                pictureSeen_ = FrameChanges::picture();
                pictureRenderer_ = renderer;
                pictureScreen_ = renderer->screenSize();
                ++drawnFrames_;
            }
        }
    });
}

void UiSystem::AddFading(Graphic& graphic) {
    for (const auto& g : fading_) {
        if (g.get() == &graphic) return;
    }
    fading_.emplace_back(&graphic);
}

void UiSystem::AdvanceFades() {
    if (fading_.empty()) return;
    const auto list = fading_;
    for (const auto& g : list) {
        if (g && g->isActiveAndEnabled()) g->AdvanceFade(Time::deltaTime, Time::unscaledDeltaTime);
    }
    std::erase_if(fading_, [](const Handle<Graphic>& g) { return !g || !g->fading(); });
}

UiSystem& UiSystem::Get() {
    return RuntimeService<UiSystem>::Get();
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    // Canvases are put in order again only after the tree changed, from the kept list of every canvas.
    if (canvasesStructure_ != FrameChanges::structure()) {
        canvases_.clear();
        for (Canvas* c : InSceneOrder(Listed<Canvas>::all())) canvases_.emplace_back(c);
        canvasesStructure_ = FrameChanges::structure();
    }
    std::vector<Canvas*> roots;
    for (const auto& handle : canvases_) {
        Canvas* c = handle.get();
        if (c && c->isRootCanvas()) roots.push_back(c);
    }
    return roots;
}

namespace {

bool DrivesLayout(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (dynamic_cast<const LayoutGroup*>(c.get()) || dynamic_cast<const ContentSizeFitter*>(c.get()))
            return true;
    }
    return false;
}

// The highest object whose layout a change of `object` can reach: the object itself, and each parent
// above it that arranges its children or sizes itself by them.
GameObject& BranchOf(GameObject& object) {
    GameObject* branch = &object;
    while (GameObject* parent = branch->parent()) {
        if (!DrivesLayout(*parent)) break;
        branch = parent;
    }
    return *branch;
}

void FitCanvas(Canvas& canvas) {
    if (auto* scaler = canvas.GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        scaler->Apply();
    } else {
        canvas.FitToScreen();
    }
}

// Fits a root canvas to its screen, camera or texture; true when that moved or resized it.
bool RefitCanvas(Canvas& canvas) {
    RectTransform& rt = canvas.rectTransform();
    const Vector2 size = rt.sizeDelta(), position = rt.anchoredPosition();
    const Vector3 scale = rt.localScale;
    FitCanvas(canvas);
    return !(rt.sizeDelta() == size) || !(rt.anchoredPosition() == position) ||
           !(Vector3(rt.localScale) == scale);
}

void LayOutCanvas(Canvas& canvas) {
    FitCanvas(canvas);
    RectTransform::SyncTree(canvas.gameObject());
    RunLayout(canvas.gameObject());
    RectTransform::SyncTree(canvas.gameObject());
}

}  // namespace

void UiSystem::UpdateCanvases(bool force) {
    const Vector2Int screen{Screen::width(), Screen::height()};
    if (!force && FrameChanges::layout() == layoutSeen_ && screen == layoutScreen_) return;
    const std::vector<Canvas*> roots = RootCanvases();
    std::vector<GameObject*> rootObjects;
    rootObjects.reserve(roots.size());
    for (Canvas* canvas : roots) rootObjects.push_back(&canvas->gameObject());
    const auto branches = FrameChanges::TakeLayoutBranches();
    // A new screen size, a change no object was named for, or a canvas come or gone: everything.
    const bool whole = force || screen != layoutScreen_ || FrameChanges::wholeLayout() != wholeLayoutSeen_ ||
                       rootObjects != laidOutRoots_;
    if (whole) {
        for (Canvas* canvas : roots) LayOutCanvas(*canvas);
    } else {
        LayOutBranches(branches, roots);
    }
    // What the pass itself moved is settled now.
    FrameChanges::TakeLayoutBranches();
    layoutSeen_ = FrameChanges::layout();
    wholeLayoutSeen_ = FrameChanges::wholeLayout();
    layoutScreen_ = screen;
    laidOutRoots_ = std::move(rootObjects);
}

void UiSystem::LayOutBranches(const std::vector<Handle<GameObject>>& changed,
                              const std::vector<Canvas*>& roots) {
    // Each changed object stands for its layout branch; a branch inside another is laid out with it.
    std::vector<GameObject*> branches;
    std::unordered_set<GameObject*> seen;
    for (const auto& handle : changed) {
        GameObject* object = handle.get();
        if (!object || object->destroyRequested()) continue;
        GameObject& branch = BranchOf(*object);
        if (seen.insert(&branch).second) branches.push_back(&branch);
    }
    // A canvas that follows a camera or its scaler's settings may have to fit anew without being told.
    std::vector<Canvas*> wholeCanvases;
    for (Canvas* canvas : roots) {
        if (RefitCanvas(*canvas)) wholeCanvases.push_back(canvas);
    }
    for (GameObject* branch : branches) {
        bool inside = false;
        for (GameObject* up = branch->parent(); up && !inside; up = up->parent()) inside = seen.contains(up);
        if (inside) continue;
        // The root canvas holding the branch; a branch above root canvases lays those out whole.
        Canvas* holder = nullptr;
        for (Canvas* canvas : roots) {
            GameObject& top = canvas->gameObject();
            if (&top == branch || top.IsChildOf(*branch)) {
                if (std::find(wholeCanvases.begin(), wholeCanvases.end(), canvas) == wholeCanvases.end())
                    wholeCanvases.push_back(canvas);
            } else if (branch->IsChildOf(top)) {
                holder = canvas;
            }
        }
        if (!holder) continue;
        if (std::find(wholeCanvases.begin(), wholeCanvases.end(), holder) != wholeCanvases.end()) continue;
        RectTransform::SyncTree(*branch);
        // A branch that holds no fitter or layout group is settled by the first walk.
        if (branch->activeInHierarchy() && RunLayout(*branch)) RectTransform::SyncTree(*branch);
    }
    for (Canvas* canvas : roots) {
        if (std::find(wholeCanvases.begin(), wholeCanvases.end(), canvas) != wholeCanvases.end())
            LayOutCanvas(*canvas);
    }
}

namespace {

// Which kinds an object holds, in one look at the components after the transform: most objects hold a
// graphic or nothing, and each kind asked for by name costs a look at every component.
struct UiKinds {
    bool hasCanvas = false, hasGroup = false, hasMask = false;
    Graphic* onlyGraphic = nullptr;  // the one graphic most objects hold, found without a list
    int graphics = 0;
};

UiKinds KindsOn(const GameObject& object) {
    UiKinds kinds;
    const auto& components = object.components();
    for (std::size_t i = 1; i < components.size(); ++i) {
        Component* c = components[i].get();
        switch (c->uiRole()) {
            case UiRole::Graphic:
                kinds.onlyGraphic = static_cast<Graphic*>(c);
                ++kinds.graphics;
                break;
            case UiRole::Canvas:
                kinds.hasCanvas = true;
                break;
            case UiRole::CanvasGroup:
                kinds.hasGroup = true;
                break;
            case UiRole::Mask:
                kinds.hasMask = true;
                break;
            case UiRole::None:
                break;
        }
    }
    return kinds;
}

// False when the canvas keeps its subtree out of the list being collected.
bool EnterCanvas(Canvas& canvas, bool isRoot, DrawItem& state) {
    if (!canvas.enabled()) return false;
    // A canvas drawing into a texture nested in another is drawn on its own, into its texture.
    if (!isRoot && canvas.targetTexture) return false;
    state.canvas = &canvas;
    const SortingKey sorting = canvas.EffectiveSorting();
    state.sortingLayer = sorting.layer;
    state.sortingOrder = sorting.order;
    return true;
}

void ApplyGroups(GameObject& object, DrawItem& state) {
    for (auto* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        if (group->ignoreParentGroups) {
            state.alpha = group->alpha;
            state.interactable = group->interactable;
            state.blocksRaycasts = group->blocksRaycasts;
        } else {
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
    }
}

}  // namespace

void UiSystem::Collect(GameObject& object, const DrawItem& state, std::vector<DrawItem>& out, bool isRoot,
                       const CollectRules& rules, bool top) const {
    if (notingRanges_ && object.drawRangeKept && !top) {
        CollectNoted(object, state, out);
    } else {
        CollectOwn(object, state, out, isRoot, rules, top);
    }
}

void UiSystem::CollectNoted(GameObject& object, const DrawItem& state, std::vector<DrawItem>& out) const {
    constexpr int kManyChildren = 64;
    const std::size_t index = rangesOut_->size();
    rangesOut_->push_back({&object, rangeBase_ + out.size(), 0, rangeDepth_, state});
    (*rangesOut_)[index].child = rangeChild_;
    const int child = rangeChild_;
    rangeChild_ = -1;
    std::vector<std::size_t> starts;
    DrawItem childState;
    if (object.childCount() >= kManyChildren) {
        childStartsOut_ = &starts;
        childStateOut_ = &childState;
    }
    ++rangeDepth_;
    CollectOwn(object, state, out, false, {}, false);
    --rangeDepth_;
    childStartsOut_ = nullptr;
    childStateOut_ = nullptr;
    rangeChild_ = child;
    KeptRange& range = (*rangesOut_)[index];
    range.end = rangeBase_ + out.size();
    if (starts.size() == static_cast<std::size_t>(object.childCount()) + 1) {
        range.childStarts = std::move(starts);
        range.childState = childState;
    }
}

void UiSystem::CollectOwn(GameObject& object, const DrawItem& parentState, std::vector<DrawItem>& out,
                          bool isRoot, const CollectRules& rules, bool top) const {
    if (!object.activeSelf() && !(top && rules.drawn.root)) return;
    const UiKinds kinds = KindsOn(object);
    DrawItem state = parentState;
    if (auto* canvas = kinds.hasCanvas ? object.GetComponent<Canvas>() : nullptr) {
        if (!EnterCanvas(*canvas, isRoot, state)) return;
    }
    if (kinds.hasGroup) ApplyGroups(object, state);
    // A subtree that blocks no raycasts holds nothing a pointer can hit.
    if (rules.forRaycast && !state.blocksRaycasts) return;
    Mask* mask = kinds.hasMask ? object.GetComponent<Mask>() : nullptr;
    if (mask && !mask->enabled()) mask = nullptr;
    if (kinds.graphics > 0)
        AddGraphics(object, kinds.graphics == 1 ? kinds.onlyGraphic : nullptr, state, mask, rules, top, out);
    if (mask) EnterMask(object, state);
    const ObjectFilter* include = rules.include && *rules.include ? rules.include : nullptr;
    const std::string* tag = include ? include->tag() : nullptr;
    // A kept object with many children notes where each child's items begin.
    std::vector<std::size_t>* starts = childStartsOut_;
    childStartsOut_ = nullptr;
    if (starts) *childStateOut_ = state;
    for (int i = 0, n = object.childCount(); i < n; ++i) {
        if (starts) {
            starts->push_back(rangeBase_ + out.size());
            rangeChild_ = i;
        }
        GameObject& child = *object.GetChild(i);
        if (tag ? !child.CompareTag(*tag) : include && !(*include)(child)) continue;
        Collect(child, state, out, false, rules);
    }
    if (starts) {
        starts->push_back(rangeBase_ + out.size());
        rangeChild_ = -1;
    }
}

void UiSystem::AddGraphics(GameObject& object, Graphic* onlyGraphic, const DrawItem& state, const Mask* mask,
                           const CollectRules& rules, bool top, std::vector<DrawItem>& out) {
    const bool disabledToo = rules.drawn.includedGraphics && !top;
    const auto add = [&](Graphic* graphic) {
        if (graphic->destroyed() || (!graphic->enabled() && !disabledToo)) return;
        if (rules.forRaycast && !graphic->raycastTarget) return;
        DrawItem item = state;
        item.graphic = graphic;
        item.draw = !mask || mask->showMaskGraphic;
        if (const auto own = graphic->OwnSorting()) {
            item.sortingLayer = own->layer;
            item.sortingOrder = own->order;
        }
        out.push_back(item);
    };
    if (onlyGraphic) {
        add(onlyGraphic);
    } else {
        for (auto* graphic : object.GetComponents<Graphic>()) add(graphic);
    }
}

void UiSystem::EnterMask(GameObject& object, DrawItem& state) const {
    auto* rt = dynamic_cast<RectTransform*>(&object.transform());
    if (rt) state.clip = Intersect(state.clip, rt->worldRect());
    std::vector<GameObject*> chain;
    if (state.clipChain >= 0) chain = clipChains_[static_cast<std::size_t>(state.clipChain)];
    chain.push_back(&object);
    clipChains_.push_back(std::move(chain));
    state.clipChain = static_cast<int>(clipChains_.size()) - 1;
}

std::vector<DrawItem> UiSystem::CollectRaycastItems() const {
    std::vector<DrawItem> items;
    for (Canvas* canvas : RootCanvases()) {
        if (canvas->outputTexture() || !canvas->isShown() || !canvas->gameObject().activeInHierarchy())
            continue;
        DrawItem start;
        start.canvas = canvas;
        start.sortingOrder = canvas->sortingOrder;
        std::vector<DrawItem> own;
        Collect(canvas->gameObject(), start, own, true, {.forRaycast = true}, true);
        items.insert(items.end(), own.begin(), own.end());
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; });
    return items;
}

namespace {

bool RaycasterAllows(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent()) {
        if (auto* raycaster = o->GetComponent<GraphicRaycaster>()) return raycaster->enabled();
    }
    return false;
}

}  // namespace

std::vector<RaycastResult> UiSystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> hits;
    const auto items = CollectRaycastItems();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic& g = *it->graphic;
        if (!g.raycastTarget || !it->blocksRaycasts || !g.isActiveAndEnabled()) continue;
        if (it->clip && !it->clip->Contains(screen)) continue;
        if (!g.rectTransform().ContainsWorldPoint(screen) || !g.IsRaycastLocationValid(screen)) continue;
        if (!RaycasterAllows(g.gameObject())) continue;
        hits.push_back({&g.gameObject(), &g, static_cast<int>(hits.size()), screen});
    }
    return hits;
}

void UiSystem::RefreshClips(std::vector<DrawItem>& items) const {
    std::vector<std::optional<Rect>> clips(clipChains_.size());
    std::vector<bool> known(clipChains_.size(), false);
    for (DrawItem& item : items) {
        if (item.clipChain < 0) continue;
        const auto index = static_cast<std::size_t>(item.clipChain);
        if (!known[index]) {
            std::optional<Rect> clip;
            for (GameObject* mask : clipChains_[index]) {
                if (auto* rt = dynamic_cast<RectTransform*>(&mask->transform()))
                    clip = Intersect(clip, rt->worldRect());
            }
            clips[index] = clip;
            known[index] = true;
        }
        item.clip = clips[index];
    }
}

namespace {

// Back to front by sorting layer and order, tree order within one; most screens are in order already.
void SortByDrawingOrder(std::vector<DrawItem>& items) {
    const auto before = [](const DrawItem& a, const DrawItem& b) { return a.sorting() < b.sorting(); };
    if (std::is_sorted(items.begin(), items.end(), before)) return;
    std::stable_sort(items.begin(), items.end(), before);
}

}  // namespace

std::vector<DrawItem> UiSystem::CollectDrawItems(Canvas& root) const {
    std::vector<DrawItem> items;
    DrawItem start;
    start.canvas = &root;
    start.sortingOrder = root.sortingOrder;
    start.sortingLayer = root.sortingLayerID();
    Collect(root.gameObject(), start, items, true, {}, true);
    SortByDrawingOrder(items);
    return items;
}

std::vector<DrawItem> UiSystem::CollectScreenItems() const {
    std::vector<DrawItem> items;
    for (Canvas* canvas : RootCanvases()) {
        if (canvas->outputTexture() || !canvas->isShown() || !canvas->gameObject().activeInHierarchy())
            continue;
        std::vector<DrawItem> own = CollectDrawItems(*canvas);
        if (items.empty()) {
            items = std::move(own);
        } else {
            items.insert(items.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
        }
    }
    SortByDrawingOrder(items);
    return items;
}

void UiSystem::DrawItems(Renderer& renderer, const std::vector<DrawItem>& items, const Color* background,
                         bool cachesFresh) {
    // First bring every drawn graphic's cached shape up to date; a graphic whose own picture, transforms
    // above it, tint and the layout stayed the same keeps its triangles (or rectangle) from last time.
    std::vector<Graphic*> drawn;
    std::vector<const DrawItem*> drawnItems;
    drawn.reserve(items.size());
    const Vector2Int size = renderer.targetSize();
    const Rect target{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    std::size_t firstShown = 0;
    CacheKeys keys;
    for (const DrawItem& item : items) {
        if (!item.draw) continue;
        Graphic& g = *item.graphic;
        const Color c = g.color, s = g.stateTint;
        Color tint{c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a};
        tint.a *= item.alpha * g.crossFadeAlpha();
        if (tint.a <= 0) continue;
        if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) continue;
        Graphic::DrawCache& cache = g.drawCache();
        if (!cachesFresh) {
            const std::uint64_t key = keys.For(g);
            if (cache.key != key || !(cache.tint == tint) || g.material) RefreshCache(g, key, tint);
        }
        if (cache.mesh.empty()) continue;
        // An opaque rectangle over the whole target hides all that was drawn before it.
        if (background && cache.opaque && !g.material && !item.clip && Covers(cache.rect, target))
            firstShown = drawn.size();
        drawn.push_back(&g);
        drawnItems.push_back(&item);
    }
    const bool covered = !drawn.empty() && firstShown > 0;
    const bool coveredFromStart =
        covered || (!drawn.empty() && drawn.front()->drawCache().opaque && !drawnItems.front()->clip &&
                    Covers(drawn.front()->drawCache().rect, target));
    if (background && !coveredFromStart) renderer.Clear(*background);
    for (std::size_t i = firstShown; i < drawn.size(); ++i) {
        DrawCached(renderer, *drawn[i], drawnItems[i]->clip);
    }
}

void UiSystem::RenderSubtree(Renderer& renderer, GameObject& root, RenderTexture& target, Rect world,
                             Color clear, const ObjectFilter& include, SubtreeSwitchedOff drawn) {
    RenderSubtreePart(renderer, root, target, world, 0, std::numeric_limits<std::size_t>::max(), clear, include,
                      drawn);
}

int UiSystem::RenderSubtreePart(Renderer& renderer, GameObject& root, RenderTexture& target, Rect world,
                                int part, std::size_t perPart, Color clear, const ObjectFilter& include,
                                SubtreeSwitchedOff drawn) {
    if (auto* rt = dynamic_cast<RectTransform*>(&root.transform())) rt->SyncUpwards();
    // A pass drawn again over a board whose rectangles stayed as they were does not walk it again.
    RectTransform::SyncTreeIfChanged(root);
    std::vector<DrawItem> items;
    DrawItem start;
    start.canvas = root.GetComponentInParent<Canvas>();
    Collect(root, start, items, false, {.include = &include, .drawn = drawn}, true);
    FrameChanges::Picture();
    perPart = std::max<std::size_t>(perPart, 1);
    const std::size_t parts = std::max<std::size_t>(1, (items.size() + perPart - 1) / perPart);
    const std::size_t first = std::min(items.size(), static_cast<std::size_t>(std::max(part, 0)) * perPart);
    const std::size_t last = std::min(items.size(), first + std::min(perPart, items.size() - first));
    // The list is collected anew for each part rather than kept between frames: it points at graphics
    // that may be gone by the next one.
    if (first > 0 || last < items.size()) {
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(last), items.end());
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(first));
    }
    renderer.BeginTexture(target);
    if (part <= 0) renderer.Clear(clear);
    renderer.SetView(world);
    DrawItems(renderer, items);
    renderer.EndTexture();
    return static_cast<int>(parts);
}

}  // namespace engine
