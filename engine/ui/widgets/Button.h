#pragma once
// Calls its click listeners when tapped while interactable.

#include "engine/ui/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // A tap from code (keyboard shortcuts, tests), with the same interactable check.
    void Press();
};

}  // namespace engine
