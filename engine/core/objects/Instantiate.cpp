/*
 * Clones a live object tree in two passes. The first builds every object and component of the copy
 * and records each original with its counterpart in an InstanceMap; the second lets the copied
 * components turn their references through that finished map. All forms of Instantiate go through
 * ObjectCopier::Copy with a map made for that one call, and the component form then looks up its
 * own counterpart in it.
 */
#include "engine/core/objects/Instantiate.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/InstanceMap.h"

namespace engine {

void WarnNotCopyable(const Component& original) {
    Log::Warning("Instantiate: " + original.TypeName() + " on '" + original.name() +
                 "' cannot be copied; the copy gets a fresh one");
}

class ObjectCopier {
public:
    static GameObject& Copy(const GameObject& original, GameObject* parent, bool worldPositionStays,
                            InstanceMap& map) {
        GameObject* root = nullptr;
        {
            // Hooks of the copy wait until it is complete and its references point into it.
            Runtime::ConstructionScope scope;
            // Built at the scene root and moved under the parent afterwards, so a copy placed inside its
            // own original copies the tree as it was.
            root = &GameObject::Create(original.name() + "(Clone)");
            std::vector<Component*> made;
            // made gathers the copied components of the whole tree, transforms included, in the
            // order they were attached, for the remapping pass below.
            CopyInto(original, *root, map, made);
            if (parent) root->SetParent(parent, false);
            Place(original, *root, worldPositionStays);
            // Remapping needs the full map: a component on the first child may refer to one on the
            // last, and Map hands back the original for whatever has no entry yet.
            for (Component* component : made) component->RemapReferences(map);
        }
        return *root;
    }

private:
    static void CopyInto(const GameObject& original, GameObject& copy, InstanceMap& map,
                         std::vector<Component*>& made) {
        map.Add(original, copy);
        copy.tag_ = original.tag_;
        copy.layer_ = original.layer_;
        copy.hideInHierarchy = original.hideInHierarchy;
        // Written straight to the field instead of through SetActive, as the copy is still being
        // built.
        copy.activeSelf_ = original.activeSelf_;
        CopyTransform(original.transform(), copy, map, made);
        // Starts at 1 because slot 0 holds the Transform, which CopyTransform has just handled.
        for (std::size_t i = 1; i < original.components_.size(); ++i) {
            const Component& component = *original.components_[i];
            if (component.destroyed_ || !component.cloner_) continue;
            std::unique_ptr<Component> clone = component.cloner_(component);
            if (!clone) continue;
            // Carried over as AddComponent would record it, so the copy can itself be instantiated
            // later.
            clone->cloner_ = component.cloner_;
            Component& attached = copy.AttachComponent(std::move(clone));
            map.Add(component, attached);
            made.push_back(&attached);
        }
        for (const auto& child : original.children_) {
            // A child already being destroyed is left out along with its subtree, so nothing in it
            // gets a map entry.
            if (child->destroying_) continue;
            CopyInto(*child, GameObject::Create(child->name_, &copy), map, made);
        }
    }

    static void CopyTransform(const Transform& original, GameObject& copy, InstanceMap& map,
                              std::vector<Component*>& made) {
        // Create has already given the copy a transform; that one stays when the original has no
        // cloner or the cloner returns null.
        Transform* transform = &copy.transform();
        if (original.cloner_) {
            // A RectTransform (or another kind added later) replaces the plain one.
            std::unique_ptr<Component> clone = original.cloner_(original);
            if (clone) {
                clone->cloner_ = original.cloner_;
                transform = static_cast<Transform*>(&copy.AttachComponent(std::move(clone)));
            }
        }
        transform->CopyFrom(original);
        map.Add(original, *transform);
        made.push_back(transform);
    }

    static void Place(const GameObject& original, GameObject& root, bool worldPositionStays) {
        Transform& transform = root.transform();
        transform.OnParentChanged();
        if (!worldPositionStays) return;
        const Transform& from = original.transform();
        const Transform* up = transform.parent();
        transform.SetPosition(from.position());
        // Only the turn about z is carried over, as the difference to the parent's: an original at
        // 90 degrees in the world under a parent at 30 gets a local 60.
        transform.localEulerAngles.z = from.rotationZ() - (up ? up->rotationZ() : 0.0f);
        const Vector3 world = from.lossyScale();
        const Vector3 above = up ? up->lossyScale() : Vector3::one();
        // Local scale is world scale divided by the parent's, so 2 under a parent of 4 gives 0.5.
        // A parent scale of nearly zero would blow up the division, so the world value is then
        // used as it is.
        const auto ratio = [](float w, float a) { return std::fabs(a) > 1e-6f ? w / a : w; };
        transform.localScale = {ratio(world.x, above.x), ratio(world.y, above.y), ratio(world.z, above.z)};
    }
};

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    return Instantiate(original, parent, false);
}

GameObject& Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    InstanceMap map;
    return ObjectCopier::Copy(original, parent, worldPositionStays, map);
}

namespace detail {

Component& InstantiateComponent(const Component& original, GameObject* parent, bool worldPositionStays) {
    InstanceMap map;
    ObjectCopier::Copy(original.gameObject(), parent, worldPositionStays, map);
    if (auto* counterpart = dynamic_cast<Component*>(map.Find(&original))) return *counterpart;
    // Only a type that can be neither copied nor made fresh has no counterpart: a programming error that
    // no caller could recover from.
    Log::Error("Instantiate: " + original.TypeName() + " has no counterpart in the copy");
    std::abort();
}

}  // namespace detail

}  // namespace engine
