#pragma once
// Small helpers shared by the board tests: level texts built in place and quick board checks.

#include <string>
#include <vector>

#include "board/level/LevelLoader.h"
#include "board/model/MazeBoard.h"

namespace boardtest {

// A level document with every cell of a columns x rows board listed as closed, plus extra elements.
inline std::string ClosedLevel(int columns, int rows, const std::string& extra, int mazeType = 0) {
    std::string xml = "<Level><MazeType>" + std::to_string(mazeType) + "</MazeType><Maze>";
    for (int c = 0; c < columns; ++c) {
        xml += "<Column>";
        for (int r = 0; r < rows; ++r) xml += (r ? "," : "") + std::string("11111111");
        xml += "</Column>";
    }
    return xml + "</Maze>" + extra + "</Level>";
}

inline std::string StartEnd(const std::string& start = "1,1", const std::string& end = "2,1") {
    return "<StartPoint>" + start + "</StartPoint><EndPoint>" + end + "</EndPoint>";
}

inline engine::Result<game::MazeBoard> Load(const std::string& xml, game::LevelLoadOptions options = {},
                                            std::uint32_t seed = 1) {
    engine::RandomSource random(seed);
    return game::LoadLevelText(xml, options, random);
}

// Wall records whose passage is open.
inline int OpenPassages(const game::MazeBoard& board) {
    int open = 0;
    for (const game::Wall& w : board.AllWalls) open += w.IsOpen() ? 1 : 0;
    return open;
}

}  // namespace boardtest
