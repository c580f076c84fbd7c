#pragma once
// The editor's puzzle files in its levels folder: a numbered file ("7.xml") made from the packaged
// "Level-Template" with one "BlockData" per piece, "GridData", the picture's name and, when asked,
// the seven days' group lists of a weekly level; reading one back, stepping to the neighbouring
// number, and renaming files of the older "Level-12.xml" naming.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Xml.h"
#include "engine/core/Result.h"
#include "weekly/PieceDetails.h"

namespace game {

struct EditorSave {
    const PieceList* pieces = nullptr;
    bool colorMode = false;
    std::string gridSizeText;  // the grid-size field as typed
    int totalGeneratedGroup = 0;
    std::optional<std::string> imagePath;  // written only outside colour mode
    // Seven group lists, day 1 first; written with "IsWeeklyLevel" when not empty.
    std::vector<std::vector<int>> weeklyLevels;
};

struct EditorPuzzle {
    PieceList pieces;  // in id order, every piece fixed
    bool colorCheck = false;
    std::string gridData;  // empty: no board to draw
    int gridSize = 0;
    int totalGeneratedGroup = 0;
    std::string imagePath;
};

class PuzzleEditorFiles {
public:
    PuzzleEditorFiles() = delete;

    static constexpr const char* kTemplate = "Level-Template";
    static constexpr int kMaxGrid = 15;

    [[nodiscard]] static engine::Result<engine::XmlDocument> BuildDocument(const EditorSave& save);
    // Writes `levels`/<number>.xml, replacing a file of that number.
    [[nodiscard]] static engine::Status Save(const std::filesystem::path& levels, int levelNo,
                                             const engine::XmlDocument& document);
    [[nodiscard]] static engine::Result<EditorPuzzle> Read(const std::filesystem::path& file);

    // The number of the next (or previous) puzzle file of the folder from the typed number, or the
    // status line saying there is none.
    [[nodiscard]] static engine::Result<int> NeighbourLevel(const std::filesystem::path& levels, int typed,
                                                            bool next);
    // Renames every "Level-<n>.xml" of the folder to "<n>.xml", its picture path cut to a file name.
    // A file of the new name is never replaced, and the old file goes only once the new one is
    // written. Gives a line for each file left as it was.
    static std::vector<std::string> ConvertOlderNames(const std::filesystem::path& levels);

    // Groups 1 .. totalGroups spread over the seven days in order, as evenly as they go; a weekly
    // level needs a group for every day.
    [[nodiscard]] static engine::Result<std::vector<std::vector<int>>> WeeklyDays(int totalGroups);
};

}  // namespace game
