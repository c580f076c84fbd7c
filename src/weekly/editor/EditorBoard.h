#pragma once
// The editor's board as numbers: the picture size of a grid, the pieces of a fresh board with their
// places and windows into the picture (the same computation the weekly board reads back), the board's
// frame and scale in the editor's layout area, and the bilinear picture resize.

#include "engine/codec/ImageData.h"
#include "engine/core/Math.h"
#include "weekly/PieceDetails.h"
#include "weekly/PuzzleGeometry.h"

namespace game {

class EditorBoard {
public:
    EditorBoard() = delete;

    // The room the editor fits its board into.
    static constexpr engine::Vector2 kLayoutArea{836, 602};

    // W x H: the board's size in picture pixels, halves and quarters of a piece taken whole.
    static int PictureWidth(int cols, const BoardConstants& c = {});
    static int PictureHeight(int rows, const BoardConstants& c = {});
    // The board's rectangle and its uniform scale in the layout area.
    static engine::Vector2 BoardRect(int rows, int cols, const BoardConstants& c = {});
    static float BoardScale(int rows, int cols, const BoardConstants& c = {});
    // Where a fresh board draws a piece: its stored position moved by the row-parity shift.
    static engine::Vector2 DrawnPosition(engine::Vector2 originalPosition, int rows, float scale,
                                         const BoardConstants& c = {});

    // row x col pieces, ids row by row from 1, all visible and in no group; in colour mode their
    // texture vectors stay (0, 0).
    static PieceList CreatePieces(int rows, int cols, bool colorMode, const BoardConstants& c = {});

    // The picture stretched to width x height with bilinear sampling; rows are split over a few
    // worker threads, all joined before it returns.
    static engine::ImageData BilinearResize(const engine::ImageData& source, int width, int height);
};

}  // namespace game
