// The UI system's drawing half: the screen's picture each frame, redrawn only where graphics changed
// when the surface keeps its pixels.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "engine/core/FrameChanges.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/SceneOrder.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {

using namespace ui_parts;

void UiSystem::Draw(Renderer& renderer) {
    // Canvases that draw into a texture (directly or through a camera) go first, each texture cleared once
    // and then drawn by its canvases in sorting order.
    std::vector<std::pair<RenderTexture*, std::vector<Canvas*>>> targets;
    for (Canvas* canvas : RootCanvases()) {
        RenderTexture* texture = canvas->outputTexture();
        if (!texture || !canvas->isShown() || !canvas->gameObject().activeInHierarchy()) continue;
        auto it =
            std::find_if(targets.begin(), targets.end(), [&](const auto& t) { return t.first == texture; });
        if (it == targets.end()) {
            targets.push_back({texture, {}});
            it = targets.end() - 1;
        }
        it->second.push_back(canvas);
    }
    for (auto& [texture, canvases] : targets) {
        std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
            return SortingKey{a->sortingLayerID(), a->sortingOrder} <
                   SortingKey{b->sortingLayerID(), b->sortingOrder};
        });
        renderer.BeginTexture(*texture);
        if (canvases.front()->clearsOutput()) renderer.Clear(canvases.front()->outputClearColor());
        for (Canvas* canvas : canvases) {
            // A nested canvas sits wherever its parent is; its own rectangle maps onto the texture.
            renderer.SetView(canvas->rectTransform().worldRect());
            DrawItems(renderer, CollectDrawItems(*canvas));
        }
        renderer.EndTexture();
    }
    // The list of what to draw is kept until the tree, a canvas group or a sorting order changes; then
    // only the subtrees that changed are collected again where that can be done.
    bool kept = true;
    if (screenItemsStructure_ != FrameChanges::structure() || screenItems_.empty()) {
        const std::vector<Handle<GameObject>> changed = FrameChanges::TakeRestructured();
        const bool whole = screenItems_.empty() || FrameChanges::wholeStructure() != wholeStructureSeen_;
        wholeStructureSeen_ = FrameChanges::wholeStructure();
        if (!whole && CollectChangedSubtrees(changed, RootCanvases(), kept)) {
            ++partLists_;
        } else {
            ++wholeLists_;
            clipChains_.clear();
            CollectScreenList();
            kept = KeepsOrderOfLastPicture(screenItems_);
            NotePictureGraphics();
        }
        screenItemsStructure_ = FrameChanges::structure();
    }
    RefreshClips(screenItems_);
    const bool partsValid = kept && screenPartsValid_ && renderer.headless() && targets.empty() &&
                            renderer.screenSize() == pictureScreen_ && &renderer == pictureRenderer_;
    ++screenPicture_;
    if (DrawChangedParts(renderer, screenItems_, drawChangedPartsOnly && partsValid)) {
        ++partialFrames_;
    } else {
        DrawItems(renderer, screenItems_, &backgroundColor, true);
    }
    screenPartsValid_ = true;
}

namespace {

bool BeforeInDrawing(const DrawItem& a, const DrawItem& b) {
    return a.sorting() < b.sorting();
}

}  // namespace

void UiSystem::SortTreeItems() {
    if (std::is_sorted(treeItems_.begin(), treeItems_.end(), BeforeInDrawing)) {
        screenItems_ = std::move(treeItems_);
        treeItems_.clear();
        treeIsScreen_ = true;
        return;
    }
    treeIsScreen_ = false;
    // Few orders in one list (the board's, its particles'): each order's items in tree order.
    std::vector<SortingKey> keys;
    for (const DrawItem& item : treeItems_) {
        const SortingKey key = item.sorting();
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        keys.push_back(key);
        if (keys.size() > 8) break;
    }
    screenItems_.clear();
    if (keys.size() > 8) {
        screenItems_ = treeItems_;
        std::stable_sort(screenItems_.begin(), screenItems_.end(), BeforeInDrawing);
        return;
    }
    std::sort(keys.begin(), keys.end());
    screenItems_.reserve(treeItems_.size());
    for (const SortingKey& key : keys) {
        for (const DrawItem& item : treeItems_) {
            if (item.sorting() == key) screenItems_.push_back(item);
        }
    }
}

void UiSystem::CollectScreenList() {
    // Objects marked to keep their places that are gone or no longer marked leave the marked list.
    std::erase_if(keptObjects_, [](const Handle<GameObject>& o) { return !o || !o->drawRangeKept; });
    keptRanges_.clear();
    listedRoots_.clear();
    std::vector<DrawItem> items;
    rangesOut_ = &keptRanges_;
    rangeBase_ = 0;
    rangeDepth_ = 0;
    notingRanges_ = true;
    for (Canvas* canvas : RootCanvases()) {
        if (canvas->outputTexture() || !canvas->isShown() || !canvas->gameObject().activeInHierarchy())
            continue;
        listedRoots_.push_back(canvas);
        DrawItem start;
        start.canvas = canvas;
        start.sortingOrder = canvas->sortingOrder;
        start.sortingLayer = canvas->sortingLayerID();
        Collect(canvas->gameObject(), start, items, true, {}, true);
    }
    notingRanges_ = false;
    rangesOut_ = nullptr;
    rangesValid_ = true;
    clipChainsAtWhole_ = clipChains_.size();
    treeItems_ = std::move(items);
    SortTreeItems();
}

namespace {

// Marks the object a change was told about, its parent, and the objects with many children above them
// (below `stop`), so the next such change there collects only their subtree, or one child of them; a few
// dozen stay marked, the oldest leaving first.
void KeepRangesAround(GameObject& changed, const std::vector<const Canvas*>& roots,
                      std::vector<Handle<GameObject>>& kept, const GameObject* stop = nullptr) {
    constexpr std::size_t kMostKept = 48;
    int level = 0;
    for (GameObject* object = &changed; object && object != stop; ++level, object = object->parent()) {
        // Root canvases are collected whole anyway.
        if (std::any_of(roots.begin(), roots.end(), [&](const Canvas* c) { return &c->gameObject() == object; }))
            break;
        if (object->drawRangeKept || (level >= 2 && object->childCount() < 64)) continue;
        object->drawRangeKept = true;
        kept.emplace_back(object);
    }
    while (kept.size() > kMostKept) {
        if (GameObject* oldest = kept.front().get()) oldest->drawRangeKept = false;
        kept.erase(kept.begin());
    }
}

}  // namespace

bool UiSystem::CollectChangedSubtrees(const std::vector<Handle<GameObject>>& changed,
                                      const std::vector<Canvas*>& roots, bool& kept) {
    // The root canvases the list holds must be the same, in the same order.
    std::vector<const Canvas*> listed;
    for (Canvas* canvas : roots) {
        if (canvas->outputTexture() || !canvas->isShown() || !canvas->gameObject().activeInHierarchy())
            continue;
        listed.push_back(canvas);
    }
    if (listed != listedRoots_) return false;
    const auto findRange = [&](const GameObject* object) -> std::size_t {
        for (std::size_t i = 0; i < keptRanges_.size(); ++i) {
            if (keptRanges_[i].object == object) return i;
        }
        return keptRanges_.size();
    };
    const auto onScreenList = [&](const GameObject& object) {
        for (const Canvas* canvas : listedRoots_) {
            const GameObject& top = canvas->gameObject();
            if (&top == &object || object.IsChildOf(top) || top.IsChildOf(object)) return true;
        }
        return false;
    };
    // The nearest kept subtree holding each change: a kept object, or one child of a kept object that
    // notes its children.
    struct Choice {
        std::size_t range;
        int child = -1;  // the whole range
        GameObject* object = nullptr;
    };
    std::vector<Choice> chosen;
    bool whole = !rangesValid_;
    constexpr std::size_t kLargeRange = 256;
    for (const auto& handle : changed) {
        GameObject* object = handle.get();
        if (!object) continue;  // gone: its parent was told
        std::optional<Choice> found;
        if (!whole) {
            for (GameObject* o = object; o && !found; o = o->parent()) {
                if (o->drawRangeKept) {
                    if (const std::size_t at = findRange(o); at < keptRanges_.size()) {
                        found = Choice{at, -1, o};
                        break;
                    }
                }
                GameObject* up = o->parent();
                if (!up || !up->drawRangeKept) continue;
                const std::size_t at = findRange(up);
                if (at == keptRanges_.size()) continue;
                const KeptRange& range = keptRanges_[at];
                if (range.childStarts.size() != static_cast<std::size_t>(up->childCount()) + 1) continue;
                if (range.end - range.begin <= kLargeRange) continue;
                found = Choice{at, o->GetSiblingIndex(), o};
            }
        }
        if (found) {
            chosen.push_back(*found);
            // A change deep inside a large kept subtree marks its own place too, and the objects with
            // many children between: collected this time with the large one, they are found from then on.
            const KeptRange& range = keptRanges_[found->range];
            if (found->child < 0 && range.object != object && range.end - range.begin > kLargeRange)
                KeepRangesAround(*object, listedRoots_, keptObjects_, range.object);
        } else if (onScreenList(*object)) {
            whole = true;
            KeepRangesAround(*object, listedRoots_, keptObjects_);
        }
    }
    if (whole) return false;
    // Masks met again add clip chains; the list is collected whole before they pile up.
    if (clipChains_.size() > 2 * clipChainsAtWhole_ + 256) return false;
    // Ranges inside another chosen one are collected with it; in tree order, the ranges inside one follow
    // it with a greater depth.
    const auto endOfRanges = [&](std::size_t at) {
        std::size_t end = at + 1;
        while (end < keptRanges_.size() && keptRanges_[end].depth > keptRanges_[at].depth) ++end;
        return end;
    };
    // Which child of the kept range `outer` holds the range `inner` (one inside it), or -1 if unknown.
    const auto childUnder = [&](std::size_t inner, std::size_t outer) {
        int need = keptRanges_[inner].depth, child = keptRanges_[inner].child;
        for (std::size_t j = inner; j-- > outer;) {
            if (keptRanges_[j].depth < need) {
                if (j == outer) return child;
                need = keptRanges_[j].depth;
                child = keptRanges_[j].child;
            }
        }
        return child;
    };
    // Tree order of two choices; nullopt when one holds the other.
    const auto precedes = [&](const Choice& x, const Choice& y) -> std::optional<bool> {
        if (x.range == y.range) {
            if (x.child == y.child || x.child < 0 || y.child < 0) return std::nullopt;
            return x.child < y.child;
        }
        const bool swap = y.range < x.range;
        const Choice& first = swap ? y : x;
        const Choice& second = swap ? x : y;
        if (second.range >= endOfRanges(first.range)) return !swap;  // apart
        if (first.child < 0) return std::nullopt;                     // the first holds the second
        const int c = childUnder(second.range, first.range);
        if (c < 0 || c == first.child) return std::nullopt;
        return (first.child < c) != swap;
    };
    // The outermost choices, in tree order. Sorted by range, the whole range before its children, a
    // choice held by another comes after its holder and goes.
    std::sort(chosen.begin(), chosen.end(), [](const Choice& x, const Choice& y) {
        return x.range != y.range ? x.range < y.range : x.child < y.child;
    });
    std::vector<Choice> outer;
    for (const Choice& c : chosen) {
        const bool held = std::any_of(outer.begin(), outer.end(), [&](const Choice& o) { return !precedes(o, c); });
        if (!held) outer.push_back(c);
    }
    for (std::size_t i = 0; i < outer.size(); ++i) {
        for (std::size_t j = i + 1; j < outer.size(); ++j) {
            const auto order = precedes(outer[i], outer[j]);
            if (!order) return false;  // still nested after the merge: too tangled to splice
            if (!*order) std::swap(outer[i], outer[j]);
        }
    }
    // The list in tree order: the screen's own list while that is in drawing order.
    std::vector<DrawItem>& tree = treeIsScreen_ ? screenItems_ : treeItems_;
    // While the screen's list is the tree's, the places of the last picture follow the same changes.
    struct PictureSplice {
        std::size_t begin, end;
        std::vector<PictureGraphic> fresh;
    };
    std::vector<PictureSplice> pictureSplices;
    bool inOrder = true;
    const auto shift = [](std::size_t& place, std::ptrdiff_t delta) {
        place = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(place) + delta);
    };
    // From the back, so the places of the ranges still to do stay as they are.
    for (auto it = outer.rbegin(); it != outer.rend(); ++it) {
        const Choice choice = *it;
        const KeptRange& holder = keptRanges_[choice.range];
        const bool oneChild = choice.child >= 0;
        // The ranges replaced: the chosen one with those inside, or those inside the chosen child.
        std::size_t rangesBegin = choice.range, rangesEnd = endOfRanges(choice.range);
        if (oneChild) {
            std::size_t j = choice.range + 1;
            const std::size_t stop = rangesEnd;
            while (j < stop && !(keptRanges_[j].depth == holder.depth + 1 && keptRanges_[j].child >= choice.child))
                j = endOfRanges(j);
            rangesBegin = j;
            while (j < stop && keptRanges_[j].depth == holder.depth + 1 && keptRanges_[j].child == choice.child)
                j = endOfRanges(j);
            rangesEnd = j;
        }
        const std::size_t begin = oneChild ? holder.childStarts[static_cast<std::size_t>(choice.child)] : holder.begin;
        const std::size_t end = oneChild ? holder.childStarts[static_cast<std::size_t>(choice.child) + 1] : holder.end;
        GameObject& object = oneChild ? *choice.object : *const_cast<GameObject*>(holder.object);
        const DrawItem state = oneChild ? holder.childState : holder.state;
        std::vector<DrawItem> fresh;
        std::vector<KeptRange> freshRanges;
        rangesOut_ = &freshRanges;
        rangeBase_ = begin;
        rangeDepth_ = oneChild ? holder.depth + 1 : holder.depth;
        rangeChild_ = oneChild ? choice.child : holder.child;
        notingRanges_ = true;
        Collect(object, state, fresh, false, {}, false);
        notingRanges_ = false;
        rangesOut_ = nullptr;
        rangeChild_ = -1;
        const std::ptrdiff_t delta =
            static_cast<std::ptrdiff_t>(fresh.size()) - static_cast<std::ptrdiff_t>(end - begin);
        if (treeIsScreen_) {
            PictureSplice splice{begin, end, {}};
            splice.fresh.reserve(fresh.size());
            for (const DrawItem& item : fresh) splice.fresh.push_back({item.graphic, item.graphic->serial_, {}});
            pictureSplices.push_back(std::move(splice));
        }
        const auto b = static_cast<std::ptrdiff_t>(begin), e = static_cast<std::ptrdiff_t>(end);
        tree.erase(tree.begin() + b, tree.begin() + e);
        tree.insert(tree.begin() + b, fresh.begin(), fresh.end());
        // The ranges around this one grow or shrink with it, and their children after it move; the
        // ranges after it move whole.
        int lowerChild = holder.child;
        if (oneChild) {
            KeptRange& h = keptRanges_[choice.range];
            shift(h.end, delta);
            for (std::size_t c = static_cast<std::size_t>(choice.child) + 1; c < h.childStarts.size(); ++c)
                shift(h.childStarts[c], delta);
        }
        int need = holder.depth;
        for (std::size_t j = choice.range; j-- > 0 && need > 0;) {
            KeptRange& around = keptRanges_[j];
            if (around.depth >= need) continue;
            shift(around.end, delta);
            if (!around.childStarts.empty()) {
                if (lowerChild < 0) {
                    around.childStarts.clear();
                } else {
                    for (std::size_t c = static_cast<std::size_t>(lowerChild) + 1; c < around.childStarts.size(); ++c)
                        shift(around.childStarts[c], delta);
                }
            }
            need = around.depth;
            lowerChild = around.child;
        }
        for (std::size_t j = rangesEnd; j < keptRanges_.size(); ++j) {
            KeptRange& after = keptRanges_[j];
            // Ranges of the holder's later children are inside the holder: they move like it.
            shift(after.begin, delta);
            shift(after.end, delta);
            for (std::size_t& c : after.childStarts) shift(c, delta);
        }
        keptRanges_.erase(keptRanges_.begin() + static_cast<std::ptrdiff_t>(rangesBegin),
                          keptRanges_.begin() + static_cast<std::ptrdiff_t>(rangesEnd));
        keptRanges_.insert(keptRanges_.begin() + static_cast<std::ptrdiff_t>(rangesBegin), freshRanges.begin(),
                           freshRanges.end());
        // Still in drawing order where the new part meets the rest?
        const auto from = tree.begin() + std::max<std::ptrdiff_t>(b - 1, 0);
        const auto to = tree.begin() + std::min<std::ptrdiff_t>(b + static_cast<std::ptrdiff_t>(fresh.size()) + 1,
                                                                static_cast<std::ptrdiff_t>(tree.size()));
        if (!std::is_sorted(from, to, BeforeInDrawing)) inOrder = false;
    }
    if (treeIsScreen_ && inOrder) {
        // Spliced from the back: each splice's places are those of the list as the later ones left it.
        for (PictureSplice& splice : pictureSplices) {
            const auto begin = static_cast<std::ptrdiff_t>(splice.begin), end = static_cast<std::ptrdiff_t>(splice.end);
            // Graphics that left the subtree are drawn again where they were, and those that came as
            // newcomers; those it keeps in the same order are redrawn only if they changed.
            std::unordered_map<const Graphic*, std::pair<std::uint64_t, std::size_t>> now;
            for (std::size_t i = 0; i < splice.fresh.size(); ++i)
                now[splice.fresh[i].graphic] = {splice.fresh[i].serial, i};
            const std::size_t damageBefore = leftDamage_.size();
            bool ordered = true;
            std::size_t last = 0;
            bool first = true;
            for (std::ptrdiff_t i = begin; i < end; ++i) {
                const PictureGraphic& was = pictureGraphics_[static_cast<std::size_t>(i)];
                const auto found = now.find(was.graphic);
                if (found == now.end() || found->second.first != was.serial) {
                    if (was.shown) leftDamage_.push_back(was.bounds);
                    continue;
                }
                if (!first && found->second.second <= last) ordered = false;
                last = found->second.second;
                first = false;
            }
            if (!ordered) {
                // Reordered inside: every place the subtree showed is drawn again.
                leftDamage_.resize(damageBefore);
                for (std::ptrdiff_t i = begin; i < end; ++i) {
                    const PictureGraphic& was = pictureGraphics_[static_cast<std::size_t>(i)];
                    if (was.shown) leftDamage_.push_back(was.bounds);
                }
            }
            pictureGraphics_.erase(pictureGraphics_.begin() + begin, pictureGraphics_.begin() + end);
            pictureGraphics_.insert(pictureGraphics_.begin() + begin, splice.fresh.begin(), splice.fresh.end());
        }
        kept = true;
        return true;
    }
    // Out of drawing order somewhere: the screen's list is sorted from the tree's, and compared with the
    // last picture as a list collected whole is.
    if (treeIsScreen_) {
        treeItems_ = std::move(screenItems_);
        screenItems_.clear();
    }
    SortTreeItems();
    kept = KeepsOrderOfLastPicture(screenItems_);
    NotePictureGraphics();
    return true;
}

bool UiSystem::KeepsOrderOfLastPicture(const std::vector<DrawItem>& items) {
    leftDamage_.clear();
    if (pictureGraphics_.empty()) return false;
    // A graphic made where a destroyed one was has the same address but never drew, so the serial counts
    // too: it is a newcomer, and the one it replaces left. An open-addressed table of the new list's
    // places, as this runs on every frame whose list changed.
    struct Slot {
        const Graphic* graphic = nullptr;
        std::uint64_t serial = 0;
        std::size_t index = 0;
    };
    std::size_t capacity = 16;
    while (capacity < 2 * items.size()) capacity *= 2;
    std::vector<Slot> table(capacity);
    const auto home = [&](const Graphic* g) {
        return static_cast<std::size_t>(Mix(reinterpret_cast<std::uintptr_t>(g), 0)) & (capacity - 1);
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::size_t at = home(items[i].graphic);
        while (table[at].graphic && table[at].graphic != items[i].graphic) at = (at + 1) & (capacity - 1);
        table[at] = {items[i].graphic, items[i].graphic->serial_, i};
    }
    const auto find = [&](const Graphic* g) -> const Slot* {
        for (std::size_t at = home(g); table[at].graphic; at = (at + 1) & (capacity - 1)) {
            if (table[at].graphic == g) return &table[at];
        }
        return nullptr;
    };
    std::size_t last = 0;
    bool first = true;
    for (const PictureGraphic& was : pictureGraphics_) {
        const Slot* now = find(was.graphic);
        if (!now || now->serial != was.serial) {
            if (was.shown) leftDamage_.push_back(was.bounds);
            continue;
        }
        // Two graphics that swapped places may overlap: only a whole picture draws that right.
        if (!first && now->index <= last) {
            leftDamage_.clear();
            return false;
        }
        last = now->index;
        first = false;
    }
    return true;
}

void UiSystem::NotePictureGraphics() {
    pictureGraphics_.clear();
    pictureGraphics_.reserve(screenItems_.size());
    for (const DrawItem& item : screenItems_) pictureGraphics_.push_back({item.graphic, item.graphic->serial_, {}});
}

namespace {

std::uint64_t ShapeOf(const Mesh& mesh) {
    std::uint64_t h = Mix(mesh.vertices.size(), mesh.indices.size());
    auto bits = [](float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return static_cast<std::uint64_t>(u);
    };
    for (const Vertex& v : mesh.vertices) {
        h = Mix(h, bits(v.position.x) << 32 | bits(v.position.y));
        h = Mix(h, bits(v.uv.x) << 32 | bits(v.uv.y));
        h = Mix(h, bits(v.color.r) << 32 | bits(v.color.g));
        h = Mix(h, bits(v.color.b) << 32 | bits(v.color.a));
    }
    for (int i : mesh.indices) h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(i)));
    return h;
}

// What the screen shows of a graphic: its triangles, its own picture, its texture, tint and clip. The
// cache key is not part of it: it moves with changes anywhere that leave this graphic as it was.
std::uint64_t LookOf(const Graphic& g, std::uint64_t shape, Color tint, const Bitmap* texture,
                     const std::optional<Rect>& clip) {
    std::uint64_t h = Mix(Mix(shape, g.pictureVersion()), reinterpret_cast<std::uintptr_t>(texture));
    h = Mix(h, texture ? texture->version() : 0);
    // A material's numbers and textures are what it draws, whatever its mesh.
    if (g.material) {
        const Vector2Int pixels = g.materialPixelSize();
        h = Mix(h, g.material->Fingerprint(pixels.x, pixels.y));
    }
    for (float f : {tint.r, tint.g, tint.b, tint.a}) h = Mix(h, static_cast<std::uint64_t>(f * 65535.0f));
    if (clip) {
        for (float f : {clip->x, clip->y, clip->width, clip->height})
            h = Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(f * 16.0f)));
    }
    return h;
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    const float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Adds a changed rectangle to the areas to draw anew: on whole pixels, with a margin for the edges the
// rasteriser rounds, inside the screen. Areas that overlap become one, so no pixel is drawn twice (each
// area starts from the background, so that would only cost time); two changes far apart (a label at the
// top, a button pulsing at the bottom) stay two small areas instead of one that holds all between them.
void AddDamage(std::vector<Rect>& areas, const Rect& changed, const Rect& screen) {
    constexpr std::size_t kMostAreas = 8;
    const float x0 = std::floor(changed.xMin()) - 2, y0 = std::floor(changed.yMin()) - 2;
    Rect area = *Intersect(
        Rect{x0, y0, std::ceil(changed.xMax()) + 2 - x0, std::ceil(changed.yMax()) + 2 - y0}, screen);
    if (area.width <= 0 || area.height <= 0) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = areas.begin(); it != areas.end(); ++it) {
            if (!Overlaps(*it, area)) continue;
            area = Union(*it, area);
            areas.erase(it);
            merged = true;
            break;
        }
    }
    areas.push_back(area);
    // Many scattered changes are drawn as the one area that holds them all.
    if (areas.size() > kMostAreas) {
        Rect all = areas.front();
        for (const Rect& r : areas) all = Union(all, r);
        areas.assign(1, all);
    }
}

}  // namespace

void UiSystem::DrawCached(Renderer& renderer, Graphic& g, const std::optional<Rect>& clip) {
    const Graphic::DrawCache& cache = g.drawCache();
    if (g.material) {
        renderer.DrawMaterial(cache.mesh, *g.material, g.materialPixelSize(), clip);
    } else if (cache.isRect && !cache.texture) {
        renderer.FillRect(cache.rect, cache.rectColor, clip);
    } else if (cache.isRect && cache.texture && !cache.texture->empty()) {
        renderer.DrawTexture(*cache.texture, cache.source, cache.rect, cache.rectColor, clip);
    } else {
        renderer.DrawMesh(cache.mesh, cache.texture.get(), clip);
    }
}

void UiSystem::RefreshCache(Graphic& g, std::uint64_t key, Color tint) {
    Graphic::DrawCache& cache = g.drawCache();
    cache.key = key;
    cache.tint = tint;
    // Made in a reused mesh and copied at its exact size (a copy into too little room takes just what
    // it needs): a board keeps tens of thousands of these.
    static Mesh scratch;
    scratch.Clear();
    g.PopulateMesh(scratch, tint);
    if (cache.mesh.vertices.capacity() > 2 * scratch.vertices.size() + 8) cache.mesh = Mesh{};
    cache.mesh.vertices.assign(scratch.vertices.begin(), scratch.vertices.end());
    cache.mesh.indices.assign(scratch.indices.begin(), scratch.indices.end());
    cache.texture = g.mainTexture();
    cache.isRect = MeshAsRect(cache.mesh, cache.rect, cache.source, cache.rectColor);
    cache.bounds = BoundsOf(cache.mesh);
    cache.shape = ShapeOf(cache.mesh);
    cache.opaque =
        cache.isRect && cache.rectColor.a >= 1 && (!cache.texture || IsOpaque(*cache.texture, cache.source));
}

bool UiSystem::DrawChangedParts(Renderer& renderer, const std::vector<DrawItem>& items, bool allowed) {
    // Which graphics look different from the last picture, and where they were and are now.
    struct Shown {
        Graphic* graphic;
        const DrawItem* item;
    };
    std::vector<Shown> shown;
    shown.reserve(items.size());
    const Vector2Int size = renderer.targetSize();
    const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    std::vector<Rect> damage;
    auto addDamage = [&](const Rect& r) { AddDamage(damage, r, screen); };
    const int previous = screenPicture_ - 1;
    for (const Rect& r : leftDamage_) addDamage(r);
    leftDamage_.clear();
    // The list is the one last collected, so its places can be noted for the next collection.
    const bool noting = &items == &screenItems_ && pictureGraphics_.size() == items.size();
    CacheKeys keys;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const DrawItem& item = items[index];
        Graphic& g = *item.graphic;
        if (noting) pictureGraphics_[index].shown = false;
        const Graphic::DrawCache* kept = g.drawCache_.cache.get();
        const bool wasShown = kept != nullptr && kept->screenPicture == previous;
        bool showNow = item.draw;
        Color tint;
        if (showNow) {
            const Color c = g.color, s = g.stateTint;
            tint = {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a};
            tint.a *= item.alpha * g.crossFadeAlpha();
            showNow = tint.a > 0 && !(item.clip && (item.clip->width <= 0 || item.clip->height <= 0));
        }
        if (!showNow) {
            if (wasShown) addDamage(kept->screenBounds);
            continue;
        }
        Graphic::DrawCache& cache = g.drawCache();
        const std::uint64_t key = keys.For(g);
        if (cache.key != key || !(cache.tint == tint) || g.material) RefreshCache(g, key, tint);
        if (cache.mesh.empty()) {
            if (wasShown) addDamage(cache.screenBounds);
            continue;
        }
        const std::uint64_t look = LookOf(g, cache.shape, tint, cache.texture.get(), item.clip);
        Rect now = cache.bounds;
        if (item.clip) now = *Intersect(item.clip, now);
        if (!wasShown || look != cache.screenLook) {
            if (wasShown) addDamage(cache.screenBounds);
            addDamage(now);
        }
        cache.screenLook = look;
        cache.screenBounds = now;
        cache.screenPicture = screenPicture_;
        if (noting) pictureGraphics_[index] = {&g, g.serial_, now, true};
        shown.push_back({&g, &item});
    }
    if (!allowed) return false;
    if (damage.empty()) return true;
    float damaged = 0;
    for (const Rect& area : damage) damaged += area.width * area.height;
    if (damaged > 0.5f * screen.width * screen.height) return false;
    const Color background{backgroundColor.r, backgroundColor.g, backgroundColor.b, 1};
    // The areas do not overlap, so each is drawn anew on its own without drawing any pixel twice.
    for (const Rect& area : damage) {
        // The background shows only where the first graphic drawn there leaves it showing: a menu's
        // opaque backdrop covers every area anyway.
        bool covered = false;
        for (const Shown& s : shown) {
            if (!Overlaps(s.graphic->drawCache().screenBounds, area)) continue;
            const Graphic::DrawCache& cache = s.graphic->drawCache();
            covered = cache.opaque && !s.graphic->material && !s.item->clip &&
                      cache.rect.xMin() <= area.xMin() && cache.rect.yMin() <= area.yMin() &&
                      cache.rect.xMax() >= area.xMax() && cache.rect.yMax() >= area.yMax();
            break;
        }
        if (!covered) renderer.FillRect(area, background, std::nullopt);
        for (const Shown& s : shown) {
            if (!Overlaps(s.graphic->drawCache().screenBounds, area)) continue;
            DrawCached(renderer, *s.graphic, Intersect(s.item->clip, area));
        }
    }
    return true;
}

}  // namespace engine
