// The swipe lesson's steps on the board: the text and symbol of the square lesson's step, the arrow and
// the hand that shows the first swipe of the way to the end cell, and the hand's stroke, repeated until
// a newer stroke or the end of the hand takes over.

#include "base/localisation/LocalizationExtention.h"
#include "board/geometry/BoardQueries.h"
#include "board/helps/BoardHelpState.h"
#include "board/helps/HelpCatalogue.h"
#include "board/helps/HelpObj.h"
#include "board/helps/SwipeTutorial.h"
#include "board/scene/Gameplay.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/Random.h"
#include "engine/fx/Animator.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "hud/helps/BoardHelp.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::GameObject;

// A null parent or a missing child is skipped silently, so callers can pass the result of a lookup
// without testing it first.
void SetActiveChild(GameObject* parent, std::string_view path, bool active) {
    if (GameObject* child = parent ? parent->FindChild(path) : nullptr) child->SetActive(active);
}

// Moves the object to the height of the world point, keeping its horizontal place, then by `offset`.
void AlignWith(GameObject& object, engine::Vector3 world, engine::Vector2 offset) {
    // The anchored position is read only after the world move, so the offset counts from the
    // height of the world point and not from the object's old place.
    engine::RectTransform& rect = engine::EnsureRectTransform(object);
    engine::Vector3 at = rect.position();
    at.y = world.y;
    rect.SetPosition(at);
    rect.SetAnchoredPosition(rect.anchoredPosition() + offset);
}

}  // namespace

namespace board_help {

// Nothing on screen changes when the saved step has no swipe content or the overlay is gone.
// Otherwise the box is filled first, and the hand and arrow follow through setarrowforswipe, which
// runs only if HandContent was found.
void setFirstHelpForOrientation(Gameplay& g) {
    const int step = engine::Prefs::GetInt("SquareMazeHelpDone", -1);
    const bool portrait = OrientationDetector::IsPortrait();
    const std::optional<SwipeStepContent> content = SwipeStepFor(step, portrait);
    GameObject* overlay = g.helpObj.get();
    if (!content || !overlay) return;
    if (auto* help = overlay->GetComponent<HelpObj>()) {
        help->swipeStep = step;
        // Both orientations are filled whatever the current one is, and Placement() runs after
        // them so that it works with this step's values.
        help->boxPortrait = SwipeHelpPlacement(step, true);
        help->boxLandscape = SwipeHelpPlacement(step, false);
        help->Placement();
    }
    if (GameObject* box = overlay->FindChild("SafeArea/root/imgHelpWhiteBg")) {
        box->SetActive(true);
        SetActiveChild(box, kFullText, false);
        SetActiveChild(box, kHalfText, true);
        if (GameObject* half = box->FindChild(kHalfText)) {
            if (auto* text = half->GetComponent<engine::Text>())
                LocalizationExtention::setTextWithID(*text, content->text);
        }
        // All four symbols go off before the step's own is chosen, because an earlier step may
        // have left another one on. The shown symbol is activated last, so it wins over the lines
        // before it.
        for (const char* symbol : {"symbol-right", "symbol-left", "symbol-up", "symbol-down"})
            SetActiveChild(box, symbol, false);
        SetActiveChild(box, content->hiddenSymbol, false);
        SetActiveChild(box, content->shownSymbol, true);
    }
    BoardHelpState& state = StateOf(g);
    // setarrowforswipe takes the hand group from this state and does not look it up again, so the
    // field must be set before that call.
    state.HandContent = overlay->FindChild("SafeArea/root/HandContent");
    if (!state.HandContent) return;
    SetActiveChild(state.HandContent.get(), "HandContentHolder/hand animation", false);
    SetActiveChild(state.HandContent.get(), "HandContentHolder/handAnim", true);
    state.HandContent->SetActive(true);
    setarrowforswipe(g);
}

// Works in layers: the solver gives the direction, the direction gives a general pose, and certain
// help numbers and steps then override parts of that pose. The later blocks rely on the pose
// having been applied first. The overlay, arrow, hand and sign may each be missing, hence the null
// tests throughout.
void setarrowforswipe(Gameplay& g) {
    GameObject* overlay = g.helpObj.get();
    GameObject* arrow = overlay ? overlay->FindChild("SafeArea/root/arrow_parent") : nullptr;
    if (arrow) arrow->SetActive(true);
    BoardHelpState& state = StateOf(g);
    GameObject* hands = state.HandContent.get();
    GameObject* hand = hands ? hands->FindChild("HandContentHolder/handAnim") : nullptr;
    GameObject* sign = hands ? hands->FindChild("HandContentHolder/arrow_sign_parent") : nullptr;

    // The first step of the way from the token to the end cell; the solver's own notes on the board stay.
    Cell* from = g.board.Find(g.board.currentSelectedPos);
    Cell* to = g.board.Find(g.board.lastEndPoint);
    std::vector<Cell*> path;
    if (from && to && from != to) {
        // The solver is handed the live board, so SingleSolution is copied before the call and put
        // back after it. The random source is built anew with seed 1 each time, so any random
        // choice in the solver starts from the same state on every call.
        const auto single = g.board.SingleSolution;
        engine::RandomSource steady(1);
        path = MazeSolveAlgo(g.board, from, to, SolveOptions{}, steady);
        g.board.SingleSolution = single;
    }
    // One swipe needs two cells. The path is also still empty here when a cell was not found or
    // the token already stands on the end cell.
    if (path.size() < 2) return;
    const bool portrait = OrientationDetector::IsPortrait();
    Direction d = GetDirectionOfNextCell(*path[0], *path[1]);
    // The direction is converted once, before it is used, so the stroke, the rotations and the
    // pose below all agree in landscape.
    if (!portrait) d = GetDirectionOfLandscape(d);
    if (hand) state.HandAnimationSwipe(hand, d, sign);

    if (const std::optional<SwipePose> pose = SwipePoseFor(d)) {
        if (sign) sign->transform().localEulerAngles = {0, 0, pose->arrowSignRotation};
        if (arrow) arrow->transform().localEulerAngles = {0, 0, pose->arrowRotation};
        if (hands) engine::EnsureRectTransform(*hands).SetAnchoredPosition(pose->handGroupPosition);
        // A negative x scale flips the hand picture sideways. The sign then sits at x -20 for a
        // flipped hand and at 0 otherwise, both at height 80.
        if (hand) hand->transform().localScale = {pose->mirrored ? -1.0f : 1.0f, 1, 1};
        if (sign && pose->mirrored) engine::EnsureRectTransform(*sign).SetAnchoredPosition({-20, 80});
        if (sign && !pose->mirrored) engine::EnsureRectTransform(*sign).SetAnchoredPosition({0, 80});
    }

    // The lesson's own steps put the hand and the arrow by the token.
    const GameObject* tokenCell = g.CellRoot(g.board.currentSelectedPos);
    // Without a cell object for the token, the world origin stands in for its position.
    const engine::Vector3 token = tokenCell ? tokenCell->transform().position() : engine::Vector3{};
    const int squareStep = engine::Prefs::GetInt("SquareMazeHelpDone", -1);
    // The overrides below take references to both rects, so both objects must exist from here on.
    // The general pose has already been applied to whichever one was found.
    if (!hands || !arrow) return;
    engine::RectTransform& handRect = engine::EnsureRectTransform(*hands);
    engine::RectTransform& arrowRect = engine::EnsureRectTransform(*arrow);
    if (portrait && g.hints.HelpNumber == 9) {
        if (squareStep == 0) {
            // The hand group keeps the x its pose gave it and ends 150 units below the token's
            // height, while the arrow ends 50 below.
            AlignWith(*hands, token, {0, -150});
            AlignWith(*arrow, token, {0, -50});
        } else if (squareStep == 1) {
            AlignWith(*hands, token, {-100, -60});
            AlignWith(*arrow, token, {-100, -60});
            // Only the -60 of the arrow's offset survives: x is overwritten with a fixed -100. The
            // pose does not reset the arrow's position, so without this line each further call
            // would move it another 100 to the left.
            arrowRect.SetAnchoredPosition({-100, arrowRect.anchoredPosition().y});
        } else if (squareStep == 2) {
            // This step uses the flipped hand whatever the pose said, so the scale and the
            // matching sign offset are both set again. The positions are fixed and do not follow
            // the token.
            if (hand) hand->transform().localScale = {-1, 1, 1};
            if (sign) engine::EnsureRectTransform(*sign).SetAnchoredPosition({-20, 80});
            handRect.SetAnchoredPosition({0, 150});
            arrowRect.SetAnchoredPosition({0, 250});
        }
    } else if (portrait && g.hints.HelpNumber == 10) {
        // Help number 10 gets its own placement just at level 26 while HexaMazeHelpDone is still
        // 0. In other cases the general pose stands.
        if (UserProfile::CurrentLevel() == 26 && engine::Prefs::GetInt("HexaMazeHelpDone", 0) == 0) {
            AlignWith(*hands, token, {-82, -148});
            AlignWith(*arrow, token, {-94, -72});
        }
    } else if (!portrait && g.hints.HelpNumber == 9) {
        // Landscape uses fixed anchored positions and not the token's height. In step 0 the hand
        // group still keeps the x from its pose and only its height becomes -250.
        if (squareStep == 0) {
            handRect.SetAnchoredPosition({handRect.anchoredPosition().x, -250});
            arrowRect.SetAnchoredPosition({0, -250});
        } else if (squareStep == 1) {
            handRect.SetAnchoredPosition({0, 0});
            arrowRect.SetAnchoredPosition({-100, 100});
        } else if (squareStep == 2) {
            handRect.SetAnchoredPosition({-250, 100});
            arrowRect.SetAnchoredPosition({-150, 100});
        }
    }
}

}  // namespace board_help
}  // namespace game
