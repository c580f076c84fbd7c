// Wall drawings of square cells from the editor's wall sheet: the drawing named from the cell's walls,
// the corner pieces where walls meet diagonally, and the masks a masked cell's drawings become. The
// names and their turns are the board's own (one set of rules for the board and the editor).

#include "board/render/WallPatternNames.h"
#include "board/scene/ShapeGraphic.h"
#include "editor/MazeGenerator.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/render/sprites/SpriteMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sprites/SpriteLoader.h"

namespace game {

namespace {

using engine::GameObject;

// The sheet's drawings are 96 across; the shadow offsets are in the mask's own units, a hundredth of
// the drawing.
constexpr float kSheetCell = 96.0f;
constexpr float kMaskUnit = 100.0f;

// Returns the cell's pattern, making it on the first call, so it can be called from either pass.
// Its children are a disabled text that merely stores the drawing's name and a disabled mask for
// the shadow. The size is the cell's width in both directions.
GameObject& EnsurePattern(GameObject& cell) {
    if (GameObject* found = cell.FindChild("Pattern")) return *found;
    const float size = engine::EnsureRectTransform(cell).sizeDelta().x;
    GameObject& pattern = GameObject::Create("Pattern", &cell);
    engine::EnsureRectTransform(pattern).SetSizeDelta({size, size});
    auto& image = pattern.AddComponent<engine::Image>();
    image.raycastTarget = false;
    // Stays off until a sprite is found, because a pattern may be made for a neighbour that has no
    // drawing yet.
    image.SetEnabled(false);
    GameObject& original = GameObject::Create("OriginalName", &pattern);
    engine::EnsureRectTransform(original);
    original.AddComponent<engine::Text>().SetEnabled(false);
    GameObject& shadow = GameObject::Create("PatternShadow", &pattern);
    engine::EnsureRectTransform(shadow).SetSizeDelta({size, size});
    shadow.AddComponent<engine::SpriteMask>().SetEnabled(false);
    return pattern;
}

std::string OriginalName(const GameObject& pattern) {
    const GameObject* original = pattern.FindChild("OriginalName");
    const auto* text = original ? original->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

void SetOriginalName(GameObject& pattern, const std::string& name) {
    if (GameObject* original = pattern.FindChild("OriginalName"))
        if (auto* text = original->GetComponent<engine::Text>()) text->text = name;
}

}  // namespace

// Works in two passes, and the line pass has to be done for the neighbouring cells before the
// corner pass. The corner pass shortens the names the line pass stored; a line pass run afterwards
// would write the full names back.
void MazeGenerator::PatternDesign(int x, int y, bool forCorners) {
    Cell* cell = board.Find(x, y);
    GameObject* object = cell ? CellObject(*cell) : nullptr;
    if (object == nullptr || board.LevelBoardDesign != BoardDesign::Square) return;
    GameObject& pattern = EnsurePattern(*object);
    auto* image = pattern.GetComponent<engine::Image>();
    if (!forCorners) {
        const std::string name = PatternDesignName(*cell);
        SetOriginalName(pattern, name);
        image->sprite =
            SpriteLoader::GetSpriteFromSheet(WallSheet, GetGenericLineSpriteName(name, pattern.transform()));
        if (image->sprite) image->SetEnabled(true);
        // Once the drawing shows, the plain bars are turned off so that no wall is drawn twice. If
        // no sprite was found and the image was still off, the bars stay visible.
        if (image->enabled()) {
            for (const char* wall : {"Left", "Right", "Up", "Down"}) {
                GameObject* bar = object->FindChild(wall);
                if (auto* graphic = bar ? bar->GetComponent<engine::Graphic>() : nullptr)
                    graphic->SetEnabled(false);
            }
        }
        return;
    }
    // Corner places are given in sheet units: in a cell 192 wide the unit is 2, so a piece at x 10
    // is placed at 20.
    const float unit = engine::EnsureRectTransform(*object).sizeDelta().x / kSheetCell;
    for (const CornerPiece& piece : CornerPieces(board, *cell)) {
        // The copy brings the "PatternShadow" child along, without which MaskPatternDesign would
        // skip the corner. It becomes a sibling of the pattern under the same cell.
        GameObject& corner = engine::Instantiate(pattern, pattern.parent());
        corner.SetName(piece.name);
        engine::EnsureRectTransform(corner).SetAnchoredPosition({piece.x * unit, piece.y * unit});
        // The copy starts with the pattern's own turn and scale, so both are replaced here;
        // otherwise a turned or mirrored line would distort the corner.
        corner.transform().localEulerAngles = {0, 0, piece.rotation};
        corner.transform().localScale = {1, 1, 1};
        auto* cornerImage = corner.GetComponent<engine::Image>();
        cornerImage->sprite = SpriteLoader::GetSpriteFromSheet(WallSheet, "Corner");
        // The copied image may still be off if the cell's own drawing was not found.
        cornerImage->SetEnabled(true);
        // The two cells beside the corner no longer end their lines there.
        for (int i = 0; i < 2; ++i) {
            Cell* beside = board.Find(piece.beside[i]);
            GameObject* besideObject = beside ? CellObject(*beside) : nullptr;
            if (besideObject == nullptr) continue;
            GameObject& besidePattern = EnsurePattern(*besideObject);
            // Shortening starts from the stored name and stores the result again, so a cell beside
            // several corners loses its parts one after the other.
            const std::string shorter = RemoveCornerParts(OriginalName(besidePattern), piece.removed[i]);
            SetOriginalName(besidePattern, shorter);
            auto* besideImage = besidePattern.GetComponent<engine::Image>();
            besideImage->sprite = SpriteLoader::GetSpriteFromSheet(
                WallSheet, GetGenericLineSpriteName(shorter, besidePattern.transform()));
        }
    }
}

// Runs after the drawings are finished, since it copies the sprite each image holds at that
// moment. The images are then hidden and the masks take their place.
void MazeGenerator::MaskPatternDesign(int x, int y) {
    Cell* cell = board.Find(x, y);
    GameObject* object = cell ? CellObject(*cell) : nullptr;
    if (object == nullptr) return;
    for (GameObject* drawing : object->children()) {
        const std::string& name = drawing->name();
        const bool pattern = name == "Pattern";
        // The bars and other children are left alone; a corner is recognised by "Corner" in its
        // name.
        if (!pattern && name.find("Corner") == std::string::npos) continue;
        auto* image = drawing->GetComponent<engine::Image>();
        GameObject* shadow = drawing->FindChild("PatternShadow");
        if (image == nullptr || shadow == nullptr) continue;
        image->SetEnabled(false);
        // A second call reuses the mask that the first one added.
        if (auto* mask = drawing->GetComponent<engine::SpriteMask>()) {
            mask->sprite = image->sprite;
            mask->SetEnabled(true);
        } else {
            drawing->AddComponent<engine::SpriteMask>().sprite = image->sprite;
        }
        if (auto* shadowMask = shadow->GetComponent<engine::SpriteMask>()) {
            shadowMask->sprite = image->sprite;
            shadowMask->SetEnabled(true);
        }
        std::optional<std::pair<float, float>> offset;
        // A line's shadow depends on how its drawing is turned and mirrored, while a corner's is
        // chosen by its name.
        if (pattern) {
            const engine::Transform& t = drawing->transform();
            offset = PatternShadowOffset(t.localEulerAngles.z, t.localScale.x, t.localScale.y);
        } else {
            offset = CornerShadowOffset(name);
        }
        // An offset of 0.05 moves the shadow by 5 units; without an offset it stays where it is.
        if (offset)
            shadow->transform().localPosition = {offset->first * kMaskUnit, offset->second * kMaskUnit, 0};
    }
}

}  // namespace game
