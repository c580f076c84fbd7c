#pragma once
// Alpha and input switches for a whole subtree.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above from dimming or disabling this subtree.
    bool ignoreParentGroups = false;
};

}  // namespace engine
