#pragma once
// The hexagon picture-puzzle editor: the author picks a picture from the images folder or the image
// server, builds a square board over it, hides pieces and marks obstacles, numbers groups by hand or
// lets the generator cut them, previews and places the bevelled groups, and saves numbered puzzle
// files in the levels folder. The text fields and toggles of its scene write straight into the fields
// below; the handlers read them.

#include <memory>
#include <string>
#include <vector>

#include "engine/codec/ImageData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/input/EventHandlers.h"
#include "engine/render/sprites/Sprite.h"
#include "weekly/PieceDetails.h"
#include "weekly/PuzzleGeometry.h"
#include "weekly/editor/GroupGenerator.h"

namespace game {

class Manager final : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    Manager() = default;
    // The editor owns its pieces; a copied scene builds its own board.
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // What the scene's fields and toggles hold.
    std::string pathForLevelsInp;
    std::string pathForImagesFolderInp;
    std::string pathForImagesInp;  // the picture's file name
    std::string pathForImageServerTxt;
    std::string levelNoSelectionInp;
    std::string gridSizeInp;
    std::string groupInp;
    bool colorHexaTgl = false;
    bool pathForImageSelectionLocalTgl = false;
    bool pathForImageSelectionServerTgl = false;
    bool manualSelectionTgl = false;
    bool obstacleSelectionTgl = false;
    bool hideOrShowTgl = false;
    bool weeklyLevelTgl = false;  // also write the seven days' group lists
    std::string showVisibleHexaCount;
    std::string showError;  // the status line; empty when hidden
    bool loadingShown = false;

    engine::Handle<engine::GameObject> parentTransform;       // the board
    engine::Handle<engine::GameObject> groupHolderTransform;  // the floating groups
    std::shared_ptr<engine::Sprite> hexaGon, grayBg, gridHexaGon, obstacleHexaGon;
    std::vector<std::shared_ptr<engine::Sprite>> colorHexaGon;

    int noOfManualGroups = 15;
    int noOfObstacles = 4;
    int currentSelectedObstacleNo = 1;
    std::string url;  // the image server's listing page
    int width = 136, height = 120;
    float offsetX = 102, offsetY = 60;
    bool isClickable = true;

    PieceList listOfPieces;  // piece id k at element k - 1
    std::vector<int> hideList;
    std::vector<std::string> allImagesPath;
    int currentSelectedImageId = 0;
    std::shared_ptr<engine::ImageData> selectedImageBg;  // the picture, resized to the board
    std::string selectedImageName;
    int currentSelectedGroupNo = 0;
    int totalGeneratedGroup = 0;
    int previousGridSize = 0;
    GroupGenerator generator;

    void Awake() override;

    // Controls.
    void OnPathForLevelsToggleCheck();
    void OnPathForImagesFolderToggleCheck();
    void OnPathForImagesSelectionLocalCheck();
    void OnPathForImagesSelectionServerCheck();
    void OnPreviousImageSelect() { StepImage(-1); }
    void OnNextImageSelect() { StepImage(1); }
    void OnGridSizeSelectionCheck();
    void OnGroupSelectionCheck();
    void OnGenerateButtonPressed();
    void OnResetButtonPressed();
    void OnSaveButtonPressed();
    void OnLoadButtonPressed();
    void OnLevelSelect(bool nextLevel);
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    // Taps on a board object by name, as the pointer handlers do.
    void PressOn(engine::GameObject& target, bool dragging);
    void ReleaseOn(engine::GameObject& target, bool dragging);

    // Checks; a failure goes on the status line.
    bool FunctionForShowContentOnPathForLevel();
    bool FunctionForShowContentOnPathForImageFolder();
    bool FunctionForShowContentOnPathForImage(const std::string& name);
    int FunctionForShowGridSelection(bool rebuild);

    void RemoveMaingridAndGroupGenerate();
    engine::Routine CreateNewFromServerAndLocal(int row, int col);
    void CreateNewPuzzle(int row, int col);
    void ShowWithBevel(int groupNo);
    void FillHexaGrid(int groupNo);
    void LoadHexaPuzzle(const std::string& levelNo);
    void GenerateGroupAndGrid();
    engine::Routine StartDownload();

    int VisibleCount() const;

private:
    void ShowStatus(const std::string& message);
    void HideStatus() { showError.clear(); }
    void StepImage(int step);
    void Rebuild(int size);
    void MakePieceObject(PieceDetails& piece, engine::Vector2 position);
    engine::GameObject* BoardObject(int id) const;
    std::shared_ptr<engine::Sprite> PictureSprite() const;
    std::shared_ptr<engine::Sprite> GroupColour(int groupNo) const;
    void SetPieceText(int id, const std::string& text);
    BoardConstants constants() const;

    int buildSerial_ = 0;  // a build still waiting for its picture adds nothing to a newer board
    std::shared_ptr<engine::Sprite> pictureSprite_;
};

}  // namespace game
