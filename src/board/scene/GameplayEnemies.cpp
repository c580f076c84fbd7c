// Enemies: each walks cell by cell inside the rectangle around where it started, never turning back
// unless it has to; its walkable cells show as dots, and after each player move one enemy's dots light up.

#include <algorithm>
#include <cmath>
#include <string>

#include "board/geometry/BoardQueries.h"
#include "board/geometry/HazardRules.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "board/scene/PrefabSpawner.h"
#include "board/solver/EnemyAreaReach.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

using engine::GameObject;

// All dots of one enemy share this name, so id 2 gives "EnemyPath-2". MarkEnemyArea names the dots
// with it and EnemyPathHighLight finds them again by it.
std::string MarkerName(const Enemy& e) {
    return "EnemyPath-" + std::to_string(e.id);
}

}  // namespace

float Gameplay::HazardWorldSpeed(float speed) const {
    return speed * 100.0f * gameObject().transform().lossyScale().x;
}

std::vector<Cell*> Gameplay::GetEnemyArea(const Enemy& e) const {
    // The namespace must be spelled out, since the plain name would find this member instead of
    // the free function.
    return game::GetEnemyArea(board, e);
}

// Takes one step, and the step's end calls this again, so the walk is a chain of tweens. Any
// return before the tween starts ends the chain until something calls this anew, as ResetEnemy
// does.
void Gameplay::EnemyWalk(Enemy& enemy) {
    if (enemy.cCell == nullptr) return;
    if (!enemy.areaReady) MarkEnemyArea(enemy);
    // An undefined direction doubles as the sign that the enemy needs a new figure; ResetEnemy
    // sets it for that purpose.
    if (enemy.dir == Direction::NotDefined) MakeEnemyFigure(enemy);
    GameObject* figure = enemy.enemyObj.get();
    if (figure == nullptr) return;
    Cell* next = ChooseEnemyStep(board, enemy, engine::Random::Shared());
    GameObject* target = next ? CellRoot(*next) : nullptr;
    if (target == nullptr) return;
    // The step's end finds its enemy again by place and figure: a reset or a new level may have replaced it.
    engine::Handle<Gameplay> self(this);
    engine::Handle<GameObject> walker(figure);
    const int id = enemy.id;
    Cell* from = enemy.cCell;
    // Speed-based, so the last argument is a speed and not a duration; linear, so that successive
    // steps join without slowing at each cell.
    engine::DOMove(figure->transform(), target->transform().position(), HazardWorldSpeed(enemy.speed))
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, walker, id, from, next] {
            Gameplay* board = self.get();
            // The id is used as an index into EnemyCell, so ids must match positions in that list.
            // A level with fewer enemies fails the range check and the old walk ends here.
            if (board == nullptr || !walker || id < 0 ||
                static_cast<std::size_t>(id) >= board->board.EnemyCell.size())
                return;
            Enemy& e = board->board.EnemyCell[static_cast<std::size_t>(id)];
            // After a reset the enemy holds no figure or a new one, so a leftover step of the old
            // figure must not move it on.
            if (e.enemyObj != walker.get()) return;
            // The cell changes only on arrival. A reset in mid-step therefore puts the new figure
            // back on the cell the old one was leaving. Cell and direction must both be set before
            // the next EnemyWalk, which chooses from them.
            e.cCell = next;
            e.dir = GetDirectionOfNextCell(*from, *next);
            board->EnemyWalk(e);
        });
}

// The enemy's walkable cells, decided once, and their dots.
void Gameplay::MarkEnemyArea(Enemy& enemy) {
    // ResetEnemy leaves this flag set, so later walks reuse the same area and add no second set of
    // dots.
    enemy.areaReady = true;
    std::vector<Cell*> area = GetEnemyArea(enemy);
    if (!area.empty()) PruneEnemyArea(board, *enemy.cCell, area, engine::Random::Shared());
    enemy.availableCell.clear();
    for (Cell* cell : area) enemy.availableCell.emplace(cell->gridPos, cell);
    // With an empty area the dots go on every unmasked cell, while availableCell stays empty.
    const std::vector<Cell*>& marked = area.empty() ? board.allCells() : area;
    GameObject* dotTemplate = PrefabSpawner::Instance().EnemyPath();
    GameObject* layer = EnemyPathRoot.get();
    if (dotTemplate != nullptr && layer != nullptr && parentTransform) {
        const engine::Vector3 parentScale = parentTransform->transform().localScale;
        const engine::Vector3 layerScale = layer->transform().localScale;
        // The dots are children of the layer, so its scale is divided out: parent 0.8, block
        // weight 0.5 and layer 0.8 give 0.4 / 0.8 = 0.5. A layer scale of zero leaves the value
        // undivided.
        const auto ratio = [](float a, float b) { return b == 0 ? a : a / b; };
        const engine::Color tint =
            board.BoardThemeIndex == 11 ? engine::Color::black() : engine::Color::white();
        for (Cell* cell : marked) {
            if (cell->IsMasked()) continue;
            GameObject* root = CellRoot(*cell);
            // Ring boards use the cell root's own position; the others use its "center" child, or
            // the root where there is none.
            GameObject* at =
                root && board.LevelBoardDesign != BoardDesign::Circle ? root->FindChild("center") : root;
            if (at == nullptr) at = root;
            if (at == nullptr) continue;
            GameObject& dot = engine::Instantiate(*dotTemplate, layer);
            dot.SetName(MarkerName(enemy));
            dot.SetActive(true);
            dot.transform().SetPosition(at->transform().position());
            dot.transform().localScale =
                engine::Vector3{ratio(parentScale.x * grid.metrics.BlockWeight, layerScale.x),
                                ratio(parentScale.y * grid.metrics.BlockWeight, layerScale.y), 1};
            // Only red, green and blue change; each graphic keeps its own alpha.
            for (GameObject* part : {&dot, dot.FindChild("dot")}) {
                if (auto* graphic = part ? part->GetComponent<engine::Graphic>() : nullptr)
                    graphic->color = engine::Color(tint.r, tint.g, tint.b, graphic->color.a);
            }
        }
    }
}

// The figure of a new enemy, the next of the three looks, facing a random way.
void Gameplay::MakeEnemyFigure(Enemy& enemy) {
    // Cycles 1, 2, 3, 1. ResetEnemy puts the counter back before it walks the list in order, so
    // each enemy gets the same look again as long as the default count stays the same.
    hazards.enemyCounter = hazards.enemyCounter >= 3 ? 1 : hazards.enemyCounter + 1;
    GameObject* figure = engine::Templates::Instantiate(
        "Prefabs/Enemy" + std::to_string(hazards.enemyCounter), parentTransform.get());
    GameObject* root = CellRoot(*enemy.cCell);
    if (figure != nullptr) {
        figure->SetName("Enemy");
        gameplay_steps::ScaleBy(
            *figure,
            grid.metrics.BlockWeight * (board.LevelBoardDesign == BoardDesign::Triangle ? 0.75f : 1.0f));
        const bool portrait = lastorientation == ScreenOrientation::Portrait ||
                              lastorientation == ScreenOrientation::PortraitUpsideDown;
        figure->transform().localEulerAngles = {0, 0, portrait ? 0.0f : -90.0f};
        if (GameObject* trail = figure->FindChild("monster_trail")) {
            // Reads the figure's scale, so it must come after ScaleBy: a figure at 0.5 under a
            // parent at 0.8 gives the trail 0.4.
            const float parentX = parentTransform ? parentTransform->transform().localScale.x : 1.0f;
            const engine::Vector3 s = figure->transform().localScale;
            trail->transform().localScale = engine::Vector3{s.x * parentX, s.y * parentX, s.z * parentX};
        }
        if (root != nullptr) figure->transform().SetPosition(root->transform().position());
    }
    // A figure that could not be made is stored as empty, and EnemyWalk then stops.
    enemy.enemyObj = figure;
    if (!dirList.empty())
        enemy.dir =
            dirList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(dirList.size())))];
}

// Calls queue up on the flag, so two resets never interleave. The flag stays set through both
// waits and is cleared as the last step.
engine::Routine Gameplay::ResetEnemy() {
    while (hazards.resettingEnemy) co_await engine::NextFrame{};
    hazards.resettingEnemy = true;
    hazards.enemyCounter = hazards.defaultEnemyCount;
    for (Enemy& e : board.EnemyCell) {
        if (GameObject* figure = e.enemyObj.get()) {
            // The running step is killed before its figure goes, so no tween is left moving a
            // destroyed object.
            engine::DOKill(*figure);
            engine::Destroy(*figure);
        }
        e.enemyObj.Reset();
        e.dir = Direction::NotDefined;
    }
    co_await engine::WaitForSeconds{0.1f};
    // Lays the dot layer exactly over the board's parent. This comes before the walks because
    // MarkEnemyArea divides by the layer's scale; dots already there move along with the layer.
    if (EnemyPathRoot && parentTransform) {
        const auto& from = engine::EnsureRectTransform(*parentTransform);
        auto& to = engine::EnsureRectTransform(*EnemyPathRoot);
        to.SetAnchoredPosition(from.anchoredPosition());
        to.SetSizeDelta(from.sizeDelta());
        to.localScale = from.localScale;
        to.localEulerAngles = from.localEulerAngles;
    }
    for (std::size_t i = 0; i < board.EnemyCell.size(); ++i) EnemyWalk(board.EnemyCell[i]);
    co_await engine::WaitForSeconds{0.1f};
    hazards.resettingEnemy = false;
}

// Lights the dots of one random enemy from the nearest outward, one a frame, so 20 dots take 20
// frames.
engine::Routine Gameplay::EnemyPathHighLight() {
    if (board.EnemyCell.empty() || !EnemyPathRoot) co_return;
    const Enemy& chosen = board.EnemyCell[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(board.EnemyCell.size())))];
    GameObject* here = chosen.cCell ? CellRoot(*chosen.cCell) : nullptr;
    const engine::Vector3 centre = here ? here->transform().position() : engine::Vector3{};
    const std::string name = MarkerName(chosen);
    // Handles rather than pointers, since the loop below spans frames and a dot may be destroyed
    // meanwhile. Nothing of the chosen enemy is read after the first wait.
    std::vector<std::pair<float, engine::Handle<GameObject>>> markers;
    for (GameObject* child : EnemyPathRoot->children()) {
        if (child->name() != name) continue;
        const engine::Vector3 p = child->transform().position();
        markers.emplace_back(std::hypot(p.x - centre.x, p.y - centre.y), child);
    }
    std::stable_sort(markers.begin(), markers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, marker] : markers) {
        GameObject* dot = marker ? marker->FindChild("dot") : nullptr;
        if (auto* animator = dot ? dot->GetComponent<engine::Animator>() : nullptr)
            animator->SetTrigger("glow");
        co_await engine::WaitForEndOfFrame{};
    }
}

}  // namespace game
