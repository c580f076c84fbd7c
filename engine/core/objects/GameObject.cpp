/*
 * Keeps the object tree: an object is owned by its parent's child list or, without a parent, by
 * its scene's root list, and moves between them as a unique_ptr. Changing a parent or an active
 * flag compares activeInHierarchy before and after, and runs the enable or disable hooks down the
 * tree when it flipped. Hooks may change or destroy what is being walked, so those walks hold
 * handles and test them again after calls. While the runtime is constructing, hooks are held back
 * and the object goes to TrackConstructed instead.
 */
#include "engine/core/objects/GameObject.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "engine/core/FrameChanges.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/Scene.h"
#include "engine/core/objects/SceneOrder.h"

namespace engine {

namespace {

// The one kept copy of each tag ever given; a set's entries stay where they are as it grows.
const std::string* InternTag(std::string tag) {
    // Kept for the whole run: objects torn down at exit may still read their tags.
    static auto* const guard = new std::mutex;
    static auto* const tags = new std::unordered_set<std::string>;
    const std::lock_guard lock(*guard);
    // insert returns the entry already there for a tag seen before, so equal tags share one
    // address.
    return &*tags->insert(std::move(tag)).first;
}

// Looked up once and kept, so later objects get their default tag without taking the lock.
const std::string* UntaggedTag() {
    static const std::string* const untagged = InternTag("Untagged");
    return untagged;
}

}  // namespace

void GameObject::SetTag(std::string tag) {
    tag_ = InternTag(std::move(tag));
}

// The transform goes in first because index 0 is where AttachComponent puts a replacement. It is
// marked awake here, so NotifyActivated does not call its Awake.
GameObject::GameObject(std::string name) : name_(std::move(name)), tag_(UntaggedTag()) {
    components_.push_back(std::make_unique<Transform>());
    components_.front()->gameObject_ = this;
    components_.front()->awakened_ = true;
}

GameObject::~GameObject() {
    // Children first, then components, so a component's destructor still sees its object.
    children_.clear();
    components_.clear();
}

// The reference stays good as siblings are added, since a growing list moves the owning pointers
// and not the objects. The object is linked to its parent or scene before it is reported, so both
// reports see it in place.
GameObject& GameObject::Create(std::string name, GameObject* parent) {
    Runtime& runtime = Runtime::Current();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& object = *owned;
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene& scene = runtime.activeScene();
        object.scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    if (runtime.constructing()) runtime.TrackConstructed(object);
    FrameChanges::Arrangement(object);
    return object;
}

// One inactive ancestor is enough to make the whole branch below it inactive, whatever the flags
// there say.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    FrameChanges::Arrangement(*this);
    // Measured on both sides of the write because the flag alone does not decide: under an
    // inactive parent both results are false and no hook runs.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    const bool nowActive = activeInHierarchy();
    Runtime& runtime = Runtime::Current();
    if (runtime.constructing()) {
        runtime.TrackConstructed(*this);
        return;
    }
    // RunDestroyHooks makes the OnDisable calls for an object being destroyed, so they are not
    // started from here.
    if (destroying_) return;
    if (!wasActive && nowActive) NotifyActivated();
    if (wasActive && !nowActive) NotifyDeactivated();
}

// Only the root's scene_ counts, so a whole subtree changes scene by changing one pointer.
Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> list;
    list.reserve(children_.size());
    for (const auto& child : children_) list.push_back(child.get());
    return list;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

// Hands ownership to the caller, who must store the pointer or the object and its subtree are
// destroyed. parent_ and scene_ keep their old values for the caller to set. Returns null, with
// nothing removed, if the owner's list does not hold the object.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    // A root leaving its scene changes no layout but its own (a root canvas coming or going is seen by
    // the layout pass itself).
    FrameChanges::Arrangement(parent_ ? *parent_ : *this);
    auto& list = parent_ ? parent_->children_ : scene()->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A loop in the tree would leave the walks up through parent_ without an end, and the objects
    // in it owned by each other instead of by a scene.
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) {
        Log::Error("SetParent: '" + name_ + "' cannot become a child of itself or of its own child");
        return;
    }
    // The active state, world position and scene all depend on parent_, so they are read before it
    // changes. DetachFromOwner also needs the old parent_ to find the right list.
    const bool wasActive = activeInHierarchy();
    const Vector3 worldPosition = transform().position();
    Scene* oldScene = scene();
    std::unique_ptr<GameObject> owned = DetachFromOwner();
    if (!owned) return;
    transform().TouchPlacement();
    FrameChanges::Arrangement(*this);
    parent_ = newParent;
    if (newParent) {
        // What the new parent draws changed too, not only what moved.
        FrameChanges::Structure(*newParent);
        scene_ = nullptr;
        newParent->children_.push_back(std::move(owned));
    } else {
        // An object losing its parent stays in the scene it was in; the active scene is only the
        // fallback.
        scene_ = oldScene ? oldScene : &Runtime::Current().activeScene();
        scene_->roots_.push_back(std::move(owned));
    }
    // This has to follow the change of parent_, so that the saved world position is applied under
    // the new parent. Without the flag the local placement is left as it was.
    if (worldPositionStays) transform().SetPosition(worldPosition);
    transform().OnParentChanged();
    const bool nowActive = activeInHierarchy();
    Runtime& runtime = Runtime::Current();
    if (runtime.constructing()) {
        runtime.TrackConstructed(*this);
        return;
    }
    if (!wasActive && nowActive) NotifyActivated();
    if (wasActive && !nowActive) NotifyDeactivated();
}

// Inactive siblings and those being destroyed count too. The result is -1 when the owner's list
// does not hold the object.
int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene()->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene()->roots_;
    const int current = GetSiblingIndex();
    if (current < 0) return;
    // Ownership is moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    // The index applies to the list after removal, and one out of range means the end. In A, B, C,
    // D, moving A to 2 gives B, C, A, D; moving it to -1 or 9 gives B, C, D, A.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(owned));
    if (index != current) {
        FrameChanges::Arrangement(*this);
        // The order of the parent's children is what changed.
        if (parent_) FrameChanges::Structure(*parent_);
    }
}

// Goes down one level per path part, taking the first child of that name that is not being
// destroyed; inactive children match too. "Panel/Button" looks for Button only in the first such
// Panel. An empty path finds nothing rather than this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->name_ == part && !child->destroying_) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component* added = component.get();
    // An object has one transform, so a new one replaces the entry at index 0 instead of being
    // appended. The placement is copied first, because the assignment below destroys the old
    // transform and ends the use of pointers to it.
    if (auto* replacement = dynamic_cast<Transform*>(added)) {
        // A RectTransform takes the place of the plain transform and keeps its placement.
        replacement->CopyFrom(transform());
        replacement->TouchPlacement();
        FrameChanges::Arrangement(*this);
        replacement->awakened_ = true;
        components_.front() = std::move(component);
        return *added;
    }
    FrameChanges::Arrangement(*this);
    components_.push_back(std::move(component));
    Runtime& runtime = Runtime::Current();
    if (runtime.constructing()) {
        runtime.TrackConstructed(*this);
    } else if (activeInHierarchy() && !destroying_) {
        // Set before the call, so that an Awake which causes another activation pass is not run a
        // second time.
        added->awakened_ = true;
        added->Awake();
        // Awake may have disabled or destroyed the component or deactivated the object. It may
        // also have switched enabled off and on, in which case SetEnabled has already run OnEnable
        // and enabledCalled_ stops a second call.
        if (added->enabled_ && !added->destroyed_ && activeInHierarchy() && !added->enabledCalled_) {
            added->MarkEnabled();
            added->OnEnable();
        }
    }
    return *added;
}

void GameObject::NotifyActivated() {
    Handle<GameObject> self(this);
    // Goes by index and reads the size each time, because a hook may add components and make the
    // list reallocate. AttachComponent wakes such additions itself, and their flags keep this loop
    // from repeating their hooks.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Handle<Component> c(components_[i].get());
        if (!c->awakened_) {
            c->awakened_ = true;
            c->Awake();
        }
        // The handle is tested first: if a hook destroyed this object, its members can no longer
        // be read. If the object was merely deactivated, the rest of the pass is dropped.
        if (!self || !activeInHierarchy()) return;
        if (c && c->enabled_ && !c->enabledCalled_ && !c->destroyed_) {
            c->MarkEnabled();
            c->OnEnable();
        }
        if (!self || !activeInHierarchy()) return;
    }
    std::vector<Handle<GameObject>> kids;
    for (const auto& child : children_) kids.emplace_back(child.get());
    for (auto& child : kids) {
        // A child switched off by its own flag stays inactive, and so does everything below it.
        if (child && child->activeSelf_ && activeInHierarchy()) child->NotifyActivated();
    }
}

void GameObject::NotifyDeactivated() {
    Runtime& runtime = Runtime::Current();
    std::vector<Handle<Component>> list;
    for (const auto& c : components_) list.emplace_back(c.get());
    for (auto& c : list) {
        if (!c) continue;
        // Routines stop even on disabled components, while timed calls are left running;
        // RunDestroyHooks is where those are cancelled.
        runtime.StopRoutines(c.get());
        if (c->enabledCalled_) {
            c->MarkDisabled();
            c->OnDisable();
        }
    }
    std::vector<Handle<GameObject>> kids;
    for (const auto& child : children_) kids.emplace_back(child.get());
    for (auto& child : kids) {
        // A child whose own flag is off was inactive already, so it has nothing to undo.
        if (child && child->activeSelf_) child->NotifyDeactivated();
    }
}

// Runs the hooks from the deepest children upwards and frees nothing itself. destroying_ is set
// first, so a SetActive call from a hook starts no further hooks here and name searches pass this
// object over.
void GameObject::RunDestroyHooks() {
    destroying_ = true;
    std::vector<Handle<GameObject>> kids;
    for (const auto& child : children_) kids.emplace_back(child.get());
    for (auto& child : kids) {
        if (child && !child->destroying_) child->RunDestroyHooks();
    }
    Runtime& runtime = Runtime::Current();
    std::vector<Handle<Component>> list;
    for (const auto& c : components_) list.emplace_back(c.get());
    for (auto& c : list) {
        if (!c || c->destroyed_) continue;
        runtime.StopRoutines(c.get());
        runtime.CancelInvokes(c.get());
        if (c->enabledCalled_) {
            c->MarkDisabled();
            c->OnDisable();
        }
        // The handle is tested again because OnDisable may have ended the component. One that
        // never woke gets no OnDestroy, but is still marked destroyed.
        if (c && c->awakened_) c->OnDestroy();
        if (c) c->destroyed_ = true;
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    // A leading slash is simply dropped: "/Menu" then has no slash left and matches an active
    // object at any depth, just as "Menu" does. "Menu/Play" needs an active root called Menu.
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    const auto slash = nameOrPath.find('/');
    GameObject* found = nullptr;
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (Scene* scene : Runtime::Current().loadedScenes()) {
            for (GameObject* root : scene->GetRootGameObjects()) {
                if (root->name() != rootName || !root->activeInHierarchy()) continue;
                // If this root lacks the path or its match is inactive, the search goes on to the
                // next root of the same name.
                GameObject* child = root->FindChild(nameOrPath.substr(slash + 1));
                if (child && child->activeInHierarchy()) return child;
            }
        }
        return nullptr;
    }
    ForEachObject(false, [&](GameObject& object) {
        // The walk cannot be stopped early, so testing found keeps the first match.
        if (!found && object.name() == nameOrPath && !object.destroying_) found = &object;
    });
    return found;
}

void Destroy(GameObject& object, float delay) {
    Runtime::Current().RequestDestroy(object, delay);
}

void Destroy(Component& component) {
    Runtime::Current().RequestDestroy(component);
}

void DestroyImmediate(GameObject& object) {
    Runtime::Current().DestroyObjectNow(object);
}

void DontDestroyOnLoad(GameObject& object) {
    Runtime& runtime = Runtime::Current();
    // Only roots stand in a scene's list, so the object leaves its parent first, keeping its world
    // position.
    if (object.parent()) object.SetParent(nullptr, true);
    Scene* from = object.scene();
    Scene& kept = runtime.keptScene();
    if (from == &kept || !from) return;
    auto& roots = from->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == roots.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    // Descendants need no change, as they find their scene through this root.
    owned->scene_ = &kept;
    kept.roots_.push_back(std::move(owned));
}

// Gives a component's place in the loaded scenes as numbers from the outside in: scene, root, each
// child index on the way down, then place among the object's components. The second component on
// the first child of the third root in the first scene gets {0, 2, 0, 1}. The key is empty when
// the object is inactive or its scene is not loaded.
std::vector<int> SceneOrderKey(const Component& component) {
    const GameObject& object = component.gameObject();
    if (!object.activeInHierarchy()) return {};
    const auto& components = object.components();
    int place = 0;
    while (place < static_cast<int>(components.size()) &&
           components[static_cast<std::size_t>(place)].get() != &component)
        ++place;
    std::vector<int> key{place};
    const GameObject* root = &object;
    for (; root->parent(); root = root->parent()) key.push_back(root->GetSiblingIndex());
    key.push_back(root->GetSiblingIndex());
    const std::vector<Scene*> scenes = Runtime::Current().loadedScenes();
    const auto scene = std::find(scenes.begin(), scenes.end(), root->scene());
    if (scene == scenes.end()) return {};
    key.push_back(static_cast<int>(scene - scenes.begin()));
    // The numbers were gathered from the component upwards, so they are turned round to put the
    // scene first.
    std::reverse(key.begin(), key.end());
    return key;
}

namespace {

// Visits an object before its children. Stopping at an inactive one skips its whole subtree, so
// without includeInactive an object's own flag is enough to test: its ancestors have passed
// already.
void Visit(GameObject& object, bool includeInactive, const std::function<void(GameObject&)>& visit) {
    if (!includeInactive && !object.activeSelf()) return;
    visit(object);
    for (GameObject* child : object.children()) Visit(*child, includeInactive, visit);
}

}  // namespace

// The roots come as a list returned by value, so a visit that adds a root to the scene being
// walked does not disturb the loop, and the new root is not visited.
void ForEachObject(bool includeInactive, const std::function<void(GameObject&)>& visit) {
    for (Scene* scene : Runtime::Current().loadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) Visit(*root, includeInactive, visit);
    }
}

}  // namespace engine
