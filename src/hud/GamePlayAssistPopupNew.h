#pragma once
// The arrow pad: direction arrows the player taps instead of swiping. It can be dragged anywhere inside
// the play area; where it rests is stored per orientation once the player has dragged it there.

#include <vector>

#include "board/model/BoardTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/EventHandlers.h"

namespace engine {
class RectTransform;
}

namespace game {

class GamePlayAssistPopupNew final : public engine::Component,
                                     public engine::IBeginDragHandler,
                                     public engine::IDragHandler,
                                     public engine::IEndDragHandler {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    // The "GamePlayAssistNew" template: the pad's root with the "GamePlayAssistPopup" child.
    static void RegisterTemplate();
    // The longest the placement waits for the board's buttons to appear.

    engine::Handle<engine::RectTransform> popupTransform;
    std::vector<ObjectRef> JoyStickDirectionObj;
    std::vector<ObjectRef> JoyStickBgList;
    ObjectRef JoyStickArrowBgRoot, JoyStickHand, hand;
    bool isPopupBeingDragged = false;
    engine::Coroutine moveToPosCoroutine;
    bool isbanneradshowing = false;
    bool dragged = false, draggedL = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnArrowClick(int dir);
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    // Settles the pad after a placement, with no drag behind it.
    void SettleWithoutDrag();
    void StoreJoystickPosition(engine::Vector2 pos);
    engine::Routine MoveToPosAnimation(engine::Vector2 targetPos);
    engine::Routine resetObjPos();

private:
    void Settle();
    void RestartPlacement();
    bool Landscape() const;
    engine::Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(engine::Vector2 at);

    engine::Coroutine placement_;
    engine::Subscription banner_, orientation_;
};

}  // namespace game
