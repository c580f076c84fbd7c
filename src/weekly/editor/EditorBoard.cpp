/*
 * Turns a grid of rows and columns into board measures and fresh pieces, and resizes pictures. The
 * frame is built on the picture size and the scale on the frame, so a change to the piece overlap
 * carries through both. Nothing is kept between calls: the board constants come in each time, and
 * the caller owns the pieces and images returned.
 */
#include "weekly/editor/EditorBoard.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace game {

// Neighbouring columns overlap by a quarter piece, so each adds three quarters and the last one
// more: 4 columns give 13 quarters. The division comes first, so a width of 82 counts as 20 to the
// quarter, 260 in all.
int EditorBoard::PictureWidth(int cols, const BoardConstants& c) {
    return (c.width / 4) * (3 * cols + 1);
}

// Each row adds two halves, and one extra half leaves room for columns set half a piece off: 3
// rows give 7 halves.
int EditorBoard::PictureHeight(int rows, const BoardConstants& c) {
    return (c.height / 2) * (2 * rows + 1);
}

engine::Vector2 EditorBoard::BoardRect(int rows, int cols, const BoardConstants& c) {
    return {static_cast<float>(PictureWidth(cols, c) + c.width / 2),
            static_cast<float>(PictureHeight(rows, c) + c.height)};
}

float EditorBoard::BoardScale(int rows, int cols, const BoardConstants& c) {
    // Only this copy gets the editor's area; the caller's constants stay as they were.
    BoardConstants editor = c;
    editor.fitArea = kLayoutArea;
    return PuzzleGeometry::BoardScale(BoardRect(rows, cols, c), editor);
}

engine::Vector2 EditorBoard::DrawnPosition(engine::Vector2 originalPosition, int rows, float scale,
                                           const BoardConstants& c) {
    return originalPosition + PuzzleGeometry::PieceShift(rows, scale, c);
}

PieceList EditorBoard::CreatePieces(int rows, int cols, bool colorMode, const BoardConstants& c) {
    PieceList pieces;
    pieces.reserve(static_cast<std::size_t>(std::max(0, rows * cols)));
    for (int k = 0; k < rows; ++k) {
        for (int j = 0; j < cols; ++j) {
            auto piece = std::make_unique<PieceDetails>();
            // With 5 columns, row 2, column 3 gets id 14 at index 13. GroupBevel::PieceById and
            // the neighbour arithmetic in GroupGenerator rely on this order.
            piece->pieceId = k * cols + j + 1;
            piece->rowId = k;
            piece->colId = j;
            piece->originalPosition = PuzzleGeometry::OriginalPosition(k, j, rows, cols, c);
            if (!colorMode) {
                const TextureWindow window = PuzzleGeometry::WindowOf(piece->originalPosition, rows, cols, c);
                piece->matMainTextureScale = window.scale;
                piece->matMainTextureOffset = window.offset;
            }
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

engine::ImageData EditorBoard::BilinearResize(const engine::ImageData& source, int width, int height) {
    if (source.empty() || width <= 0 || height <= 0) return {};
    engine::Bytes out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const engine::Bytes& in = source.rgba();
    const int sw = source.width(), sh = source.height();
    const float fx = static_cast<float>(sw) / static_cast<float>(width);
    const float fy = static_cast<float>(sh) / static_cast<float>(height);
    const auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            // The halves line up pixel centres: shrinking 4 rows to 2 reads the first at 0.5,
            // midway between source rows 0 and 1. When enlarging, the first value falls below 0
            // and the clamp holds it on the edge.
            const float sy = std::clamp((static_cast<float>(y) + 0.5f) * fy - 0.5f, 0.0f,
                                        static_cast<float>(sh - 1));
            const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, sh - 1);
            const float ty = sy - static_cast<float>(y0);
            for (int x = 0; x < width; ++x) {
                const float sx = std::clamp((static_cast<float>(x) + 0.5f) * fx - 0.5f, 0.0f,
                                            static_cast<float>(sw - 1));
                const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, sw - 1);
                const float tx = sx - static_cast<float>(x0);
                for (int ch = 0; ch < 4; ++ch) {
                    const auto at = [&](int px, int py) {
                        return static_cast<float>(
                            in[(static_cast<std::size_t>(py) * static_cast<std::size_t>(sw) +
                                static_cast<std::size_t>(px)) * 4 + static_cast<std::size_t>(ch)]);
                    };
                    const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
                    const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
                    const float value = top + (bottom - top) * ty;
                    out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(ch)] =
                        static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
                }
            }
        }
    };
    // The one place the editor works off the main thread: bands of rows, every worker joined here.
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    // Rounded up so that no row is left over: 10 rows on 4 workers make bands of 3, 3, 3 and 1.
    // Bands never overlap, so `out` needs no lock.
    const int band = (height + workers - 1) / workers;
    std::vector<std::jthread> threads;
    for (int from = band; from < height; from += band) threads.emplace_back(rows, from, std::min(height, from + band));
    rows(0, std::min(height, band));
    // Destroying a jthread joins it, which must happen before `out` is moved away.
    threads.clear();
    return engine::ImageData(width, height, std::move(out));
}

}  // namespace game
