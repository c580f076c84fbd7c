/*
 * Runs the board's effect scripts on live objects and checks what they do to those objects and to
 * the outcome of the board or the editor. Small scenes are built by hand with Make and Collider;
 * tests that need a board to receive an outcome or lend its reset button open a level first.
 * Contacts and destroyed objects are checked after Step, while flashes, pulses and delayed
 * outcomes are given time with Advance.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "board/effects/IceRootScript.h"
#include "board/effects/IceStuckPopupScript.h"
#include "board/effects/IndicatorScript.h"
#include "board/effects/TeleporterScript.h"
#include "board/scene/PrefabSpawner.h"
#include "editor/MazeGenerator.h"
#include "engine/fx/CircleCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "frame/stack/StackManager.h"

namespace game::testing {
namespace {

using engine::GameObject;

class BoardEffectsTest : public PlayFixture {
protected:
    // Two of these circles touch when their centers are less than 20 apart. The name matters as
    // much as the place: the tests expect a wall, a trap and an enemy of the same shape to be
    // treated differently.
    GameObject& Collider(const std::string& name, engine::Vector2 at) {
        GameObject& object = Make(name);
        object.transform().SetPosition({at.x, at.y, 0});
        object.AddComponent<engine::CircleCollider2D>().radius = 10;
        return object;
    }
};

TEST_F(BoardEffectsTest, AnEmptyIceRootHidesItselfWhenShown) {
    GameObject& root = Make("IceRoot");
    // The root is inactive while the script is added, so the script is first enabled by
    // SetActive(true), as when the ice is shown.
    root.SetActive(false);
    root.AddComponent<IceRootScript>();
    root.SetActive(true);
    Step();
    EXPECT_FALSE(root.activeSelf());
}

TEST_F(BoardEffectsTest, TheIceShineFlashesACellAtOnceAndKeepsGoingWhileShown) {
    GameObject& root = Make("IceRoot");
    root.SetActive(false);
    GameObject& cell = GameObject::Create("Ice-1-1", &root);
    GameObject& shine = GameObject::Create("shine", &cell);
    int restarts = 0;
    // Counts how often the shine is enabled, so switching it off and on again registers as one new
    // flash.
    struct Counter : engine::Component {
        int* count = nullptr;
        void OnEnable() override { ++*count; }
    };
    shine.AddComponent<Counter>().count = &restarts;
    root.AddComponent<IceRootScript>();
    // Taken after the setup, because enabling during construction may already have been counted.
    const int before = restarts;
    root.SetActive(true);
    EXPECT_EQ(restarts, before + 1) << "the first shine comes at once";
    Advance(10);
    // With gaps of at most 4 seconds, flashes are due by 4 and by 8 seconds, so 10 seconds hold at
    // least two besides the first.
    EXPECT_GE(restarts, before + 3) << "later ones come 0 to 4 s apart";
    root.SetActive(false);
    const int stopped = restarts;
    Advance(10);
    EXPECT_EQ(restarts, stopped);
}

TEST_F(BoardEffectsTest, TheSpawnerKeepsOneObjectPerEffectAndMakesANewOneWhenDestroyed) {
    PrefabSpawner& spawner = PrefabSpawner::Instance();
    GameObject* green = spawner.PossiblePathGreen();
    ASSERT_NE(green, nullptr);
    EXPECT_FALSE(green->activeSelf());
    EXPECT_EQ(spawner.PossiblePathGreen(), green);
    EXPECT_TRUE(spawner.player_die()->activeSelf());
    // The handle turns false once the object is gone, while the raw pointer would keep its old
    // value.
    engine::Handle<GameObject> old(green);
    engine::Destroy(*green);
    Step();
    EXPECT_FALSE(old);
    GameObject* again = spawner.PossiblePathGreen();
    // The address is not compared with the old one, since a new object may be given the same
    // memory.
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->activeSelf());
}

TEST_F(BoardEffectsTest, TheTokenFailsOnEnemiesAndShotsAndIgnoresEverythingElse) {
    Gameplay& board = OpenLevel(Fixture("HexaMaskedEdge.xml"));
    GameObject& token = Collider("Indicator", {1000, 1000});
    token.AddComponent<IndicatorScript>();
    // Overlaps the token exactly as far as the trap below does, 5 units, so only the kind of
    // object can explain the different result.
    Collider("Wall", {1005, 1000});
    Step(2);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
    Collider("TrapShuriken", {995, 1000});
    Step(2);
    Advance(1.4);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Failed);
    EXPECT_EQ(board.outcome.CurruntLevelFailedType, LevelFailedType::Trap);

    // The first failure is wiped by hand, including the invincibility flag, so that the same board
    // can fail a second time.
    board.outcome.CurruntLevelStatus = LevelStatus::NotDefined;
    board.outcome.CurruntLevelFailedType = LevelFailedType::None;
    board.hazards.IndicatorInvincible = false;
    // Some 2000 units from the first pair on each axis, so the old trap cannot touch this token.
    GameObject& second = Collider("Indicator", {3000, 3000});
    second.AddComponent<IndicatorScript>();
    Collider("Enemy", {3004, 3000});
    Step(2);
    Advance(1.4);
    EXPECT_EQ(board.outcome.CurruntLevelFailedType, LevelFailedType::Enemy);
}

TEST_F(BoardEffectsTest, TheEditorsTokenFailsTheEditorsRunAndLeavesTheBoardAlone) {
    Gameplay& board = OpenLevel(Fixture("HexaMaskedEdge.xml"));
    auto& editor = Make("MazeGenerator").AddComponent<MazeGenerator>();
    GameObject& token = Collider("IndicatorEditor", {500, 500});
    token.AddComponent<IndicatorScript>();
    Collider("Enemy", {502, 500});
    Step(2);
    // The first outcome reloads the editor's level, which clears it again.
    EXPECT_EQ(editor.reloads, 1);
    EXPECT_EQ(editor.CurruntLevelStatus, LevelStatus::NotDefined);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
}

TEST_F(BoardEffectsTest, TheIceStuckPopupPulsesTheResetButtonAndPutsItBack) {
    Gameplay& board = OpenLevel(Fixture("HexaMaskedEdge.xml"));
    auto* canvas = board.ResetBtnObject->GetComponent<engine::Canvas>();
    GameObject* bg = board.ResetBtnObject->FindChild("bg");
    GameObject* popup = StackManager::Instance()->SpawnUIScreen("IceStuckPopup");
    ASSERT_NE(popup, nullptr);
    // The button's canvas is at order 3 while the popup is shown and goes back to 1 when it is
    // hidden.
    EXPECT_EQ(canvas->sortingOrder, 3);
    Advance(0.45);
    EXPECT_GT(bg->transform().localScale.x, 1.0f);
    // Order and scale must be restored within this call, as no time passes before the checks.
    popup->SetActive(false);
    EXPECT_EQ(canvas->sortingOrder, 1);
    EXPECT_FLOAT_EQ(bg->transform().localScale.x, 1.0f);
    Advance(0.3);
    EXPECT_FLOAT_EQ(bg->transform().localScale.x, 1.0f) << "the pulse is over";

    // The popup outliving the button finds it gone.
    popup->SetActive(true);
    // The button is destroyed while the popup is open, so hiding the popup has nothing left to
    // restore. Getting past that call is the whole test.
    engine::Destroy(*board.ResetBtnObject);
    Step();
    popup->SetActive(false);
    SUCCEED();
}

TEST_F(BoardEffectsTest, ATeleporterTouchWithoutABoardDoesNothing) {
    GameObject& object = Make("teleporter");
    auto& script = object.AddComponent<TeleporterScript>();
    script.TeleporterTouched();
    SUCCEED();
}

}  // namespace
}  // namespace game::testing
