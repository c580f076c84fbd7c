/*
 * Turns a key press into a move of the token. Each frame the component looks for a pressed key,
 * finds the current cell, and compares the key's screen angle with where the open neighbours
 * appear on the turned board. The winning side goes to the board as the direction of a finished
 * drag, so keys and swipes share one path.
 */
#include "play/input/ArrowKeys.h"

#include <algorithm>
#include <cmath>

#include "board/geometry/BoardGeometry.h"
#include "board/scene/Gameplay.h"
#include "engine/input/Input.h"

namespace game {

namespace {

// A side must lie strictly nearer than this: the search starts with it as the best distance, so
// one exactly 60 degrees off does not win.
constexpr float kKeyReach = 60.0f;
// Two sides this close to a key's direction are a tie: the key is ambiguous there and does nothing.
constexpr float kTie = 1.0f;

// The order is also the priority when several keys go down in one frame: the earliest entry is
// used.
constexpr KeyOnScreen kKeys[] = {
    {engine::KeyCode::UpArrow, 90},    {engine::KeyCode::RightArrow, 0}, {engine::KeyCode::DownArrow, 270},
    {engine::KeyCode::LeftArrow, 180}, {engine::KeyCode::Keypad8, 90},   {engine::KeyCode::Keypad6, 0},
    {engine::KeyCode::Keypad2, 270},   {engine::KeyCode::Keypad4, 180},  {engine::KeyCode::Q, 135},
    {engine::KeyCode::E, 45},          {engine::KeyCode::A, 225},        {engine::KeyCode::D, 315},
    {engine::KeyCode::Keypad7, 135},   {engine::KeyCode::Keypad9, 45},   {engine::KeyCode::Keypad1, 225},
    {engine::KeyCode::Keypad3, 315},
};

}  // namespace

// The table has static storage, so the span stays valid after the call.
std::span<const KeyOnScreen> BoardKeys() {
    return kKeys;
}

// For a key at 90 with open neighbours at 60 and 120, both are 30 off, so the result is
// NotDefined. A third at 95 would be only 5 off, clearly nearer, and would win and clear the tie.
Direction DirectionForScreenAngle(BoardDesign design, const Cell& cell, float screenAngle, float boardTurn,
                                  int boardThemeIndex) {
    Direction best = Direction::NotDefined;
    float bestOff = kKeyReach;
    bool tie = false;
    for (Side side : kAllSides) {
        const Cell* n = cell.neighbour(side);
        if (n == nullptr || !cell.IsOpen(side)) continue;
        // The board's turn is added because the key is judged by what the player sees: a neighbour
        // at bearing 0 on a board turned by 90 answers to the up key.
        const float onScreen = CellBearing(design, cell.gridPos, n->gridPos, boardThemeIndex) + boardTurn;
        const float off = AngleBetween(screenAngle, onScreen);
        if (off > kKeyReach) continue;
        if (best != Direction::NotDefined && std::abs(off - bestOff) < kTie) {
            tie = true;
            // Keeps the smaller distance, so later sides are measured against the nearest one
            // seen.
            bestOff = std::min(bestOff, off);
            continue;
        }
        if (off < bestOff) {
            best = DirectionOfSide(side);
            bestOff = off;
            tie = false;
        }
    }
    return tie ? Direction::NotDefined : best;
}

void ArrowKeys::Update() {
    Gameplay* board = Gameplay::Instance();
    if (board == nullptr) return;
    for (const KeyOnScreen& k : kKeys) {
        if (!engine::Input::GetKeyDown(k.key)) continue;
        const Cell* cell = board->board.Find(board->board.currentSelectedPos);
        if (cell == nullptr) return;
        const float turn =
            board->parentTransform ? board->parentTransform->transform().localEulerAngles.z : 0;
        const Direction d = DirectionForScreenAngle(board->board.LevelBoardDesign, *cell, k.screenAngle, turn,
                                                    board->board.BoardThemeIndex);
        // A key with no side its way does nothing, as a swipe into a wall does.
        if (d != Direction::NotDefined) board->OnEndDragCoroutine(engine::Vector3::zero(), d);
        // Leaves after the first pressed key, even one that led nowhere, so a frame never starts
        // two moves.
        return;
    }
}

}  // namespace game
