#pragma once
// The video screen's buttons and bar with the pictures they start with; only template data.

#include <memory>
#include "engine/core/objects/Component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class SetDefaultPropertiesForVideo final : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> sp_CancelButton;
    std::shared_ptr<engine::Sprite> sp_PlayButton;
    std::shared_ptr<engine::Sprite> sp_BarFill;
    engine::Image* ui_CancelButton = nullptr;
    engine::Image* ui_PlayButton = nullptr;
    engine::Image* ui_BarFill = nullptr;
};

}  // namespace game
