// The board's placing operations: the model decides (board/BoardPlacement), these put the markers on
// screen beside it. Teleporters, enemies and cannons toggle, as the editor relies on.

#include <algorithm>

#include "base/Constants.h"
#include "board/geometry/BoardPlacement.h"
#include "board/geometry/BoardQueries.h"
#include "board/render/HudTextPaths.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "board/scene/ShapeGraphic.h"
#include "engine/core/objects/Templates.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using gameplay_steps::ScaleBy;

using engine::GameObject;

// Makes a child that draws nothing and has no size. It marks a cell by its name alone.
GameObject& EmptyMarker(GameObject& parent, const char* name) {
    GameObject& marker = GameObject::Create(name, &parent);
    engine::EnsureRectTransform(marker).SetSizeDelta({0, 0});
    return marker;
}

// The arrow's angle on its wall; Down keeps the template's own turn.
bool TrapArrowAngle(TrapDirection dir, std::optional<float>& angle) {
    // The result says whether the direction is known, and the optional says whether to turn. Left
    // gives true with -90, Down gives true with no angle, and an unlisted direction gives false;
    // for the last two PlaceTrapArrow leaves the rotation as it is.
    switch (dir) {
        case TrapDirection::Up:
            angle = 180.0f;
            return true;
        case TrapDirection::Right:
        case TrapDirection::T_Right_Left:
            angle = 90.0f;
            return true;
        case TrapDirection::Down:
            angle.reset();
            return true;
        case TrapDirection::Left:
        case TrapDirection::T_Left_Right:
            angle = -90.0f;
            return true;
        case TrapDirection::UpRight:
        case TrapDirection::T_Up_Left:
            angle = 135.0f;
            return true;
        case TrapDirection::RightDown:
        case TrapDirection::T_Down_Left:
            angle = 35.0f;
            return true;
        case TrapDirection::DownLeft:
        case TrapDirection::T_Down_Right:
            angle = -45.0f;
            return true;
        case TrapDirection::LeftUp:
        case TrapDirection::T_Up_Right:
            angle = -135.0f;
            return true;
        default:
            return false;
    }
}

}  // namespace

// Null when the grid has no view for the cell, so callers have to test it. The model may hold
// cells that are not drawn at that moment.
GameObject* Gameplay::CellRoot(const Cell& c) const {
    const CellView* view = grid.View(c);
    return view ? view->cellRoot.get() : nullptr;
}

GameObject* Gameplay::CellObject(const Cell& c) const {
    const CellView* view = grid.View(c);
    return view ? view->cellObject.get() : nullptr;
}

// Adds the lookup by position: a position that is not on the board gives null, just as a cell
// without a view does.
GameObject* Gameplay::CellRoot(GridPos pos) const {
    const Cell* c = board.Find(pos);
    return c ? CellRoot(*c) : nullptr;
}

void Gameplay::PlaceStartPoint(GridPos pos, bool reset) {
    // The namespace is spelled out because the method has the same name as the free function;
    // unqualified, the call would find the method. The other placing methods here do the same.
    game::PlaceStartPoint(board, pos, reset);
    if (!reset) {
        if (GameObject* root = CellRoot(pos)) EmptyMarker(*root, "StartPoint");
    }
    // Read back from the board instead of using pos, since the model decides where the start ends
    // up, above all on a reset.
    move.currentIndicatorPos = board.currentSelectedPos;
}

void Gameplay::PlaceOpponentStartPoint(GridPos pos, bool reset) {
    game::PlaceOpponentStartPoint(board, pos, reset);
    // The opponent's start has no marker object, so only the position is brought in line.
    opponent.currentOpponentPos = board.currentSelectedOpponentPos;
}

void Gameplay::PlaceEndPoint(GridPos pos) {
    game::PlaceEndPoint(board, pos);
    if (GameObject* root = CellRoot(pos)) EmptyMarker(*root, "EndPoint");
}

bool Gameplay::IsReverseTriangle(const Cell& c) const {
    return game::IsReverseTriangle(board, c);
}

// Makes the mark on screen and leaves the model alone. It returns an empty reference when the cell
// has no root or the template gives no object.
Gameplay::ObjectRef Gameplay::MakeTeleporterMark(Cell& c, bool levelLoad) {
    GameObject* root = CellRoot(c);
    GameObject* mark = root ? engine::Templates::Instantiate("Prefabs/teleporterEditor", root) : nullptr;
    if (mark == nullptr) return {};
    mark->SetName("teleporter");
    if (levelLoad) {
        // During a load the mark is made before its cell joins teleportCells, hence the plus one:
        // with two cells listed, this mark reads 3. Outside a load the number is written by
        // RenumberTeleporterMarks.
        if (GameObject* id = mark->FindChild("id")) {
            if (auto* text = id->GetComponent<engine::Text>())
                text->text = std::to_string(board.teleportCells.size() + 1);
        }
    }
    ScaleBy(*mark, grid.metrics.BlockWeight);
    return mark;
}

// Whether a mark is already on the cell decides if one is removed or made; the model is then
// changed once in either case.
void Gameplay::PlaceTeleportOnThisCell(Cell& c, bool levelLoad) {
    GameObject* root = CellRoot(c);
    if (GameObject* existing = root ? root->FindChild("teleporter") : nullptr) {
        engine::Destroy(*existing);
        // Renamed at once so a renumbering in the same frame does not read it.
        existing->SetName("teleporter (removed)");
    } else {
        MakeTeleporterMark(c, levelLoad);
    }
    // Must stay after the mark is made, because the number on a mark counts the cells listed
    // before this one.
    game::PlaceTeleportOnThisCell(board, c);
    // Removing a teleporter shifts those behind it. With marks 1, 2 and 3, taking away the second
    // turns the third into 2.
    if (!levelLoad) RenumberTeleporterMarks();
}

void Gameplay::RenumberTeleporterMarks() {
    int k = 1;
    for (GridPos pos : board.teleportCells) {
        GameObject* root = CellRoot(pos);
        GameObject* id = root ? root->FindChild("teleporter/id") : nullptr;
        if (auto* text = id ? id->GetComponent<engine::Text>() : nullptr) text->text = std::to_string(k);
        // Counts on even when a cell has no label to write to, so the numbers keep matching the
        // positions in teleportCells.
        ++k;
    }
}

void Gameplay::PlaceEnemyOnThisCell(Cell& c, float speed, int limitLeft, int limitRight, int limitUp,
                                    int limitDown) {
    // Has to be read before the model call below, which changes the list. Enemies are matched by
    // the address of their cell, not by position values.
    const bool existed = std::any_of(board.EnemyCell.begin(), board.EnemyCell.end(),
                                     [&](const Enemy& e) { return e.cCell == &c; });
    const float rootScale = parentTransform ? parentTransform->transform().localScale.x : 1.0f;
    // The same scaling that FinishLoadLevel applies to loaded enemies, so one placed later moves
    // alike: speed 60 with a BlockWeight of 0.5 and a root scale of 1 is stored as 30.
    game::PlaceEnemyOnThisCell(board, c, grid.metrics.BlockWeight * (rootScale * speed), limitLeft,
                               limitRight, limitUp, limitDown);
    GameObject* root = CellRoot(c);
    if (root == nullptr) return;
    // The old marker is renamed as well as destroyed, so that placing an enemy here again in the
    // same frame does not find it.
    if (existed) {
        if (GameObject* marker = root->FindChild("Enemy")) {
            engine::Destroy(*marker);
            marker->SetName("Enemy (removed)");
        }
        return;
    }
    GameObject& marker = GameObject::Create("Enemy", root);
    engine::EnsureRectTransform(marker).SetSizeDelta({30, 30});
    auto& image = marker.AddComponent<engine::Image>();
    image.color = engine::Color(1, 0, 1, 1);
    image.raycastTarget = false;
    ScaleBy(marker, grid.metrics.BlockWeight);
}

// A trap is identified by cell and direction together. One cell can carry traps on several sides,
// and placing the same pair again takes that trap away.
void Gameplay::PlaceTrapOnThisCell(Cell& c, TrapDirection dir, float speed, float delay) {
    auto& traps = board.trapList;
    const auto same =
        std::find_if(traps.begin(), traps.end(), [&](const Trap& t) { return t.cell == &c && t.dir == dir; });
    const std::string arrowName = std::string("TrapArrow") + TrapDirectionName(dir);
    if (same != traps.end()) {
        // trapArrows follows trapList index by index, so the position is worked out and the
        // arrow's entry erased before the model call changes the list and makes the iterator
        // useless.
        const auto index = static_cast<std::size_t>(same - traps.begin());
        if (index < trapArrows.size()) trapArrows.erase(trapArrows.begin() + static_cast<long>(index));
        if (GameObject* cellObject = CellObject(c)) {
            if (GameObject* arrow = cellObject->FindChild(arrowName)) engine::Destroy(*arrow);
        }
        game::PlaceTrapOnThisCell(board, c, dir, speed, delay);
        return;
    }
    const float rootScale = parentTransform ? parentTransform->transform().localScale.x : 1.0f;
    const bool placed =
        game::PlaceTrapOnThisCell(board, c, dir, grid.metrics.BlockWeight * (rootScale * speed), delay);
    GameObject* cellObject = CellObject(c);
    GameObject* arrow =
        cellObject ? engine::Templates::Instantiate("Prefabs/TrapArrow", cellObject) : nullptr;
    if (arrow == nullptr) {
        // A trap without an arrow object still gets an empty entry. Without it every later arrow
        // would sit one index too low and the wrong entry would be erased on removal.
        if (placed) trapArrows.emplace_back();
        return;
    }
    arrow->SetName(arrowName);
    ScaleBy(*arrow, grid.metrics.BlockWeight);
    // The model turned the trap down, so the arrow goes at once and no entry is added to
    // trapArrows.
    if (!placed) {
        engine::DestroyImmediate(*arrow);
        return;
    }
    PlaceTrapArrow(*arrow, c, dir);
    trapArrows.emplace_back(arrow);
}

void Gameplay::PlaceTrapArrow(GameObject& arrow, const Cell& c, TrapDirection dir) {
    Side side{};
    // A direction that belongs to no wall leaves the arrow where the template put it. If only the
    // wall's object is missing, the position stays but the arrow is still turned.
    if (!TrapWallSide(dir, side)) return;
    const CellView* view = grid.View(c);
    if (GameObject* wall = view ? view->walls[SlotIndex(side)].get() : nullptr)
        arrow.transform().SetPosition(gameplay_steps::WallCentre(*wall));
    std::optional<float> angle;
    if (TrapArrowAngle(dir, angle) && angle) arrow.transform().localEulerAngles = {0, 0, *angle};
}

// Counts the cells along the path where the player has a real choice, plus one. A path of five
// cells has its three inner ones looked at; if one of them is a junction the result is 2. Fewer
// than two cells give 0.
int Gameplay::GetTotalMovesForThisSolution(const std::vector<Cell*>& path) const {
    if (path.size() < 2) return 0;
    // A neighbour counts as leading on if it has more than one way out, is the end, or is a
    // teleporter; on a bonus level a coin cell counts too. Dead ends are left out this way.
    const auto havePathAhead = [this](const Cell& nc) {
        if (PossibleWaysCount(nc) > 1 || &nc == board.EndCell() || board.IsTeleporterCell(nc)) return true;
        return isBonusLevel &&
               std::find(board.BonusCells.begin(), board.BonusCells.end(), &nc) != board.BonusCells.end();
    };
    int junctions = 0;
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const Cell& cell = *path[i];
        const Cell* partner = board.TeleportMatch(cell);
        int ahead = 0;
        for (Cell* n : GetNeighbours(board, cell, nullptr, nullptr, true)) {
            // The teleport partner is skipped because it is reached by the jump, and a blocked
            // neighbour because it cannot be entered from here.
            if (n == partner || IsBlockedCells(board, cell, *n)) continue;
            if (havePathAhead(*n)) ++ahead;
        }
        // The neighbour the path came from is counted as well, so two is a plain corridor and it
        // takes three to make a junction.
        if (ahead > 2) ++junctions;
    }
    return junctions + 1;
}

// Clears an attempt, and with fromReset false the board itself. fromReset keeps cells, objects and
// positions for another try; fromRescue keeps the paths already walked. BuildModel passes false
// for both, so everything goes.
void Gameplay::ResetEveryThingInMaze(bool fromReset, bool fromRescue) {
    // One below the first index, so that index 0 of the solution already counts as progress.
    accuracy.curruntMaxIndexInSolution = -1;
    move.MovesCounter = 0;
    if (engine::GameObject* reset = ResetBtnObject.get()) {
        if (auto* group = reset->GetComponent<engine::CanvasGroup>()) group->alpha = 0.5f;
    }
    accuracy.wrongMoveCounter = 0;
    accuracy.accuracyyy = 100;
    if (Constants::difficultyGUI && NormalGamePlay) {
        if (GameObject* wm = NormalGamePlay->FindChild(kAccuracyTextPath)) {
            if (auto* text = wm->GetComponent<engine::Text>())
                text->text = "Acc : " + std::to_string(static_cast<int>(accuracy.accuracyyy));
        }
        if (GameObject* pt = NormalGamePlay->FindChild(kPlayerTypeTextPath)) {
            pt->SetActive(true);
            UserProfile* profile = UserProfile::Instance();
            if (auto* text = pt->GetComponent<engine::Text>(); text && profile) {
                const PlayerType type = profile->GetPlayerType();
                text->text = type == PlayerType::Beginner
                                 ? "Beginner"
                                 : (type == PlayerType::Expert ? "Expert" : "Intermediate");
            }
        }
    }
    accuracy.offtrack = false;
    accuracy.offtrackcells.clear();
    board.SingleSolution = true;
    Constants::isGamePause = false;
    // A walk under way stops here; its remaining steps belong to the attempt being cleared.
    if (indicator) engine::DOKill(indicator->transform());
    move.MovePath.clear();
    move.stopIndicatorMovement = false;
    hazards.hitInProgress = false;
    // The trail's dots come with the token's movement; until then there is nothing to hide.
    if (!fromRescue) {
        move.CurruntTraversedPath.clear();
        opponent.CurruntTraversedPathOpponent.clear();
    }
    // Only the possible-move marks are removed here, which is what a retry needs. When the whole
    // board goes, the block below empties this root completely.
    if (GameObject* enemyRoot = EnemyPathRoot.get()) {
        for (GameObject* child : enemyRoot->children()) {
            if (child->name().find("PossibleMove") != std::string::npos) engine::Destroy(*child);
        }
        enemyRoot->SetActive(true);
    }
    if (!fromReset) {
        // The views go before the model's cells do. A sliced load still under way also notices
        // this, since BuildRestOfBoard stops once the grid is no longer building.
        grid.Clear();
        if (GameObject* panel = mainGridPanel.get(); panel && panel->parent()) {
            for (const char* frame : {"BORDERBG", "CORNERBG"}) {
                // Removed immediately and not at the end of the frame, because LoadLevel goes on
                // to build the next board in the same call and would otherwise find old and new
                // parts side by side.
                if (GameObject* part = panel->parent()->FindChild(frame)) engine::DestroyImmediate(*part);
            }
        }
        for (const ObjectRef& holder : {parentTransform, IceRoot, EnemyPathRoot}) {
            if (!holder) continue;
            for (GameObject* child : holder->children()) engine::DestroyImmediate(*child);
        }
        if (IceRoot) IceRoot->SetActive(false);
        board.ClearCells();
        board.lastStartPoint = kNoPos;
        board.lastStartPoint2 = kNoPos;
        board.lastEndPoint = kNoPos;
        board.currentSelectedPos = {};
        move.currentIndicatorPos = {};
        board.currentSelectedOpponentPos = {};
        opponent.currentOpponentPos = {};
        // These references belong to the board being cleared, so they are let go here and the next
        // load starts with empty ones.
        indicator.Reset();
        indicatorEnd.Reset();
        indicatorOpponent.Reset();
        shuriken.Reset();
        BonusCoinObjList.clear();
        trapArrows.clear();
    }
    // Done for a retry and a full clearing alike. A load that is spread over frames turns it off
    // again afterwards in LoadLevel.
    move.isTouchBoard = true;
    move.initialPos = {};
    move.inIceCounter = 0;
    move.inIceCounterLastCell.clear();
    move.inStuckCounter = 0;
    move.inStuckCounterLastCell.clear();
}

}  // namespace game
