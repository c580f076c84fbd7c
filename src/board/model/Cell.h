#pragma once
// One maze cell: its grid position, its eight side slots (wall piece, line piece, neighbour link and wall
// index) and the ice and mask flags.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/model/BoardTypes.h"
#include "board/model/WallObject.h"

namespace game {

class Cell;

// A cell's present neighbours, kept inside the cell: a cell has at most one a side, so a board of ten
// thousand cells builds without an allocation a cell. Reads like the vector it replaces.
class CellLinks {
public:
    Cell* const* begin() const { return items_.data(); }
    Cell* const* end() const { return items_.data() + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Cell* operator[](std::size_t i) const { return items_[i]; }
    // A ninth link has no side to sit on and is not kept.
    void push_back(Cell* c) {
        if (count_ < items_.size()) items_[count_++] = c;
    }
    void clear() { count_ = 0; }
    void reserve(std::size_t /*count*/) {}

private:
    std::array<Cell*, kSideCount> items_{};
    std::uint8_t count_ = 0;
};

class Cell {
public:
    Cell() = default;
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    // The fields every search reads come first, so a cell's working set shares as few cache lines as it can.
    std::array<WallObject, kSideCount> wallPieces{};  // meaningful only where hasWall is set
    std::array<bool, kSideCount> hasWall{};           // false: the cell has no side there
    int index = -1;  // place in its board's creation order, for per-cell tables instead of hash sets
    std::int32_t cellType = 0;  // 0 open, 1 masked (a hole)
    bool isIce = false;
    std::array<Cell*, kSideCount> neighbours{};
    std::array<std::int32_t, kSideCount> AllWallIndex{};  // by Side; 0 until the board registers walls
    CellLinks AdjecentCells;  // present neighbours in the order U, R, D, L, UR, RD, DL, LU

    GridPos gridPos;
    std::string DngnId;
    std::array<std::optional<WallObject>, kSideCount> lines;  // trail pieces of hexagon and triangle cells
    std::int32_t Weight = 0;
    std::int32_t AdjacentsOpened = 0;

    // Gives the cell a wall piece on that side (standing).
    void AddWall(Side s) {
        hasWall[SlotIndex(s)] = true;
        wallPieces[SlotIndex(s)] = WallObject{};
    }

    WallObject* wall(Side s) { return hasWall[SlotIndex(s)] ? &wallPieces[SlotIndex(s)] : nullptr; }
    const WallObject* wall(Side s) const {
        return hasWall[SlotIndex(s)] ? &wallPieces[SlotIndex(s)] : nullptr;
    }
    Cell* neighbour(Side s) const { return neighbours[SlotIndex(s)]; }
    std::int32_t wallIndex(Side s) const { return AllWallIndex[SlotIndex(s)]; }

    // A side is open only when its wall piece exists and is switched off; a missing piece is closed.
    bool IsOpen(Side s) const { return hasWall[SlotIndex(s)] && !wallPieces[SlotIndex(s)].active; }
    bool IsMasked() const { return cellType == 1; }

    WallObject* wallL() { return wall(Side::L); }
    WallObject* wallR() { return wall(Side::R); }
    WallObject* wallU() { return wall(Side::U); }
    WallObject* wallD() { return wall(Side::D); }
    WallObject* wallUR() { return wall(Side::UR); }
    WallObject* wallRD() { return wall(Side::RD); }
    WallObject* wallDL() { return wall(Side::DL); }
    WallObject* wallLU() { return wall(Side::LU); }

    Cell* CellU() const { return neighbour(Side::U); }
    Cell* CellR() const { return neighbour(Side::R); }
    Cell* CellD() const { return neighbour(Side::D); }
    Cell* CellL() const { return neighbour(Side::L); }
    Cell* CellUR() const { return neighbour(Side::UR); }
    Cell* CellRD() const { return neighbour(Side::RD); }
    Cell* CellDL() const { return neighbour(Side::DL); }
    Cell* CellLU() const { return neighbour(Side::LU); }

    std::int32_t AllWallIndexU() const { return wallIndex(Side::U); }
    std::int32_t AllWallIndexD() const { return wallIndex(Side::D); }
    std::int32_t AllWallIndexL() const { return wallIndex(Side::L); }
    std::int32_t AllWallIndexR() const { return wallIndex(Side::R); }
    std::int32_t AllWallIndexUR() const { return wallIndex(Side::UR); }
    std::int32_t AllWallIndexRD() const { return wallIndex(Side::RD); }
    std::int32_t AllWallIndexDL() const { return wallIndex(Side::DL); }
    std::int32_t AllWallIndexLU() const { return wallIndex(Side::LU); }
};

}  // namespace game
