// Wall cannons: each fires a shot across its cell and down the corridor beyond, bursting on the first
// closed wall, over and over until its shot is destroyed.

#include "board/geometry/HazardRules.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "board/scene/PrefabSpawner.h"
#include "board/scene/ShapeGraphic.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/fx/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {

using engine::GameObject;

}  // namespace

// Resolves the wall object where the trap's shot ends: the board query picks the cell and fills in
// side, which then selects the slot in that cell's view. Null when there is no such cell or it has
// no view.
GameObject* Gameplay::CannonTarget(const Trap& trap) const {
    Side side{};
    Cell* cell = CannonTargetCell(board, trap, side);
    const CellView* view = cell ? grid.View(*cell) : nullptr;
    return view ? view->walls[SlotIndex(side)].get() : nullptr;
}

// Each run fires one shot and ends while it is still flying; the flight's completion starts the
// next run with the same target and shot. Empty references make the run look up the target and
// clone a shot itself.
engine::Routine Gameplay::TrapLoop(std::size_t trapIndex, ObjectRef lastPosObj, ObjectRef trapShuriken) {
    // A cycle finds its cannon again after every wait: a reset or a new level may have removed it.
    const ObjectRef cannon = trapIndex < trapArrows.size() ? trapArrows[trapIndex] : ObjectRef{};
    // Comparing the object as well as the index matters: a cannon rebuilt in the same slot counts
    // as gone, so the old cycle ends instead of driving the new one.
    const auto cannonGone = [this, trapIndex, cannon] {
        return !cannon || trapIndex >= board.trapList.size() || trapIndex >= trapArrows.size() ||
               trapArrows[trapIndex] != cannon;
    };
    if (cannonGone()) co_return;
    // A target wall destroyed since the last cycle is looked up again here.
    if (!lastPosObj) lastPosObj = CannonTarget(board.trapList[trapIndex]);
    if (!lastPosObj) co_return;
    if (!trapShuriken) {
        if (!shuriken) co_return;
        GameObject& shot = engine::Instantiate(*shuriken, shuriken->parent());
        shot.SetName("TrapShuriken");
        // Listing the clone is what lets ResetTrap and StopEnemiesAndShots destroy it, which in
        // turn ends this cycle.
        hazards.trapShurikenList.emplace_back(&shot);
        trapShuriken = &shot;
    }
    // Every listed shot is re-sorted, not just this one, so a change of tutorial state reaches
    // them all when any cannon starts a cycle.
    const bool aboveTutorial = hints.HelpNumber == 7 && hints.isHelpAvailable;
    for (const ObjectRef& shot : hazards.trapShurikenList) {
        if (auto* canvas = shot ? shot->GetComponent<engine::Canvas>() : nullptr) {
            canvas->overrideSorting = true;
            canvas->sortingLayerName = aboveTutorial ? std::string("UI") : std::string("Default");
            canvas->sortingOrder = aboveTutorial ? 4 : 2;
        }
    }
    // The full size must be read before the scale is zeroed, as the launch grows the shot back to
    // it.
    const float grown = trapShuriken->transform().localScale.x;
    trapShuriken->transform().localScale = engine::Vector3{0, 0, 0};
    trapShuriken->transform().SetPosition(cannon->transform().position());

    // With a delay of 1.5, the shot leaves 1.8 seconds into the cycle, counting the 0.3 after the
    // trigger.
    co_await engine::WaitForSeconds{board.trapList[trapIndex].delay};
    if (cannonGone() || !trapShuriken) co_return;
    GameObject* barrel = cannon->FindChild("cannon");
    if (auto* animator = barrel ? barrel->GetComponent<engine::Animator>() : nullptr)
        animator->SetTrigger("fire");

    co_await engine::WaitForSeconds{0.3f};
    if (cannonGone() || !trapShuriken || !lastPosObj) co_return;
    if (GameObject* muzzle = cannon->FindChild("cannon/cannon_fire")) {
        muzzle->SetActive(false);
        muzzle->SetActive(true);
    }
    const float speed = board.trapList[trapIndex].speed;
    engine::Handle<Gameplay> self(this);
    // The callbacks outlive this routine, so they capture copies and handles.
    const ObjectRef shot = trapShuriken;
    const ObjectRef target = lastPosObj;
    // Speed-based, so flight time follows distance: 600 units at 300 per second take 2 seconds.
    engine::DOMove(shot->transform(), gameplay_steps::WallCentre(*target), HazardWorldSpeed(speed))
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnStart([shot, grown, speed] {
            if (!shot) return;
            shot->SetActive(true);
            engine::DOScale(shot->transform(), engine::Vector3{grown, grown, grown}, speed * 10)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear);
        })
        .OnComplete([self, shot, target, trapIndex] {
            Gameplay* gameplay = self.get();
            if (gameplay == nullptr || !shot) return;
            if (GameObject* blast = PrefabSpawner::Instance().cannon_wall_blast()) {
                blast->SetParent(&gameplay->gameObject());
                blast->transform().SetPosition(shot->transform().position());
                blast->transform().localEulerAngles = {0, 0, 0};
                blast->SetActive(false);
                blast->SetActive(true);
            }
            // Hidden rather than destroyed, because the next run reuses it.
            shot->SetActive(false);
            gameplay->StartCoroutine(gameplay->TrapLoop(trapIndex, target, shot));
        });
}

engine::Routine Gameplay::ResetTrap() {
    while (hazards.resettingTrap) co_await engine::NextFrame{};
    // Nothing suspends between the test and this line, so of several waiting resets only one gets
    // through.
    hazards.resettingTrap = true;
    for (const ObjectRef& shot : hazards.trapShurikenList) {
        if (GameObject* object = shot.get()) {
            engine::DOKill(*object);
            engine::Destroy(*object);
        }
    }
    hazards.trapShurikenList.clear();
    co_await engine::WaitForSeconds{0.1f};
    // Cycles still waiting from before find their shot destroyed and stop, leaving one per cannon.
    for (std::size_t i = 0; i < board.trapList.size(); ++i) StartCoroutine(TrapLoop(i, {}, {}));
    co_await engine::WaitForSeconds{0.1f};
    hazards.resettingTrap = false;
}

}  // namespace game
