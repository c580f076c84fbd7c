// The test run's enemies and cannons: each enemy walks its area until the run ends, each cannon fires
// down its line again and again; a touch on the token fails the run through the token's trigger.

#include <memory>

#include "board/geometry/HazardRules.h"
#include "board/queries/EditorQueries.h"
#include "board/scene/GameplaySteps.h"
#include "editor/MazeGenerator.h"
#include "editor/play/PlayTestHazards.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

namespace {

using engine::GameObject;

// A root that is the cell object itself is counted once, and a null object or root adds nothing.
float RingTurn(const GameObject* object, const GameObject* root) {
    float z = object ? object->transform().localEulerAngles.z : 0.0f;
    if (root && root != object) z += root->transform().localEulerAngles.z;
    return z;
}

}  // namespace

// No value means the enemy has no area of its own; StartPlayTest then lets it walk every unmasked
// cell.
std::optional<std::vector<Cell*>> MazeGenerator::GetEnemyArea(const Enemy& e) const {
    if (!HasEnemyArea(e)) return std::nullopt;
    return game::GetEnemyArea(board, e);
}

// Walks one figure cell by cell: NextEnemyCell chooses, a tween moves, and the coroutine waits
// frame by frame for the arrival. An empty enemyObj makes it build the figure itself, and an
// undefined dir makes it draw a first facing.
engine::Routine MazeGenerator::EnemyWalk(Cell* c, std::shared_ptr<const CellDictionary> availableCell,
                                         float speed, Direction dir, ObjectRef enemyObj) {
    // The run number is taken once and checked again after the waits, because StopPlayTest and
    // StartPlayTest raise playRun_ while this coroutine is suspended.
    const int run = playRun_;
    if (c == nullptr || !RunLasts(run)) co_return;
    const BoardDesign design = board.LevelBoardDesign;
    const auto randomDirection = [this, design] {
        const std::vector<Direction>& list = editor::EnemyFirstDirections(design);
        return list[static_cast<std::size_t>(rand.Range(0, static_cast<int>(list.size())))];
    };
    if (!enemyObj) {
        GameObject* root = CellRoot(*c);
        GameObject* figure = engine::Templates::Instantiate("Prefabs/Enemy1", &gameObject());
        if (figure == nullptr || root == nullptr) co_return;
        figure->SetName("Enemy");
        const GameObject* maze3d = mazeParent.get();
        // The figure hangs under the editor object but must look as large as the board, so the
        // editor's own scale is divided out: a board at 0.5 under an editor at 2 gives 0.25. The
        // lower bound avoids a division by zero.
        const float scale = maze3d ? maze3d->transform().lossyScale().x /
                                         std::max(gameObject().transform().lossyScale().x, 1e-6f)
                                   : 1.0f;
        figure->transform().localScale = {scale, scale, 1};
        figure->transform().SetPosition(root->transform().position());
        enemyObj = figure;
    }
    // Even the first step needs a facing, since NextEnemyCell uses it to tell which cell counts as
    // behind.
    if (dir == Direction::NotDefined) dir = randomDirection();
    // An enemy that cannot move, or has no speed to move with, stands where it is until the run ends.
    while (RunLasts(run) && enemyObj && speed > 0) {
        Cell* next = editor::NextEnemyCell(board, *c, availableCell.get(), dir, rand);
        GameObject* root = next ? CellRoot(*next) : nullptr;
        if (root == nullptr) break;
        if (design == BoardDesign::Circle)
            engine::DORotate(enemyObj->transform(), {0, 0, RingTurn(CellObject(*next), root)}, 0.1f)
                .SetEase(engine::Ease::Linear);
        // Shared with the tween's callback, so the flag stays valid even if one of the two
        // outlives the other.
        auto arrived = std::make_shared<bool>(false);
        // With a speed-based tween the last argument is units per second, not a duration, so long
        // and short steps run at the same pace.
        engine::DOMove(enemyObj->transform(), root->transform().position(), HazardWorldSpeed(speed))
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .OnComplete([arrived] { *arrived = true; });
        const ObjectRef figure = enemyObj;
        while (!*arrived && RunLasts(run) && figure) co_await engine::NextFrame{};
        if (!RunLasts(run) || !enemyObj) break;
        // A step to a teleport partner or over ice has no direction of its own: the same figure goes on
        // facing a fresh way.
        const Direction stepped = editor::GetDirectionOfNextCell(*c, *next);
        dir = stepped == Direction::NotDefined ? randomDirection() : stepped;
        c = next;
    }
    // Only a walk cut off by the end of its run removes the figure here. One that stopped for want
    // of a next cell leaves it standing, and StopPlayTest later finds it by name and collider.
    if (!RunLasts(run) && enemyObj) {
        engine::DOKill(enemyObj->transform());
        engine::Destroy(*enemyObj);
    }
}

// The cannon is taken by value, so changes to speed or delay in the editor's list do not reach a
// loop already running. A zero lastPos asks the loop to find the target wall itself.
engine::Routine MazeGenerator::TrapLoop(Trap trap, engine::Vector3 lastPos, ObjectRef trapShuriken) {
    const int run = playRun_;
    if (trap.cell == nullptr || !RunLasts(run)) co_return;
    if (lastPos == engine::Vector3{}) {
        Side side{};
        const Cell* hit = CannonTargetCell(board, trap, side);
        // Having no target is turned into an index past the end, so the single range check below
        // covers both that and a cell without a view.
        const auto i = hit ? static_cast<std::size_t>(hit->index) : views_.size();
        if (i < views_.size()) {
            if (const GameObject* wall = views_[i].walls[SlotIndex(side)].get())
                lastPos = gameplay_steps::WallCentre(*wall);
        }
    }
    // No wall to fire at, or no speed to fire with: this cannon stays quiet.
    if (lastPos == engine::Vector3{} || !(trap.speed > 0)) co_return;
    if (!trapShuriken) {
        if (!shuriken) co_return;
        // Each cannon flies its own copy, placed beside the hidden template; StopPlayTest looks
        // for the copy by this name.
        GameObject& shot = engine::Instantiate(*shuriken, shuriken->parent());
        shot.SetName("TrapShuriken");
        trapShuriken = &shot;
    }
    GameObject* cell = CellObject(*trap.cell);
    GameObject* cannon =
        cell ? cell->FindChild(std::string("TrapArrow") + TrapDirectionName(trap.dir)) : nullptr;
    // Without an arrow object for this direction the shot starts from the cell's root instead.
    if (cannon == nullptr) cannon = CellRoot(*trap.cell);
    if (cannon == nullptr) co_return;
    const ObjectRef cannonRef = cannon;
    while (RunLasts(run) && trapShuriken && cannonRef) {
        // The shot goes back to the cannon hidden, so the delay passes with nothing in sight. The
        // first shot waits for the delay too.
        trapShuriken->SetActive(false);
        trapShuriken->transform().SetPosition(cannonRef->transform().position());
        co_await engine::WaitForSeconds{trap.delay};
        // The run can end, or the shot be destroyed, during the delay, so both are checked before
        // the object is touched again.
        if (!RunLasts(run) || !trapShuriken) break;
        trapShuriken->SetActive(true);
        auto arrived = std::make_shared<bool>(false);
        engine::DOMove(trapShuriken->transform(), lastPos, HazardWorldSpeed(trap.speed))
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .OnComplete([arrived] { *arrived = true; });
        const ObjectRef shot = trapShuriken;
        while (!*arrived && RunLasts(run) && shot) co_await engine::NextFrame{};
    }
    // The shot is stopped and hidden but not destroyed; StopPlayTest does that.
    if (trapShuriken) {
        engine::DOKill(trapShuriken->transform());
        trapShuriken->SetActive(false);
    }
}

}  // namespace game
