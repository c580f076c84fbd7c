#pragma once
// Shown when the player has played every installed level of a mode: more are on their way.

#include "base/Screen.h"

namespace game {

class morelevelscommingsoon final : public Screen {
public:
    void Awake() override;
    void OnOkBtnPressed();

private:
    void OnOkBtn();
};

}  // namespace game
