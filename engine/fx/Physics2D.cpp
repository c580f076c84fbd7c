#include "engine/fx/Physics2D.h"

#include <algorithm>

#include "engine/core/FrameChanges.h"
#include "engine/core/RuntimeService.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/SceneOrder.h"
#include "engine/fx/Collider2D.h"
#include "engine/fx/ITriggerHandler2D.h"

namespace engine {

namespace {

template <class Call>
void Tell(Collider2D* collider, Call call) {
    if (!collider) return;
    Handle<GameObject> alive(&collider->gameObject());
    std::vector<Handle<Component>> handlers;
    for (const auto& c : collider->gameObject().components()) {
        if (dynamic_cast<ITriggerHandler2D*>(c.get())) handlers.emplace_back(c.get());
    }
    for (auto& h : handlers) {
        if (!alive || !h || !h->isActiveAndEnabled()) continue;
        call(*dynamic_cast<ITriggerHandler2D*>(h.get()));
    }
}

bool Live(const Collider2D* c) {
    return c && c->isActiveAndEnabled() && !c->gameObject().destroyRequested();
}

}  // namespace

Physics2D::Physics2D() {
    hook_ = Runtime::Current().AddFrameHook(FramePhase::BeforeUpdate, [this] { Step(); });
}

Physics2D& Physics2D::Get() {
    return RuntimeService<Physics2D>::Get();
}

void Physics2D::Step() {
    // The colliders are put in order again only after the tree changed, from the kept list of them all.
    if (collidersStructure_ != FrameChanges::structure()) {
        all_.clear();
        for (Collider2D* c : InSceneOrder(Listed<Collider2D>::all())) all_.emplace_back(c);
        collidersStructure_ = FrameChanges::structure();
    }
    std::vector<Collider2D*> colliders;
    for (const auto& handle : all_) {
        Collider2D* c = handle.get();
        if (c && Live(c)) colliders.push_back(c);
    }
    // Pairs are told in the order the scene holds their colliders, never in the order of their
    // addresses, so two hits in one frame arrive the same way on every run.
    std::set<Pair> now;
    std::vector<Pair> found;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider2D* a = colliders[i];
            Collider2D* b = colliders[j];
            if (&a->gameObject() == &b->gameObject()) continue;
            if (!a->isTrigger && !b->isTrigger) continue;
            if (!a->Overlaps(*b)) continue;
            const Pair pair{a, b, std::min(a, b), std::max(a, b)};
            now.insert(pair);
            found.push_back(pair);
        }
    }
    // Ends first, so a collider that moved from one overlap to another hears them in that order.
    std::vector<Pair> ended, begun;
    for (const Pair& p : touching_) {
        if (!now.contains(p)) ended.push_back(p);
    }
    for (const Pair& p : found) {
        if (!touching_.contains(p)) begun.push_back(p);
    }
    touching_ = now;
    for (Pair& p : ended) {
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        if (a && b) {
            Tell(a, [&](ITriggerHandler2D& h) { h.OnTriggerExit2D(*b); });
            if (p.a && p.b) Tell(b, [&](ITriggerHandler2D& h) { h.OnTriggerExit2D(*a); });
        }
    }
    for (Pair& p : begun) {
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        if (!a || !b) continue;
        Tell(a, [&](ITriggerHandler2D& h) { h.OnTriggerEnter2D(*b); });
        if (p.a && p.b) Tell(b, [&](ITriggerHandler2D& h) { h.OnTriggerEnter2D(*a); });
    }
}

}  // namespace engine
