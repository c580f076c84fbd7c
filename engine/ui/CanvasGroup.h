#pragma once
// Alpha and input switches for a whole subtree.

#include "engine/core/Watched.h"
#include "engine/core/objects/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    UiRole uiRole() const override { return UiRole::CanvasGroup; }
    Watched<float> alpha{this, Change::Structure, 1.0f};
    bool interactable = true;
    Watched<bool> blocksRaycasts{this, Change::Structure, true};
    // Stops the groups above from dimming or disabling this subtree.
    bool ignoreParentGroups = false;
};

}  // namespace engine
