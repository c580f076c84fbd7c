// The token's walk along a move's path: one linear tween per cell (the jump of a teleporter pair has
// none), the fill handed from cell to cell, and the end cell handed to level completion.

#include <memory>

#include "board/scene/Gameplay.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "frame/sound/UIAudioController.h"

namespace game {

namespace {

// Walks the token along move.MovePath, one cell per index. IndicatorMovement handles a cell, then
// either goes round its own loop (a teleporter jump, or nothing to animate) or lets StepTo start a
// tween and returns. The tween's completion runs FinishStep, which fills the cell and calls
// IndicatorMovement with the next index. The walk ends in AfterMove: past the last cell, on a stop
// request, or when EndCellReached accepts the cell. Tweens carry the index and references to
// cells, so the path and its cells must stay in place until the walk is over.
constexpr const char* kHintArrows[] = {"arrowForHint", "arrowForHintBlue", "arrowForHintYellow",
                                       "arrowForHintGreen"};

// Goes inactive first, so an effect still active from an earlier jump gets a real change of state.
// A missing root or child is passed over.
void Restart(engine::GameObject* root, const char* path) {
    engine::GameObject* effect = root ? root->FindChild(path) : nullptr;
    if (effect == nullptr) return;
    effect->SetActive(false);
    effect->SetActive(true);
}

}  // namespace

void Gameplay::IndicatorMovement(int index, bool fromHint) {
    // Teleporter jumps continue at once; everything else continues from a tween's completion.
    while (true) {
        if (index == -1) {
            index = 0;
            if (fromHint && !move.MovePath.empty()) setArrowPath(move.MovePath, true, false);
        }
        const int count = static_cast<int>(move.MovePath.size());
        // Must stay ahead of the MovePath.back() below: an empty path has count 0, so index 0
        // leaves here.
        if (index >= count) {
            AfterMove(fromHint);
            return;
        }
        // Holds for the last two cells: in a path of five, at indices 3 and 4. A path of one cell
        // passes at index 0.
        if (index >= count - 2 && move.MovePath.back()->gridPos != board.lastEndPoint)
            ShowPossiblePath(move.MovePath.back(), true);
        // A stop takes effect between cells: the token stands on the previous one, which becomes
        // the selected position. At index 0 there is none, so the first step still runs.
        if (move.stopIndicatorMovement && index > 0) {
            board.currentSelectedPos = move.MovePath[index - 1]->gridPos;
            AfterMove(fromHint);
            return;
        }

        Cell* c = move.MovePath[index];
        if (fromHint) {
            board.currentSelectedPos = c->gridPos;
            move.currentIndicatorPos = c->gridPos;
        }
        engine::GameObject* root = CellRoot(*c);
        if (root != nullptr) {
            for (const char* arrow : kHintArrows) {
                if (engine::GameObject* a = root->FindChild(arrow)) a->SetActive(false);
            }
        }
        Cell* former = index > 0 ? move.MovePath[index - 1] : board.Find(move.currentIndicatorPos);
        if (board.LevelBoardDesign == BoardDesign::Triangle && index == 0) {
            engine::GameObject* object = CellObject(*c);
            engine::GameObject* center = object ? object->FindChild("center") : nullptr;
            TriangleFirst =
                center && center->transform().localEulerAngles.z != 0 ? TriangleSide::Down : TriangleSide::Up;
        }

        // Both cells must be gates. On a path of plain cell, gate, gate, index 1 is an ordinary
        // tween onto the first gate and index 2 is the jump.
        if (index > 0 && former != nullptr && isTeleporterGate(*c) && isTeleporterGate(*former)) {
            if (indicator && root) indicator->transform().SetPosition(root->transform().position());
            FadeFilldCell(former, false, true);
            FillCell(c);
            Restart(root, "teleporter/portal in");
            Restart(CellRoot(*former), "teleporter/portal out");
            if (UIAudioController::Exists()) {
                UIAudioController& audio = UIAudioController::Instance();
                if (teleporting) audio.OnPlayAudioOneShot(teleporting);
                audio.VibrateDevice();
            }
            if (EndCellReached(*c, fromHint)) return;
            ++index;
            continue;
        }
        // StepTo uses the indicator and the cell's root without testing them, so this check has to
        // come before it.
        if (indicator && root) {
            StepTo(index, fromHint, *c, former);
            return;
        }
        // Nothing on screen to animate: the step ends at once, and the walk goes on in this loop.
        FadeFilldCell(former, false, true);
        FillCell(c);
        if (EndCellReached(*c, fromHint)) return;
        CheckForCoin(*c);
        ++index;
    }
}

void Gameplay::TurnTokenToCell(engine::Transform& token, const Cell& c) {
    if (board.LevelBoardDesign != BoardDesign::Circle) return;
    engine::GameObject* root = CellRoot(c);
    engine::GameObject* object = CellObject(c);
    const float z =
        root->transform().localEulerAngles.z + (object ? object->transform().localEulerAngles.z : 0.0f);
    engine::DOLocalRotate(token, {0, 0, z}, 0.1f).SetEase(engine::Ease::Linear);
}

void Gameplay::StepTo(int index, bool fromHint, Cell& c, Cell* former) {
    engine::GameObject* root = CellRoot(c);
    engine::Transform& token = indicator->transform();
    TurnTokenToCell(token, c);
    const engine::Vector3 target = root->transform().position();
    engine::GameObject* formerObject = former ? CellRoot(*former) : nullptr;
    // With cells 2 apart this is 1, and the hand-over runs at the first update closer than that.
    // Without a former root it is 0, no distance is below it, and the fade waits for FinishStep.
    const float half =
        formerObject ? engine::Vector3::Distance(formerObject->transform().position(), target) / 2 : 0.0f;
    auto passedHalf = std::make_shared<bool>(false);
    const engine::Handle<Gameplay> self(this);
    engine::DOMove(token, target, grid.PlayerSpeed)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([self, passedHalf, target, half, &c, former] {
            Gameplay* g = self.get();
            if (g == nullptr || *passedHalf || !g->indicator) return;
            if (engine::Vector3::Distance(g->indicator->transform().position(), target) >= half) return;
            *passedHalf = true;
            if (engine::GameObject* snow = g->indicator->FindChild("Snow")) snow->SetActive(c.isIce);
            if (g->move.LastFilledCell) g->FadeFilldCell(g->move.LastFilledCell, false, true);
            g->FadeFilldCell(former, false, true);
        })
        .OnComplete([self, index, fromHint, &c, former] {
            if (Gameplay* g = self.get()) g->FinishStep(index, fromHint, c, former);
        });
}

void Gameplay::FinishStep(int index, bool fromHint, Cell& c, Cell* former) {
    // Repeats the halfway fade, because a tween can complete without an update that passed the
    // halfway test.
    FadeFilldCell(former, false, true);
    FillCell(&c);
    if (EndCellReached(c, fromHint)) return;
    CheckForCoin(c);
    IndicatorMovement(index + 1, fromHint);
}

// True means the walk must stop. On a bonus level whose chest is already collected the end cell
// gives false, and the walk goes on over it.
bool Gameplay::EndCellReached(Cell& c, bool fromHint) {
    if (c.gridPos != board.lastEndPoint) return false;
    if (!isBonusLevel) {
        StartCoroutine(OnLevelStatusChange(LevelStatus::Completed, LevelFailedType::None));
        AfterMove(fromHint);
        return true;
    }
    if (!bonusChestBoxCollected) {
        StartCoroutine(BonusChestBoxOpen());
        AfterMove(fromHint);
        return true;
    }
    return false;
}

}  // namespace game
