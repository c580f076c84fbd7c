#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/app/RuntimeService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void RunLayout(GameObject& object) {
    if (!object.activeSelf()) return;
    for (auto* fitter : object.GetComponents<ContentSizeFitter>()) {
        if (fitter->enabled()) fitter->Fit();
    }
    for (auto* group : object.GetComponents<LayoutGroup>()) {
        if (group->enabled()) group->ApplyLayout();
    }
    for (GameObject* child : object.children()) RunLayout(*child);
}

}  // namespace

UiSystem::UiSystem() {
    Runtime& runtime = Runtime::Current();
    beforeUpdate_ = runtime.AddFrameHook(FramePhase::BeforeUpdate, [this] { UpdateCanvases(); });
    afterLateUpdate_ = runtime.AddFrameHook(FramePhase::AfterLateUpdate, [this] {
        for (Graphic* g : FindObjectsOfType<Graphic>())
            g->AdvanceFade(Time::deltaTime, Time::unscaledDeltaTime);
        UpdateCanvases();
        if (Renderer* renderer = Renderer::Main()) {
            Draw(*renderer);
            frameDrawn_.Invoke(*renderer);
        }
    });
}

UiSystem& UiSystem::Get() {
    return RuntimeService<UiSystem>::Get();
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>()) {
        if (c->isRootCanvas()) roots.push_back(c);
    }
    return roots;
}

void UiSystem::UpdateCanvases() {
    for (Canvas* canvas : RootCanvases()) {
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
            scaler->Apply();
        } else {
            canvas->FitToScreen();
        }
        RectTransform::SyncTree(canvas->gameObject());
        RunLayout(canvas->gameObject());
        RectTransform::SyncTree(canvas->gameObject());
    }
}

void UiSystem::Collect(GameObject& object, const DrawItem& parentState, std::vector<DrawItem>& out,
                       bool isRoot, const ObjectFilter* include) const {
    if (!object.activeSelf()) return;
    DrawItem state = parentState;
    if (auto* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->enabled()) return;
        // A canvas drawing into a texture nested in another is drawn on its own, into its texture.
        if (!isRoot && canvas->targetTexture) return;
        state.canvas = canvas;
        const SortingKey sorting = canvas->EffectiveSorting();
        state.sortingLayer = sorting.layer;
        state.sortingOrder = sorting.order;
    }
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
    Mask* mask = object.GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    for (auto* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->enabled()) continue;
        DrawItem item = state;
        item.graphic = graphic;
        item.draw = !mask || mask->showMaskGraphic;
        if (const auto own = graphic->OwnSorting()) {
            item.sortingLayer = own->layer;
            item.sortingOrder = own->order;
        }
        out.push_back(item);
    }
    if (mask) {
        auto* rt = dynamic_cast<RectTransform*>(&object.transform());
        if (rt) state.clip = Intersect(state.clip, rt->worldRect());
    }
    for (GameObject* child : object.children()) {
        if (include && *include && !(*include)(*child)) continue;
        Collect(*child, state, out, false, include);
    }
}

std::vector<DrawItem> UiSystem::CollectDrawItems(Canvas& root) const {
    std::vector<DrawItem> items;
    DrawItem start;
    start.canvas = &root;
    start.sortingOrder = root.sortingOrder;
    start.sortingLayer = root.sortingLayerID();
    Collect(root.gameObject(), start, items, true);
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.sorting() < b.sorting(); });
    return items;
}

std::vector<DrawItem> UiSystem::CollectScreenItems() const {
    std::vector<DrawItem> items;
    for (Canvas* canvas : RootCanvases()) {
        if (canvas->outputTexture() || !canvas->isShown() || !canvas->gameObject().activeInHierarchy())
            continue;
        const auto own = CollectDrawItems(*canvas);
        items.insert(items.end(), own.begin(), own.end());
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.sorting() < b.sorting(); });
    return items;
}

void UiSystem::DrawItems(Renderer& renderer, const std::vector<DrawItem>& items) {
    Mesh mesh;
    for (const DrawItem& item : items) {
        if (!item.draw) continue;
        Graphic& g = *item.graphic;
        const Color& s = g.stateTint;
        Color tint{g.color.r * s.r, g.color.g * s.g, g.color.b * s.b, g.color.a * s.a};
        tint.a *= item.alpha * g.crossFadeAlpha();
        if (tint.a <= 0) continue;
        if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) continue;
        mesh.Clear();
        g.PopulateMesh(mesh, tint);
        if (g.material) {
            renderer.DrawMaterial(mesh, *g.material, g.materialPixelSize(), item.clip);
            continue;
        }
        const auto texture = g.mainTexture();
        renderer.DrawMesh(mesh, texture.get(), item.clip);
    }
}

void UiSystem::RenderCanvasTo(Renderer& renderer, Canvas& canvas, RenderTexture& target, Color clear) {
    // Lay the canvas out for the texture, draw, then give it back its own placement.
    auto saved = canvas.targetTexture;
    auto temporary = std::shared_ptr<RenderTexture>(&target, [](RenderTexture*) {});
    canvas.targetTexture = temporary;
    if (auto* scaler = canvas.GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        scaler->Apply();
    } else {
        canvas.FitToScreen();
    }
    RectTransform::SyncTree(canvas.gameObject());
    RunLayout(canvas.gameObject());
    RectTransform::SyncTree(canvas.gameObject());
    renderer.BeginTexture(target);
    renderer.Clear(clear);
    DrawItems(renderer, CollectDrawItems(canvas));
    renderer.EndTexture();
    canvas.targetTexture = saved;
}

void UiSystem::RenderSubtree(Renderer& renderer, GameObject& root, RenderTexture& target, Rect world,
                             Color clear, const ObjectFilter& include) {
    if (auto* rt = dynamic_cast<RectTransform*>(&root.transform())) rt->SyncUpwards();
    RectTransform::SyncTree(root);
    std::vector<DrawItem> items;
    DrawItem start;
    start.canvas = root.GetComponentInParent<Canvas>();
    Collect(root, start, items, false, &include);
    renderer.BeginTexture(target);
    renderer.Clear(clear);
    renderer.SetView(world);
    DrawItems(renderer, items);
    renderer.EndTexture();
}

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
    renderer.Clear(backgroundColor);
    DrawItems(renderer, CollectScreenItems());
}
}  // namespace engine
