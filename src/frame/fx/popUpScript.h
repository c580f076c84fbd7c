#pragma once
// The level editor's message box: OK hides it and, when it carries a web address, opens that once.

#include <string>

#include "engine/core/objects/Component.h"

namespace game {

class popUpScript final : public engine::Component {
public:
    std::string url;
    std::string popupTxt;

    void onOkBtnPressed();
};

}  // namespace game
