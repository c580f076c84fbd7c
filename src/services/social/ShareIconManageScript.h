#pragma once
// Puts the store's icon on a share or store button's image when it is enabled: the icon of the store
// this build ships through.

#include <memory>

#include "engine/core/objects/Component.h"

namespace engine {
class Sprite;
}

namespace game {

class ShareIconManageScript final : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> googleIcon;
    std::shared_ptr<engine::Sprite> iosIcon;
    std::shared_ptr<engine::Sprite> wsaIcon;

    void OnEnable() override;

    // Our own drawing of a store's icon: a white play triangle on a rounded square (images tint it).
    static std::shared_ptr<engine::Sprite> DrawnStoreIcon(int size);
};

}  // namespace game
