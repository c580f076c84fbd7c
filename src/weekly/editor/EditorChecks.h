#pragma once
// The editor's checks on what the author typed and built. Each returns its value or the status line
// to show.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "weekly/PieceDetails.h"

namespace game {

class EditorChecks {
public:
    EditorChecks() = delete;

    static constexpr int kMaxVisiblePieces = 88;
    static constexpr int kMaxRowSpan = 8;

    // Whole-number text as the editor reads it: anything that is not a number counts as 0.
    static int NumberOrZero(std::string_view text);

    // Grid size: empty, or 3 and less, is refused.
    [[nodiscard]] static engine::Result<int> GridSize(std::string_view text);
    // Folders: empty text, or no such folder.
    [[nodiscard]] static engine::Status LevelsFolder(std::string_view text);
    [[nodiscard]] static engine::Status ImagesFolder(std::string_view text);
    // A picture file in the images folder.
    [[nodiscard]] static engine::Status ImageFile(std::string_view imagesFolder, std::string_view name);
    // The limits every group request and save shares: pieces there, at most 88 visible, every
    // visible piece in the top nine rows.
    [[nodiscard]] static engine::Status BoardLimits(const PieceList& pieces, int visibleCount);
    // A group request: a count of at least 3 on a board within its limits; gives the count.
    [[nodiscard]] static engine::Result<int> GroupRequest(std::string_view countText, const PieceList& pieces,
                                                          int visibleCount);
};

}  // namespace game
