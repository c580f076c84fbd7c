/*
 * Builds the picture board of hexagonal pieces twice, under a portrait and a landscape parent, and
 * draws the picture on the pieces of the days whose flags are set. SetPuzzle takes in the pieces
 * and the groups of each day; GenerateGroupAndGrid then scales both parents, places a copy of the
 * template for each visible piece and calls FillHexaGrid for the flagged days. Copies are named by
 * piece id, and that name is how the filling finds them, so placing has to come first.
 * BuildOneDayList picks one day's pieces for the small preview made by SetGroupInSmallGrid.
 * MakeDefaultArt supplies drawn sprites and a template where none were set, and must run before
 * the board is built if it is to help.
 */
#include "weekly/HexaPictureBoard.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/render/Material.h"
#include "engine/render/PuzzleShader.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "weekly/WeeklySchedule.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// The index is shared with kLineCorners and with the flags from PuzzleGeometry::BorderLines, so
// all three must keep one order. The names are paths from a piece copy down to its line.
constexpr std::array<const char*, kPieceEdges> kLineNames{"Border/Line_LeftDown",  "Border/Line_LeftUP",
                                                          "Border/Line_RightDown", "Border/Line_RightUp",
                                                          "Border/Line_Top",       "Border/Line_Bottom"};

// Corners of a flat-topped hexagon as fractions of its box, y up: left, lower-left, lower-right,
// right, upper-right, upper-left.
constexpr std::array<Vector2, 6> kCorners{
    {{0, 0.5f}, {0.25f, 0}, {0.75f, 0}, {1, 0.5f}, {0.75f, 1}, {0.25f, 1}}};
// The corners each line joins, in the order of kLineNames.
constexpr std::array<std::array<int, 2>, kPieceEdges> kLineCorners{
    {{0, 1}, {0, 5}, {3, 2}, {4, 3}, {5, 4}, {1, 2}}};

// Adds the component when it is missing, so callers can use the result without a check.
engine::RectTransform& Rect(GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? *rect : object.AddComponent<engine::RectTransform>();
}

engine::Image& MakeImage(GameObject& parent, std::string name, std::shared_ptr<engine::Sprite> sprite,
                         Vector2 size, engine::Color color = engine::Color::white()) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    engine::RectTransform& rect = Rect(object);
    rect.SetSizeDelta(size);
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    // The pictures are decoration: they must not catch taps meant for what lies around or under
    // them.
    image.raycastTarget = false;
    return image;
}

// Anchors at opposite corners with no extra size make the object follow its parent's box, whatever
// size was set before.
void Stretch(GameObject& object) {
    engine::RectTransform& rect = Rect(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

// Distance from a point to the segment a-b.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float length2 = d.x * d.x + d.y * d.y;
    // t is the place of the nearest point along the segment, 0 at a and 1 at b. A segment of no
    // length would divide by zero, so it counts as the point a.
    float t = length2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2 : 0;
    // Clamping measures to an end when the point lies past it: for a = (0,0), b = (10,0), p =
    // (13,4), t goes from 1.3 to 1 and the distance is 5.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const Vector2 q = a + d * t - p;
    return std::sqrt(q.x * q.x + q.y * q.y);
}

bool InsideHexagon(float x, float y, float w, float h) {
    const float dx = std::fabs(x - w / 2) / (w / 2), dy = std::fabs(y - h / 2) / (h / 2);
    // Both offsets are fractions of the half box, measured from the centre. At mid-height dy is 0
    // and the full width counts; at the top or bottom dy is 1 and dx may reach 0.5, so in a box
    // 100 wide x runs from 25 to 75, matching kCorners.
    return dy <= 1 && dx <= 1 - dy / 2;
}

std::shared_ptr<engine::Sprite> Stroke(int w, int h, const std::vector<std::array<int, 2>>& lines,
                                       float thickness, const char* name) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    auto bitmap = engine::ShapeSprites::Rasterize(
        w, h,
        [&](float x, float y) {
            // The lines run along the rim, so cutting at the hexagon leaves just their inner half;
            // the visible stroke is thickness wide, not twice that.
            if (!InsideHexagon(x, y, fw, fh)) return false;
            for (const auto& line : lines) {
                const Vector2 a{kCorners[line[0]].x * fw, kCorners[line[0]].y * fh};
                const Vector2 b{kCorners[line[1]].x * fw, kCorners[line[1]].y * fh};
                if (SegmentDistance({x, y}, a, b) <= thickness) return true;
            }
            return false;
        },
        engine::Color::white());
    return std::make_shared<engine::Sprite>(name, bitmap);
}

}  // namespace

// Starts from the default Look and replaces five values. With hideOverlay off, PlaceCopy leaves
// the overlay alone and does not record it in the piece; with hintBorder off, FillHexaGrid adds no
// hint outlines.
HexaPictureBoard::Look HexaPictureBoard::LevelCompleteLook() {
    Look look;
    look.frameRowExtra = -5;
    look.fitArea = {588, 472};
    look.rootPosition = {0, 30};
    look.hideOverlay = false;
    look.hintBorder = false;
    return look;
}

// Collected afresh on each call, so a change of size, offset or look affects later geometry but
// not copies already placed.
BoardConstants HexaPictureBoard::constants() const {
    BoardConstants c;
    c.width = width;
    c.height = height;
    c.offsetX = offsetX;
    c.offsetY = offsetY;
    c.fitArea = look.fitArea;
    c.frameRowExtra = look.frameRowExtra;
    return c;
}

bool HexaPictureBoard::LoadPuzzle(std::string_view xmlPath) {
    auto puzzle = WeeklyPuzzleFile::Load(xmlPath);
    if (!puzzle) {
        engine::Log::Warning("weekly puzzle " + std::string(xmlPath) + " not read: " + puzzle.error());
        // An empty puzzle replaces the earlier one, so a failed load cannot leave old pieces to be
        // shown as the new board.
        SetPuzzle(WeeklyPuzzle{});
        return false;
    }
    SetPuzzle(std::move(*puzzle));
    return true;
}

void HexaPictureBoard::SetPuzzle(WeeklyPuzzle puzzle) {
    // The list holds plain pointers to pieces owned by listOfPieces, which is replaced next; left
    // filled, it would refer to the old puzzle's pieces.
    oneDayList.clear();
    listOfPieces = std::move(puzzle.listOfPieces);
    weeklyLevelsList = std::move(puzzle.weeklyLevelsList);
    hasGrid = puzzle.hasGrid;
    currRow = puzzle.currRow;
    currCol = puzzle.currCol;
    totalGeneratedGroup = puzzle.totalGeneratedGroup;
}

void HexaPictureBoard::BuildOneDayList(int day) {
    oneDayList.clear();
    // Days count from 1, so day 3 reads entry 2. A day outside the puzzle leaves the list empty.
    if (day < 1 || day > static_cast<int>(weeklyLevelsList.size())) return;
    for (const int group : weeklyLevelsList[static_cast<std::size_t>(day - 1)]) {
        for (const auto& piece : listOfPieces)
            if (piece->groupId == group && piece->isVisible) oneDayList.push_back(piece.get());
    }
    if (oneDayList.empty()) return;
    const int first = oneDayList.front()->groupId;
    // Merges the day's groups for good, in the shared pieces and not in a copy. If the day has
    // groups 4 and 7 and the first visible piece is in 4, all its visible pieces become 4;
    // FillHexaGrid then draws them all for 4 and finds no visible ones for 7.
    for (PieceDetails* piece : oneDayList) piece->groupId = first;
    SetBevelEffect(first);
}

// The caller must have checked the template and already scaled the parent, because the shift below
// is computed from that scale.
void HexaPictureBoard::PlaceCopy(GameObject& parent, PieceDetails& piece, bool portrait) {
    GameObject& copy = engine::Instantiate(*Photoshop_Overlay, &parent);
    copy.SetName(std::to_string(piece.pieceId));
    // The template from MakeDefaultArt is inactive, and a copy starts out the same way.
    copy.SetActive(true);
    engine::RectTransform& rect = Rect(copy);
    rect.SetAnchoredPosition(piece.originalPosition);
    rect.SetSizeDelta({static_cast<float>(width), static_cast<float>(height)});
    if (auto* image = copy.GetComponent<engine::Image>()) image->sprite = normalHexagon;
    const float s = engine::Vector3(parent.transform().localScale).x;
    const Vector2 shift = PuzzleGeometry::PieceShift(currRow, s, constants());
    rect.SetAnchoredPosition(rect.anchoredPosition() + shift);
    const std::array<bool, kPieceEdges> lines = PuzzleGeometry::BorderLines(piece);
    for (int i = 0; i < kPieceEdges; ++i) {
        if (!lines[static_cast<std::size_t>(i)]) continue;
        if (GameObject* line = copy.FindChild(kLineNames[static_cast<std::size_t>(i)])) line->SetActive(true);
    }
    if (GameObject* border = copy.FindChild("Border")) {
        // The default template keeps its border group at alpha 0, so the lines switched on above
        // would stay unseen without this.
        if (auto* group = border->GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
    }
    // A piece has room for one block, and the portrait copy is the one recorded; the landscape
    // copy, placed second, would otherwise overwrite it.
    if (portrait) piece.blockTransform = &copy;
    if (!portrait || !look.hideOverlay) return;
    if (GameObject* overlay = copy.FindChild("Photoshop_Overlay")) {
        overlay->SetActive(false);
        piece.Photoshop_Overlay = overlay;
    }
}

// The order matters: the parents get their size and scale, then the copies are placed, then the
// flagged days are filled. Missing parents, a missing template or a grid without rows or columns
// end the call before anything is changed.
void HexaPictureBoard::GenerateGroupAndGrid(int rows, int cols) {
    GameObject* portrait = parentTransform_P.get();
    GameObject* landscape = parentTransform_L.get();
    if (!portrait || !landscape || !Photoshop_Overlay) {
        engine::Log::Warning("weekly board: no board parents or piece template");
        return;
    }
    if (rows < 1 || cols < 1) return;  // no grid: no board
    const BoardConstants c = constants();
    const Vector2 frame = PuzzleGeometry::BoardFrame(rows, cols, c);
    const float s = PuzzleGeometry::BoardScale(frame, c);
    // Both parents get the same frame, position and scale, so the two boards differ in their
    // parent and not in their layout.
    for (GameObject* parent : {portrait, landscape}) {
        engine::RectTransform& rect = Rect(*parent);
        rect.SetSizeDelta(frame);
        rect.SetAnchoredPosition(look.rootPosition);
        parent->transform().localScale = engine::Vector3{s, s, 1};
    }
    parentTransformScale = s;
    for (const auto& piece : listOfPieces) {
        if (!piece->isVisible) continue;
        PlaceCopy(*portrait, *piece, true);
        PlaceCopy(*landscape, *piece, false);
    }
    const WeeklySchedule::Flags flags = WeeklySchedule::ReadFlags();
    for (int day = 1; day <= WeeklySchedule::kDays; ++day) {
        if (!flags[static_cast<std::size_t>(day - 1)]) continue;
        // Flags may cover more days than the puzzle has. With days 1 and 3 flagged and two days of
        // groups, day 1 is filled, day 2 is skipped and day 3 ends the loop.
        if (day > static_cast<int>(weeklyLevelsList.size())) break;
        for (const int group : weeklyLevelsList[static_cast<std::size_t>(day - 1)])
            FillHexaGrid(group, day == fadeDay);
    }
}

// Draws the picture for one group on both boards. A piece lacking a copy on either board is
// skipped, so the two never show different pieces.
void HexaPictureBoard::FillHexaGrid(int groupNo, bool isSelectedGroup) {
    GameObject* portrait = parentTransform_P.get();
    GameObject* landscape = parentTransform_L.get();
    if (!portrait || !landscape) return;
    struct Edge {
        bool PieceDetails::*connect;
        const char* property;
    };
    // Pairs each connection flag of a piece with the shader number for that edge, so one loop can
    // handle all six.
    constexpr std::array<Edge, 6> kEdges{{{&PieceDetails::topLeftConnect, "_TopLeft"},
                                          {&PieceDetails::bottomLeftConnect, "_BottomLeft"},
                                          {&PieceDetails::topRightConnect, "_TopRight"},
                                          {&PieceDetails::bottomRightConnect, "_BottomRight"},
                                          {&PieceDetails::topConnect, "_Top"},
                                          {&PieceDetails::bottomConnect, "_Bottom"}}};
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    for (const auto& owned : listOfPieces) {
        const PieceDetails& piece = *owned;
        if (piece.groupId != groupNo || !piece.isVisible) continue;
        const std::string name = std::to_string(piece.pieceId);
        GameObject* boardP = portrait->FindChild(name);
        GameObject* boardL = landscape->FindChild(name);
        if (!boardP || !boardL) continue;
        // Each piece needs a material of its own, since its picture offset and edges differ from
        // its neighbours'; its two images share it.
        auto material = std::make_shared<engine::Material>(puzzleShader.empty() ? engine::PuzzleShader::kName
                                                                                : puzzleShader);
        if (selectedImageBg) material->SetTexture("_MainTex", selectedImageBg->texture());
        if (hexaGon) material->SetTexture("_MarkTex", hexaGon->texture());
        material->SetTextureScale("_MainTex", piece.matMainTextureScale);
        material->SetTextureOffset("_MainTex", piece.matMainTextureOffset);
        // Only edges without a connection are written; connected ones keep the value the shader
        // starts with.
        for (const Edge& edge : kEdges)
            if (!(piece.*edge.connect)) material->SetFloat(edge.property, 0);
        // No sprite is given: the picture comes from the material's textures.
        engine::Image& imageP = MakeImage(*boardP, name, nullptr, size);
        engine::Image& imageL = MakeImage(*boardL, name, nullptr, size);
        imageP.material = material;
        imageL.material = material;
        if (isSelectedGroup) {
            // The fade waits before its first step, so the picture is made invisible now or it
            // would show in full until then.
            material->SetFloat("_Alpha", 0);
            FadeIn(imageP, true);
            FadeIn(imageL, false);
        }
        if (!look.hintBorder) continue;
        // Just the portrait image gets the outline. The template's own hint is inactive, so the
        // clone has to be switched on.
        if (GameObject* hint = Photoshop_Overlay ? Photoshop_Overlay->FindChild("Border_Hint") : nullptr) {
            GameObject& clone = engine::Instantiate(*hint, &imageP.gameObject());
            clone.SetName("Border_Hint");
            clone.SetActive(true);
        }
    }
}

// The material is shared by the piece's two images; each image runs its own fade of it and is drawn
// anew at every step, as a material's numbers are not part of what the image shows.
void HexaPictureBoard::FadeIn(engine::Image& image, bool portrait) {
    // The tween may outlast the image or the board. The material is kept alive by shared
    // ownership, while the other two are held by handles that are checked before use.
    const std::shared_ptr<engine::Material> material = image.material.get();
    engine::Handle<engine::Image> held(&image);
    engine::Handle<HexaPictureBoard> self(this);
    engine::TweenValue(0, 1, 2.0f,
                       [material, held](float alpha) {
                           material->SetFloat("_Alpha", alpha);
                           if (held) held->SetVerticesDirty();
                       })
        .SetDelay(0.7f)
        .SetTarget(image)
        .OnComplete([held, self, portrait] {
            // When the image is gone nobody is told. Otherwise the callback runs once per image,
            // so a fading day of five pieces reports ten times, five of them with portrait true.
            if (!held) return;
            held->SetVerticesDirty();
            if (self && self->onFadeEnded) self->onFadeEnded(*held, portrait);
        });
}

// The group number is not used: the box is worked out over the whole of oneDayList, which must be
// filled first.
void HexaPictureBoard::SetBevelEffect(int /*groupNo*/) {
    PuzzleGeometry::SetDayBox(oneDayList, constants());
}

// Needs BuildOneDayList to have run for the day; with an empty list the holder keeps its size and
// scale. The pieces are laid out at full size and the holder is scaled as a whole afterwards, so
// positions need no conversion.
void HexaPictureBoard::SetGroupInSmallGrid(GameObject& holder) {
    if (oneDayList.empty()) return;
    const Vector2 box = oneDayList.front()->groupSize;
    engine::RectTransform& rect = Rect(holder);
    rect.SetSizeDelta(box);
    rect.SetAnchoredPosition({0, 13});
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    for (const PieceDetails* piece : oneDayList) {
        engine::Image& image = MakeImage(holder, std::to_string(piece->pieceId), greenHexagon, size);
        Rect(image.gameObject()).SetAnchoredPosition(piece->inGroupPosition);
    }
    const float s = PuzzleGeometry::PreviewScale(box);
    holder.transform().localScale = engine::Vector3{s, s, 1};
}

// Fills only what is still unset, so art assigned earlier is kept and a second call adds nothing.
void HexaPictureBoard::MakeDefaultArt(GameObject& parent) {
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    if (!hexaGon) hexaGon = engine::ShapeSprites::Hexagon(width, height, false);
    if (!normalHexagon)
        normalHexagon =
            engine::ShapeSprites::Hexagon(width, height, false, engine::Color::FromRgba8(214, 222, 235));
    if (!greenHexagon)
        greenHexagon =
            engine::ShapeSprites::Hexagon(width, height, false, engine::Color::FromRgba8(96, 190, 110));
    if (Photoshop_Overlay) return;
    GameObject& piece = GameObject::Create("Photoshop_Overlay", &parent);
    Rect(piece).SetSizeDelta(size);
    auto& face = piece.AddComponent<engine::Image>();
    face.sprite = normalHexagon;
    face.raycastTarget = false;

    GameObject& border = GameObject::Create("Border", &piece);
    Stretch(border);
    border.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    // The stroke grows with the piece: a height of 100 gives 3.5, and the hint outline below uses
    // half of that, 1.75.
    const float line = 0.035f * static_cast<float>(height);
    for (std::size_t i = 0; i < kLineNames.size(); ++i) {
        // Drops the leading Border/ of seven characters, as the line is created directly under
        // that object; PlaceCopy later finds it by the full path.
        const std::string name = std::string(kLineNames[i]).substr(7);
        engine::Image& image =
            MakeImage(border, name, Stroke(width, height, {kLineCorners[i]}, line, name.c_str()), size,
                      engine::Color::FromRgba8(60, 72, 96));
        Stretch(image.gameObject());
        // Lines start switched off, and PlaceCopy turns on the ones a piece needs.
        image.gameObject().SetActive(false);
    }
    // This child bears the same name as the template itself; PlaceCopy looks for it below the copy
    // to hide it.
    engine::Image& overlay =
        MakeImage(piece, "Photoshop_Overlay", hexaGon, size, engine::Color(1, 1, 1, 0.25f));
    Stretch(overlay.gameObject());
    // Walks all six corners and returns to the first, so the outline is closed.
    const std::vector<std::array<int, 2>> ring{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}};
    engine::Image& hint =
        MakeImage(piece, "Border_Hint", Stroke(width, height, ring, 0.5f * line, "Border_Hint"), size,
                  engine::Color(1, 1, 1, 0.55f));
    Stretch(hint.gameObject());
    hint.gameObject().SetActive(false);
    // The template is there to be copied, not seen, so it stays inactive among the parent's
    // children.
    piece.SetActive(false);
    Photoshop_Overlay = &piece;
}

}  // namespace game
