#pragma once
// The main menu's round house-ad icon: each time it is shown it picks one of the maker's apps at
// random and shows its round icon; when it has no picture at all, its holder is hidden.

#include "engine/core/objects/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class SpotAdMainScreen final : public engine::Component {
public:
    engine::Handle<engine::GameObject> IconObj;

    void OnEnable() override;
    void IconChange();
};

}  // namespace game
