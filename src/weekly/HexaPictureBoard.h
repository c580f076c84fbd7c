#pragma once
// The hexagon picture board of the weekly challenge: one plain hexagon per visible piece, laid out
// twice (under the portrait and the landscape board parent), border lines on every open edge, the
// won days' groups filled with their window of the week's picture through the puzzle material, and
// the small preview of the day on show. The weekly screens mount it and give it their parents.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"
#include "engine/render/sprites/Sprite.h"
#include "weekly/PieceDetails.h"
#include "weekly/PuzzleGeometry.h"
#include "weekly/WeeklyPuzzleFile.h"

namespace game {

class HexaPictureBoard final : public engine::Component {
public:
    HexaPictureBoard() = default;
    // The board owns its pieces; a copied screen reads its week again.
    HexaPictureBoard(const HexaPictureBoard&) = delete;
    HexaPictureBoard& operator=(const HexaPictureBoard&) = delete;

    PieceList listOfPieces;
    std::vector<PieceDetails*> oneDayList;
    std::vector<std::vector<int>> weeklyLevelsList;
    int TotalRowCount = PuzzleGeometry::kNeighbourBound;
    int TotalColumnCount = PuzzleGeometry::kNeighbourBound;
    int currRow = 0;
    int currCol = 0;
    int totalGeneratedGroup = 0;
    bool hasGrid = false;
    int width = 136;
    int height = 120;
    float offsetX = 102;
    float offsetY = 60;
    engine::Handle<engine::GameObject> parentTransform_P;
    engine::Handle<engine::GameObject> parentTransform_L;
    float parentTransformScale = 1;
    engine::Handle<engine::GameObject> Photoshop_Overlay;  // template of one board piece
    std::string puzzleShader;
    std::shared_ptr<engine::Sprite> hexaGon;
    std::shared_ptr<engine::Sprite> greenHexagon;
    std::shared_ptr<engine::Sprite> normalHexagon;
    std::shared_ptr<engine::Sprite> selectedImageBg;

    // Reads the week's puzzle; a file that does not read leaves the board empty and logs one line.
    bool LoadPuzzle(std::string_view xmlPath);
    void SetPuzzle(WeeklyPuzzle puzzle);

    // The day's groups as one list, every record taking the group number of the first, then its box.
    void BuildOneDayList(int day);
    void GenerateGroupAndGrid(int rows, int cols);
    void FillHexaGrid(int groupNo);
    void SetBevelEffect(int groupNo);
    void SetGroupInSmallGrid(engine::GameObject& holder);

    // Our own art where the scene gives none: the piece template (under `parent`, inactive) and the
    // three sprites.
    void MakeDefaultArt(engine::GameObject& parent);

    BoardConstants constants() const;

private:
    void PlaceCopy(engine::GameObject& parent, PieceDetails& piece, bool portrait);
};

}  // namespace game
