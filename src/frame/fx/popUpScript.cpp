/*
 * Hides the message box on OK, then takes the address out of `url` and opens it.
 */
#include "frame/fx/popUpScript.h"

#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"

namespace game {

void popUpScript::onOkBtnPressed() {
    gameObject().SetActive(false);
    if (url.empty()) return;
    const std::string address = std::move(url);
    // A moved-from string has no guaranteed content; the clear ensures the next press finds it
    // empty.
    url.clear();
    engine::Device::OpenURL(address);
}

}  // namespace game
