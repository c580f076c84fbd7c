#pragma once
// Base of the widgets a player presses: an interactable switch that canvas groups above can also turn off,
// and the graphic that shows the widget's state.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"
#include "engine/input/EventHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    // The target graphic is tinted by these while pressed or not interactable (its own colour is left alone).
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    void Awake() override;
    // Interactable, active and not switched off by a canvas group above.
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void LateUpdate() override;
    void RemapReferences(const InstanceMap& map) override;

private:
    bool pressed_ = false;
};

}  // namespace engine
