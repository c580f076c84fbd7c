#pragma once
// One hexagon piece of a weekly picture puzzle: where it sits on the grid, its group, whether it is
// part of the picture, which of its six edges carry a bevel, its place on the board and its window
// into the picture, and the six neighbours found after a file is read. The same record serves the
// weekly screen, the weekly level-complete screen and the puzzle editor.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/objects/GameObject.h"

namespace game {

class PieceDetails {
public:
    int pieceId = 0;
    int groupId = 0;  // 0: in no group
    int rowId = 0;    // 0: top row
    int colId = 0;    // 0: leftmost column
    int obstacleId = 0;
    bool isVisible = true;
    bool topConnect = true;
    bool bottomConnect = true;
    bool topLeftConnect = true;
    bool bottomLeftConnect = true;
    bool topRightConnect = true;
    bool bottomRightConnect = true;
    bool isManuallySet = false;
    int ColliderId = -1;
    int setPieceId = -1;
    engine::Vector2 inGroupPosition;
    engine::Vector2 groupSize;
    engine::Vector2 originalPosition;
    engine::Vector2 matMainTextureScale;
    engine::Vector2 matMainTextureOffset;
    engine::Handle<engine::GameObject> blockTransform;
    engine::Handle<engine::GameObject> Photoshop_Overlay;
    bool setDone = false;

    // Links look into the board's own list and may be empty.
    std::vector<PieceDetails*> _AllAdjacentBlocks;
    PieceDetails* _LeftDownAdjacentBlock = nullptr;
    PieceDetails* _LeftUpperAdjacentBlock = nullptr;
    PieceDetails* _RightUpperAdjacentBlock = nullptr;
    PieceDetails* _RightDownAdjacentBlock = nullptr;
    PieceDetails* _UpAdjacentBlock = nullptr;
    PieceDetails* _DownAdjacentBlock = nullptr;

    void initUpAdjacentBlock(PieceDetails* b) { Link(_UpAdjacentBlock, b); }
    void initDownAdjacentBlock(PieceDetails* b) { Link(_DownAdjacentBlock, b); }
    void initLeftDownAdjacentBlock(PieceDetails* b) { Link(_LeftDownAdjacentBlock, b); }
    void initRightDownAdjacentBlock(PieceDetails* b) { Link(_RightDownAdjacentBlock, b); }
    void initLeftUpperAdjacentBlock(PieceDetails* b) { Link(_LeftUpperAdjacentBlock, b); }
    void initRightUpperAdjacentBlock(PieceDetails* b) { Link(_RightUpperAdjacentBlock, b); }

private:
    void Link(PieceDetails*& link, PieceDetails* b) {
        link = b;
        _AllAdjacentBlocks.push_back(b);
    }
};

// The board owns its pieces; links between them stay valid as the list grows.
using PieceList = std::vector<std::unique_ptr<PieceDetails>>;

}  // namespace game
