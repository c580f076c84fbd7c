#pragma once
// One slot of the two-player level-slot table: its number and an easy, a medium and a hard level.

namespace game {

struct CsvFileParameter {
    int SlotNo = 0;
    int EasyLevelNo = 0;
    int MediumLevelNo = 0;
    int HardLevelNo = 0;

    bool operator==(const CsvFileParameter&) const = default;
};

}  // namespace game
