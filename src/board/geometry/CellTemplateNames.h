#pragma once
// The names of the cell templates the grid makes its cells from. The templates themselves are built
// with the board's shapes, above the grid; only their names live down here.

#include <string>

#include "board/model/BoardTypes.h"

namespace game {

// Template names as the board's template fields call them.
std::string CellTemplateName(BoardDesign design, GridPos pos, int boardThemeIndex);
inline constexpr const char* kCircleDotTemplate = "cellPrefabCircleDot";
// The name of a side's wall child on a cell template of the design; null for a side it has none of
// (ring cells name their outer sides "Up" and "Up2").
const char* WallChildName(BoardDesign design, Side s);

}  // namespace game
