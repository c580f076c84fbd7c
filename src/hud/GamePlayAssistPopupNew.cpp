/*
 * Keeps a draggable arrow pad in a fitting place and turns its arrow taps into board moves.
 * Enabling it, a change of orientation or a banner coming up restarts a delayed placement, which
 * uses the stored position or else a resting place from the board. That placement and the end of a
 * drag both lead to Settle, which asks pad_placement for the final spot and slides the pad there.
 * The spot is stored when the slide ends, provided the player has dragged the pad in that
 * orientation.
 */
#include "hud/GamePlayAssistPopupNew.h"

#include <algorithm>

#include "ads/AdMobController_Banner.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/OrientationDetector.h"
#include "hud/PadPlacement.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

bool BannerShowing() {
    const AdMobController_Banner* banner = AdMobController_Banner::Instance();
    return banner && banner->isBannerShowing();
}

engine::Vector2 AreaSize(const Gameplay& board) {
    if (!board.MainContent) return {0, 0};
    const engine::Rect r = engine::EnsureRectTransform(*board.MainContent).rect();
    return {r.width, r.height};
}

}  // namespace

void GamePlayAssistPopupNew::Awake() {
    popupTransform = &engine::EnsureRectTransform(gameObject());
}

void GamePlayAssistPopupNew::OnEnable() {
    // Read before subscribing, so a banner that is already up does not count as newly shown.
    isbanneradshowing = BannerShowing();
    banner_ = AdMobController_Banner::OnBannerShowingEvent.Subscribe([this](bool showing) {
        // Compared before the field is overwritten. Only the change from hidden to showing moves
        // the pad; a banner going away just updates the field.
        const bool cameUp = showing && !isbanneradshowing;
        isbanneradshowing = showing;
        if (cameUp) RestartPlacement();
    });
    orientation_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation) { RestartPlacement(); });
    RestartPlacement();
}

void GamePlayAssistPopupNew::OnDisable() {
    banner_.Reset();
    orientation_.Reset();
    if (placement_) StopCoroutine(placement_);
    placement_ = {};
}

bool GamePlayAssistPopupNew::Landscape() const {
    return !OrientationDetector::IsPortrait();
}

engine::Vector2 GamePlayAssistPopupNew::AnchoredPosition() const {
    return popupTransform ? popupTransform->anchoredPosition() : engine::Vector2{0, 0};
}

void GamePlayAssistPopupNew::SetAnchoredPosition(engine::Vector2 at) {
    if (!popupTransform) return;
    popupTransform->SetAnchoredPosition(at);
    engine::Transform& t = popupTransform->gameObject().transform();
    engine::Vector3 p = t.localPosition;
    p.z = 0;
    t.localPosition = p;
}

void GamePlayAssistPopupNew::OnArrowClick(int dir) {
    Gameplay* board = Gameplay::Instance();
    // Taps are ignored during a drag, so moving the pad can't also move the player on the board.
    if (isPopupBeingDragged || !board) return;
    // An arrow enters the board through its end-of-drag call, with a zero vector and the direction
    // given outright. The number is cast unchecked, so it must be a valid Direction.
    board->OnEndDragCoroutine({0, 0, 0}, static_cast<Direction>(dir));
    board->move.MarkJoystickUsed();
}

void GamePlayAssistPopupNew::OnBeginDrag(engine::PointerEventData& /*data*/) {
    isPopupBeingDragged = true;
    // A slide still running would keep setting the position against the pointer.
    if (moveToPosCoroutine) StopCoroutine(moveToPosCoroutine);
    moveToPosCoroutine = {};
}

void GamePlayAssistPopupNew::OnDrag(engine::PointerEventData& data) {
    // The interface's world is screen pixels, so the pointer is already a world point.
    engine::Transform& t = gameObject().transform();
    // Only x and y follow the pointer; the depth is kept.
    const engine::Vector3 at = t.position();
    t.SetPosition({data.position.x, data.position.y, at.z});
}

void GamePlayAssistPopupNew::OnEndDrag(engine::PointerEventData& /*data*/) {
    // The flag has to be set before Settle, because StoreJoystickPosition writes nothing for an
    // orientation without it. It is not cleared in this class, so later settles in that
    // orientation are stored too.
    if (Landscape()) {
        draggedL = true;
    } else {
        dragged = true;
    }
    if (Gameplay::Instance()) Settle();
    isPopupBeingDragged = false;
}

// Leaves the drag flags as they are, so a spot the pad was merely given is not saved as the
// player's.
void GamePlayAssistPopupNew::SettleWithoutDrag() {
    if (Gameplay::Instance()) Settle();
    isPopupBeingDragged = false;
}

// Needs a live Gameplay, which both callers check. A pad with no position yet jumps to its spot
// and is stored at once, as there is no point to slide from.
void GamePlayAssistPopupNew::Settle() {
    const Gameplay& board = *Gameplay::Instance();
    const engine::Vector2 from = AnchoredPosition();
    const engine::Vector2 pad = popupTransform ? popupTransform->sizeDelta() : engine::Vector2{0, 0};
    const engine::Vector2 to = pad_placement::Settle(from, AreaSize(board), pad, BannerShowing());
    if (pad_placement::IsNone(from)) {
        SetAnchoredPosition(to);
        StoreJoystickPosition(to);
        return;
    }
    if (moveToPosCoroutine) StopCoroutine(moveToPosCoroutine);
    moveToPosCoroutine = StartCoroutine(MoveToPosAnimation(to));
}

engine::Routine GamePlayAssistPopupNew::MoveToPosAnimation(engine::Vector2 targetPos) {
    float t = 0;
    const engine::Vector2 start = AnchoredPosition();
    while (true) {
        if (t >= 1) {
            StoreJoystickPosition(targetPos);
            co_return;
        }
        // Four units per second make the slide last a quarter of a second: at 60 frames a second t
        // grows by about 0.067, so 15 frames. Unscaled time keeps it moving when the game's time
        // scale is 0.
        t += engine::Time::unscaledDeltaTime * 4;
        // Capped so the last step lands on the target and not past it. The position is stored on
        // the following pass, so an interrupted slide stores nothing.
        const float k = std::min(t, 1.0f);
        SetAnchoredPosition({start.x + (targetPos.x - start.x) * k, start.y + (targetPos.y - start.y) * k});
        co_await engine::NextFrame{};
    }
}

void GamePlayAssistPopupNew::StoreJoystickPosition(engine::Vector2 pos) {
    // A visible hand is switched off and on again, so it is enabled anew at the new spot; a hidden
    // one stays hidden.
    if (hand && hand->activeSelf()) {
        hand->SetActive(false);
        hand->SetActive(true);
    }
    const bool landscape = Landscape();
    // A place the pad only slid to by itself is not the player's choice, so it is not kept.
    if ((landscape && draggedL) || (!landscape && dragged)) pad_placement::Write(landscape, pos);
}

void GamePlayAssistPopupNew::RestartPlacement() {
    // Only one placement runs at a time. Events arriving close together each restart the wait, and
    // the last one decides.
    if (placement_) StopCoroutine(placement_);
    placement_ = {};
    if (!gameObject().activeInHierarchy()) return;
    placement_ = StartCoroutine(resetObjPos());
}

engine::Routine GamePlayAssistPopupNew::resetObjPos() {
    if (!gameObject().activeInHierarchy()) co_return;
    co_await engine::WaitForSeconds{0.5f};
    // Read after the wait, so a turn of the screen in the meantime is taken into account.
    const bool landscape = Landscape();
    engine::Vector2 stored = pad_placement::Read(landscape);
    if (!pad_placement::IsNone(stored)) {
        SetAnchoredPosition(stored);
    } else if (Gameplay* board = Gameplay::Instance(); board && UserProfile::Instance()) {
        // Until the player drags it, the pad rests in the HUD's band beside the board, never over a cell.
        const engine::Vector2 pad = popupTransform ? popupTransform->sizeDelta() : engine::Vector2{0, 0};
        SetAnchoredPosition(board->PadRestingPlace(landscape, pad));
    } else {
        // Marks the pad as having no position, which sends the code below straight to Settle and
        // its jump.
        SetAnchoredPosition({pad_placement::kNone, pad_placement::kNone});
    }
    const engine::Vector2 now = AnchoredPosition();
    if (pad_placement::IsNone(now)) {
        SettleWithoutDrag();
        co_return;
    }
    // The pad already stands at its stored or resting place; after another half second it slides
    // from there if Settle picks a different spot.
    co_await engine::WaitForSeconds{0.5f};
    SettleWithoutDrag();
}

}  // namespace game
