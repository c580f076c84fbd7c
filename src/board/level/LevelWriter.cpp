/*
 * Turns a MazeBoard into the XML text of a level, appending to one string and leaving the board
 * untouched. WriteLevelFile goes from the board's settings to the maze, column by column, with
 * CellCode giving the wall digits of each cell found, then to the start and end points, the cell
 * lists, the enemies and the traps. Optional points and lists get an element only when there is
 * something to put in it.
 */
#include "board/level/LevelWriter.h"

#include "board/geometry/BoardGeometry.h"
#include "board/level/LevelText.h"

namespace game {

namespace {

// Puts one element on its own line, two spaces in. The value is copied verbatim, so callers must
// pass text that needs no XML escaping.
void Element(std::string& out, const char* name, const std::string& value) {
    out += "  <";
    out += name;
    out += ">";
    out += value;
    out += "</";
    out += name;
    out += ">\n";
}


}  // namespace

std::string CellCode(const Cell& c) {
    std::string code(kSideCount, '0');
    for (Side s : kAllSides) {
        // A missing piece and a switched-off one both leave '0', so the code does not tell them
        // apart. With only L and U standing, slots 0 and 2 are set: "10100000".
        const WallObject* w = c.wall(s);
        if (w != nullptr && w->active) code[SlotIndex(s)] = '1';
    }
    return code;
}

std::string WriteLevelFile(const MazeBoard& board) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Level>\n";
    Element(out, "MazeType", std::to_string(static_cast<int>(board.LevelBoardDesign)));
    Element(out, "LevelAlgoType", std::to_string(board.LevelAlgoType));
    Element(out, "Timer", std::to_string(board.CurruntMazeTimer));
    Element(out, "Difficulty", DifficultyText(board.CurruntMazeDifficulty));
    Element(out, "Fill", board.FillLevel ? "true" : "false");
    out += "  <Maze>\n";
    for (int c = 1; c <= board.mazeColumns; ++c) {
        std::string codes;
        const int count = GetMazeRow(board.LevelBoardDesign, board.mazeRows, c);
        for (int r = 1; r <= count; ++r) {
            const Cell* cell = board.Find(c, r);
            // A position without a cell adds neither code nor comma. The separator test looks at
            // codes, not at r, so a skipped first row leaves no leading comma.
            if (cell == nullptr) continue;
            if (!codes.empty()) codes += ',';
            codes += CellCode(*cell);
        }
        out += "    <Column>" + codes + "</Column>\n";
    }
    out += "  </Maze>\n";
    if (board.Find(board.lastStartPoint) != nullptr)
        Element(out, "StartPoint", FormatLevelPoint(board.lastStartPoint));
    // A second start on the same cell as the first is not written.
    if (board.Find(board.lastStartPoint2) != nullptr && board.lastStartPoint2 != board.lastStartPoint)
        Element(out, "StartPointOpponent", FormatLevelPoint(board.lastStartPoint2));
    if (board.Find(board.lastEndPoint) != nullptr)
        Element(out, "EndPoint", FormatLevelPoint(board.lastEndPoint));
    const auto pointOf = [](const Cell* c) { return FormatLevelPoint(c->gridPos); };
    if (!board.MaskedCellsss.empty())
        Element(out, "MaskedCells", JoinList(board.MaskedCellsss, ';', pointOf));
    if (!board.teleportCells.empty())
        Element(out, "TeleportCells",
                JoinList(board.teleportCells, ';', [](GridPos p) { return FormatLevelPoint(p); }));
    // Commas separate the points in this list, so '-' is passed as the separator within a point.
    if (!board.BonusCells.empty())
        Element(out, "BonusCells", JoinList(board.BonusCells, ',', [](const Cell* c) {
                    return FormatLevelPoint(c->gridPos, '-');
                }));
    std::vector<const Cell*> ice;
    for (const auto& c : board.allCells()) {
        if (c->isIce) ice.push_back(c);
    }
    if (!ice.empty()) Element(out, "Ice", JoinList(ice, ';', pointOf));
    for (const Enemy& e : board.EnemyCell) {
        out += "  <Enemy>\n";
        // The cell pointer is followed unchecked, so each enemy must have its cell set before the
        // board is written.
        out += "    <Point>" + FormatLevelPoint(e.cCell->gridPos) + "</Point>\n";
        out += "    <Speed>" + FormatLevelNumber(e.speed) + "</Speed>\n";
        out += "    <Left>" + std::to_string(e.limitLeft) + "</Left>\n";
        out += "    <Right>" + std::to_string(e.limitRight) + "</Right>\n";
        out += "    <Up>" + std::to_string(e.limitUp) + "</Up>\n";
        out += "    <Down>" + std::to_string(e.limitDown) + "</Down>\n";
        out += "  </Enemy>\n";
    }
    for (const Trap& t : board.trapList) {
        out += "  <Trap>\n";
        out += "    <Point>" + FormatLevelPoint(t.cell->gridPos) + "</Point>\n";
        // The direction goes out as its enumerator's number, T_Left_Up as 10, so renumbering
        // TrapDirection would change what is written.
        out += "    <Dir>" + std::to_string(static_cast<int>(t.dir)) + "</Dir>\n";
        out += "    <Speed>" + FormatLevelNumber(t.speed) + "</Speed>\n";
        out += "    <Delay>" + FormatLevelNumber(t.delay) + "</Delay>\n";
        out += "  </Trap>\n";
    }
    out += "</Level>\n";
    return out;
}

}  // namespace game
