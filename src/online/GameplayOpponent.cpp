// The opponent's token on the shared board: moves received from the other player, the computer
// opponent's tries, and the walk with its own fill and trail. Reaching the end cell first loses the
// level for the local player.

#include <algorithm>
#include <memory>

#include "board/geometry/BoardQueries.h"
#include "board/scene/Gameplay.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "online/OpponentMoveText.h"

namespace game {

namespace {

// A null root or a missing child is passed over, so callers need not check either.
void ShowChild(engine::GameObject* root, const char* name, bool on) {
    if (engine::GameObject* child = root ? root->FindChild(name) : nullptr) child->SetActive(on);
}

}  // namespace

// Entry point for both kinds of opponent. A computer's try ignores moveString and picks its own
// direction; a person's move is parsed, checked against the board, aligned with the token and then
// walked.
void Gameplay::MoveOpponentIndicator(const std::string& moveString, bool fromAI, bool isRightMoveForAI) {
    // A default GridPos stands for "not moved yet", so the first move begins on the opponent's
    // start cell.
    if (board.currentSelectedOpponentPos == GridPos{}) {
        board.currentSelectedOpponentPos = board.lastStartPoint2;
        opponent.currentOpponentPos = board.lastStartPoint2;
    }
    if (fromAI) {
        MoveOpponentByComputer(isRightMoveForAI);
        return;
    }
    if (opponent.opponentMoveing) {
        // Only the latest waits: it names the cell it began on, so the token catches up on the moves
        // between. Dropping it outright could leave the opponent's last move, the one onto the end
        // cell, unseen here, and this copy would never learn it lost.
        if (!opponent.waitingMove.empty())
            engine::Log::Info("opponent move skipped for a later one: " + opponent.waitingMove);
        opponent.waitingMove = moveString;
        return;
    }
    // The other device's text decides nothing here until it names a move this board can make.
    const engine::Result<OpponentMoveText> move = OpponentMoveText::Parse(moveString);
    if (!move) {
        engine::Log::Warning("opponent move \"" + moveString + "\" dropped: " + move.error());
        return;
    }
    Cell* start = board.Find(move->cell);
    if (start == nullptr || start->IsMasked()) {
        engine::Log::Warning("opponent move \"" + moveString + "\" dropped: its cell is not on the board");
        return;
    }
    // From here until the walk ends, further received moves wait. Each exit without a walk must
    // clear the flag, as the empty path does below, or the token would never take another move.
    opponent.opponentMoveing = true;
    // The other side names the cell its move began on. When that is not where this board has its token (a
    // move lost on the way, or one dropped while the last walked), the token goes there first, so the two
    // boards agree again instead of every later move missing.
    if (move->cell != board.currentSelectedOpponentPos) ResyncOpponentOn(*start);
    // Both positions are set to the start before the path is built: GetMovePath moves
    // currentSelectedOpponentPos along the path, while currentOpponentPos keeps the cell the walk
    // began on for the half-way test and the fading.
    board.currentSelectedOpponentPos = move->cell;
    opponent.currentOpponentPos = move->cell;
    opponent.MovePathOpponent.clear();
    GetMovePath(move->direction, true);
    if (opponent.MovePathOpponent.empty()) {
        opponent.opponentMoveing = false;
        return;
    }
    IndicatorOpponentMovement(-1, false);
}

// Puts the token on the cell without a tween, clears the old fill and fills the new cell. The fade
// comes first because FillCellOpponent overwrites LastFilledCellOpponent.
void Gameplay::ResyncOpponentOn(Cell& start) {
    engine::Log::Info("opponent token resynchronised on " + std::to_string(start.gridPos.column()) + "-" +
                      std::to_string(start.gridPos.row()));
    engine::GameObject* root = CellRoot(start);
    if (indicatorOpponent && root) {
        TurnTokenToCell(indicatorOpponent->transform(), start);
        indicatorOpponent->transform().SetPosition(root->transform().position());
    }
    const auto& cells = board.allCells();
    // The pointer is compared with the board's present cells before it is used, so one kept from
    // cells no longer on the board is never dereferenced.
    if (opponent.LastFilledCellOpponent != nullptr &&
        std::find(cells.begin(), cells.end(), opponent.LastFilledCellOpponent) != cells.end())
        FadeFilldCellOpponent(opponent.LastFilledCellOpponent);
    FillCellOpponent(start);
}

// One try of the computer. A direction is drawn from those not yet refused on this cell, or taken
// from the solver for a right move. If it leads somewhere the token walks; if not, the direction
// is remembered as wrong and the try is reported as failed.
void Gameplay::MoveOpponentByComputer(bool isRightMoveForAI) {
    if (opponent.opponentMoveing) return;
    opponent.opponentMoveing = true;
    opponent.currentOpponentPos = board.currentSelectedOpponentPos;
    std::vector<Direction> candidates;
    for (Direction d : dirList) {
        if (std::find(move.wrongDirectionList.begin(), move.wrongDirectionList.end(), d) ==
            move.wrongDirectionList.end())
            candidates.push_back(d);
    }
    // Every direction has been refused: the list is built anew and the refusals are forgotten, so
    // the computer can go on trying. If there is still none, the flag is released and nothing
    // moves.
    if (candidates.empty()) {
        setDirListForLevel();
        candidates = dirList;
        move.wrongDirectionList.clear();
    }
    if (candidates.empty()) {
        opponent.opponentMoveing = false;
        return;
    }
    // Drawn even for a right move, as the fallback when the solver gives no next cell.
    Direction direction =
        candidates[static_cast<std::size_t>(rand.Range(0, static_cast<int>(candidates.size())))];
    opponent.MovePathOpponent.clear();
    if (isRightMoveForAI) {
        SolveOptions options;
        options.ssss = StartPoint::Opponent;
        const std::vector<Cell*> solution = MazeSolveAlgo(board, board.Find(board.currentSelectedOpponentPos),
                                                          board.EndCell(), options, rand);
        // Two cells are needed to name a direction. The solver's choice replaces the draw even if
        // that direction is on the wrong list.
        if (solution.size() > 1) direction = GetDirectionOfNextCell(*solution[0], *solution[1]);
    }
    GetMovePath(direction, true);
    // A path of two or more cells is a real move. A path of one cell counts only when it is the
    // end cell; otherwise the direction is refused.
    const bool accepted =
        opponent.MovePathOpponent.size() > 1 || (opponent.MovePathOpponent.size() == 1 &&
                                                 opponent.MovePathOpponent[0]->gridPos == board.lastEndPoint);
    if (accepted) {
        // The refusals belonged to the cell now being left, so they must not limit the next one.
        move.wrongDirectionList.clear();
        IndicatorOpponentMovement(-1, true);
        return;
    }
    // The solver can pick a direction already listed, hence the test against a second entry.
    if (std::find(move.wrongDirectionList.begin(), move.wrongDirectionList.end(), direction) ==
        move.wrongDirectionList.end())
        move.wrongDirectionList.push_back(direction);
    // The follower advanced the logical cell along the refused path; the next try starts where the token is.
    board.currentSelectedOpponentPos = opponent.currentOpponentPos;
    opponent.MovePathOpponent.clear();
    StartCoroutine(OpponentMovingUpdate(true));
}

// lastMoveFail is true after a refused direction and false after a completed walk.
engine::Routine Gameplay::OpponentMovingUpdate(bool lastMoveFail) {
    co_await AfterOpponentMove(lastMoveFail);
}

// Walks MovePathOpponent from index on. Steps without animation run on in the loop; an animated
// step returns, and its OnComplete calls back with index + 1. With three cells, indices 0 to 2 are
// steps and 3 ends the walk. A step onto the end cell returns at once, so no waiting move is
// started after it.
void Gameplay::IndicatorOpponentMovement(int index, bool fromAI) {
    if (index == -1) index = 0;
    while (true) {
        if (index >= static_cast<int>(opponent.MovePathOpponent.size())) {
            if (fromAI) {
                StartCoroutine(OpponentMovingUpdate(false));
            } else {
                opponent.opponentMoveing = false;
                if (!opponent.waitingMove.empty()) {
                    // Taken out and cleared before the call, otherwise the same move would be
                    // played again when its own walk ends. The flag is already false, so the move
                    // starts now and is not queued again.
                    const std::string next = std::move(opponent.waitingMove);
                    opponent.waitingMove.clear();
                    MoveOpponentIndicator(next, false, false);
                }
            }
            return;
        }
        Cell* c = opponent.MovePathOpponent[static_cast<std::size_t>(index)];
        const bool isEnd = c->gridPos == board.lastEndPoint;
        Cell* previous = index > 0 ? opponent.MovePathOpponent[static_cast<std::size_t>(index - 1)] : nullptr;
        engine::GameObject* root = CellRoot(*c);
        // Between two gates in a row the token jumps with no tween, and fade and fill follow
        // directly. The first cell of a path has no predecessor, so it is reached by an ordinary
        // step.
        if (previous != nullptr && isTeleporterGate(*c) && isTeleporterGate(*previous)) {
            if (indicatorOpponent && root)
                indicatorOpponent->transform().SetPosition(root->transform().position());
            FadeFilldCellOpponent(previous);
            FillCellOpponent(*c);
            if (isEnd) {
                StartCoroutine(OnLevelStatusChange(LevelStatus::Failed, LevelFailedType::None));
                return;
            }
            ++index;
            continue;
        }
        if (indicatorOpponent && root) {
            StepOpponentTo(index, fromAI, *c);
            return;
        }
        // Nothing on screen to animate: the step ends at once.
        OpponentPassesHalf(index, *c);
        if (isEnd) {
            StartCoroutine(OnLevelStatusChange(LevelStatus::Failed, LevelFailedType::None));
            return;
        }
        ++index;
    }
}

// Moves the fill from the cell behind to the cell ahead. For index 0 no cell of the path lies
// behind, so the last filled cell and the cell the walk began on are faded instead; when they are
// the same cell, the second fade changes nothing.
void Gameplay::OpponentPassesHalf(int index, Cell& c) {
    if (index > 0) {
        FadeFilldCellOpponent(opponent.MovePathOpponent[static_cast<std::size_t>(index - 1)]);
    } else {
        const auto& cells = board.allCells();
        if (opponent.LastFilledCellOpponent != nullptr &&
            std::find(cells.begin(), cells.end(), opponent.LastFilledCellOpponent) != cells.end())
            FadeFilldCellOpponent(opponent.LastFilledCellOpponent);
        FadeFilldCellOpponent(board.Find(opponent.currentOpponentPos));
    }
    FillCellOpponent(c);
}

// Tweens the token to one cell and switches the fill on the way. If the walk's first cell is 2
// units off, half is 1 and the switch comes at the first update closer than 1.
void Gameplay::StepOpponentTo(int index, bool fromAI, Cell& c) {
    engine::GameObject* root = CellRoot(c);
    engine::Transform& token = indicatorOpponent->transform();
    TurnTokenToCell(token, c);
    const engine::Vector3 target = root->transform().position();
    engine::GameObject* began = CellRoot(opponent.currentOpponentPos);
    const float half = began ? engine::Vector3::Distance(began->transform().position(), target) / 2 : 0.0f;
    // Shared by both callbacks so the fill switches once per step. OnComplete does it if no update
    // did, for instance when half is 0, since no distance is below that.
    auto passedHalf = std::make_shared<bool>(false);
    // The tween can outlive the board, so the callbacks go through a handle and stop when it is
    // empty.
    const engine::Handle<Gameplay> self(this);
    Cell* cell = &c;
    engine::DOMove(token, target, grid.PlayerSpeed)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([self, passedHalf, target, half, index, cell] {
            Gameplay* g = self.get();
            if (g == nullptr || *passedHalf || !g->indicatorOpponent) return;
            if (engine::Vector3::Distance(g->indicatorOpponent->transform().position(), target) >= half)
                return;
            *passedHalf = true;
            g->OpponentPassesHalf(index, *cell);
        })
        .OnComplete([self, passedHalf, index, fromAI, cell] {
            Gameplay* g = self.get();
            if (g == nullptr) return;
            if (!*passedHalf) g->OpponentPassesHalf(index, *cell);
            if (cell->gridPos == g->board.lastEndPoint) {
                g->StartCoroutine(g->OnLevelStatusChange(LevelStatus::Failed, LevelFailedType::None));
                return;
            }
            g->IndicatorOpponentMovement(index + 1, fromAI);
        });
}

void Gameplay::FillCellOpponent(Cell& c) {
    engine::GameObject* root = CellRoot(c);
    if (root == nullptr) return;
    opponent.LastFilledCellOpponent = &c;
    ShowChild(root, "fillopponent", true);
    TraversedPathProcessOpponent(&c, false);
}

// Accepts null, which board.Find may hand over. A cell without a fill child leaves the trail
// untouched too.
void Gameplay::FadeFilldCellOpponent(Cell* c) {
    engine::GameObject* root = c ? CellRoot(*c) : nullptr;
    engine::GameObject* fill = root ? root->FindChild("fillopponent") : nullptr;
    if (fill == nullptr) return;
    fill->SetActive(false);
    TraversedPathProcessOpponent(c, true);
}

// Keeps the trail as a list whose last entry is the current cell. From A to B, fading A lights its
// path mark and filling B appends B unlit. Back to A, fading B lights it, then filling A finds A
// in the list, removes B with its mark and unlights A, so retraced steps vanish from the trail.
void Gameplay::TraversedPathProcessOpponent(Cell* c, bool makeCurrentCellPathEnable) {
    if (c == nullptr) return;
    const auto at = std::find(opponent.CurruntTraversedPathOpponent.begin(),
                              opponent.CurruntTraversedPathOpponent.end(), c);
    if (at != opponent.CurruntTraversedPathOpponent.end()) {
        // Ends without emptying the list, because c was just found in it.
        while (opponent.CurruntTraversedPathOpponent.back() != c) {
            ShowChild(CellRoot(*opponent.CurruntTraversedPathOpponent.back()), "pathopponent", false);
            opponent.CurruntTraversedPathOpponent.pop_back();
        }
    } else {
        opponent.CurruntTraversedPathOpponent.push_back(c);
    }
    ShowChild(CellRoot(*opponent.CurruntTraversedPathOpponent.back()), "pathopponent",
              makeCurrentCellPathEnable);
}

}  // namespace game
