#pragma once
// Names the scroll view of its template; nothing changes its speed.

#include "engine/core/objects/Component.h"

namespace engine {
class ScrollRect;
}

namespace game {

class ChangeScrollSpeed final : public engine::Component {
public:
    engine::ScrollRect* scrollRect = nullptr;
};

}  // namespace game
