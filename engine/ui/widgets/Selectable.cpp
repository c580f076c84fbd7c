/*
 * Decides whether a widget can be used and tints its graphic to match. Pointer events only record
 * the press; LateUpdate works out the tint afresh each frame, so a changed switch or canvas group
 * needs no notification.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/InstanceMap.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    EnsureRectTransform(gameObject());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::RemapReferences(const InstanceMap& map) {
    map.Remap(targetGraphic);
    pressed_ = false;
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Walks up from this object, and the first enabled group that blocks decides. An interactable
    // group with ignoreParentGroups ends the walk, so blocking groups higher up don't count.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

void Selectable::LateUpdate() {
    if (Graphic* graphic = targetGraphic.get()) {
        graphic->stateTint = !IsInteractable() ? disabledTint : (pressed_ ? pressedTint : Color::white());
    }
}

}  // namespace engine
