/*
 * Turns the editor's board into an XML puzzle document, writes it under its level number and reads
 * such files back with checks on ids, cells and grid data. Building and saving are separate steps:
 * BuildDocument works in memory and hands a finished document to Save, so a failed build leaves
 * the disk untouched. Read goes the other way and yields pieces sorted by id. Failures travel back
 * as Result or Status text, except in the renaming, which collects one line per problem and
 * carries on with the next file.
 */
#include "weekly/editor/PuzzleEditorFiles.h"

#include <algorithm>
#include <set>

#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "weekly/WeeklyPuzzleFile.h"

namespace game {

namespace fs = std::filesystem;
using engine::Fail;

namespace {

// Shares the weekly reader's limit, so the editor's own parsing here accepts no larger file than
// that constant allows.
constexpr std::size_t kMaxFileBytes = WeeklyPuzzleFile::kMaxFileBytes;

std::string Bool(bool value) {
    return value ? "true" : "false";
}

std::string Vector(engine::Vector2 v) {
    return engine::Numbers::Format(v.x) + "," + engine::Numbers::Format(v.y);
}

// The comma goes in only once the text has something in it, so {4,5,6} gives "4,5,6" and an empty
// list gives an empty string.
std::string Joined(const std::vector<int>& numbers) {
    std::string text;
    for (const int n : numbers) {
        if (!text.empty()) text += ',';
        text += std::to_string(n);
    }
    return text;
}

// "12.xml" -> 12; anything else is no puzzle file of the folder.
std::optional<int> NumberOfFile(const std::string& name) {
    // The length test comes first because the substr start would wrap below zero for names under
    // four characters; it also turns away a bare ".xml".
    if (name.size() <= 4 || name.substr(name.size() - 4) != ".xml") return std::nullopt;
    auto number = engine::Numbers::ParseInt(name.substr(0, name.size() - 4));
    if (!number) return std::nullopt;
    return *number;
}

// The byte limit is applied while reading, before any parsing, and the nesting depth is capped at
// 8. Read and ConvertOlderNames both come through here, so they accept the same files.
engine::Result<engine::XmlDocument> ParseFile(const fs::path& file) {
    auto text = engine::Files::ReadText(file, kMaxFileBytes);
    if (!text) return Fail(text.error());
    return engine::XmlDocument::Parse(*text, {.maxDepth = 8, .maxBytes = kMaxFileBytes});
}

}  // namespace

// Each call parses the packaged template afresh and appends to that copy, so blocks from an
// earlier save can't pile up. A null piece list fails before the template is loaded; an empty list
// passes and gives a document without blocks.
engine::Result<engine::XmlDocument> PuzzleEditorFiles::BuildDocument(const EditorSave& save) {
    if (!save.pieces) return Fail("There is no grid or level data available");
    auto templateText = engine::Resources::LoadText(kTemplate);
    if (!templateText) return Fail("no " + std::string(kTemplate) + ": " + templateText.error());
    auto document = engine::XmlDocument::Parse(*templateText);
    if (!document) return Fail(std::string(kTemplate) + ": " + document.error());
    engine::XmlNode main = document->Root().Child("Level-Main");
    if (!main) return Fail(std::string(kTemplate) + " without Level-Main");
    for (const auto& piece : *save.pieces) {
        engine::XmlNode block = main.AppendChild("BlockData");
        block.SetAttribute("BlockId", std::to_string(piece->pieceId));
        block.SetAttribute("ColorCheck", Bool(save.colorMode));
        block.SetAttribute("RowId", std::to_string(piece->rowId));
        block.SetAttribute("ColId", std::to_string(piece->colId));
        block.SetAttribute("GroupId", std::to_string(piece->groupId));
        block.SetAttribute("ObstacleId", std::to_string(piece->obstacleId));
        block.SetAttribute("IsVisible", Bool(piece->isVisible));
        // The top and bottom edges go under the older names.
        block.SetAttribute("LeftConnect", Bool(piece->topConnect));
        block.SetAttribute("RightConnect", Bool(piece->bottomConnect));
        block.SetAttribute("TopLeftConnect", Bool(piece->topLeftConnect));
        block.SetAttribute("BottomLeftConnect", Bool(piece->bottomLeftConnect));
        block.SetAttribute("TopRightConnect", Bool(piece->topRightConnect));
        block.SetAttribute("BottomRightConnect", Bool(piece->bottomRightConnect));
        block.SetAttribute("InGroupPosition", Vector(piece->inGroupPosition));
        block.SetAttribute("GroupSize", Vector(piece->groupSize));
        block.SetAttribute("OriginalPosition", Vector(piece->originalPosition));
        // In colour mode the pieces carry no picture, so both texture values are written as a
        // default vector whatever the piece still holds. The attributes stay present either way.
        block.SetAttribute("MatMainTextureScale", Vector(save.colorMode ? engine::Vector2{} : piece->matMainTextureScale));
        block.SetAttribute("MatMainTextureOffset",
                           Vector(save.colorMode ? engine::Vector2{} : piece->matMainTextureOffset));
    }
    // The typed size goes in twice, then the group count: size "7" with 17 groups gives "7,7,17".
    // The text is not checked here, but Read refuses a first number outside 1 to 15.
    main.AppendChild("GridData")
        .SetText(save.gridSizeText + "," + save.gridSizeText + "," + std::to_string(save.totalGeneratedGroup));
    if (!save.colorMode && save.imagePath) main.AppendChild("ImagePath").SetText(*save.imagePath);
    if (!save.weeklyLevels.empty()) {
        main.AppendChild("IsWeeklyLevel").SetText("true");
        engine::XmlNode days = main.AppendChild("WeeklyLevels");
        // Attribute names count from 1 while the list counts from 0, so element 0 becomes Day_1.
        for (std::size_t d = 0; d < save.weeklyLevels.size(); ++d) {
            std::string name = "Day_";
            name += std::to_string(d + 1);
            days.SetAttribute(name, Joined(save.weeklyLevels[d]));
        }
    }
    return document;
}

// Level numbers start at 1; zero or less is refused before the path is built. The atomic write
// keeps a failed save from leaving a half-written level in place of the old one.
engine::Status PuzzleEditorFiles::Save(const fs::path& levels, int levelNo, const engine::XmlDocument& document) {
    if (levelNo < 1) return Fail("Please input level no for save or load");
    return engine::Files::WriteAtomic(levels / (std::to_string(levelNo) + ".xml"), document.ToString(true));
}

engine::Result<EditorPuzzle> PuzzleEditorFiles::Read(const fs::path& file) {
    auto document = ParseFile(file);
    if (!document) return Fail(document.error());
    EditorPuzzle puzzle;
    const engine::XmlNode main = document->Root().Child("Level-Main");
    // A document without Level-Main is not an error: the caller gets an empty puzzle, whose empty
    // gridData means there is no board to draw.
    if (!main) return puzzle;
    std::set<int> ids;
    for (const engine::XmlNode& block : main.Descendants("BlockData")) {
        auto piece = WeeklyPuzzleFile::ReadPiece(block, puzzle.colorCheck);
        if (!piece) return Fail(piece.error());
        // Ids run from 1 to 225 (15 x 15), while rows and columns run from 0 to 14. The id's range
        // is tested before it enters the set, and a failed insert reveals a duplicate. One bad
        // block rejects the whole file.
        if (piece->pieceId < 1 || piece->pieceId > kMaxGrid * kMaxGrid || !ids.insert(piece->pieceId).second ||
            piece->rowId < 0 || piece->rowId >= kMaxGrid || piece->colId < 0 || piece->colId >= kMaxGrid)
            return Fail("piece " + std::to_string(piece->pieceId) + " is out of place or twice there");
        puzzle.pieces.push_back(std::make_unique<PieceDetails>(std::move(*piece)));
    }
    // Blocks may stand in any order in the file; the sort restores the id order that EditorPuzzle
    // promises.
    std::sort(puzzle.pieces.begin(), puzzle.pieces.end(),
              [](const auto& a, const auto& b) { return a->pieceId < b->pieceId; });
    if (const engine::XmlNode grid = main.Child("GridData")) {
        puzzle.gridData = grid.Text();
        // Missing or empty grid data leaves size and group count at 0 and still succeeds, but text
        // that is present must hold exactly three numbers. A negative group count is raised to 0.
        if (!puzzle.gridData.empty()) {
            auto numbers = WeeklyPuzzleFile::ParseGroupList(puzzle.gridData);
            if (!numbers || numbers->size() != 3 || (*numbers)[0] < 1 || (*numbers)[0] > kMaxGrid)
                return Fail("GridData '" + puzzle.gridData + "' is not size,size,groups");
            puzzle.gridSize = (*numbers)[0];
            puzzle.totalGeneratedGroup = std::max(0, (*numbers)[2]);
        }
    }
    if (const engine::XmlNode image = main.Child("ImagePath")) puzzle.imagePath = image.Text();
    return puzzle;
}

// The typed number need not exist as a file. With files 3, 5 and 9, typing 5 gives 9 as next and 3
// as previous, and typing 6 gives 9 and 5. A folder that can't be listed counts as empty, so the
// answer is the "no level" message.
engine::Result<int> PuzzleEditorFiles::NeighbourLevel(const fs::path& levels, int typed, bool next) {
    std::vector<int> numbers;
    if (auto names = engine::Files::List(levels, engine::Files::Kind::Files)) {
        for (const std::string& name : *names)
            if (auto number = NumberOfFile(name)) numbers.push_back(*number);
    }
    std::sort(numbers.begin(), numbers.end());
    if (next) {
        // upper_bound skips the typed number itself; lower_bound below does the same for the other
        // direction, by stopping at it and stepping back one.
        const auto after = std::upper_bound(numbers.begin(), numbers.end(), typed);
        if (after != numbers.end()) return *after;
        return Fail("There is no next level available");
    }
    const auto before = std::lower_bound(numbers.begin(), numbers.end(), typed);
    if (before != numbers.begin()) return *(before - 1);
    return Fail("There is no previous level available");
}

std::vector<std::string> PuzzleEditorFiles::ConvertOlderNames(const fs::path& levels) {
    std::vector<std::string> left;
    auto names = engine::Files::List(levels, engine::Files::Kind::Files);
    if (!names) return {names.error()};
    for (const std::string& name : *names) {
        // Only the file's own name is renamed; the folder's path may hold anything.
        if (name.find("Level-") == std::string::npos) continue;
        std::string newName = name;
        // The search restarts from the front after each cut, since removing one "Level-" can join
        // the letters around it into another. Each round shortens the name, so the loop ends.
        for (auto at = newName.find("Level-"); at != std::string::npos; at = newName.find("Level-"))
            newName.erase(at, 6);
        const fs::path from = levels / name, to = levels / newName;
        // An empty name would make the target the folder itself, so it is refused along with a
        // name already in use.
        if (newName.empty() || engine::Files::Exists(to)) {
            left.push_back(name + " kept: " + newName + " is already there");
            continue;
        }
        auto document = ParseFile(from);
        if (!document) {
            left.push_back(name + " kept: " + document.error());
            continue;
        }
        if (engine::XmlNode main = document->Root().Child("Level-Main")) {
            if (engine::XmlNode image = main.Child("ImagePath")) {
                std::string path = image.Text();
                // Both slash kinds are looked for, so paths from Windows and other systems are cut
                // alike: "pics\a.png" and "pics/a.png" both become "a.png".
                const auto cut = path.find_last_of("\\/");
                if (cut != std::string::npos) image.SetText(path.substr(cut + 1));
            }
        }
        if (auto written = engine::Files::WriteAtomic(to, document->ToString(true)); !written) {
            left.push_back(name + " kept: " + written.error());
            continue;
        }
        // If the delete fails, both files remain, and a later run reports the old one as kept
        // because the new name is taken.
        if (auto removed = engine::Files::DeleteFile(from); !removed) left.push_back(name + ": " + removed.error());
    }
    return left;
}

engine::Result<std::vector<std::vector<int>>> PuzzleEditorFiles::WeeklyDays(int totalGroups) {
    constexpr int kDays = WeeklyPuzzleFile::kDays;
    if (totalGroups < kDays) return Fail("A weekly level needs at least 7 groups, one for each day");
    std::vector<std::vector<int>> days(kDays);
    int group = 1;
    for (int d = 0; d < kDays; ++d) {
        // The remainder goes to the first days, one extra group each. For 17 groups, 17 / 7 is 2
        // with 3 left over, so days 1 to 3 get three groups (1-3, 4-6, 7-9) and days 4 to 7 get
        // two, ending with 16-17.
        const int count = totalGroups / kDays + (d < totalGroups % kDays ? 1 : 0);
        for (int i = 0; i < count; ++i) days[static_cast<std::size_t>(d)].push_back(group++);
    }
    return days;
}

}  // namespace game
