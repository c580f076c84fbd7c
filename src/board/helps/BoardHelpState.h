#pragma once
// The in-level help's own state on the board object, beside the board component: the hand group of the
// help showing, what the help raised above its dimming, the bonus countdown's re-sorting after help 11,
// the swipe hand's generations and the count of requests that keeps a request ended during its wait
// from showing.

#include <functional>

#include "board/helps/RaisedSorting.h"
#include "board/model/BoardTypes.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"

namespace game {

class BoardHelpState final : public engine::Component {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    ObjectRef HandContent;     // the overlay's hand group, for the helps that use a hand
    ObjectRef comboHandAnim;   // the hand on the combo-power video button during help 5
    ObjectRef bonusTimerRoot;  // the bonus countdown's root that help 11 raises
    int calltimer = 0;
    int recursionId = 0;
    int helpRequest = 0;
    RaisedSorting raised;
    engine::Coroutine delayedSorting;

    // Re-run the swipe lesson's step on a turned board; set by the help's wiring.
    static inline std::function<void()> OnBoardTurned;

    // The state of the board object, made on first use.
    static BoardHelpState& Of(engine::GameObject& board);

    void Awake() override;

    // Clears the bonus countdown root's override sorting every 0.1 s, fifty times in all: longer than
    // the delayed raise of help 11 can come.
    void RecursiveChangeTimerSorting();

    // A new stroke of the hand: every tween of the hand stops, the generation moves on and the strokes
    // of an older generation end at their next turn.
    void HandAnimationSwipe(ObjectRef hand, Direction d, ObjectRef directionArrow);
    engine::Routine RecursiveHandAnimationSwipe(ObjectRef hand, Direction d, ObjectRef directionArrow,
                                                int recursionIdLocal);
};

}  // namespace game
