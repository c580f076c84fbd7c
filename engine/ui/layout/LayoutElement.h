#pragma once
// Overrides what a layout group reads of a child; a negative value means "not set".

#include "engine/core/objects/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

}  // namespace engine
