/*
 * Tracks whether a widget is pressed or disabled and shows it by tinting its target graphic.
 * Pointer events only set the pressed flag; LateUpdate turns flag and interactability into a tint,
 * and shownTint_ remembers which one the colour already contains.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    EnsureRectTransform(gameObject());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        // The nearest groups are asked first: one that forbids input wins even if it ignores its
        // parents, and disabled groups count for nothing.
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
    if (!targetGraphic) return;
    // The tint is applied on top of whatever colour the graphic was given, and taken off again.
    const Color wanted = !IsInteractable() ? disabledTint : (pressed_ ? pressedTint : Color::white());
    if (wanted == shownTint_) return;
    Color& c = targetGraphic->color;
    // Dividing by the old tint recovers the base: 0.8 pressed at 0.5 shows 0.4, and 0.4 / 0.5
    // gives 0.8 again on release.
    auto undo = [](float v, float t) { return t > 0 ? v / t : v; };
    const Color base{undo(c.r, shownTint_.r), undo(c.g, shownTint_.g), undo(c.b, shownTint_.b),
                     undo(c.a, shownTint_.a)};
    c = {base.r * wanted.r, base.g * wanted.g, base.b * wanted.b, base.a * wanted.a};
    shownTint_ = wanted;
}

}  // namespace engine
