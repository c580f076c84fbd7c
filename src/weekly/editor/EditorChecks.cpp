/*
 * Checks the author's typed text and the built board before the editor acts on them, and answers
 * with a value or the message for the first rule that fails. The order of the tests therefore
 * decides which message appears. Nothing is stored; the disk is only asked whether a folder or
 * file exists.
 */
#include "weekly/editor/EditorChecks.h"

#include <algorithm>

#include "engine/codec/Numbers.h"
#include "engine/storage/Files.h"

namespace game {

using engine::Fail;

int EditorChecks::NumberOrZero(std::string_view text) {
    auto value = engine::Numbers::ParseInt(text);
    return value ? *value : 0;
}

engine::Result<int> EditorChecks::GridSize(std::string_view text) {
    if (text.empty()) return Fail("Please input Grid Size for level Create");
    // Text that is no number becomes 0 and falls under the same lower bound as a small size: "abc"
    // and "3" are both refused, "4" passes.
    const int size = NumberOrZero(text);
    if (size <= 3) return Fail("Please input valid Grid Size for level Create");
    return size;
}

engine::Status EditorChecks::LevelsFolder(std::string_view text) {
    if (text.empty()) return Fail("Please input path for level save or load");
    if (!engine::Files::IsFolder(std::string(text))) return Fail("Please input valid path for level save or load");
    return engine::Status::Ok();
}

engine::Status EditorChecks::ImagesFolder(std::string_view text) {
    if (text.empty()) return Fail("Please input path for images load");
    if (!engine::Files::IsFolder(std::string(text))) return Fail("Please input valid path for images load");
    return engine::Status::Ok();
}

engine::Status EditorChecks::ImageFile(std::string_view imagesFolder, std::string_view name) {
    if (name.empty()) return Fail("Please input image name for image load");
    // The folder is tested before the name is joined to it, so a bad folder gets its own message
    // and not the one for a missing picture.
    if (auto folder = ImagesFolder(imagesFolder); !folder) return folder;
    // A bare file name only: the picture must lie in the images folder itself.
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name == "." || name == ".." || !engine::Files::IsFile(std::string(imagesFolder) + "/" + std::string(name)))
        return Fail("Image not present at path");
    return engine::Status::Ok();
}

engine::Status EditorChecks::BoardLimits(const PieceList& pieces, int visibleCount) {
    if (pieces.empty()) return Fail("There is no grid or level data available");
    if (visibleCount > kMaxVisiblePieces)
        return Fail("Please Manage grid as per our limit of show hexa count <= 88.");
    // Rows count from 0, so a highest row of 8 means nine rows. Hidden pieces do not count, and a
    // board with none visible stays at 0 and passes this test.
    int highest = 0;
    for (const auto& piece : pieces)
        if (piece->isVisible) highest = std::max(highest, piece->rowId);
    if (highest > kMaxRowSpan) return Fail("Please Manage grid as per our limit of maximum row <= 8.");
    return engine::Status::Ok();
}

engine::Result<int> EditorChecks::GroupRequest(std::string_view countText, const PieceList& pieces,
                                               int visibleCount) {
    if (countText.empty()) return Fail("Please input no Of Groups for level Create");
    const int count = NumberOrZero(countText);
    if (count < 3) return Fail("Please input more then 2 group for level Create");
    // The error is wrapped again because a Status cannot be returned as a Result<int>; the board
    // is looked at only once the count itself is good.
    if (auto limits = BoardLimits(pieces, visibleCount); !limits) return Fail(limits.error());
    return count;
}

}  // namespace game
