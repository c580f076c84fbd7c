#pragma once
// A picture a template names; nothing uses it.

#include "engine/core/objects/Component.h"

namespace engine {
class Image;
}

namespace game {

class demo final : public engine::Component {
public:
    engine::Image* img = nullptr;
};

}  // namespace game
