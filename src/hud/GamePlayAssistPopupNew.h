#pragma once
// The on-screen arrow pad over the board ("GamePlayAssistNew"): eight arrows indexed by direction, each
// with a "btn" child holding its button, the background pieces and the pointing hand of the first
// level's help. A press moves the token as a swipe would. The board lights the arrows its markers offer.

#include <array>
#include <vector>

#include "board/model/BoardTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class GamePlayAssistPopupNew final : public engine::Component {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    std::array<ObjectRef, 8> JoyStickDirectionObj;  // by Direction value
    std::vector<ObjectRef> JoyStickBgList;          // square boards use the first four
    ObjectRef JoyStickArrowBgRoot;
    ObjectRef JoyStickHand;
    bool isPopupBeingDragged = false;

    // The "GamePlayAssistNew" template, with the controller on its child "GamePlayAssistPopup".
    static void RegisterTemplate();

    void OnArrowClick(Direction dir);
};

}  // namespace game
