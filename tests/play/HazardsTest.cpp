/*
 * Runs the enemies and cannons of two small levels through time and checks their looks, paths,
 * firing rhythm and what a hit or a completion does to them. Time passes only through Advance and
 * Step, so the waits in the coroutines are measured by how far a test has advanced. Hits arrive
 * either through colliders placed by hand or through a direct call to IndicatorCollided. Both
 * routes share the flags in hazards and end in outcome, which changes only after the hit's waits
 * have run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "board/effects/IndicatorScript.h"
#include "board/scene/PrefabSpawner.h"
#include "engine/fx/CircleCollider2D.h"
#include "engine/fx/ParticleSystem.h"

namespace game::testing {
namespace {

using engine::GameObject;

class HazardsTest : public PlayFixture {
protected:
    Gameplay& EnemyLevel() { return OpenLevel(Fixture("../levels/Levels-Enemy/Level-1.xml")); }
    Gameplay& TrapLevel() { return OpenLevel(Fixture("../levels/Levels-Trap/Level-1.xml")); }

    // A token of our own away from the board, touched by colliders we place.
    GameObject& Token(engine::Vector2 at) {
        GameObject& token = Make("Indicator");
        token.transform().SetPosition({at.x, at.y, 0});
        token.AddComponent<engine::CircleCollider2D>().radius = 10;
        token.AddComponent<IndicatorScript>();
        return token;
    }
    // The object carries a name and a collider and nothing else, so the token has only those to
    // tell what touched it. With radius 10 on both circles, centres less than 20 apart overlap.
    GameObject& Hit(const std::string& name, engine::Vector2 at) {
        GameObject& object = Make(name);
        object.transform().SetPosition({at.x, at.y, 0});
        object.AddComponent<engine::CircleCollider2D>().radius = 10;
        return object;
    }

    // Tells a figure's look by the child it has: 1, 2 or 3 for a known one, 0 when the enemy has
    // no figure at the moment, and -1 for a figure with none of the three. The 0 lets a test tell
    // a missing figure from an unexpected one.
    static int Look(const Enemy& e) {
        GameObject* figure = e.enemyObj.get();
        if (figure == nullptr) return 0;
        if (figure->FindChild("body/spikes")) return 1;
        if (figure->FindChild("body/sheet")) return 2;
        if (figure->FindChild("body/blob")) return 3;
        return -1;
    }
};

TEST_F(HazardsTest, EnemiesTakeTheirLooksInTurnFromTheDrawnStart) {
    Gameplay& board = EnemyLevel();
    ASSERT_EQ(board.board.EnemyCell.size(), 1u);
    EXPECT_NE(Look(board.board.EnemyCell[0]), 0) << "the load starts the enemy walking";
    EXPECT_EQ(board.board.EnemyCell[0].enemyObj->name(), "Enemy");
    for (int i = 1; i < 4; ++i) {
        // A full copy shares the handle to the first enemy's figure. Resetting it below makes the
        // reset build a separate figure for each copy.
        Enemy copy = board.board.EnemyCell[0];
        copy.id = i;
        copy.enemyObj.Reset();
        board.board.EnemyCell.push_back(copy);
    }
    // Fixes where the turn begins instead of leaving it to the draw. After 3 the looks wrap round,
    // so four enemies get 1, 2, 3 and 1 again.
    board.hazards.defaultEnemyCount = 3;
    board.StartCoroutine(board.ResetEnemy());
    Advance(0.15);
    std::vector<int> looks;
    for (const Enemy& e : board.board.EnemyCell) looks.push_back(Look(e));
    EXPECT_EQ(looks, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(HazardsTest, AnEnemyStaysInItsMarkedAreaAndARestartBeginsWhereItStood) {
    Gameplay& board = EnemyLevel();
    // A reference into the vector: adding enemies while it is in use could move the storage and
    // leave it dangling.
    Enemy& e = board.board.EnemyCell[0];
    const std::vector<Cell*> rectangle = board.GetEnemyArea(e);
    ASSERT_FALSE(e.availableCell.empty());
    int markers = 0;
    // The comparison adds 1 for each child of that name, and the total must be one marker per
    // allowed cell.
    for (GameObject* child : board.EnemyPathRoot->children()) markers += child->name() == "EnemyPath-0";
    EXPECT_EQ(markers, static_cast<int>(e.availableCell.size()));
    std::set<Cell*> visited;
    // Samples the enemy's cell every tenth of a second for 120 x 0.1 = 12 s.
    for (int i = 0; i < 120; ++i) {
        Advance(0.1);
        visited.insert(e.cCell);
        EXPECT_TRUE(e.availableCell.contains(e.cCell->gridPos));
    }
    // More than one visited cell shows that the enemy really walked, so the area check in the loop
    // was not made on a figure standing still.
    EXPECT_GT(visited.size(), 1u);

    Cell* stood = e.cCell;
    board.StartCoroutine(board.ResetEnemy());
    // Read shortly after the new figure appears. Later it would have walked on, and its distance
    // from the remembered cell would say nothing about where it began.
    Advance(0.11);
    ASSERT_TRUE(e.enemyObj);
    const engine::Vector3 at = e.enemyObj->transform().position();
    const engine::Vector3 cell = board.CellRoot(*stood)->transform().position();
    // It has just set off on its first step from there.
    EXPECT_LT(std::hypot(at.x - cell.x, at.y - cell.y), 15.0f);
}

TEST_F(HazardsTest, ACannonFiresEveryDelayPlusAimPlusFlightAndARestartWaitsOneTenthMore) {
    Gameplay& board = TrapLevel();
    ASSERT_EQ(board.board.trapList.size(), 1u);
    const Trap& trap = board.board.trapList[0];
    GameObject* target = board.CannonTarget(trap);
    ASSERT_NE(target, nullptr);
    // Time moves one frame at a time, so a launch is noticed in the frame it happens and the
    // tolerances can be given in frames.
    const float frame = 1.0f / 60.0f;

    // Start from a reset: the shot leaves 0.1 s + delay + 0.3 s later.
    board.StartCoroutine(board.ResetTrap());
    float t = 0;
    std::vector<float> launches;
    bool wasActive = false;
    // Leaves room for two waits and six seconds of flight. With a delay of 2 the limit is 2 x 2.4
    // + 6 = 10.8 s, after which the size check below reports a missing shot.
    while (t < 2 * (0.1f + trap.delay + 0.3f) + 6 && launches.size() < 2) {
        Advance(frame);
        t += frame;
        GameObject* shot =
            board.hazards.trapShurikenList.empty() ? nullptr : board.hazards.trapShurikenList[0].get();
        const bool active = shot && shot->activeSelf();
        // Counts only the change from inactive to active. The one shot object is used again, so
        // being active in frame after frame is still the same launch.
        if (active && !wasActive) launches.push_back(t);
        wasActive = active;
    }
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_NEAR(launches[0], 0.1f + trap.delay + 0.3f, 2 * frame);
    const engine::Vector3 from = board.trapArrows[0]->transform().position();
    const engine::Vector3 to = target->transform().position();
    // Flight time is the straight distance over the world speed: 300 units at 600 a second would
    // add 0.5 s. The cannon's own speed goes through HazardWorldSpeed first, because both
    // positions are in world space.
    const float flight = std::hypot(to.x - from.x, to.y - from.y) / board.HazardWorldSpeed(trap.speed);
    // The tolerance is wider than for the first launch, 0.1 s plus three frames or 0.15 s in all,
    // as this gap also contains a flight.
    EXPECT_NEAR(launches[1] - launches[0], trap.delay + 0.3f + flight, 0.1f + 3 * frame);
    EXPECT_EQ(board.hazards.trapShurikenList.size(), 1u) << "one shot per cannon, used again";
    EXPECT_EQ(board.hazards.trapShurikenList[0]->name(), "TrapShuriken");

    // A reset in mid-flight takes the shot away at once; the loops from before it find their shot gone
    // and the restarted cannon alone fires, 0.1 s + delay + 0.3 s later.
    Advance(frame * 3);
    board.StartCoroutine(board.ResetTrap());
    // No frame passes between the start of the coroutine and this check, so the clearing must
    // happen before its first wait.
    EXPECT_TRUE(board.hazards.trapShurikenList.empty());
    t = 0;
    // A value no launch can have. If the loop runs out without a shot, it stays far from the
    // expected time and the check fails.
    float relaunch = -1;
    while (t < 0.1f + trap.delay + 1 && relaunch < 0) {
        Advance(frame);
        t += frame;
        GameObject* shot =
            board.hazards.trapShurikenList.empty() ? nullptr : board.hazards.trapShurikenList[0].get();
        if (shot && shot->activeSelf()) relaunch = t;
    }
    EXPECT_NEAR(relaunch, 0.1f + trap.delay + 0.3f, 2 * frame);
    EXPECT_EQ(board.hazards.trapShurikenList.size(), 1u);
}

TEST_F(HazardsTest, AHitHaltsTheHazardsAndFailsTheAttemptAfterItsWaits) {
    Gameplay& board = TrapLevel();
    // Gives the cannon time to fire, so that there is a shot for the hit to take away.
    Advance(3);
    ASSERT_FALSE(board.hazards.trapShurikenList.empty());
    Token({5000, 5000});
    Hit("TrapShuriken", {5004, 5000});
    Hit("Enemy", {4996, 5000});  // a second hit in the same frame starts nothing more
    Step();
    EXPECT_TRUE(board.hazards.IndicatorInvincible);
    EXPECT_TRUE(board.move.stopIndicatorMovement);
    EXPECT_TRUE(board.hazards.trapShurikenList.empty());
    EXPECT_FALSE(board.EnemyPathRoot->activeSelf());
    Advance(0.35);
    GameObject* die = PrefabSpawner::Instance().player_die();
    ASSERT_NE(die, nullptr);
    EXPECT_EQ(die->parent(), &board.gameObject());
    auto* burst = die->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    EXPECT_GT(burst->particleCount(), 0) << "the death shows where the token was hit";
    // With the 0.35 s above this makes 1.28 s after the frame of the hit, and the outcome is still
    // open. Another 0.05 s brings the failure, so it falls between 1.28 and 1.33 s.
    Advance(0.93);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
    Advance(0.05);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Failed);
    // The cause stays the trap's, although an enemy touched the token in the same frame.
    EXPECT_EQ(board.outcome.CurruntLevelFailedType, LevelFailedType::Trap);
}

TEST_F(HazardsTest, HitsPassThroughDuringAHintAndForFiveAndAHalfSecondsAfterARescue) {
    Gameplay& board = EnemyLevel();
    board.hints.hintPowerInUse = true;
    board.IndicatorCollided(LevelFailedType::Enemy);
    // Two seconds are longer than the roughly 1.3 s a hit needs to fail the attempt, so an
    // accepted hit would have shown by now.
    Advance(2);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
    board.hints.hintPowerInUse = false;

    // Raised by hand here; the coroutine started next is what lowers it again.
    board.hazards.IndicatorInvincible = true;
    board.StartCoroutine(board.IndicatorInvincibleAnim());
    // At 5.4 s the shield still has a tenth of a second to go, so this hit is ignored. By the
    // check at 7.4 s the shield is down and no late failure has come from it.
    Advance(5.4);
    board.IndicatorCollided(LevelFailedType::Enemy);
    Advance(2);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
    EXPECT_FALSE(board.hazards.IndicatorInvincible);
    board.IndicatorCollided(LevelFailedType::Enemy);
    Advance(1.4);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Failed);
    EXPECT_EQ(board.outcome.CurruntLevelFailedType, LevelFailedType::Enemy);
}

TEST_F(HazardsTest, ACompletionHidesTheEnemiesAndALateCatchPlaysNoDeathOverTheWin) {
    Gameplay& board = EnemyLevel();
    Enemy& e = board.board.EnemyCell[0];
    ASSERT_TRUE(e.enemyObj && e.enemyObj->activeSelf());
    board.StartCoroutine(board.OnLevelStatusChange(LevelStatus::Completed, LevelFailedType::None));
    Step();
    Step();
    EXPECT_FALSE(e.enemyObj->activeSelf());
    EXPECT_FALSE(board.EnemyPathRoot->activeSelf());
    // The win is already recorded, so this hit must leave both flags alone at once and must not
    // replace the result later. The 1.5 s below outlast the waits of a real hit.
    board.IndicatorCollided(LevelFailedType::Enemy);
    EXPECT_FALSE(board.hazards.hitInProgress);
    EXPECT_FALSE(board.hazards.IndicatorInvincible);
    Advance(1.5);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Completed);
}

TEST_F(HazardsTest, ACompletionTakesEveryShotOffTheBoard) {
    Gameplay& board = TrapLevel();
    Advance(3);
    ASSERT_FALSE(board.hazards.trapShurikenList.empty());
    board.StartCoroutine(board.OnLevelStatusChange(LevelStatus::Completed, LevelFailedType::None));
    Step();
    Step();
    EXPECT_TRUE(board.hazards.trapShurikenList.empty());
    // The arrow is switched off and not removed, so its entry in the list can still be read.
    EXPECT_FALSE(board.trapArrows[0]->activeSelf());
    // The cannon needed less than three seconds for its first shot, so a firing loop still alive
    // would show itself within four.
    Advance(4);
    EXPECT_TRUE(board.hazards.trapShurikenList.empty()) << "the cannons fire no more";
}

}  // namespace
}  // namespace game::testing
