// The hint's arrows along a path (or the dots of the trail), turned by the way to go, and their removal.

#include <string>

#include "board/geometry/BoardGeometry.h"
#include "board/geometry/BoardQueries.h"
#include "board/scene/Gameplay.h"
#include "engine/core/objects/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "play/hint/HintArrowRules.h"

namespace game {

namespace {

using hint_arrows::ArrowColor;

// The arrow's own picture: the graphic on the arrow object, not the ones of its children.
engine::Graphic* ArrowImage(engine::GameObject& arrow) {
    return arrow.GetComponent<engine::Graphic>();
}

void FadeIn(engine::Graphic* image, float seconds) {
    if (image == nullptr) return;
    engine::Color c = image->color;
    // The fade runs from the current alpha up to 1, so a reused arrow that is already opaque must
    // be cleared first or nothing would be seen.
    c.a = 0;
    image->color = c;
    engine::DOFade(*image, 1, seconds).SetEase(engine::Ease::Linear);
}

// Tries every arrow name and not just the current theme's, so arrows drawn under another theme go
// too. They are switched off and not destroyed, which lets SetArrowPathRoutine use them again.
void HideArrows(engine::GameObject* root) {
    if (root == nullptr) return;
    for (std::string_view name : hint_arrows::kAllArrowNames) {
        if (engine::GameObject* arrow = root->FindChild(name)) arrow->SetActive(false);
    }
}

}  // namespace

void Gameplay::setArrowPath(const std::vector<Cell*>& path, bool ignoreDelay, bool fromMoveIndicator) {
    StartCoroutine(SetArrowPathRoutine(path, ignoreDelay, fromMoveIndicator));
}

// The path is taken by value because the coroutine lives on across its waits, when the caller's
// vector may be gone.
engine::Routine Gameplay::SetArrowPathRoutine(std::vector<Cell*> path, bool ignoreDelay,
                                              bool fromMoveIndicator) {
    if (path.empty()) co_return;
    // One second is shared over the path: five cells give a step of 0.2 s, used both for each fade
    // and for the wait between arrows. The check above keeps the size from being 0.
    const float step = 1.0f / static_cast<float>(path.size());
    const ArrowColor color = hint_arrows::ColorOfTheme(board.BoardThemeIndex);
    const bool circle = board.LevelBoardDesign == BoardDesign::Circle;
    const bool triangle = board.LevelBoardDesign == BoardDesign::Triangle;
    // Starts at 1 because the token's own cell gets no arrow; a path of one cell draws nothing.
    for (std::size_t i = 1; i < path.size(); ++i) {
        Cell* c = path[i];
        Cell* next = i + 1 < path.size() ? path[i + 1] : nullptr;
        engine::GameObject* root = c ? CellRoot(*c) : nullptr;
        if (root == nullptr) continue;
        engine::GameObject* arrow = root->FindChild(hint_arrows::ArrowName(color));
        if (arrow != nullptr) {
            arrow->SetActive(true);
        } else if ((arrow = engine::Templates::Instantiate(hint_arrows::ArrowTemplate(color), root))) {
            // The name is what the search above and HideArrows go by. Scaling belongs to this
            // branch only: applied to a reused arrow it would shrink it again on every hint, 0.2
            // becoming 0.04.
            arrow->SetName(std::string(hint_arrows::ArrowName(color)));
            const float factor = grid.metrics.BlockWeight * (circle ? 0.4f : 0.2f);
            const engine::Vector3 s = arrow->transform().localScale;
            arrow->transform().localScale = engine::Vector3{s.x * factor, s.y * factor, s.z};
        } else {
            continue;
        }
        engine::Graphic* image = ArrowImage(*arrow);
        FadeIn(image, step);
        // The same object serves as arrow or as dot: exactly one of the picture and its "point"
        // child is shown.
        if (image != nullptr) image->SetEnabled(!fromMoveIndicator);
        if (engine::GameObject* point = arrow->FindChild("point")) point->SetActive(fromMoveIndicator);

        // The last cell has no next one, so its arrow keeps the direction of arrival.
        Direction h = next ? GetDirectionOfNextCell(*c, *next) : GetDirectionOfNextCell(*path[i - 1], *c);
        if (triangle && next != nullptr) {
            // The arrow sits between the two cells and speaks for both.
            if (engine::GameObject* nextRoot = CellRoot(*next)) {
                const engine::Vector3 a = root->transform().position();
                const engine::Vector3 b = nextRoot->transform().position();
                arrow->transform().SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
            }
            // The shared arrow also looks one cell further to see whether the pair is part of a
            // diagonal run; if TriangleDiagonal finds none, the plain direction stays.
            if (i + 2 < path.size()) {
                const Direction turn =
                    hint_arrows::TriangleDiagonal(h, GetDirectionOfNextCell(*next, *path[i + 2]));
                if (turn != Direction::NotDefined) h = turn;
            }
        }
        float z = hint_arrows::ArrowRotation(h);
        if (circle) {
            const float bearing = next ? CellBearing(BoardDesign::Circle, c->gridPos, next->gridPos)
                                       : CellBearing(BoardDesign::Circle, path[i - 1]->gridPos, c->gridPos);
            // Replaces the angle from the eight directions, because on a ring the way between two
            // cells depends on where they lie.
            z = hint_arrows::CircleArrowRotation(c->gridPos, bearing);
        }
        arrow->transform().localEulerAngles = engine::Vector3{0, 0, z};
        if (triangle && next != nullptr) {
            // The next cell is covered by this arrow, so its old one is hidden and the loop steps
            // over it. For indices 0 to 5, arrows stand at 1 (with 2), 3 (with 4) and 5 alone.
            HideArrows(CellRoot(*next));
            ++i;
        }
        if (!ignoreDelay) co_await engine::WaitForSeconds{step};
    }
}

// Clears a hint's arrows, at once in play but one every 0.2 s in the swipe tutorial. The condition
// is asked again after each wait, since the player may end the tutorial meanwhile.
engine::Routine Gameplay::removeArrowForHint(std::vector<Cell*> arrowCells) {
    const auto tutorialShows = [this] { return hints.HelpNumber == 9 && hints.isHelpAvailable; };
    if (tutorialShows()) co_await engine::WaitForSeconds{0.2f};
    for (Cell* c : arrowCells) {
        if (tutorialShows()) co_await engine::WaitForSeconds{0.2f};
        if (c != nullptr) HideArrows(CellRoot(*c));
    }
    // The swipe tutorial shows the way again and again until the player takes it.
    if (tutorialShows()) StartCoroutine(HintPowerMaze(false, false, true, true));
}

void Gameplay::removeArrowForHintFromAllBoard() {
    for (Cell* c : board.allCells()) HideArrows(CellRoot(*c));
}

void Gameplay::setDotPathInTrail(Cell* cl, bool enable) {
    // Square boards get no dots from here.
    if (cl == nullptr || board.LevelBoardDesign == BoardDesign::Square) return;
    engine::GameObject* root = CellRoot(*cl);
    if (root == nullptr) return;
    engine::GameObject* dot = root->FindChild("traildot");
    // The dot is built once per cell and found again by its name later. This happens even when
    // enable is false; the last line then switches it off.
    if (dot == nullptr) {
        const ArrowColor color = hint_arrows::ColorOfTheme(board.BoardThemeIndex);
        dot = engine::Templates::Instantiate(hint_arrows::ArrowTemplate(color), root);
        if (dot == nullptr) return;
        dot->SetName("traildot");
        const float factor =
            grid.metrics.BlockWeight * (board.LevelBoardDesign == BoardDesign::Circle ? 0.4f : 0.2f);
        const engine::Vector3 s = dot->transform().localScale;
        dot->transform().localScale = engine::Vector3{s.x * factor, s.y * factor, s.z};
        engine::Graphic* image = ArrowImage(*dot);
        // Only the "point" child makes the dot, so the arrow's picture and particles stay off.
        if (image != nullptr) image->SetEnabled(false);
        if (engine::GameObject* particles = dot->FindChild("Particle System")) particles->SetActive(false);
        if (engine::GameObject* point = dot->FindChild("point")) point->SetActive(true);
        FadeIn(image, 0.1f);
    }
    if (engine::GameObject* point = dot->FindChild("point")) {
        if (auto* graphic = point->GetComponent<engine::Graphic>()) {
            const engine::Color theme = GetColorForTheme();
            // The theme's colour is applied on every call, so a reused dot follows a theme change,
            // while its own alpha is kept.
            const float alpha = static_cast<engine::Color>(graphic->color).a;
            graphic->color = engine::Color(theme.r, theme.g, theme.b, alpha);
        }
    }
    dot->SetActive(enable);
}

}  // namespace game
