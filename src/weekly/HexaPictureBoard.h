#pragma once
// The hexagon picture board of the weekly challenge: one plain hexagon per visible piece, laid out
// twice (under the portrait and the landscape board parent), border lines on every open edge, the
// won days' groups filled with their window of the week's picture through the puzzle material, and
// the small preview of the day on show. The weekly screens mount it and give it their parents.

#include <functional>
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

namespace engine {
class Image;
}  // namespace engine

namespace game {

class HexaPictureBoard final : public engine::Component {
public:
    // How a screen draws the board. The weekly screen's is the default; the level-complete screen's
    // frame is shorter, sits higher and fits a smaller room, keeps each copy's overlay as the template
    // has it and adds no hint border.
    struct Look {
        int frameRowExtra = 1;
        engine::Vector2 fitArea{640, 530};
        engine::Vector2 rootPosition{0, 10};
        bool hideOverlay = true;
        bool hintBorder = true;
    };
    static Look LevelCompleteLook();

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
    Look look;
    // The day whose groups fade in when the board is built (0: none), and what is told when the fade
    // of one of its images ends (the image, and whether it is the portrait copy).
    int fadeDay = 0;
    std::function<void(engine::Image&, bool portrait)> onFadeEnded;

    // Reads the week's puzzle; a file that does not read leaves the board empty and logs one line.
    bool LoadPuzzle(std::string_view xmlPath);
    void SetPuzzle(WeeklyPuzzle puzzle);

    // The day's groups as one list, every record taking the group number of the first, then its box.
    void BuildOneDayList(int day);
    void GenerateGroupAndGrid(int rows, int cols);
    // Fills the group's visible pieces with their window of the picture; a selected group fades in.
    void FillHexaGrid(int groupNo, bool isSelectedGroup = false);
    void SetBevelEffect(int groupNo);
    void SetGroupInSmallGrid(engine::GameObject& holder);

    // Our own art where the scene gives none: the piece template (under `parent`, inactive) and the
    // three sprites.
    void MakeDefaultArt(engine::GameObject& parent);

    BoardConstants constants() const;

private:
    void PlaceCopy(engine::GameObject& parent, PieceDetails& piece, bool portrait);
    void FadeIn(engine::Image& image, bool portrait);
};

}  // namespace game
