#pragma once
// The numbers of the hexagon picture board as plain functions over their constants: the neighbour
// links, the frame around the grid and its fit to the screen, the shift that centres the pieces, each
// piece's window into the picture, its open edges, the box around one day's pieces and the scale of
// that day's small preview. The weekly screen, the level-complete screen and the editor call them
// with their own numbers.

#include <array>
#include <span>

#include "engine/core/Math.h"
#include "weekly/PieceDetails.h"

namespace game {

struct BoardConstants {
    int width = 136;  // one piece, in board units
    int height = 120;
    float offsetX = 102;                // column spacing
    float offsetY = 60;                 // half-piece rise of alternate columns
    engine::Vector2 fitArea{640, 530};  // the room the frame is scaled into, before the offsets
    int frameRowExtra = 1;              // half-piece rows the frame adds to two per grid row
};

struct TextureWindow {
    engine::Vector2 scale;
    engine::Vector2 offset;
};

// Edges of a piece in the order their border lines are tested.
enum class PieceEdge { LowerLeft, UpperLeft, LowerRight, UpperRight, Up, Down };
constexpr int kPieceEdges = 6;

class PuzzleGeometry {
public:
    PuzzleGeometry() = delete;

    static constexpr int kNeighbourBound = 15;

    // Links every piece to its six neighbours, reading the column layout off the pieces at row 0,
    // columns 0 and 1; rows and columns beyond the bounds are never searched.
    static void LinkNeighbours(PieceList& pieces, int totalRowCount = kNeighbourBound,
                               int totalColumnCount = kNeighbourBound);
    // The first piece at (row, col); none when there is no such piece.
    static PieceDetails* PieceAt(const PieceList& pieces, int row, int col);

    // Frame around a grid of rows x cols, halves and quarters of the piece taken whole.
    static engine::Vector2 BoardFrame(int rows, int cols, const BoardConstants& c = {});
    static float BoardScale(engine::Vector2 frame, const BoardConstants& c = {});
    // Added to every piece's position: an odd row count centres by half a piece down, an even one also
    // by a column spacing right.
    static engine::Vector2 PieceShift(int rows, float scale, const BoardConstants& c = {});

    // Centre of the piece in row k, column j of a grid, board centre (0, 0).
    static engine::Vector2 OriginalPosition(int row, int col, int rows, int cols,
                                            const BoardConstants& c = {});
    // The piece's window into a picture stretched over the whole grid.
    static TextureWindow WindowOf(engine::Vector2 originalPosition, int rows, int cols,
                                  const BoardConstants& c = {});

    // True for each edge whose border line shows: no neighbour there, or a hidden one.
    static std::array<bool, kPieceEdges> BorderLines(const PieceDetails& piece);

    // Gives every piece of the day its box size and its place in that box.
    static void SetDayBox(std::span<PieceDetails* const> dayList, const BoardConstants& c = {});
    // Uniform scale that fits a box into the preview's room.
    static float PreviewScale(engine::Vector2 groupSize, engine::Vector2 room = {130, 140});
};

}  // namespace game
