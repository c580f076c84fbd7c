// The tap-to-move markers after a move: one small arrow on each open neighbour of the token's cell that
// leads somewhere, tappable except the one back where the token came from; the joystick's arrows light
// for the same directions.

#include <vector>

#include "board/geometry/BoardQueries.h"
#include "board/scene/Gameplay.h"
#include "board/scene/PrefabSpawner.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "play/completion/PossibleMovePress.h"
#include "play/completion/PossibleMoves.h"
#include "play/hint/HintArrowRules.h"

namespace game {

namespace {

using engine::GameObject;

// Picks the template by the same theme colours as the hint arrows; a colour other than yellow or
// blue gets the green one.
GameObject* MarkerTemplate(int theme) {
    PrefabSpawner& spawner = PrefabSpawner::Instance();
    switch (hint_arrows::ColorOfTheme(theme)) {
        case hint_arrows::ArrowColor::Yellow:
            return spawner.PossiblePathYellow();
        case hint_arrows::ArrowColor::Blue:
            return spawner.PossiblePathBlue();
        default:
            return spawner.PossiblePathGreen();
    }
}

engine::Vector3 Midpoint(engine::Vector3 a, engine::Vector3 b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

}  // namespace

// Builds the query without a previous cell, since this asks only whether the way past nc goes on,
// not where the token came from.
bool Gameplay::havePathAheadForTwoSteps(const Cell& nc, const Cell& c) const {
    MarkerQuery query;
    query.bonusLevel = isBonusLevel;
    query.hasBonusCoin = [this](const Cell& cell) { return HaveBonusCoinInCell(cell); };
    return PossibleMoves::havePathAheadForTwoSteps(board, nc, c, query);
}

// Rebuilds the markers and joystick arrows for the cell the token stands on. With onlyInJoyStick
// the existing markers and the cell fills are left as they are, and only the joystick is reset
// first.
void Gameplay::ShowPossiblePath(Cell* c, bool onlyInJoyStick) {
    if (onlyInJoyStick) {
        ResetJoyStick();
    } else {
        if (GameObject* root = EnemyPathRoot.get()) {
            for (GameObject* child : root->children()) {
                // Old markers are found by their name, because EnemyPathRoot can hold other
                // children that must stay.
                if (child->name().find("PossibleMove") != std::string::npos) engine::Destroy(*child);
            }
        }
        ResetJoyStick();
        if (c) {
            // The old cell is faded before the new one is filled, while LastFilledCell still names
            // the cell the token has left.
            FadeFilldCell(move.LastFilledCell, false, true);
            FillCell(c);
        } else {
            // Without a cell the fills stay unchanged and the markers are laid around the current
            // position.
            c = board.Find(board.currentSelectedPos);
        }
    }
    if (!c || !EnemyPathRoot) return;

    MarkerQuery query;
    query.onlyInJoyStick = onlyInJoyStick;
    query.bonusLevel = isBonusLevel;
    query.hasBonusCoin = [this](const Cell& cell) { return HaveBonusCoinInCell(cell); };
    // The last entry of the path is the token's own cell, so the one before it is where it came
    // from: for A, B, C that is B. A path of one cell has no way back.
    if (move.CurruntTraversedPath.size() >= 2)
        query.cameFrom = move.CurruntTraversedPath[move.CurruntTraversedPath.size() - 2];

    GameObject* cRoot = CellRoot(*c);
    GameObject* markerTemplate = MarkerTemplate(board.BoardThemeIndex);
    for (const MarkerSpot& spot : PossibleMoves::Choose(board, *c, query)) {
        GameObject* ncRoot = CellRoot(*spot.nc);
        if (!markerTemplate || !cRoot || !ncRoot) continue;
        GameObject& marker = engine::Instantiate(*markerTemplate, EnemyPathRoot.get());
        marker.SetName(spot.name);

        const float rotation = PlacePossibleMoveMarker(marker, *c, *cRoot, spot.d, *spot.nc, *ncRoot);
        ArmPossibleMoveMarker(marker, spot.active);
        // The marker's angle is local to the board, so the joystick arrow adds the turn of the
        // board's parent: 90 on a parent turned by 90 gives 180.
        const float parentTurn =
            parentTransform ? static_cast<engine::Vector3>(parentTransform->transform().localEulerAngles).z
                            : 0.0f;
        LightJoyStickArrow(spot.d, rotation + parentTurn);
    }
}

// Turns, places and sizes one marker, and returns its local turn for the joystick arrow.
float Gameplay::PlacePossibleMoveMarker(GameObject& marker, const Cell& c, const GameObject& cRoot,
                                        Direction d, const Cell& nc, const GameObject& ncRoot) {
    // Turn.
    const float rotation = board.LevelBoardDesign == BoardDesign::Circle
                               ? PossibleMoves::CircleRotation(c, nc)
                               : PossibleMoves::Rotation(board.LevelBoardDesign, d, nc);
    marker.transform().localEulerAngles = {0, 0, rotation};

    // Place: three quarters of the way to the neighbour, or beside the shared side of triangles.
    const engine::Vector3 between = Midpoint(cRoot.transform().position(), ncRoot.transform().position());
    if (board.LevelBoardDesign == BoardDesign::Triangle && (d == Direction::Up || d == Direction::Down)) {
        marker.transform().SetPosition(between);
        // The world position has to be set first, because the shift of 20 up or down is made in
        // the parent's local units and starts from the resulting local position.
        const engine::Vector3 local = marker.transform().localPosition;
        marker.transform().localPosition =
            engine::Vector3{local.x, local.y + (d == Direction::Up ? 20.0f : -20.0f), local.z};
    } else {
        // Aims at the cell's "center" child where there is one; circle boards and cells without it
        // use the root's position.
        const GameObject* ncObject = CellObject(nc);
        const GameObject* centre = board.LevelBoardDesign == BoardDesign::Circle || !ncObject
                                       ? &ncRoot
                                       : ncObject->FindChild("center");
        if (!centre) centre = &ncRoot;
        // Halves the remaining way once more: with the cells at 0 and 100, the midpoint is 50 and
        // the marker lands at 75.
        marker.transform().SetPosition(Midpoint(between, centre->transform().position()));
    }

    // Size.
    const engine::Vector3 board3 = parentTransform
                                       ? static_cast<engine::Vector3>(parentTransform->transform().localScale)
                                       : engine::Vector3::one();
    const engine::Vector3 root3 = EnemyPathRoot->transform().localScale;
    // Dividing by the root's scale cancels what the marker inherits from its parent. Board scale
    // 1.2, block weight 0.5 and root scale 2 give 0.3, which shows as 0.6. A root scale of 0 is
    // replaced by 1 to avoid dividing by zero.
    marker.transform().localScale =
        engine::Vector3{board3.x * grid.metrics.BlockWeight / (root3.x != 0 ? root3.x : 1),
                        board3.y * grid.metrics.BlockWeight / (root3.y != 0 ? root3.y : 1), 1};
    return rotation;
}

// Makes a marker tappable or hides it. Parts that the template already brings are reused, and only
// those not found are added.
void Gameplay::ArmPossibleMoveMarker(GameObject& marker, bool active) {
    // Only markers the player may use are shown; the rest carry the joystick's direction.
    if (active) {
        marker.SetActive(true);
        auto* image = marker.GetComponent<engine::Image>();
        if (!image) {
            // The effect template only sparkles; the arrow is what the player aims a tap at.
            engine::EnsureRectTransform(marker).SetSizeDelta({20, 20});
            image = &marker.AddComponent<engine::Image>();
            image->sprite =
                engine::ShapeSprites::Polygon(48, 48, {{0.15f, 0.5f}, {0.8f, 0.15f}, {0.8f, 0.85f}});
            const engine::Color accent = GetColorForTheme();
            image->color = engine::Color(accent.r, accent.g, accent.b, 0.85f);
        }
        // The image has to catch the pointer, or the button on the same object would get no taps.
        image->raycastTarget = true;
        auto* button = marker.GetComponent<engine::Button>();
        if (!button) button = &marker.AddComponent<engine::Button>();
        button->SetEnabled(true);
        if (!marker.GetComponent<PossibleMovePress>()) marker.AddComponent<PossibleMovePress>();
        // Cleared before the new listener is added, so that one tap makes one move.
        button->onClick.RemoveAllListeners();
        // The listener holds handles instead of pointers and tests both, so a tap after the board
        // or the marker is gone does nothing.
        engine::Handle<Gameplay> self(this);
        engine::Handle<GameObject> tapped(&marker);
        button->onClick.AddListener([self, tapped] {
            if (self && tapped) self->OnPossibleMoveTapped(*tapped);
        });
    } else {
        marker.SetActive(false);
    }
}

void Gameplay::OnPossibleMoveTapped(const GameObject& marker) {
    // The direction is read back from the name that ShowPossiblePath gave the marker, so the names
    // and DirectionOfMarker must change together. A name without a direction is ignored.
    const auto d = PossibleMoves::DirectionOfMarker(marker.name());
    if (!d) return;
    // A tap has no drag distance, so the vector is zero and the direction alone decides the move.
    OnEndDragCoroutine(engine::Vector3::zero(), *d);
}

}  // namespace game
