#pragma once
// The cell templates of the four board designs, drawn from shapes: a background "bg", one wall child per
// side ("Left", "Right", "Up", "Down", "UpRight", "RightDown", "DownLeft", "LeftUp", "Up2"), trail pieces
// "lineL" ... on hexagon and triangle cells, and on circle cells a "center" child that holds markers.

#include <string>

#include "board/model/BoardTypes.h"

namespace game {

// Registers every cell template once; later calls do nothing.
void RegisterCellTemplates();

// Template names as the board's template fields call them.
std::string CellTemplateName(BoardDesign design, GridPos pos, int boardThemeIndex);
inline constexpr const char* kCircleDotTemplate = "cellPrefabCircleDot";

}  // namespace game
