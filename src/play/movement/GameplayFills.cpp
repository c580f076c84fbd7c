// The fill that follows the token from cell to cell, the fading trail flash, and the trail itself: the
// cells walked since the attempt began without loops, drawn as a line on square boards.

#include <algorithm>
#include <string>

#include "board/scene/Gameplay.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/fx/Animator.h"
#include "engine/fx/LineRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"

namespace game {

namespace {

void Tint(engine::GameObject* object, engine::Color color) {
    if (object == nullptr) return;
    if (auto* graphic = object->GetComponent<engine::Graphic>()) graphic->color = color;
}

int SegmentNumber(const engine::GameObject& segment) {
    const std::string& name = segment.name();
    int value = 0;
    bool negative = false;
    std::size_t at = 0;
    if (at < name.size() && name[at] == '-') {
        negative = true;
        ++at;
    }
    if (at == name.size()) return -1;
    for (; at < name.size(); ++at) {
        if (name[at] < '0' || name[at] > '9') return -1;
        value = value * 10 + (name[at] - '0');
    }
    return negative ? -value : value;
}

}  // namespace

void Gameplay::FlashTrail(engine::GameObject& fillTrail) {
    const engine::Color theme = GetColorForTheme();
    auto* graphic = fillTrail.GetComponent<engine::Graphic>();
    if (graphic == nullptr) return;
    graphic->color = engine::Color(theme.r, theme.g, theme.b, 1);
    engine::DOKill(*graphic);
    engine::DOFade(*graphic, 0, 0.07f).SetDelay(grid.PlayerSpeed - 0.01f).SetEase(engine::Ease::Linear);
}

void Gameplay::FillCell(Cell* c) {
    engine::GameObject* root = c ? CellRoot(*c) : nullptr;
    if (root == nullptr) return;
    move.LastFilledCell = c;
    for (const char* middle : {"fillMiddle", "fillTrailMiddle"}) {
        if (engine::GameObject* m = root->FindChild(middle)) engine::Destroy(*m);
    }
    if (engine::GameObject* fill = root->FindChild("fill")) {
        engine::GameObject* fillRoot = fill->FindChild("root");
        if (auto* animator = fillRoot ? fillRoot->GetComponent<engine::Animator>() : nullptr)
            animator->SetEnabled(hazards.IndicatorInvincible);
        if (!hazards.IndicatorInvincible) {
            Tint(fillRoot, GetColorForTheme());
            Tint(fill->FindChild("outline"), GetColorForTheme());
        }
        fill->SetActive(true);
    }
    if (engine::GameObject* fillTrail = root->FindChild("fillTrail")) {
        fillTrail->SetActive(true);
        FlashTrail(*fillTrail);
    }
    TraversedPathProcess(c, false, false);
}

void Gameplay::FadeFilldCell(Cell* c, bool instant, bool callTraversePath) {
    engine::GameObject* root = c ? CellRoot(*c) : nullptr;
    if (root == nullptr) return;
    if (engine::GameObject* fill = root->FindChild("fill")) fill->SetActive(false);
    if (callTraversePath) TraversedPathProcess(c, true, false);
    if (engine::GameObject* fillTrail = root->FindChild("fillTrail")) {
        const engine::Color theme = GetColorForTheme();
        Tint(fillTrail, engine::Color(theme.r, theme.g, theme.b, 1));
        if (instant) {
            fillTrail->SetActive(false);
        } else {
            fillTrail->SetActive(true);
            FlashTrail(*fillTrail);
        }
    }
}

void Gameplay::TraversedPathProcess(Cell* c, bool makeCurrentCellPathEnable, bool reset) {
    if (reset) {
        for (Cell* cell : move.CurruntTraversedPath) setDotPathInTrail(cell, true);
    }
    if (c != nullptr) {
        const auto at = std::find(move.CurruntTraversedPath.begin(), move.CurruntTraversedPath.end(), c);
        if (at != move.CurruntTraversedPath.end()) {
            while (move.CurruntTraversedPath.back() != c) {
                setDotPathInTrail(move.CurruntTraversedPath.back(), false);
                move.CurruntTraversedPath.pop_back();
            }
        } else {
            move.CurruntTraversedPath.push_back(c);
        }
    }
    if (!move.CurruntTraversedPath.empty())
        setDotPathInTrail(move.CurruntTraversedPath.back(), makeCurrentCellPathEnable);
    if (board.LevelBoardDesign == BoardDesign::Square) DrawTrailLine();
}

void Gameplay::MakeTrailLine() {
    if (pathline || grid.mazeParent() == nullptr) return;
    // Made with the board's cells, so a new board starts a new line. The drawer scales its widths with
    // the board, so only the cell size is left to apply.
    engine::GameObject& line = engine::GameObject::Create("pathline", grid.mazeParent());
    engine::GameObject& first = engine::GameObject::Create("0", &line);
    auto& drawer = first.AddComponent<engine::LineRenderer>();
    drawer.startWidth = kTrailLineWidth;
    drawer.endWidth = kTrailLineWidth;
    drawer.widthMultiplier = grid.metrics.BlockWeight * 0.35f;
    // Round ends close the turns between the segments copied from this one.
    drawer.numCapVertices = 6;
    drawer.startColor = GetColorForTheme();
    drawer.endColor = GetColorForTheme();
    Cell* start = board.Find(board.lastStartPoint);
    engine::GameObject* startRoot = start ? CellRoot(*start) : nullptr;
    const engine::Vector3 at = startRoot
                                   ? line.transform().InverseTransformPoint(startRoot->transform().position())
                                   : engine::Vector3::zero();
    drawer.SetPositions({at, at});
    pathline = &line;
    // The round spot the trail grows out of, under its segments.
    engine::GameObject& outline = engine::Instantiate(first, &line);
    outline.SetName("-1");
    auto& spot = *outline.GetComponent<engine::LineRenderer>();
    spot.numCornerVertices = 90;
    spot.numCapVertices = 90;
    // Most of a cell across: wide enough to mark the start under the line, narrow enough to leave the
    // neighbouring cells clear.
    spot.widthMultiplier = grid.metrics.BlockWeight * kTrailSpotWidth;
}

void Gameplay::DrawTrailLine() {
    MakeTrailLine();
    if (!pathline || pathline->childCount() == 0) return;
    engine::GameObject* segmentTemplate = pathline->FindChild("0");
    const int n = static_cast<int>(move.CurruntTraversedPath.size());
    const int a = SegmentNumber(*pathline->GetChild(pathline->childCount() - 1));
    if (a >= n) {
        for (engine::GameObject* segment : pathline->children()) {
            const int number = SegmentNumber(*segment);
            if (number < n || number > a) continue;
            // Destruction waits for the frame's end; the name goes at once so the segment is made anew.
            segment->SetName("");
            engine::Destroy(*segment);
        }
    }
    const engine::Color theme = GetColorForTheme();
    auto localOf = [this](Cell* cell) {
        engine::GameObject* root = CellRoot(*cell);
        return root ? pathline->transform().InverseTransformPoint(root->transform().position())
                    : engine::Vector3::zero();
    };
    for (int i = 0; i < n; ++i) {
        const std::string name = std::to_string(i);
        engine::GameObject* segment = pathline->FindChild(name);
        if (segment == nullptr && segmentTemplate != nullptr && i > 0) {
            segment = &engine::Instantiate(*segmentTemplate, pathline.get());
            segment->SetName(name);
            if (auto* line = segment->GetComponent<engine::LineRenderer>()) {
                line->SetPositions(
                    {localOf(move.CurruntTraversedPath[i - 1]), localOf(move.CurruntTraversedPath[i])});
            }
            segment->SetActive(!(isTeleporterGate(*move.CurruntTraversedPath[i - 1]) &&
                                 isTeleporterGate(*move.CurruntTraversedPath[i])));
        }
    }
    for (engine::GameObject* segment : pathline->children()) {
        if (auto* line = segment->GetComponent<engine::LineRenderer>()) {
            if (line->startColor == theme && line->endColor == theme) continue;
            line->startColor = theme;
            line->endColor = theme;
            // The line's colours are not watched: a new theme must say it, or the old colour stays drawn.
            line->SetVerticesDirty();
        }
    }
}

}  // namespace game
