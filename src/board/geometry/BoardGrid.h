#pragma once
// The board on screen: one cell object per cell of a MazeBoard, made from the design's template, fitted to
// the screen for both orientations, with the wall objects mirroring the model's walls. The model decides;
// this only shows it.

#include <array>
#include <functional>
#include <vector>

#include "board/geometry/BoardLayout.h"
#include "board/model/MazeBoard.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/objects/GameObject.h"

namespace game {

// The tag of every object the board's wall pass draws.
inline constexpr const char* kWallPassTag = "RenderTexture";

// The scene objects of one cell.
struct CellView {
    engine::Handle<engine::GameObject> cellObject;
    engine::Handle<engine::GameObject> cellRoot;  // the cell object, or its "center" child on circle boards
    std::array<engine::Handle<engine::GameObject>, kSideCount> walls;
    std::array<engine::Handle<engine::GameObject>, kSideCount> lines;
    engine::Handle<engine::GameObject> bg;  // the cell's floor, moved under "CELLBG"
};

// What the layout needs from the screen around the board.
struct BoardScreen {
    engine::GameObject* parentTransform = nullptr;  // the board's root on screen
    engine::GameObject* mainGridPanel = nullptr;    // its parent holds "CELLBG", "BORDERBG" and "CORNERBG"
    engine::Vector2 mainContentSize{1080, 1920};    // the screen area the board must fit
    engine::Vector2 referenceResolution{1080, 1920};
    bool extraTall = false;
    bool multiplayer = false;
    bool creator = false;
    // What the HUD, the safe area and a margin leave free around the board, per orientation, and where
    // the board's root sits from the area's middle (it moves for the banner).
    BoardReserve reserveP;
    BoardReserve reserveL;
    LocalPoint rootOffsetP;
    LocalPoint rootOffsetL;
    // Objects that follow the board's placement in both orientations, when the screen has them.
    engine::GameObject* IceRoot = nullptr;
    engine::GameObject* EnemyPathRoot = nullptr;
};

class BoardGrid {
public:
    // How many columns and rows a Fill level gains on this screen; pass to the level load.
    static std::pair<int, int> FillGrowthFor(const BoardScreen& screen, BoardDesign design, int columns,
                                             int rows, int boardThemeIndex);

    // Registers the cell templates before the first cells are made. They are built with the board's
    // shapes above the grid, so the start-up wiring supplies it; none: they must be registered already.
    static inline std::function<void()> EnsureCellTemplates;

    // Clears the previous board's objects and builds the cells of `board` (already built and loaded).
    void CreateLayout(const MazeBoard& board, const BoardScreen& screen);
    // The same in steps, for a board too large to build in one frame: BeginLayout fits the board and makes
    // its holders, BuildCells makes up to `count` more cells (true once every cell is made), FinishLayout
    // centres the board and shows its walls. While cells are still being made their holders stay switched
    // off, so the half-built board is neither laid out nor drawn; FinishLayout switches them on.
    void BeginLayout(const MazeBoard& board, const BoardScreen& screen, bool holdersOff);
    bool BuildCells(const MazeBoard& board, std::size_t count);
    void FinishLayout(const MazeBoard& board, const BoardScreen& screen);
    // After a FinishLayout that kept the holders off: switches the next one on (each costs a whole layout
    // and drawing of its part of the board, so a large board shows them a frame apart). True once all are.
    bool ShowNextHolder();
    // True from BeginLayout until the cells are made and every holder shows.
    bool building() const { return building_ || holdersOff_; }
    // Shows every wall the model has standing and hides the open ones and those of masked cells.
    void SyncWalls(const MazeBoard& board);
    // Scales and positions for both orientations: the board's own fit to the screen area, then kept
    // inside what the HUD and the safe area leave free. True when either changed.
    bool Fit(const MazeBoard& board, const BoardScreen& screen);
    // Scale and position for the orientation.
    void ApplyOrientation(bool landscape);
    void Clear();

    const CellView* View(const Cell& c) const;
    engine::GameObject* cellBG() const { return cellBG_.get(); }
    engine::GameObject* mazeParent() const { return mazeParent_.get(); }

    CellMetrics metrics;
    BoardExtents extents;
    BoardScales scales;
    BoardPositions positions;
    BoardReach reach;
    float PlayerSpeed = 0.07f;

private:
    engine::GameObject& Auxiliary(engine::GameObject& parent, const char* name, int siblingIndex);
    void GenerateCell(const MazeBoard& board, const Cell& cell, LocalPoint pos);
    void GenerateCellCirculer(const MazeBoard& board, const Cell* cell);
    void MoveBackgroundChildren(engine::GameObject& cellObject, CellView& view);
    void CopyPlacementToFollowers() const;
    void RecordWalls(const MazeBoard& board, const Cell& cell, CellView& view);
    static void SyncCellWalls(const Cell& cell, CellView& view);
    void CopyPlacement(engine::GameObject* target) const;

    engine::Handle<engine::GameObject> parentTransform_;
    engine::Handle<engine::GameObject> cellBG_;
    engine::Handle<engine::GameObject> borderBG_;
    engine::Handle<engine::GameObject> cornerBG_;
    engine::Handle<engine::GameObject> mazeParent_;
    engine::Handle<engine::GameObject> iceRoot_;
    engine::Handle<engine::GameObject> enemyPathRoot_;
    std::vector<CellView> views_;  // by cell index
    int boardThemeIndex_ = 0;
    std::size_t nextCell_ = 0;  // the next of board.allCells() to make while building
    bool building_ = false;
    bool holdersOff_ = false;
};

}  // namespace game
