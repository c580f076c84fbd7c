/*
 * Drives the level editor screen: it builds a board of piece objects over a picture or in plain
 * colours, lets taps hide, number or mark pieces, has the generator cut the rest into groups, and
 * saves or loads the level. listOfPieces holds the board's data and hideList the ids of its hidden
 * pieces; both are emptied before a board is built or loaded. Scene objects are found again by
 * name, a piece by its id and a floating group by "Group_" and its number. Building may wait for a
 * download, so buildSerial_ tells a resumed routine whether its board is still wanted.
 */
#include "weekly/editor/Manager.h"

#include <algorithm>

#include "engine/codec/JpegEncoder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/net/Http.h"
#include "engine/render/Material.h"
#include "engine/render/PuzzleShader.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "weekly/editor/EditorBoard.h"
#include "weekly/editor/EditorChecks.h"
#include "weekly/editor/GroupBevel.h"
#include "weekly/editor/ImageListing.h"
#include "weekly/editor/PuzzleEditorFiles.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

engine::RectTransform& Rect(GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? *rect : object.AddComponent<engine::RectTransform>();
}

// Walks from the last child to the first, so that removing one does not shift the indices still to
// be visited.
void DestroyChildren(GameObject* parent) {
    if (!parent) return;
    for (int i = parent->childCount() - 1; i >= 0; --i)
        if (GameObject* child = parent->GetChild(i)) engine::DestroyImmediate(*child);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Number 4 has no case of its own and takes the default, grey on a colour board and white on a
// picture board. Both callers that pass a piece's own number leave out anything above 4.
engine::Color ObstacleColour(int number, bool colourMode) {
    switch (number) {
        case 1: return {1, 0, 0, 1};
        case 2: return {0, 1, 0, 1};
        case 3: return {0, 0, 1, 1};
        default: return colourMode ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color(1, 1, 1, 1);
    }
}

// Copies the picture into a new bitmap, four bytes to a pixel: pixel 2 reads bytes 8 to 11. The
// sprite therefore does not depend on the ImageData afterwards.
std::shared_ptr<engine::Sprite> SpriteOf(const engine::ImageData& image, const std::string& name) {
    auto bitmap = std::make_shared<engine::Bitmap>(image.width(), image.height());
    const engine::Bytes& rgba = image.rgba();
    auto& pixels = bitmap->pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]};
    bitmap->Touch();
    return std::make_shared<engine::Sprite>(name, std::move(bitmap));
}

}  // namespace

void Manager::Awake() {}

BoardConstants Manager::constants() const {
    BoardConstants c;
    c.width = width;
    c.height = height;
    c.offsetX = offsetX;
    c.offsetY = offsetY;
    return c;
}

void Manager::ShowStatus(const std::string& message) {
    showError = message;
    engine::Log::Error(message);
}

// Works from the grid size field, not from listOfPieces, so the field has to describe the board on
// screen. Size 5 with three hidden pieces gives 25 - 3 = 22.
int Manager::VisibleCount() const {
    const int size = EditorChecks::NumberOrZero(gridSizeInp);
    return size * size - static_cast<int>(hideList.size());
}

bool Manager::FunctionForShowContentOnPathForLevel() {
    if (auto ok = EditorChecks::LevelsFolder(pathForLevelsInp); !ok) {
        ShowStatus(ok.error());
        return false;
    }
    // Runs each time the folder passes its check, so saving, loading and stepping between levels
    // all convert names before they touch a level file.
    for (const std::string& line : PuzzleEditorFiles::ConvertOlderNames(pathForLevelsInp))
        engine::Log::Warning(line);
    return true;
}

bool Manager::FunctionForShowContentOnPathForImageFolder() {
    if (auto ok = EditorChecks::ImagesFolder(pathForImagesFolderInp); !ok) {
        ShowStatus(ok.error());
        return false;
    }
    return true;
}

bool Manager::FunctionForShowContentOnPathForImage(const std::string& name) {
    if (auto ok = EditorChecks::ImageFile(pathForImagesFolderInp, name); !ok) {
        ShowStatus(ok.error());
        return false;
    }
    return true;
}

// Returns the checked grid size, or -1 after showing why it was refused; callers compare with 3 or
// 4 and so stop on -1 too. With `rebuild` set, a new board starts only if the size differs from
// the last accepted one. Callers that build or draw the board themselves pass false, which avoids
// a second build.
int Manager::FunctionForShowGridSelection(bool rebuild) {
    auto size = EditorChecks::GridSize(gridSizeInp);
    if (!size) {
        ShowStatus(size.error());
        return -1;
    }
    if (rebuild && *size != previousGridSize) Rebuild(*size);
    previousGridSize = *size;
    return *size;
}

void Manager::OnPathForLevelsToggleCheck() {
    HideStatus();
    FunctionForShowContentOnPathForLevel();
}

void Manager::OnPathForImagesFolderToggleCheck() {
    HideStatus();
    FunctionForShowContentOnPathForImageFolder();
}

void Manager::OnPathForImagesSelectionLocalCheck() {
    HideStatus();
    // The index goes back to 0 together with the list, because later code uses it to index
    // allImagesPath without checking its range. If the folder check fails, the list stays empty
    // and StepImage does nothing.
    allImagesPath.clear();
    currentSelectedImageId = 0;
    pathForImageSelectionLocalTgl = true;
    pathForImageSelectionServerTgl = false;
    if (!FunctionForShowContentOnPathForImageFolder()) return;
    if (auto names = engine::Files::List(pathForImagesFolderInp, engine::Files::Kind::Files))
        for (const std::string& name : *names) allImagesPath.push_back(pathForImagesFolderInp + "/" + name);
}

void Manager::OnPathForImagesSelectionServerCheck() {
    HideStatus();
    allImagesPath.clear();
    currentSelectedImageId = 0;
    pathForImageSelectionLocalTgl = false;
    pathForImageSelectionServerTgl = true;
    StartCoroutine(StartDownload());
}

// Fetches the listing page without blocking the editor and fills allImagesPath only after a good
// reply. The first picture's name goes into the server field, matching the index 0 that the caller
// set. A page without usable links leaves the list empty and the field unchanged.
engine::Routine Manager::StartDownload() {
    loadingShown = true;
    auto op = engine::Http::Send({.url = url, .timeoutSeconds = 30, .maxBodyBytes = ImageListing::kMaxPageBytes});
    co_await op;
    if (!op->ok()) {
        engine::Log::Warning("image listing " + url + ": " + op->error());
        co_return;  // the loading indicator stays until Reset
    }
    const std::string page = op->Text();
    co_await engine::WaitForSeconds{1.0f};
    allImagesPath = ImageListing::PictureAddresses(page, url);
    if (!allImagesPath.empty()) pathForImageServerTxt = ImageListing::NameOf(allImagesPath.front());
    loadingShown = false;
}

// Moves the selection and stops at both ends instead of wrapping. With five pictures and index 4,
// a step of 1 stays at 4: the name field is refreshed, but the board is not rebuilt, so hidden
// pieces and group numbers survive.
void Manager::StepImage(int step) {
    HideStatus();
    if (allImagesPath.empty()) return;
    const int last = static_cast<int>(allImagesPath.size()) - 1;
    const int moved = std::clamp(currentSelectedImageId + step, 0, last);
    const bool changed = moved != currentSelectedImageId;
    currentSelectedImageId = moved;
    const std::string name = ImageListing::NameOf(allImagesPath[static_cast<std::size_t>(moved)]);
    if (pathForImageSelectionLocalTgl) pathForImagesInp = name;
    if (pathForImageSelectionServerTgl) pathForImageServerTxt = name;
    if (!changed) return;
    const int size = FunctionForShowGridSelection(false);
    if (size >= 4) {
        // Dropped before the rebuild, so a fetch or decode that fails cannot bring back the
        // previous picture under the new selection.
        selectedImageBg.reset();
        Rebuild(size);
    }
}

void Manager::OnGridSizeSelectionCheck() {
    HideStatus();
    FunctionForShowGridSelection(true);
}

// Rebuilds even when the size is unchanged, unlike OnGridSizeSelectionCheck, and so discards the
// current hidden pieces and groups.
void Manager::OnGenerateButtonPressed() {
    HideStatus();
    const int size = FunctionForShowGridSelection(false);
    if (size <= 3) return;
    selectedImageBg.reset();
    Rebuild(size);
}

void Manager::OnResetButtonPressed() {
    HideStatus();
    loadingShown = false;
    RemoveMaingridAndGroupGenerate();
}

void Manager::Rebuild(int size) {
    RemoveMaingridAndGroupGenerate();
    StartCoroutine(CreateNewFromServerAndLocal(size, size));
}

void Manager::RemoveMaingridAndGroupGenerate() {
    // Raising the serial makes a board routine that is still waiting for its download give up when
    // it resumes; otherwise it would fill the board that has just been cleared.
    ++buildSerial_;
    DestroyChildren(groupHolderTransform.get());
    DestroyChildren(parentTransform.get());
    hideList.clear();
    listOfPieces.clear();
}

// Gets the picture, scales it to the board's pixel size and then creates the pieces. The server
// branch downloads the selected address, while the local branch reads the named file; both limit
// the bytes read and the pixels decoded. The serial is taken at the start and compared after the
// wait, so of several overlapping requests only the latest builds.
engine::Routine Manager::CreateNewFromServerAndLocal(int row, int col) {
    const int serial = ++buildSerial_;
    const int w = EditorBoard::PictureWidth(col, constants());
    const int h = EditorBoard::PictureHeight(row, constants());
    if (pathForImageSelectionServerTgl) {
        if (!allImagesPath.empty()) {
            // Copied before the wait, because allImagesPath may be cleared or replaced while the
            // download is running.
            const std::string address = allImagesPath[static_cast<std::size_t>(currentSelectedImageId)];
            auto op = engine::Http::Send({.url = address, .timeoutSeconds = 60,
                                          .maxBodyBytes = ImageListing::kMaxPictureBytes});
            co_await op;
            if (serial != buildSerial_) co_return;  // a newer board was asked for meanwhile
            auto image = op->ok() ? engine::ImageData::DecodeBounded(op->Data(), ImageListing::kMaxPicturePixels)
                                  : engine::Result<engine::ImageData>(engine::Fail(op->error()));
            if (!image) {
                engine::Log::Error("Error");
                engine::Log::Warning(address + ": " + image.error());
            } else {
                selectedImageBg = std::make_shared<engine::ImageData>(std::move(*image));
                selectedImageName = ImageListing::NameOf(address);
            }
        }
        // Outside the download block, so with an empty address list a picture that is already held
        // is still scaled to the new board.
        if (selectedImageBg)
            selectedImageBg = std::make_shared<engine::ImageData>(EditorBoard::BilinearResize(*selectedImageBg, w, h));
    } else if (!pathForImagesInp.empty() && EditorChecks::ImageFile(pathForImagesFolderInp, pathForImagesInp)) {
        auto bytes = engine::Files::ReadBytes(pathForImagesFolderInp + "/" + pathForImagesInp,
                                              ImageListing::kMaxPictureBytes);
        auto image = bytes ? engine::ImageData::DecodeBounded(*bytes, ImageListing::kMaxPicturePixels)
                           : engine::Result<engine::ImageData>(engine::Fail(bytes.error()));
        if (image) {
            selectedImageBg = std::make_shared<engine::ImageData>(EditorBoard::BilinearResize(*image, w, h));
            selectedImageName = pathForImagesInp;
        } else {
            engine::Log::Warning(pathForImagesInp + ": " + image.error());
        }
    } else if (!pathForImagesInp.empty()) {
        FunctionForShowContentOnPathForImage(pathForImagesInp);
    }
    if (serial != buildSerial_) co_return;
    // A colour board needs no picture. A picture board without one is not built, and the user is
    // asked to select an image.
    if (colorHexaTgl || selectedImageBg) {
        CreateNewPuzzle(row, col);
    } else {
        ShowStatus("Please Select image for create level");
    }
}

std::shared_ptr<engine::Sprite> Manager::PictureSprite() const {
    if (!selectedImageBg) return nullptr;
    return SpriteOf(*selectedImageBg, selectedImageName);
}

// Creates one piece's object under the board, with a text label as its child. Object and label are
// both named after the piece id, and BoardObject, SetPieceText and PressOn rely on those names.
// Without a board object nothing is created.
void Manager::MakePieceObject(PieceDetails& piece, Vector2 position) {
    GameObject* board = parentTransform.get();
    if (!board) return;
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    GameObject& object = GameObject::Create(std::to_string(piece.pieceId), board);
    engine::RectTransform& rect = Rect(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    auto& image = object.AddComponent<engine::Image>();
    GameObject& label = GameObject::Create(std::to_string(piece.pieceId), &object);
    Rect(label).SetSizeDelta(size);
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 70;
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = 70;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = engine::Color(0, 0, 0, 1);
    // The label covers the whole piece, so it must not catch the pointer; the press has to land on
    // the piece's own object, which carries the Image that PressOn looks for.
    text.raycastTarget = false;
    // Colour pieces end here without a material of their own, which is why later code tests
    // colorHexaTgl or a null material before setting shader values.
    if (colorHexaTgl) {
        image.sprite = gridHexaGon;
        return;
    }
    // Each piece gets its own material, since its texture scale, offset, alpha and obstacle values
    // are set separately. All of them share the one picture texture, and scale and offset choose
    // the part that a piece shows.
    auto material = std::make_shared<engine::Material>(engine::PuzzleShader::kName);
    if (pictureSprite_) material->SetTexture("_MainTex", pictureSprite_->texture());
    if (hexaGon) material->SetTexture("_MarkTex", hexaGon->texture());
    material->SetTextureScale("_MainTex", piece.matMainTextureScale);
    material->SetTextureOffset("_MainTex", piece.matMainTextureOffset);
    image.material = material;
}

void Manager::CreateNewPuzzle(int row, int col) {
    HideStatus();
    const BoardConstants c = constants();
    const float s = EditorBoard::BoardScale(row, col, c);
    if (GameObject* board = parentTransform.get()) {
        Rect(*board).SetSizeDelta(EditorBoard::BoardRect(row, col, c));
        board->transform().localScale = engine::Vector3{s, s, 1};
    }
    // Has to come before the loop, because MakePieceObject takes its texture from pictureSprite_.
    pictureSprite_ = PictureSprite();
    listOfPieces = EditorBoard::CreatePieces(row, col, colorHexaTgl, c);
    for (const auto& piece : listOfPieces)
        MakePieceObject(*piece, EditorBoard::DrawnPosition(piece->originalPosition, row, s, c));
    showVisibleHexaCount = std::to_string(row * col - static_cast<int>(hideList.size()));
}

GameObject* Manager::BoardObject(int id) const {
    GameObject* board = parentTransform.get();
    return board ? board->FindChild(std::to_string(id)) : nullptr;
}

// Finds the label through the piece id, used once for the object and once for its child. An empty
// value clears the number, and a missing object or label is ignored.
void Manager::SetPieceText(int id, const std::string& value) {
    GameObject* object = BoardObject(id);
    if (!object) return;
    if (GameObject* label = object->FindChild(std::to_string(id))) {
        label->SetActive(true);
        if (auto* text = label->GetComponent<engine::Text>()) text->text = value;
    }
}

// Colours repeat when there are more groups than sprites: with six sprites, group 8 takes index 2,
// the same as group 2. An empty list falls back to the plain grid sprite, which also avoids a
// division by zero.
std::shared_ptr<engine::Sprite> Manager::GroupColour(int groupNo) const {
    if (colorHexaGon.empty()) return gridHexaGon;
    return colorHexaGon[static_cast<std::size_t>(groupNo) % colorHexaGon.size()];
}

// Decides what a press means from the target's name and the active toggles. Floating groups are
// handled first, then manual numbering, then hiding and showing, so manual numbering wins if both
// toggles are on. A target whose name gives no known piece id is ignored.
void Manager::PressOn(GameObject& target, bool dragging) {
    const std::string name = target.name();
    auto* image = target.GetComponent<engine::Image>();
    // A floating group is an invisible image without a material; tapping it places the group.
    if (name.find("Group_") != std::string::npos) {
        if (!image || !image->material.get()) ReleaseOn(target, dragging);
        return;
    }
    if (!image) return;
    const int id = EditorChecks::NumberOrZero(name);
    PieceDetails* piece = GroupBevel::PieceById(listOfPieces, id);
    if (id <= 0 || !piece) return;
    if (manualSelectionTgl) {
        if (Contains(hideList, id)) return;
        // Group number 0 works as an eraser: it removes the number, the hand-set mark and the
        // text. Hidden pieces are refused above, so they cannot be given a number here.
        piece->groupId = currentSelectedGroupNo;
        piece->isManuallySet = currentSelectedGroupNo != 0;
        SetPieceText(id, currentSelectedGroupNo != 0 ? std::to_string(currentSelectedGroupNo) : "");
        return;
    }
    if (!hideOrShowTgl) return;
    // Null on a colour board, where MakePieceObject adds no material; the branches below depend on
    // that.
    engine::Material* material = image->material.get().get();
    if (Contains(hideList, id)) {
        hideList.erase(std::remove(hideList.begin(), hideList.end(), id), hideList.end());
        piece->isVisible = true;
        if (obstacleSelectionTgl) {
            piece->obstacleId = 0;
            if (colorHexaTgl) {
                image->sprite = gridHexaGon;
                image->color = engine::Color::white();
            } else if (material) {
                material->SetFloat("_Obstacle", 0);
            }
        }
    } else {
        // hideList and isVisible must change together, since counting uses the list while drawing
        // and placing groups use the flag. The hand-set mark is dropped, but groupId keeps its old
        // value, so code that collects a group has to test isVisible as well.
        hideList.push_back(id);
        piece->isVisible = false;
        piece->isManuallySet = false;
        SetPieceText(id, "");
        if (obstacleSelectionTgl) {
            piece->obstacleId = currentSelectedObstacleNo;
            const bool known = currentSelectedObstacleNo >= 1 && currentSelectedObstacleNo <= 4;
            if (colorHexaTgl) {
                image->sprite = obstacleHexaGon;
                if (known) image->color = ObstacleColour(currentSelectedObstacleNo, true);
            } else if (material) {
                material->SetFloat("_Obstacle", 1);
                if (known) material->SetColor("_Color", ObstacleColour(currentSelectedObstacleNo, false));
            }
        }
    }
    showVisibleHexaCount = std::to_string(VisibleCount());
    // An obstacle stays drawn in its own look, so the transparency switch below is only for pieces
    // that are simply hidden or shown.
    if (obstacleSelectionTgl) return;
    if (colorHexaTgl) {
        // Each press flips between shown and hidden: alpha 1 becomes 0, and alpha 0 becomes 1. The
        // material branch does the same, taking 1 when no alpha has been set.
        image->color = engine::Color(1, 1, 1, 1 - image->color.a);
    } else if (material) {
        material->SetFloat("_Alpha", 1 - material->GetFloat("_Alpha", 1));
    }
}

// Places the floating group named by the target. For "Group_12" the text after the six-character
// prefix gives 12. The end of a drag is ignored, so moving a group does not place it, and a number
// of 0 or less is refused.
void Manager::ReleaseOn(GameObject& target, bool dragging) {
    const std::string name = target.name();
    const auto at = name.find("Group_");
    if (at == std::string::npos || dragging) return;
    const int groupNo = EditorChecks::NumberOrZero(name.substr(at + 6));
    if (groupNo > 0) FillHexaGrid(groupNo);
}

void Manager::OnPointerDown(engine::PointerEventData& data) {
    HideStatus();
    if (GameObject* target = data.pointerCurrentRaycast.gameObject) PressOn(*target, data.dragging);
}

void Manager::OnPointerUp(engine::PointerEventData& data) {
    if (GameObject* target = data.pointerCurrentRaycast.gameObject) ReleaseOn(*target, data.dragging);
}

// Checks the requested count and the grid size before touching anything, so a refused request
// leaves the floating groups and the board as they were. After that it removes the old groups,
// clears the numbers, runs the generator and shows each new group.
void Manager::OnGroupSelectionCheck() {
    HideStatus();
    auto count = EditorChecks::GroupRequest(groupInp, listOfPieces, VisibleCount());
    if (!count) {
        ShowStatus(count.error());
        return;
    }
    const int size = FunctionForShowGridSelection(false);
    if (size <= 3 || !isClickable) return;
    isClickable = false;
    DestroyChildren(groupHolderTransform.get());
    // The board goes grey until its groups are placed again.
    for (const auto& piece : listOfPieces) {
        // Only the text on screen is cleared here; groupId and the hand-set marks stay in the
        // pieces for the generator to read.
        SetPieceText(piece->pieceId, "");
        GameObject* object = BoardObject(piece->pieceId);
        auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
        if (auto* material = image ? image->material.get().get() : nullptr; material && grayBg)
            material->SetTexture("_MainTex", grayBg->texture());
    }
    const GroupGenerationResult result =
        generator.Generate(listOfPieces, hideList, size, *count, engine::Random::Shared());
    // Restored before the result is examined, so that a failed cut does not block the next press.
    isClickable = true;
    if (!result.done) {
        ShowStatus(result.message);
        return;
    }
    // Changed only on success, because saving and the weekly days read this total later.
    totalGeneratedGroup = result.totalNoOfGroup;
    for (int g = 1; g <= totalGeneratedGroup; ++g) ShowWithBevel(g);
}

// Builds the floating copy of one group from its visible pieces; a number without any adds
// nothing. The outer object is a transparent Image that takes the press, and an inner holder
// carries the drawn parts. The group's size is read from its first piece.
void Manager::ShowWithBevel(int groupNo) {
    GameObject* holder = groupHolderTransform.get();
    if (!holder) return;
    std::vector<PieceDetails*> group;
    for (const auto& piece : listOfPieces)
        if (piece->groupId == groupNo && piece->isVisible) group.push_back(piece.get());
    if (group.empty()) return;
    GameObject& object = GameObject::Create("Group_" + std::to_string(groupNo), holder);
    // Half size here matches the 0.5 scale put on the inner holder at the end. A groupSize of 400
    // by 300 gives an outer area of 200 by 150, and the holder, laid out at 400 by 300, is drawn
    // at that same size.
    Rect(object).SetSizeDelta(group.front()->groupSize * 0.5f);
    object.AddComponent<engine::Image>().color = engine::Color(1, 1, 1, 0);
    GameObject& inner = GameObject::Create("Holder", &object);
    Rect(inner).SetSizeDelta(group.front()->groupSize);
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    for (const PieceDetails* piece : group) {
        GameObject& part = GameObject::Create(std::to_string(piece->pieceId), &inner);
        Rect(part).SetSizeDelta(size);
        Rect(part).SetAnchoredPosition(piece->inGroupPosition);
        auto& image = part.AddComponent<engine::Image>();
        // Parts let the pointer through to the outer object, whose name holds the group number; a
        // part's own name is a bare piece id and would be read as a board piece.
        image.raycastTarget = false;
        if (colorHexaTgl) {
            image.sprite = GroupColour(groupNo);
            continue;
        }
        auto material = std::make_shared<engine::Material>(engine::PuzzleShader::kName);
        if (pictureSprite_) material->SetTexture("_MainTex", pictureSprite_->texture());
        if (hexaGon) material->SetTexture("_MarkTex", hexaGon->texture());
        material->SetTextureScale("_MainTex", piece->matMainTextureScale);
        material->SetTextureOffset("_MainTex", piece->matMainTextureOffset);
        // Each side or corner without a connection gets its shader value set to 0; connected ones
        // keep the value the new material starts with.
        if (!piece->topLeftConnect) material->SetFloat("_TopLeft", 0);
        if (!piece->bottomLeftConnect) material->SetFloat("_BottomLeft", 0);
        if (!piece->topRightConnect) material->SetFloat("_TopRight", 0);
        if (!piece->bottomRightConnect) material->SetFloat("_BottomRight", 0);
        if (!piece->topConnect) material->SetFloat("_Top", 0);
        if (!piece->bottomConnect) material->SetFloat("_Bottom", 0);
        image.material = material;
    }
    inner.transform().localScale = engine::Vector3{0.5f, 0.5f, 1};
}

// Puts a group back on the board: its pieces regain their picture or group colour in place of the
// grey, show the group number and are marked as set by hand, which makes the generator keep them
// in a later cut. The floating copy is only deactivated, and the next generation or board removal
// destroys it.
void Manager::FillHexaGrid(int groupNo) {
    for (const auto& piece : listOfPieces) {
        if (piece->groupId != groupNo || !piece->isVisible) continue;
        if (GameObject* object = BoardObject(piece->pieceId)) {
            if (auto* image = object->GetComponent<engine::Image>()) {
                if (colorHexaTgl) {
                    image->sprite = GroupColour(groupNo);
                } else if (auto* material = image->material.get().get(); material && pictureSprite_) {
                    material->SetTexture("_MainTex", pictureSprite_->texture());
                }
            }
        }
        SetPieceText(piece->pieceId, std::to_string(groupNo));
        piece->isManuallySet = true;
    }
    if (GameObject* holder = groupHolderTransform.get())
        if (GameObject* group = holder->FindChild("Group_" + std::to_string(groupNo))) group->SetActive(false);
}

// Runs the checks in order and stops at the first failure with its message, leaving the level file
// unwritten. The server picture, if there is one to store, is written before the level document is
// built, so a level is not saved when storing its picture failed.
void Manager::OnSaveButtonPressed() {
    HideStatus();
    if (!FunctionForShowContentOnPathForLevel()) return;
    const int levelNo = EditorChecks::NumberOrZero(levelNoSelectionInp);
    if (levelNo < 1) return ShowStatus("Please input level no for save or load");
    if (auto limits = EditorChecks::BoardLimits(listOfPieces, VisibleCount()); !limits)
        return ShowStatus(limits.error());
    EditorSave save;
    // The save only points at the editor's own piece list, so listOfPieces must stay unchanged
    // until BuildDocument has run.
    save.pieces = &listOfPieces;
    save.colorMode = colorHexaTgl;
    save.gridSizeText = gridSizeInp;
    save.totalGeneratedGroup = totalGeneratedGroup;
    if (!colorHexaTgl) {
        std::string imagePath = pathForImageSelectionLocalTgl ? pathForImagesInp : "";
        if (pathForImageSelectionServerTgl && selectedImageBg) {
            imagePath = pathForImageServerTxt;
            const auto fileName = ImageListing::FileNameOf(pathForImageServerTxt);
            if (!fileName) {
                return ShowStatus("The server picture's name cannot be a file name: " + pathForImageServerTxt);
            }
            if (!pathForImagesFolderInp.empty()) {
                (void)engine::Files::CreateFolder(pathForImagesFolderInp);
                // This is the picture as scaled for the board and encoded again, not the bytes
                // that the server sent.
                auto jpeg = engine::JpegEncoder::Encode(*selectedImageBg);
                auto written = jpeg ? engine::Files::WriteAtomic(pathForImagesFolderInp + "/" + *fileName, *jpeg)
                                    : engine::Status(engine::Fail(jpeg.error()));
                if (!written) return ShowStatus(written.error());
            }
        }
        save.imagePath = imagePath;
    }
    if (weeklyLevelTgl) {
        auto days = PuzzleEditorFiles::WeeklyDays(totalGeneratedGroup);
        if (!days) return ShowStatus(days.error());
        save.weeklyLevels = std::move(*days);
    }
    auto document = PuzzleEditorFiles::BuildDocument(save);
    if (!document) return ShowStatus(document.error());
    if (auto saved = PuzzleEditorFiles::Save(pathForLevelsInp, levelNo, *document); !saved)
        return ShowStatus(saved.error());
}

void Manager::OnLoadButtonPressed() {
    HideStatus();
    if (levelNoSelectionInp.empty()) return ShowStatus("Please input level no for save or load");
    if (!FunctionForShowContentOnPathForLevel()) return;
    // The typed text becomes part of a path, so it must be a plain name before the disk is asked
    // about it.
    if (!engine::Paths::IsPlainName(levelNoSelectionInp + ".xml") ||
        !engine::Files::IsFile(pathForLevelsInp + "/" + levelNoSelectionInp + ".xml"))
        return ShowStatus("There is no file available for input level Number");
    ShowStatus("File present on input path");
    LoadHexaPuzzle(levelNoSelectionInp);
}

void Manager::OnLevelSelect(bool nextLevel) {
    HideStatus();
    if (levelNoSelectionInp.empty()) return ShowStatus("Please input level no for save or load");
    const int typed = EditorChecks::NumberOrZero(levelNoSelectionInp);
    if (typed < 1 || !FunctionForShowContentOnPathForLevel()) return;
    auto level = PuzzleEditorFiles::NeighbourLevel(pathForLevelsInp, typed, nextLevel);
    // On an error the level field keeps the typed number and the current board stays, because
    // loading starts only below.
    if (!level) return ShowStatus(level.error());
    levelNoSelectionInp = std::to_string(*level);
    LoadHexaPuzzle(levelNoSelectionInp);
}

// Replaces the board with a stored level: it clears the scene, reads the file, restores hideList
// and the picture, and then draws. Clearing comes first, so any failure after it leaves no piece
// objects on screen.
void Manager::LoadHexaPuzzle(const std::string& levelNo) {
    RemoveMaingridAndGroupGenerate();
    HideStatus();
    if (!FunctionForShowContentOnPathForLevel()) return;
    const std::string file = pathForLevelsInp + "/" + levelNo + ".xml";
    if (!engine::Paths::IsPlainName(levelNo + ".xml") || !engine::Files::IsFile(file))
        return ShowStatus("Level xml is not present on path");
    auto puzzle = PuzzleEditorFiles::Read(file);
    if (!puzzle) return ShowStatus(puzzle.error());
    colorHexaTgl = puzzle->colorCheck;
    listOfPieces = std::move(puzzle->pieces);
    // The list was emptied above and is rebuilt from the pieces' flags, so that the visible count
    // and later presses agree with the loaded board.
    for (const auto& piece : listOfPieces)
        if (!piece->isVisible) hideList.push_back(piece->pieceId);
    if (!colorHexaTgl) {
        if (!FunctionForShowContentOnPathForImage(puzzle->imagePath)) return;
        auto bytes = engine::Files::ReadBytes(pathForImagesFolderInp + "/" + puzzle->imagePath,
                                              ImageListing::kMaxPictureBytes);
        auto image = bytes ? engine::ImageData::DecodeBounded(*bytes, ImageListing::kMaxPicturePixels)
                           : engine::Result<engine::ImageData>(engine::Fail(bytes.error()));
        if (!image) return ShowStatus(image.error());
        selectedImageBg = std::make_shared<engine::ImageData>(std::move(*image));
        selectedImageName = puzzle->imagePath;
        pathForImagesInp = puzzle->imagePath;
    }
    // Without grid data the size and group fields keep their present values, and the drawing step
    // below works with those.
    if (!puzzle->gridData.empty()) {
        gridSizeInp = std::to_string(puzzle->gridSize);
        previousGridSize = puzzle->gridSize;
        totalGeneratedGroup = puzzle->totalGeneratedGroup;
        groupInp = std::to_string(puzzle->totalGeneratedGroup);
    }
    GenerateGroupAndGrid();
}

// Draws a board whose pieces are already in listOfPieces, unlike CreateNewPuzzle, which makes new
// ones. It scales the picture to the grid size and makes the sprite before the loop, as each
// piece's material takes its texture from it.
void Manager::GenerateGroupAndGrid() {
    const int size = FunctionForShowGridSelection(false);
    if (size <= 3) return;
    const BoardConstants c = constants();
    if (selectedImageBg && !colorHexaTgl)
        selectedImageBg = std::make_shared<engine::ImageData>(EditorBoard::BilinearResize(
            *selectedImageBg, EditorBoard::PictureWidth(size, c), EditorBoard::PictureHeight(size, c)));
    pictureSprite_ = colorHexaTgl ? nullptr : PictureSprite();
    for (const auto& piece : listOfPieces) {
        MakePieceObject(*piece, piece->originalPosition);
        if (piece->isVisible) continue;
        GameObject* object = BoardObject(piece->pieceId);
        auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        if (colorHexaTgl) {
            // A hidden piece without an obstacle becomes fully transparent but keeps its object,
            // so a later press can still bring it back.
            if (piece->obstacleId <= 0) {
                image->color = engine::Color(1, 1, 1, 0);
            } else {
                image->sprite = obstacleHexaGon;
                if (piece->obstacleId <= 4) image->color = ObstacleColour(piece->obstacleId, true);
            }
        } else if (auto* material = image->material.get().get()) {
            if (piece->obstacleId <= 0) {
                material->SetFloat("_Alpha", 0);
            } else {
                material->SetFloat("_Obstacle", 1);
                material->SetColor("_Color", engine::Color(1, 1, 1, 1));
            }
        }
    }
    showVisibleHexaCount = std::to_string(VisibleCount());
    if (GameObject* board = parentTransform.get()) {
        const float s = EditorBoard::BoardScale(size, size, c);
        Rect(*board).SetSizeDelta(EditorBoard::BoardRect(size, size, c));
        board->transform().localScale = engine::Vector3{s, s, 1};
    }
    // A loaded level starts with its groups floating, ready to be placed by a tap; numbers that no
    // visible piece carries are skipped by ShowWithBevel.
    for (int g = 1; g <= totalGeneratedGroup; ++g) ShowWithBevel(g);
}

}  // namespace game
