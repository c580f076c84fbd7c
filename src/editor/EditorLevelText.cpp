/*
 * Turns a board into level text and turns wall codes back into open walls. WriteEditorLevel parses
 * the template, fills its "Maze" with one "Column" per board column, then appends the placements
 * and settings to the root in a fixed order. Optional elements are left out when they have nothing
 * to say. ApplyColumnCodes goes the other way for walls alone and expects a board whose walls
 * still stand.
 */
#include "editor/EditorLevelText.h"

#include "board/level/LevelText.h"
#include "board/level/LevelWriter.h"
#include "editor/EditorPlacement.h"
#include "engine/codec/Xml.h"

namespace game::editor {

namespace {

// Appends a new element on each call, so repeated names such as "Column" become siblings in call
// order.
void Add(engine::XmlNode parent, std::string_view name, const std::string& value) {
    parent.AppendChild(name).SetText(value);
}

}  // namespace

engine::Result<std::string> WriteEditorLevel(std::string_view templateText, const MazeBoard& board,
                                             const EditorLevelValues& values) {
    auto document = engine::XmlDocument::Parse(templateText);
    if (!document) return engine::Fail("LevelTemplate: " + document.error());
    engine::XmlNode root = document->Root();
    engine::XmlNode maze = root.Child("Maze");
    // Checked before anything is added, so a template without "Maze" gives an error and no partial
    // text.
    if (!maze) return engine::Fail("LevelTemplate: the root holds no \"Maze\"");

    for (int c = 1; c <= board.mazeColumns; ++c) {
        std::string codes;
        // The count is asked per column because rings differ: ring 1 of a circle board gives 6
        // codes, ring 4 gives 24.
        const int count = GetMazeRow(board.LevelBoardDesign, board.mazeRows, c);
        for (int r = 1; r <= count; ++r) {
            const Cell* cell = board.Find(c, r);
            if (cell == nullptr) continue;
            if (!codes.empty()) codes += ',';
            codes += CellCode(*cell);
        }
        // Added even when no codes were collected, so an element's place among its siblings still
        // tells its column number.
        Add(maze, "Column", codes);
    }
    const auto point = [](const Cell* c) { return FormatLevelPoint(c->gridPos); };
    std::vector<const Cell*> ice;
    for (const Cell* c : board.allCells()) {
        if (c->isIce) ice.push_back(c);
    }
    if (!ice.empty()) Add(root, "Ice", JoinList(ice, ';', point));
    Add(root, "StartPoint", FormatLevelPoint(board.lastStartPoint));
    // The opponent's start is optional and kNoPos marks it as unset; the first start and the end
    // are written unconditionally.
    if (board.lastStartPoint2 != kNoPos)
        Add(root, "StartPointOpponent", FormatLevelPoint(board.lastStartPoint2));
    Add(root, "EndPoint", FormatLevelPoint(board.lastEndPoint));
    for (const Enemy& e : board.EnemyCell) {
        engine::XmlNode node = root.AppendChild("Enemy");
        Add(node, "Point", FormatLevelPoint(e.cCell->gridPos));
        Add(node, "Speed", FormatLevelNumber(e.speed));
        Add(node, "Left", std::to_string(e.limitLeft));
        Add(node, "Right", std::to_string(e.limitRight));
        Add(node, "Up", std::to_string(e.limitUp));
        Add(node, "Down", std::to_string(e.limitDown));
    }
    for (const Trap& t : board.trapList) {
        engine::XmlNode node = root.AppendChild("Trap");
        Add(node, "Point", FormatLevelPoint(t.cell->gridPos));
        Add(node, "Dir", std::to_string(static_cast<int>(t.dir)));
        Add(node, "Speed", FormatLevelNumber(t.speed));
        Add(node, "Delay", FormatLevelNumber(t.delay));
    }
    if (!board.MaskedCellsss.empty()) Add(root, "MaskedCells", JoinList(board.MaskedCellsss, ';', point));
    // Here commas part the cells, so each point is written with '-' inside; the other lists part
    // their cells with ';'.
    if (!board.BonusCells.empty())
        Add(root, "BonusCells",
            JoinList(board.BonusCells, ',', [](const Cell* c) { return FormatLevelPoint(c->gridPos, '-'); }));
    if (values.bonusCoinCount > 0) Add(root, "BonusCellsCount", std::to_string(values.bonusCoinCount));
    if (!board.teleportCells.empty())
        Add(root, "TeleportCells",
            JoinList(board.teleportCells, ';', [](GridPos p) { return FormatLevelPoint(p); }));
    // The enum's number goes into the file, so reordering BoardDesign would change what saved
    // levels mean.
    Add(root, "MazeType", std::to_string(static_cast<int>(board.LevelBoardDesign)));
    if (values.levelAlgoType != -1) Add(root, "LevelAlgoType", std::to_string(values.levelAlgoType));
    // The parsed number is written, not the typed text; "0" or a text that does not parse leaves
    // the element out.
    if (const auto timer = ParseLevelInt(values.timerText); timer && *timer > 0)
        Add(root, "Timer", std::to_string(*timer));
    Add(root, "Difficulty", values.difficultyText);
    Add(root, "Fill", values.fill ? "true" : "false");
    return document->ToString();
}

void ApplyColumnCodes(MazeBoard& board, const std::vector<std::vector<std::string>>& columns) {
    for (std::size_t k = 0; k < columns.size(); ++k) {
        for (std::size_t i = 0; i < columns[k].size(); ++i) {
            // The lists count from 0 and the board from 1, hence the added ones.
            Cell* cell = board.Find(static_cast<int>(k) + 1, static_cast<int>(i) + 1);
            if (cell == nullptr) continue;
            const std::string& code = columns[k][i];
            for (std::size_t j = 0; j < code.size() && j < kSideCount; ++j) {
                // Walls are opened here and not closed: "0100" opens slots 0, 2 and 3 and leaves
                // slot 1 as it was.
                if (code[j] != '0') continue;
                if (WallObject* w = cell->wall(static_cast<Side>(j))) w->SetActive(false);
            }
        }
    }
}

}  // namespace game::editor
