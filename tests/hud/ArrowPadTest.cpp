// The arrow pad's settle clamp and its stored positions.

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/input/PointerEventData.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/OrientationDetector.h"
#include "hud/GamePlayAssistPopupNew.h"
#include "hud/PadPlacement.h"

namespace game::testing {
namespace {

using engine::Vector2;

TEST(ArrowPadSettle, KeepsThePadInsideTheAreaAndAboveTheBanner) {
    struct Case {
        const char* name;
        Vector2 from;
        Vector2 pad;
        bool banner;
        Vector2 to;
    };
    // Positions are measured from the area's centre. A 200 wide pad may move 300 - 100 = 200 to
    // either side, and a 200 high one 400 up or down. The banner raises the lower limit from -400
    // to -270. An 800 wide pad cannot satisfy both sides, so the right limit, 300 - 400 = -100,
    // wins.
    const Vector2 area{600, 1000};
    const Case cases[] = {
        {"inside stays", {10, -20}, {200, 200}, false, {10, -20}},
        {"left and below come in", {-900, -900}, {200, 200}, false, {-200, -400}},
        {"right and above come in", {900, 900}, {200, 200}, false, {200, 400}},
        {"the banner lifts the floor", {0, -450}, {200, 200}, true, {0, -270}},
        {"inside but over the banner", {0, -300}, {200, 200}, true, {0, -270}},
        {"larger than the area: right and top win", {0, 0}, {800, 1200}, false, {-100, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 got = pad_placement::Settle(c.from, area, c.pad, c.banner);
        EXPECT_FLOAT_EQ(got.x, c.to.x);
        EXPECT_FLOAT_EQ(got.y, c.to.y);
    }
}

class ArrowPadTest : public HudFixture {
protected:
    // Nothing is checked for null on the way, so the level must be open before this is called.
    GamePlayAssistPopupNew& Pad(Gameplay& board) {
        return *board.JoyStickObj->FindChild("GamePlayAssistPopup")->GetComponent<GamePlayAssistPopupNew>();
    }
};

TEST_F(ArrowPadTest, StoredCoordinatesAreCultureFreeAndAnUnreadableOneCountsAsNone) {
    // False selects the upright keys; the landscape ones end in L, which is why JoystickPosXL is
    // still absent below.
    pad_placement::Write(false, {-12.5f, 300});
    EXPECT_EQ(engine::Prefs::GetString("JoystickPosX"), "-12.5");
    EXPECT_FLOAT_EQ(pad_placement::ReadCoordinate("JoystickPosX"), -12.5f);
    // A decimal comma must make the whole value unreadable, not yield 12.
    engine::Prefs::SetString("JoystickPosY", "12,5");
    EXPECT_EQ(pad_placement::ReadCoordinate("JoystickPosY"), pad_placement::kNone);
    EXPECT_EQ(pad_placement::ReadCoordinate("JoystickPosXL"), pad_placement::kNone) << "missing";
}

TEST_F(ArrowPadTest, APositionIsStoredOnlyAfterADragInThatOrientation) {
    AudioManager::SetJoyStickStatus(true);
    Gameplay& board = OpenLevel();
    ASSERT_TRUE(board.JoyStickObj->activeSelf());
    Advance(1.5);  // placed and settled by itself
    EXPECT_EQ(engine::Prefs::GetString("JoystickPosX"), "") << "a place the pad slid to alone is not kept";

    GamePlayAssistPopupNew& pad = Pad(board);
    engine::PointerEventData drag;
    // Far outside any allowed place, so the pad has to slide back after the drop.
    drag.position = {-2000, -2000};
    pad.OnBeginDrag(drag);
    pad.OnDrag(drag);
    pad.OnEndDrag(drag);
    Advance(0.5);
    // Read after the slide has ended: the stored pair must equal the resting place, not the point
    // where the finger let go.
    const Vector2 rest = pad.popupTransform->anchoredPosition();
    EXPECT_FLOAT_EQ(pad_placement::ReadCoordinate("JoystickPosX"), rest.x);
    EXPECT_FLOAT_EQ(pad_placement::ReadCoordinate("JoystickPosY"), rest.y);
    EXPECT_EQ(engine::Prefs::GetString("JoystickPosXL"), "") << "landscape waits for its own drag";
    EXPECT_TRUE(pad.dragged);
    EXPECT_FALSE(pad.draggedL);
}

TEST_F(ArrowPadTest, ArrowTapsDuringADragAreIgnored) {
    AudioManager::SetJoyStickStatus(true);
    Gameplay& board = OpenLevel();
    GamePlayAssistPopupNew& pad = Pad(board);
    engine::PointerEventData drag;
    pad.OnBeginDrag(drag);
    pad.OnArrowClick(1);
    // The flag shows whether a tap reached the board. The same tap is repeated after the drag
    // ends, which proves that the drag alone blocked it.
    EXPECT_FALSE(board.move.joystickUsedInLevel);
    pad.OnEndDrag(drag);
    pad.OnArrowClick(1);
    EXPECT_TRUE(board.move.joystickUsedInLevel);
}

}  // namespace
}  // namespace game::testing
