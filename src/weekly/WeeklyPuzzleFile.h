#pragma once
// The weekly picture-puzzle file: a "Level-Main" element holding one "BlockData" per grid cell,
// "GridData" (rows, columns, groups), "IsWeeklyLevel" and "WeeklyLevels" (the groups each of the
// seven days reveals). Downloaded weeks are outside input, so a file is read whole or not at all:
// every attribute must be there and parse, the grid stays within 15 x 15, and the two top-left pieces
// that tell the column layout must exist. What fails builds nothing and says why in one line.

#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Xml.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "weekly/PieceDetails.h"

namespace game {

struct WeeklyPuzzle {
    PieceList listOfPieces;
    bool hasGrid = false;  // an empty "GridData" keeps the pieces but draws no board
    int currRow = 0;
    int currCol = 0;
    int totalGeneratedGroup = 0;
    bool colorCheck = false;  // the editor's colour mode, the same on every piece
    bool isWeeklyLevel = false;
    // Seven lists of group numbers, day 1 first; empty when the file is no weekly level.
    std::vector<std::vector<int>> weeklyLevelsList;
};

class WeeklyPuzzleFile {
public:
    WeeklyPuzzleFile() = delete;

    static constexpr int kMaxGrid = 15;
    static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;
    static constexpr int kDays = 7;

    // The document at `xmlPath`: a file when one is there, otherwise the packaged text resource of
    // that name.
    [[nodiscard]] static engine::Result<engine::XmlDocument> GetLevelXdoc(std::string_view xmlPath);
    // The pieces and day lists of a document, with the neighbours linked.
    [[nodiscard]] static engine::Result<WeeklyPuzzle> Read(const engine::XmlDocument& document);
    [[nodiscard]] static engine::Result<WeeklyPuzzle> Load(std::string_view xmlPath);
    // One "BlockData" element: every attribute present and read, the piece inside a 15 x 15 grid; its
    // colour mode goes to `colorCheck`.
    [[nodiscard]] static engine::Result<PieceDetails> ReadPiece(const engine::XmlNode& block, bool& colorCheck);

    // The text forms of the file.
    [[nodiscard]] static engine::Result<bool> ParseBool(std::string_view text);
    [[nodiscard]] static engine::Result<engine::Vector2> ParseVector(std::string_view text);
    [[nodiscard]] static engine::Result<std::vector<int>> ParseGroupList(std::string_view text);
};

}  // namespace game
