#pragma once
// The cell templates of the four board designs, drawn from shapes: a background "bg", one wall child per
// side ("Left", "Right", "Up", "Down", "UpRight", "RightDown", "DownLeft", "LeftUp", "Up2"), trail pieces
// "lineL" ... on hexagon and triangle cells, and on circle cells a "center" child that holds markers.

#include "board/geometry/CellTemplateNames.h"

namespace game {

// Registers every cell template once, under the names CellTemplateName gives; later calls do nothing.
void RegisterCellTemplates();

}  // namespace game
