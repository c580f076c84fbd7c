// The token's hits: an enemy or a cannon shot touching it halts the token, clears the hazards, shows
// the death and ends the attempt as failed. After a rescue the token is shielded for a while.

#include <string>

#include "board/geometry/BoardQueries.h"
#include "board/scene/Gameplay.h"
#include "board/scene/PrefabSpawner.h"
#include "engine/fx/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "frame/sound/UIAudioController.h"

namespace game {

namespace {

using engine::GameObject;

void ShakeBack(GameObject* object, engine::Vector3 strength) {
    if (object == nullptr) return;
    engine::Handle<GameObject> held(object);
    engine::DOShakePosition(object->transform(), 0.3f, strength, 30, 90, true).OnComplete([held] {
        if (held) held->transform().localPosition = engine::Vector3{0, 0, 0};
    });
}

// The board's walls are pictures beside the board object; they shake with it, step for step.
void ShakeBoard(GameObject* board, GameObject* pictures) {
    if (board == nullptr) return;
    engine::Handle<GameObject> held(board), follower(pictures);
    const engine::Vector3 followerHome = pictures ? pictures->transform().localPosition : engine::Vector3{};
    auto follow = [held, follower, followerHome] {
        if (held && follower)
            follower->transform().localPosition = followerHome + held->transform().localPosition;
    };
    engine::DOShakePosition(board->transform(), 0.3f, {50, 50, 0}, 30, 90, true)
        .SetDelay(0.2f)
        .OnUpdate(follow)
        .OnComplete([held, follower, followerHome] {
            if (held) held->transform().localPosition = engine::Vector3{0, 0, 0};
            if (follower) follower->transform().localPosition = followerHome;
        });
}

}  // namespace

void Gameplay::IndicatorCollided(LevelFailedType lft) {
    if (hazards.IndicatorInvincible || hints.hintPowerInUse) return;
    // A token that has already won (or lost) stays as it is: a late enemy must not play a death over it.
    if (outcome.CurruntLevelStatus != LevelStatus::NotDefined || outcome.isLevelCompleted) return;
    hazards.IndicatorInvincible = true;
    move.stopIndicatorMovement = true;
    hazards.hitInProgress = true;
    StopCoroutine(kInitialLevelHint);
    StartCoroutine(IndicatorCollidedCoroutine(lft));
}

void Gameplay::StopEnemiesAndShots() {
    for (Enemy& e : board.EnemyCell) {
        if (GameObject* figure = e.enemyObj.get()) figure->SetActive(false);
    }
    if (EnemyPathRoot) EnemyPathRoot->SetActive(false);
    for (const ObjectRef& shot : hazards.trapShurikenList) {
        if (GameObject* object = shot.get()) {
            engine::DOKill(*object);
            engine::Destroy(*object);
        }
    }
    hazards.trapShurikenList.clear();
}

engine::Routine Gameplay::IndicatorCollidedCoroutine(LevelFailedType lft) {
    if (indicator) engine::DOKill(*indicator);
    // The walk was cut short between two cells: the token belongs to the last cell it reached, which is
    // where a rescue goes on from and what the next move starts from.
    if (!move.MovePath.empty() && move.LastFilledCell != nullptr) {
        board.currentSelectedPos = move.LastFilledCell->gridPos;
        move.currentIndicatorPos = move.LastFilledCell->gridPos;
    }
    if (GameObject* root = move.LastFilledCell ? CellRoot(*move.LastFilledCell) : nullptr) {
        for (const char* part : {"fill", "fillMiddle"}) ShakeBack(root->FindChild(part), {50, 0, 0});
    }
    StopEnemiesAndShots();

    co_await engine::WaitForSeconds{0.3f};
    if (GameObject* die = PrefabSpawner::Instance().player_die(); die && indicator) {
        die->SetParent(&gameObject());
        die->transform().SetPosition(indicator->transform().position());
        die->transform().localEulerAngles = {0, 0, 0};
        die->SetActive(false);
        die->SetActive(true);
    }
    if (UIAudioController::Exists()) UIAudioController::Instance().VibrateDevice();
    ShakeBoard(MainGameplayObj.get(), MainContent.get());

    co_await engine::WaitForSeconds{0.5f};
    if (Cell* last = move.LastFilledCell) {
        FadeFilldCell(last, true, true);
        std::vector<Cell*> around = GetNeighbours(board, *last, nullptr, nullptr, false);
        around.insert(around.begin(), last);
        for (Cell* cell : around) {
            GameObject* root = CellRoot(*cell);
            if (root == nullptr) continue;
            for (const char* part : {"fillMiddle", "fillTrailMiddle"}) {
                if (GameObject* piece = root->FindChild(part)) engine::Destroy(*piece);
            }
        }
    }
    if (EnemyPathRoot) {
        for (GameObject* child : EnemyPathRoot->children()) {
            if (child->name().find("PossibleMove") != std::string::npos) engine::Destroy(*child);
        }
    }
    ResetJoyStick();

    co_await engine::WaitForSeconds{0.5f};
    // The outcome is recorded as the routine starts, so the gates it closes take over from here.
    StartCoroutine(OnLevelStatusChange(LevelStatus::Failed, lft));
    hazards.hitInProgress = false;
}

engine::Routine Gameplay::IndicatorInvincibleAnim() {
    co_await engine::WaitForSeconds{5.0f};
    StartCoroutine(MakeIndicatorNormal());
}

engine::Routine Gameplay::MakeIndicatorNormal() {
    if (GameObject* root = move.LastFilledCell ? CellRoot(*move.LastFilledCell) : nullptr) {
        for (const char* part : {"fill/root", "fillMiddle/root"}) {
            GameObject* image = root->FindChild(part);
            if (image == nullptr) continue;
            if (auto* blink = image->GetComponent<engine::Animator>()) blink->SetEnabled(false);
            if (auto* graphic = image->GetComponent<engine::Graphic>()) graphic->color = GetColorForTheme();
        }
    }
    co_await engine::WaitForSeconds{0.5f};
    hazards.IndicatorInvincible = false;
}

}  // namespace game
