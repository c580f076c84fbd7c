// Every board design at both phone sizes, upright and turned, at the level's start and after the phone
// turns mid-level: each cell lies inside the safe area, and no control, badge, countdown or offer of the
// HUD lies over a cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "base/AudioManager.h"
#include "engine/core/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/rotation/OrientationChangedTrigger.h"
#include "frame/stack/StackManager.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Rect;

// Sides are in pixels and independent of how the phone is held; Hold assigns them to width and
// height.
struct Phone {
    int shortSide;
    int longSide;
};

// The overlap on an axis is the nearer far edge minus the farther near edge, negative when the two
// are apart. Rectangles spanning 0 to 100 and 99.5 to 199.5 overlap by 0.5 and do not meet;
// starting the second at 90 gives 10, which counts if the other axis overlaps too.
bool Meets(const Rect& a, const Rect& b) {
    // Touching edges and rounding of a pixel do not count.
    const float overlapX = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float overlapY = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return overlapX > 1.0f && overlapY > 1.0f;
}

// Each edge may stick out by half a pixel, to absorb rounding.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) +
           ")";
}

// What a control covers: its rectangle, or for a label the text it draws.
Rect Covered(const GameObject& object) {
    // A label's rectangle is often larger than its words, so it is cut down to the drawn size
    // around its centre. A 200 x 40 label with 80 x 20 of text at scale 1 covers 80 x 20, moved in
    // by 60 and 10. The text never counts for more than the rectangle, and an empty label keeps
    // its full rectangle.
    const Rect r = engine::EnsureRectTransform(const_cast<GameObject&>(object)).worldRect();
    const auto* text = object.GetComponent<engine::Text>();
    if (!text || text->text.get().empty()) return r;
    const engine::Vector3 scale = object.transform().lossyScale();
    const engine::Vector2 size = text->preferredSize();
    const float w = std::min(r.width, size.x * std::fabs(scale.x));
    const float h = std::min(r.height, size.y * std::fabs(scale.y));
    return {r.x + (r.width - w) / 2.0f, r.y + (r.height - h) / 2.0f, w, h};
}

// A cell's rectangle on screen; a ring cell is a turned square the size of its ring's disc, so the disc's
// own square stands for it.
Rect CellRect(const Gameplay& board, GameObject& cell) {
    engine::RectTransform& rt = engine::EnsureRectTransform(cell);
    const Rect r = rt.worldRect();
    if (board.board.LevelBoardDesign != BoardDesign::Circle) return r;
    // A square of side 100 turned by 45 degrees spans about 141 pixels, and its empty corners
    // would report overlaps that nobody sees. The unturned side is used instead, centred on the
    // same point.
    const float side = rt.sizeDelta().x * std::fabs(cell.transform().lossyScale().x);
    return {r.x + (r.width - side) / 2.0f, r.y + (r.height - side) / 2.0f, side, side};
}

class BoardClearOfHudTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // A player past the swipe lessons, whose first moves go any way.
        engine::Prefs::SetInt("SquareMazeHelpDone", 3);
        engine::Prefs::SetInt("HexaMazeHelpDone", 3);
        // The trigger on the canvas and the detector must both exist before the first Hold, which
        // raises the orientation event through the detector.
        GameObject* canvas = StackManager::Instance()->UICanvas.get();
        canvas->AddComponent<OrientationChangedTrigger>();
        detector_ = &Make("OrientationDetector").AddComponent<OrientationDetector>();
        // A phone that turns: the canvas takes the landscape match the game gives it.
        detector_->SetGameOrientation(GameOrientation::AutoRotation);
        Step();
    }

    // Puts the phone in the given position. Size and safe area are set before the event is raised,
    // so that a listener laying out the board reads the new values.
    void Hold(const Phone& phone, bool landscape) {
        const int w = landscape ? phone.longSide : phone.shortSide;
        const int h = landscape ? phone.shortSide : phone.longSide;
        engine::Screen::SetSize(w, h);
        if (renderer_) renderer_->ResizeScreen({w, h});
        if (notch_ > 0) {
            // A notch at the phone's upright top edge: on the left once it is turned.
            const float n = static_cast<float>(notch_);
            // The origin is at the bottom left. With a notch of 90 on a 1080 x 1920 phone, upright
            // leaves 1080 x 1830 from the origin, and landscape leaves 1830 x 1080 starting at x =
            // 90.
            engine::Screen::SetSafeArea(landscape
                                            ? Rect(n, 0, static_cast<float>(w) - n, static_cast<float>(h))
                                            : Rect(0, 0, static_cast<float>(w), static_cast<float>(h) - n));
        }
        const ScreenOrientation o =
            landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
        // The event is raised only on a real change, so holding the phone as it already is causes
        // no re-layout. The field is updated first, so that listeners that ask the detector see
        // the new orientation.
        if (detector_->currentOrientation != o) {
            detector_->currentOrientation = o;
            OrientationDetector::OnOrientationChanged.Invoke(o);
        }
    }

    // The HUD's objects a player sees over the board, when they show.
    std::vector<const GameObject*> Controls(const Gameplay& board) const {
        std::vector<const GameObject*> found;
        const GameObject& screen = board.gameObject();
        // True for anything in the board's own subtrees or the loading bars, which are not HUD
        // controls. The walk up ends at the screen, and a reference that is null matches nothing.
        const auto skip = [&](const GameObject& o) {
            for (const GameObject* p = &o; p && p != &screen; p = p->parent()) {
                if (p == board.MainGameplayObj.get() || p == board.MainContent.get() ||
                    p == board.LoadingbarCommon.get() || p == board.Loadingbar.get())
                    return true;
            }
            return false;
        };
        // Objects that count although they carry no button themselves.
        const char* named[] = {"HardLevel",        "BonusLevelTimer",      "ExpertModeTimer",
                               "MultiPlayerTimer", "ClassicModeGiftTimer", "GamePlayAssistPopup",
                               "txt_levelNo"};
        std::vector<const GameObject*> stack{&screen};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            // Leaving here also drops everything below the object, since its children are not
            // pushed.
            if (!o->activeInHierarchy() || skip(*o)) continue;
            bool wanted = o->GetComponent<engine::Button>() != nullptr;
            for (const char* name : named) wanted = wanted || o->name() == name;
            if (wanted) {
                const Rect r = Covered(*o);
                // An object scaled down to nothing is active but covers nothing. Its children are
                // still visited.
                if (r.width > 1 && r.height > 1) found.push_back(o);
            }
            for (const GameObject* child : o->children()) stack.push_back(child);
        }
        return found;
    }

    // Checks the layout as it stands now, so the caller must advance time until the board has
    // settled.
    void ExpectBoardClear(const Gameplay& board, const std::string& when) {
        SCOPED_TRACE(when);
        const Rect safe = engine::Screen::safeArea();
        const std::vector<const GameObject*> controls = Controls(board);
        // With no controls the overlap checks would pass without testing anything. The assertion
        // leaves only this function, and the calling test goes on.
        ASSERT_FALSE(controls.empty());
        // A pad that failed to show could not lie over a cell, so its presence is checked
        // separately.
        if (expectPad_) {
            const bool pad = std::any_of(controls.begin(), controls.end(), [](const GameObject* o) {
                return o->name() == "GamePlayAssistPopup";
            });
            EXPECT_TRUE(pad) << "the arrow pad shows";
        }
        int cells = 0;
        int faults = 0;
        for (const Cell* cell : board.board.allCells()) {
            const CellView* view = board.grid.View(*cell);
            // Cells without a drawn object take up no room on screen and are not counted.
            if (!view || !view->cellObject) continue;
            ++cells;
            const Rect c = CellRect(board, *view->cellObject);
            // The counter rises only when a check fails, and it is shared with the overlap check
            // below. The first four faults are described and later ones are just counted, so a
            // badly placed board does not flood the log.
            if (!Inside(c, safe) && faults++ < 4)
                ADD_FAILURE() << "cell " << cell->gridPos.column() << "," << cell->gridPos.row() << " at "
                              << Describe(c) << " leaves the safe area " << Describe(safe);
            for (const GameObject* control : controls) {
                const Rect r = Covered(*control);
                if (Meets(r, c) && faults++ < 4)
                    ADD_FAILURE() << control->Path() << " " << Describe(r) << " lies over cell "
                                  << cell->gridPos.column() << "," << cell->gridPos.row() << " "
                                  << Describe(c);
            }
        }
        // Guards against a pass in which no cell was looked at.
        EXPECT_GT(cells, 0);
        EXPECT_EQ(faults, 0);
    }

    // Plays one level through three layouts: as started, turned, and turned back. The phone is
    // held first and the level file chosen next, because the spawned screen takes its first layout
    // from both.
    void PlayAllHoldings(const std::string& level, const Phone& phone, bool startTurned) {
        Hold(phone, startTurned);
        Step();
        Gameplay::levelFileOverride = std::filesystem::path(CORRIDORS_GENERATED_ASSETS) / "Levels" / level;
        GameObject* screen = StackManager::Instance()->SpawnUIScreen("Gameplay");
        ASSERT_NE(screen, nullptr);
        Gameplay& board = *screen->GetComponent<Gameplay>();
        // Gives the opening time to finish, so that resting places are measured and not a moment
        // of the animation.
        Advance(3);
        const std::string name =
            level + " at " + std::to_string(phone.shortSide) + "x" + std::to_string(phone.longSide);
        ExpectBoardClear(board, name + (startTurned ? " started in landscape" : " started in portrait"));
        Shoot(level, phone, startTurned ? "landscape" : "portrait");
        Hold(phone, !startTurned);
        Advance(3);
        ExpectBoardClear(board, name + " turned mid-level");
        Shoot(level, phone, startTurned ? "turned-to-portrait" : "turned-to-landscape");
        Hold(phone, startTurned);
        Advance(3);
        ExpectBoardClear(board, name + " turned back");
        // The popped screen is destroyed here, so that the next level starts on a new one.
        if (GameObject* popped = StackManager::Instance()->PopScreeen()) engine::Destroy(*popped);
        Advance(1);
    }

    // The pictures a reviewer looks at, when a test asks for them.
    void Shoot(const std::string& level, const Phone& phone, const char* state) {
        if (!shots_) return;
        // Level-200-h.xml at 540x960 with the pad tag gives
        // board-Level-200-h-540x960-portrait-pad.png.
        const std::string stem = level.substr(0, level.find('.'));
        const auto file = std::filesystem::path(CORRIDORS_BINARY_DIR) / "screenshots" /
                          ("board-" + stem + "-" + std::to_string(phone.shortSide) + "x" +
                           std::to_string(phone.longSide) + "-" + state + shotTag_ + ".png");
        EXPECT_TRUE(SaveScreenshot(file, engine::Screen::width(), engine::Screen::height())) << file;
    }

    // The board's pictures are drawn only where a renderer is.
    void DrawForReal() {
        // The starting size hardly matters, as Hold resizes the renderer each time. The main
        // renderer is set from a plain pointer, while the fixture keeps ownership.
        renderer_ = engine::CreateSoftwareRenderer({540, 960});
        engine::Renderer::SetMain(renderer_.get());
        shots_ = true;
    }
    void TearDown() override {
        // Unregistered before the fixture's members are destroyed, so the main renderer does not
        // point to a freed object.
        if (renderer_) engine::Renderer::SetMain(nullptr);
        HudFixture::TearDown();
    }

    std::unique_ptr<engine::Renderer> renderer_;
    bool shots_ = false;
    // Keeps apart the pictures of tests that play the same level at the same size; Level-4 at
    // 540x960 is drawn both with and without the pad.
    std::string shotTag_;
    // Depth of the notch in pixels. At zero, Hold leaves the safe area alone.
    int notch_ = 0;
    // Set while the pad should be visible; ExpectBoardClear then demands it.
    bool expectPad_ = false;

private:
    OrientationDetector* detector_ = nullptr;
};

// One level per design, the arrow pad on and off, a large hard board.
TEST_F(BoardClearOfHudTest, EveryDesignAtBothSizesAndOrientations) {
    // Must come before the first level is played, since Shoot does nothing until then.
    DrawForReal();
    const char* levels[] = {"Level-4.xml", "Level-101.xml", "Level-146.xml", "Level-151.xml"};
    // Two sizes, four levels and two starting positions make 16 runs with three checks each.
    for (const Phone phone : {Phone{540, 960}, Phone{1080, 1920}}) {
        for (const char* level : levels) {
            for (bool turned : {false, true}) PlayAllHoldings(level, phone, turned);
        }
    }
}

TEST_F(BoardClearOfHudTest, ThePadSwitchedOnMidLevelMakesRoomBesideTheBoard) {
    for (bool landscape : {false, true}) {
        Hold(Phone{540, 960}, landscape);
        Step();
        Gameplay::levelFileOverride =
            std::filesystem::path(CORRIDORS_GENERATED_ASSETS) / "Levels" / "Level-4.xml";
        Gameplay& board = *StackManager::Instance()->SpawnUIScreen("Gameplay")->GetComponent<Gameplay>();
        Advance(3);
        // Taken without the pad, as the reference for both comparisons below.
        const float before = board.parentTransform->transform().localScale.x;
        AudioManager::SetJoyStickStatus(true);
        Advance(3);
        expectPad_ = true;
        ExpectBoardClear(board, landscape ? "switched on in landscape" : "switched on in portrait");
        // The room for the pad must come from a smaller board, not merely from a lucky gap.
        EXPECT_LT(board.parentTransform->transform().localScale.x, before);
        expectPad_ = false;
        // The setting outlives the screen, so switching it off also prepares the next pass, which
        // needs a start without the pad.
        AudioManager::SetJoyStickStatus(false);
        Advance(3);
        EXPECT_FLOAT_EQ(board.parentTransform->transform().localScale.x, before) << "the band is given back";
        if (GameObject* popped = StackManager::Instance()->PopScreeen()) engine::Destroy(*popped);
        Advance(1);
    }
}

TEST_F(BoardClearOfHudTest, TheArrowPadTakesItsPlaceBesideTheBoard) {
    // Switched on before any level opens, so the first layout already has to allow for the pad,
    // unlike the switch in mid-level above.
    AudioManager::SetJoyStickStatus(true);
    expectPad_ = true;
    DrawForReal();
    shotTag_ = "-pad";
    for (const char* level : {"Level-4.xml", "Level-101.xml", "Level-151.xml", "Level-200-h.xml"}) {
        for (bool turned : {false, true}) PlayAllHoldings(level, Phone{540, 960}, turned);
    }
}

// The hard-level badge, the bonus countdown and the combo offer, shown together on a large board: the
// re-layout after a turn makes room for them.
TEST_F(BoardClearOfHudTest, TheBadgeTheCountdownAndTheOfferStayOffTheBoard) {
    for (const char* level : {"Level-200-h.xml", "Level-101.xml", "Level-151.xml"}) {
        const Phone phone{540, 960};
        Hold(phone, false);
        Step();
        Gameplay::levelFileOverride = std::filesystem::path(CORRIDORS_GENERATED_ASSETS) / "Levels" / level;
        Gameplay& board = *StackManager::Instance()->SpawnUIScreen("Gameplay")->GetComponent<Gameplay>();
        Advance(3);
        // The flags and the objects are both set by hand, because these levels need not show all
        // three by themselves. No check follows at once: the room is made only by the next layout.
        board.isHardLevel = true;
        board.isBonusLevel = true;
        for (const Gameplay::ObjectRef& shown :
             {board.HardLevel, display().BonusLevelTimer, display().rewardedPowerVideo})
            shown->SetActive(true);
        // Landscape comes first because the level was opened upright. Holding it upright again
        // would raise no event, and the board would not be laid out anew.
        for (bool turned : {true, false}) {
            Hold(phone, turned);
            Advance(3);
            ExpectBoardClear(board, std::string(level) + (turned ? " in landscape" : " in portrait"));
        }
        if (GameObject* popped = StackManager::Instance()->PopScreeen()) engine::Destroy(*popped);
        Advance(1);
    }
}

// Where the board and its root sit, how large and how turned, and how the token is turned.
struct Placement {
    engine::Vector2 root, board;
    float scale = 0, turn = 0, tokenTurn = 0;
};

// Two turns by what they show: 270 and -90 degrees lie the same way on screen.
float TurnBetween(float from, float to) {
    // The result lies above -180 and up to 180. From 0 to 270 the difference is 270, which becomes
    // -90; from 270 to 0 it is -270, which becomes 90.
    const float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) return d - 360.0f;
    if (d <= -180.0f) return d + 360.0f;
    return d;
}

Placement PlacementOf(const Gameplay& board) {
    Placement p;
    // Positions are relative to their anchors, so two placements compare meaningfully only when
    // the phone is held the same way.
    p.root = engine::EnsureRectTransform(*board.MainGameplayObj->FindChild("root")).anchoredPosition();
    engine::RectTransform& rt = engine::EnsureRectTransform(*board.parentTransform);
    p.board = rt.anchoredPosition();
    p.scale = rt.localScale.x;
    p.turn = rt.localEulerAngles.z;
    // A board without a token reports no turn.
    p.tokenTurn = board.indicator ? board.indicator->transform().localEulerAngles.z : 0;
    return p;
}

// A ring board and a square one turned mid-level sit exactly as a fresh start in landscape puts them; the
// effects under way, the open emoji panel and the token's fill do not stay as they were.
TEST_F(BoardClearOfHudTest, ATurnMidLevelLaysTheBoardOutAsAFreshStart) {
    const Phone phone{540, 960};
    for (const char* level : {"Level-151.xml", "Level-4.xml"}) {
        SCOPED_TRACE(level);
        // The returned reference is valid only until close is called, which destroys the screen.
        const auto open = [&](bool landscape) -> Gameplay& {
            Hold(phone, landscape);
            Step();
            Gameplay::levelFileOverride =
                std::filesystem::path(CORRIDORS_GENERATED_ASSETS) / "Levels" / level;
            Gameplay& board = *StackManager::Instance()->SpawnUIScreen("Gameplay")->GetComponent<Gameplay>();
            Advance(3);
            return board;
        };
        const auto close = [&] {
            if (GameObject* popped = StackManager::Instance()->PopScreeen()) engine::Destroy(*popped);
            Advance(1);
        };
        // The fresh landscape start is measured first and kept as plain numbers, because its
        // screen is gone before the second one opens.
        Gameplay& fresh = open(true);
        const Placement expected = PlacementOf(fresh);
        close();

        Gameplay& board = open(false);
        // One step away from the start, so the token's cell carries a fill.
        for (Direction d : {Direction::Right, Direction::Left, Direction::Up, Direction::Down}) {
            // Which way is free depends on the level, so directions are tried until one counts as
            // a move. A swipe into a wall leaves the counter at zero.
            if (board.move.MovesCounter > 0) break;
            board.OnEndDragCoroutine(engine::Vector3::zero(), d);
            Advance(2);
        }
        ASSERT_GT(board.move.MovesCounter, 0);
        // Read while still upright, to be compared with the angle after the turn.
        const float uprightToken = PlacementOf(board).tokenTurn;
        GameObject& spark = GameObject::Create("spark", board.CellRoot(board.board.currentSelectedPos));
        auto& particles = spark.AddComponent<engine::ParticleSystem>();
        // Stopped first, so that the five particles emitted by hand are the only ones and the
        // count after the turn is exact.
        particles.Stop(true);
        particles.Emit(5);
        ASSERT_EQ(particles.particleCount(), 5);
        // Full scale stands for an open panel; the turn has to bring it back to zero.
        board.EmojiContainer_P->transform().localScale = {1, 1, 1};
        std::vector<GameObject*> appearEffects;
        for (GameObject* child : board.gameObject().children()) {
            // A match at position 0 means the name begins with this text, whatever suffix follows.
            if (child->name().rfind("player_spawn", 0) == 0 && child->activeSelf())
                appearEffects.push_back(child);
        }
        // Without this, the loop after the turn could run over an empty list and prove nothing.
        EXPECT_FALSE(appearEffects.empty()) << "the token's appearance left its effect where it came in";

        Hold(phone, true);
        Advance(3);
        // The effects are switched off and not destroyed, so the pointers collected before the
        // turn are still used here.
        for (GameObject* effect : appearEffects) EXPECT_FALSE(effect->activeSelf()) << effect->name();
        const Placement got = PlacementOf(board);
        EXPECT_FLOAT_EQ(got.root.x, expected.root.x);
        EXPECT_FLOAT_EQ(got.root.y, expected.root.y);
        EXPECT_FLOAT_EQ(got.board.x, expected.board.x);
        EXPECT_FLOAT_EQ(got.board.y, expected.board.y);
        EXPECT_FLOAT_EQ(got.scale, expected.scale);
        EXPECT_FLOAT_EQ(got.turn, 90.0f);
        // The board gains 90 degrees and the token loses 90, so it still looks upright. Going
        // through TurnBetween lets a stored 270 count as -90.
        EXPECT_NEAR(TurnBetween(uprightToken, got.tokenTurn), -90.0f, 0.01f)
            << "the token turns back against the board: " << uprightToken << " then " << got.tokenTurn;
        EXPECT_EQ(particles.particleCount(), 0) << "no particles hang where the board was";
        EXPECT_FLOAT_EQ(board.EmojiContainer_P->transform().localScale.y, 0.0f);
        close();
    }
}

TEST_F(BoardClearOfHudTest, ANotchKeepsTheBoardInsideTheSafeArea) {
    // Set before the first Hold, which applies it. Starting upright is enough, since each run also
    // turns to landscape, where the notch takes room on the left.
    notch_ = 90;
    for (const char* level : {"Level-101.xml", "Level-200-h.xml"})
        PlayAllHoldings(level, Phone{1080, 1920}, false);
}

}  // namespace
}  // namespace game::testing
