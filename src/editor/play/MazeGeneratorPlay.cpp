// The editor's test run on the board being edited: the starter, the drags and the token's moves, and
// the outcome that reloads the level.

#include <cmath>
#include <memory>

#include "board/effects/IndicatorScript.h"
#include "board/scene/ShapeGraphic.h"
#include "editor/MazeGenerator.h"
#include "editor/play/PlayTestRules.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/CircleCollider2D.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"

namespace game {

namespace {

using engine::GameObject;

// Used for the token's move, its turn and the wait after them, so that a chain goes on just as the
// tweens end.
constexpr float kStepSeconds = 0.1f;

// The ring cell's turn as the token should show it: its root's and its cell object's angles together.
float RingTurn(const GameObject* object, const GameObject* root) {
    float z = object ? object->transform().localEulerAngles.z : 0.0f;
    if (root && root != object) z += root->transform().localEulerAngles.z;
    return z;
}

}  // namespace

void MazeGenerator::Play(bool /*playInNightMode*/) {
    engine::SceneManager::LoadSceneAsync("LoadingScene");
}

float MazeGenerator::HazardWorldSpeed(float speed) const {
    // Speeds are set for the board as laid out; the editor's board is drawn scaled on the canvas.
    const GameObject* maze3d = mazeParent.get();
    const float scale = maze3d ? maze3d->transform().lossyScale().x : 1.0f;
    // A speed of 2 on a board drawn at half size gives 2 * 100 * 0.5 = 100 world units a second.
    // Without a maze object the scale counts as 1.
    return speed * 100.0f * scale;
}

// Clears any earlier run, checks that both ends exist, then builds the token and the shot template
// before it starts the enemy and cannon coroutines. A false return creates no objects, but the
// earlier run is already gone by then.
bool MazeGenerator::StartPlayTest() {
    StopPlayTest();
    Cell* start = board.Find(board.lastStartPoint);
    if (start == nullptr || board.Find(board.lastEndPoint) == nullptr) {
        engine::Log::Info("the test run needs a start and an end cell");
        return false;
    }
    GameObject* startRoot = CellRoot(*start);
    GameObject* maze3d = mazeParent.get();
    if (startRoot == nullptr || maze3d == nullptr) return false;
    pointerOperation = PointerOperation::None;
    CurruntLevelStatus = LevelStatus::NotDefined;
    lastTestOutcome = LevelStatus::NotDefined;
    // The default position means that the token has not been dragged yet; OnBeginDrag replaces it
    // with the start cell.
    board.currentSelectedPos = {};
    isTouch = false;
    isPlaying = true;
    // Must come before the coroutines below start, because each of them takes this number as the
    // run it belongs to.
    ++playRun_;

    // The token: a disc the size of a third of a cell, with the trigger that enemies and shots fail.
    const float scale =
        maze3d->transform().lossyScale().x / std::max(gameObject().transform().lossyScale().x, 1e-6f);
    GameObject& token = GameObject::Create("IndicatorEditor", &gameObject());
    engine::EnsureRectTransform(token).SetSizeDelta({20, 20});
    token.transform().localScale = {scale, scale, 1};
    auto& disc = token.AddComponent<engine::Image>();
    // Built on the first run and shared by the later ones.
    static const auto dot = engine::ShapeSprites::Circle(64);
    disc.sprite = dot;
    disc.color = engine::Color::FromRgba8(40, 200, 120);
    // The disc takes no pointer hits, so a drag that begins on the token is not caught by it.
    disc.raycastTarget = false;
    token.AddComponent<engine::CircleCollider2D>().radius = 8;
    token.AddComponent<IndicatorScript>();
    token.transform().SetPosition(startRoot->transform().position());
    if (board.LevelBoardDesign == BoardDesign::Circle)
        token.transform().localEulerAngles = {0, 0, RingTurn(CellObject(*start), startRoot)};
    indicator = &token;

    // The shot every cannon copies stays hidden under the editor.
    if (GameObject* shot = engine::Templates::Instantiate("Prefabs/Shuriken", &gameObject())) {
        // The template has to be in place before the cannon loops start, since each copies it. If
        // the prefab gives nothing, shuriken stays empty and those loops end without firing.
        shot->SetName("Shuriken");
        shot->transform().localScale = {scale, scale, 1};
        shot->SetActive(false);
        shuriken = shot;
    }

    // Held by shared pointer because the walks go on after this function returns. Enemies without
    // an area share this one map.
    auto openCells = std::make_shared<CellDictionary>();
    for (Cell* c : board.allCells()) {
        if (!c->IsMasked()) openCells->emplace(c->gridPos, c);
    }
    for (const Enemy& e : board.EnemyCell) {
        if (e.cCell == nullptr) continue;
        std::shared_ptr<const CellDictionary> walk = openCells;
        // An enemy with an area gets a map of its own, which confines its walk to those cells.
        if (const auto area = GetEnemyArea(e)) {
            auto inside = std::make_shared<CellDictionary>();
            for (Cell* c : *area) inside->emplace(c->gridPos, c);
            walk = inside;
        }
        // The undefined direction and the empty reference tell the walk to pick a facing and
        // create its figure.
        StartCoroutine(EnemyWalk(e.cCell, walk, e.speed, Direction::NotDefined, {}));
    }
    for (const Trap& t : board.trapList) StartCoroutine(TrapLoop(t, engine::Vector3{}, {}));
    return true;
}

// Raising the run number comes first, so coroutines still waiting see that their run is over when
// they resume. Then the run's objects are removed and the handles to them emptied.
void MazeGenerator::StopPlayTest() {
    ++playRun_;
    moving_ = false;
    // The children are collected first and destroyed afterwards, because destroying one while
    // looping would change the list being walked.
    std::vector<GameObject*> gone;
    for (GameObject* child : gameObject().children()) {
        const std::string& name = child->name();
        // The name Enemy alone is not enough: a child so named but without a collider is kept.
        if ((name == "Enemy" && child->GetComponent<engine::Collider2D>()) || name == "TrapShuriken" ||
            name == "Shuriken" || name == "IndicatorEditor")
            gone.push_back(child);
    }
    for (GameObject* object : gone) {
        // Tweens are killed before the object goes, so none is left writing to a destroyed
        // transform.
        engine::DOKill(object->transform());
        engine::DestroyImmediate(*object);
    }
    indicator = {};
    shuriken = {};
}

void MazeGenerator::OnBeginDrag(engine::PointerEventData& eventData) {
    if (!isPlaying) return;
    initialPos = eventData.position;
    // The first drag of a run starts from the start cell; later ones go on from where the last
    // chain stopped.
    if (board.currentSelectedPos == GridPos{}) board.currentSelectedPos = board.lastStartPoint;
    isTouch = true;
}

// Only the two ends of a drag count, so its path is ignored.
void MazeGenerator::OnDrag(engine::PointerEventData& /*eventData*/) {}

void MazeGenerator::OnEndDrag(engine::PointerEventData& eventData) {
    // Position and flag are handed over as values, because the coroutine can outlast this event.
    StartCoroutine(OnEndDragCoroutine(eventData.position, eventData.dragging));
}

// Turns the drag into an angle, the angle into a sector and the sector into a direction, then lets
// MoveChain walk and waits for it. The end cell is checked only after the chain has stopped, so
// completion is reported with the token standing there.
engine::Routine MazeGenerator::OnEndDragCoroutine(engine::Vector2 endPosition, bool dragging) {
    if (!isPlaying || !dragging || !isTouch || board.currentSelectedPos == board.lastEndPoint) co_return;
    // One chain at a time: a drag that ends while the token still walks is dropped.
    if (moving_) co_return;
    isTouch = false;
    Cell* token = board.Find(board.currentSelectedPos);
    if (token == nullptr) co_return;
    float angle = editor::DragAngle(initialPos.x, initialPos.y, endPosition.x, endPosition.y);
    // On a ring the angle is first turned by the cell's place in the circle, so that up and down
    // are meant as seen from that cell.
    if (board.LevelBoardDesign == BoardDesign::Circle)
        angle = editor::RingDragAngle(angle, GetCircleElementRotation(token->gridPos.column()),
                                      token->gridPos.row());
    const SwipeDirection sector = editor::SwipeSector(angle);
    if (sector != SwipeDirection::NotDefined) {
        const Direction d = editor::MoveOfSector(sector, board.LevelBoardDesign, *token);
        const int run = playRun_;
        // Set before the chain starts, so the wait below holds even if the new coroutine has not
        // run yet.
        moving_ = true;
        StartCoroutine(MoveChain(d));
        while (run == playRun_ && moving_) co_await engine::NextFrame{};
        // Another run number means the board was reset during the walk, so this drag has no
        // outcome to report.
        if (run != playRun_) co_return;
    }
    if (isPlaying && board.currentSelectedPos == board.lastEndPoint)
        OnLevelStatusChange(LevelStatus::Completed);
}

// The whole chain is planned before the token moves, then played step by step. The position on the
// board advances after each step, so a chain cut short leaves the last cell reached.
engine::Routine MazeGenerator::MoveChain(Direction d) {
    const int run = playRun_;
    moving_ = true;
    Cell* from = board.Find(board.currentSelectedPos);
    const std::vector<editor::PlayStep> steps =
        from && isPlaying ? editor::PlanMoveChain(board, d, *from) : std::vector<editor::PlayStep>{};
    const bool ring = board.LevelBoardDesign == BoardDesign::Circle;
    for (const editor::PlayStep& step : steps) {
        if (!RunLasts(run) || !indicator) break;
        GameObject* root = CellRoot(*step.to);
        if (root == nullptr) break;
        // A teleport jump takes no time and draws no trail; the token is simply put on the exit.
        if (step.kind == editor::PlayStep::Kind::Jump) {
            board.currentSelectedPos = step.to->gridPos;
            indicator->transform().SetPosition(root->transform().position());
            continue;
        }
        // The trail in the cell being left changes as the step starts, the one in the entered cell
        // on arrival.
        ToggleTrail(*step.from, step.leave);
        engine::DOMove(indicator->transform(), root->transform().position(), kStepSeconds)
            .SetEase(engine::Ease::Linear);
        if (ring)
            engine::DORotate(indicator->transform(), {0, 0, RingTurn(CellObject(*step.to), root)},
                             kStepSeconds)
                .SetEase(engine::Ease::Linear);
        co_await engine::WaitForSeconds{kStepSeconds};
        // After the wait the run may be over, and the trail and position then no longer belong to
        // this chain.
        if (!RunLasts(run)) break;
        ToggleTrail(*step.to, step.enter);
        board.currentSelectedPos = step.to->gridPos;
    }
    // A chain from an older run must not clear the flag, or it would release a newer chain that is
    // still walking.
    if (run == playRun_) moving_ = false;
}

engine::GameObject* MazeGenerator::TrailOf(const Cell& c, Side s) const {
    const auto i = static_cast<std::size_t>(c.index);
    return i < views_.size() ? views_[i].lines[SlotIndex(s)].get() : nullptr;
}

// Toggling lets a way back erase the trail. A step right from A to B shows A's right line and B's
// left line; the step back left hides both again.
void MazeGenerator::ToggleTrail(const Cell& c, Side s) {
    if (GameObject* line = TrailOf(c, s)) line->SetActive(!line->activeSelf());
}

// Both a finished drag and a failing touch can report here, and the first report of a run wins.
void MazeGenerator::OnLevelStatusChange(LevelStatus ls) {
    // The reload clears the outcome at once; a touch or a drag that reports after it belongs to the run
    // that has just ended and is not counted again.
    if (CurruntLevelStatus != LevelStatus::NotDefined || endedRun_ == playRun_) return;
    // Nothing shows the outcome: the reload clears it and the editor is idle again.
    CurruntLevelStatus = ls;
    // Kept apart from the current status, so the result can still be read after the reload has
    // cleared that one.
    lastTestOutcome = ls;
    ++reloads;
    engine::Log::Info(std::string("editor test run ") +
                      (ls == LevelStatus::Completed ? "completed" : "failed"));
    LoadLevel(0);
    // Taken after the reload, so it matches the counter as the reload leaves it. Late reports are
    // refused until StartPlayTest raises the number again.
    endedRun_ = playRun_;
}

}  // namespace game
