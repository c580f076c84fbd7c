/*
 * Turns the text of one move into a cell and a direction and back again. Parse cuts the text at
 * its single "@", cuts the left part at its first "-", and gives the three pieces to WholeNumber;
 * the first piece that does not fit ends the read with its reason.
 */
#include "online/OpponentMoveText.h"

#include <charconv>

namespace game {

namespace {

// Nine characters at most, so the number cannot overflow a 32-bit int. The end check refuses
// trailing text: "12x" stops at the x.
bool WholeNumber(std::string_view text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

}  // namespace

engine::Result<OpponentMoveText> OpponentMoveText::Parse(std::string_view text) {
    const auto at = text.find('@');
    if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos)
        return engine::Fail("a move names one cell and one direction, split by \"@\"");
    // For "3-8@1" the cell part is "3-8", giving column 3, row 8 and direction 1.
    const std::string_view cell = text.substr(0, at);
    const auto dash = cell.find('-');
    if (dash == std::string_view::npos) return engine::Fail("a move's cell is column \"-\" row");
    int column = 0;
    int row = 0;
    int direction = 0;
    if (!WholeNumber(cell.substr(0, dash), column) || !WholeNumber(cell.substr(dash + 1), row))
        return engine::Fail("a move's column and row are whole numbers");
    if (!WholeNumber(text.substr(at + 1), direction) || direction < 0 || direction > 7)
        return engine::Fail("a move's direction is a number from 0 to 7");
    OpponentMoveText move;
    move.cell = Pos(column, row);
    move.direction = static_cast<Direction>(direction);
    return move;
}

std::string OpponentMoveText::ToString() const {
    return std::to_string(cell.column()) + "-" + std::to_string(cell.row()) + "@" +
           std::to_string(static_cast<int>(direction));
}

}  // namespace game
