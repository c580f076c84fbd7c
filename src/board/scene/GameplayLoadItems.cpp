// The screen side of a level load: the end glow, teleporters, coins, cannons, markers, the board frame
// and ice, following the model the load has built; then the reports the load sends.

#include <algorithm>
#include <cmath>

#include "ads/AdMobController_Interstitial.h"

#include "base/Constants.h"
#include "base/localisation/LocalizationExtention.h"
#include "board/geometry/BoardGeometry.h"
#include "board/render/HudTextPaths.h"
#include "board/scene/BoardPrefabs.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "board/scene/PrefabSpawner.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using gameplay_steps::CurrentMode;
using gameplay_steps::ScaleBy;
using gameplay_steps::SetText;

using engine::GameObject;

// Puts the loaded level's pieces on the screen and then sends the load's reports. The placing
// steps read the model in board, find the cell's object, create a template or a copy there or
// under parentTransform, and size it with grid.metrics.BlockWeight. Pieces are found again by
// child name, so the names given here are part of the contract between the steps. The model, the
// cell objects and parentTransform must therefore exist first. ReportLevelStart comes at the end
// of the chain and sends no mode event when the name lookup below gives nullptr.
const char* ModePlayedName(GameModes mode) {
    switch (mode) {
        case GameModes::ClassicMode:
            return "classic";
        case GameModes::EnemyMode:
            return "enemy";
        case GameModes::SlipperyMode:
            return "slippery";
        case GameModes::TrapMode:
            return "trap";
        case GameModes::MultiplayerMode:
            return "multiplayer";
        case GameModes::HardMode:
            return "hard";
        default:
            return nullptr;
    }
}

// All three sprites are made on the first call, whatever the design, and shared by every later
// piece. ShowIce doesn't ask for one on a ring board, so the default branch serves the square
// board there.
std::shared_ptr<engine::Sprite> IceSprite(BoardDesign design) {
    static const auto square =
        engine::ShapeSprites::RoundedRect(96, 96, 10, engine::Color::FromRgba8(180, 225, 250));
    static const auto hexa =
        engine::ShapeSprites::Hexagon(90, 104, true, engine::Color::FromRgba8(180, 225, 250));
    static const auto triangle =
        engine::ShapeSprites::Triangle(104, 90, true, engine::Color::FromRgba8(180, 225, 250));
    switch (design) {
        case BoardDesign::Hexa:
            return hexa;
        case BoardDesign::Triangle:
            return triangle;
        default:
            return square;
    }
}

}  // namespace

// Leaves two things under the end cell's root: an empty, zero-sized "EndPoint" and the glow,
// renamed "fillend". A board without an end cell, or an end cell without an object, gets neither.
void Gameplay::PlaceEndGlow() {
    Cell* end = board.EndCell();
    GameObject* root = end ? CellRoot(*end) : nullptr;
    if (root == nullptr) return;
    GameObject& marker = GameObject::Create("EndPoint", root);
    engine::EnsureRectTransform(marker).SetSizeDelta({0, 0});
    const char* glow = "Prefabs/fillendSquare";
    switch (board.LevelBoardDesign) {
        case BoardDesign::Square:
            break;
        case BoardDesign::Hexa:
            glow = "Prefabs/fillendHexa";
            break;
        case BoardDesign::Triangle:
            // Triangle cells point two ways, so the glow is picked for the end cell itself and not
            // for the board as a whole.
            glow = IsReverseTriangle(*end) ? "Prefabs/fillendTriangleR" : "Prefabs/fillendTriangle";
            break;
        case BoardDesign::Circle:
            glow = "Prefabs/fillendCircle";
            break;
    }
    if (GameObject* fillend = engine::Templates::Instantiate(glow, root)) {
        fillend->SetName("fillend");
        FillCellEnd(*fillend, false);
    }
}

// Gives each cell a second, red set of path and fill objects beside the first, so that the
// opponent's trail has its own layers. Does nothing outside multiplayer.
void Gameplay::MakeOpponentLayers() {
    if (CurrentMode() != GameModes::MultiplayerMode) return;
    const auto redCopy = [](GameObject& original, const char* name) -> GameObject& {
        GameObject& copy = engine::Instantiate(original, original.parent());
        copy.SetName(name);
        return copy;
    };
    // Only the hue changes; the image keeps its own alpha. A null object or one without an Image
    // is passed over, so callers can hand in a FindChild result directly.
    const auto tintRed = [](GameObject* object) {
        if (auto* image = object ? object->GetComponent<engine::Image>() : nullptr)
            image->color = engine::Color(1, 0, 0, image->color.a);
    };
    for (const Cell* cell : board.allCells()) {
        GameObject* root = CellRoot(*cell);
        if (root == nullptr) continue;
        // The check for an existing copy lets this run again on the same cells without stacking a
        // second red layer.
        if (GameObject* path = root->FindChild("path"); path && !root->FindChild("pathopponent"))
            tintRed(&redCopy(*path, "pathopponent"));
        // Unlike the path, the fill is tinted through its "outline" and "root" children, not on
        // the copied object itself.
        if (GameObject* fill = root->FindChild("fill"); fill && !root->FindChild("fillopponent")) {
            GameObject& copy = redCopy(*fill, "fillopponent");
            tintRed(copy.FindChild("outline"));
            tintRed(copy.FindChild("root"));
        }
    }
}

// Must run after the teleporter has its other scales, since it measures the disc from the current
// ones. It can only shrink the disc, never enlarge it, while the touch square is set afresh on
// each call.
void Gameplay::FitTeleporterToRingCell(GameObject& teleporter, GridPos at) {
    // Sized as on other boards, a teleporter would spill over a narrow ring cell, and near the centre over
    // its neighbours, where its touch would take their presses: the disc shrinks to the room the cell's
    // middle has, and the touch keeps inside that room.
    const float step = CircleAngleStep(at.column());
    const float middleRadius = (RingInnerRadius(at.column()) + RingOuterRadius(at.column())) / 2.0f;
    // Distance from the cell's middle to its straight sides: the radius times the sine of half the
    // cell's angle, converted from degrees. With a radius of 200 and a step of 30 degrees it is
    // 200 * sin(15°), about 52.
    const float toSides = middleRadius * std::sin(step / 2.0f * 3.14159265f / 180.0f);
    // The tighter of the two directions decides, less a tenth as a gap. If half the ring width
    // were 50 and the sides 40 away, the room would be 0.9 * 40 = 36.
    const float room = 0.9f * std::min(kRingWidth / 2.0f, toSides);
    const float own = teleporter.transform().localScale.x;
    // The touch size below divides by this scale, so zero or less has to leave here.
    if (own <= 0) return;
    GameObject* variant = teleporter.FindChild("teleport_circle");
    GameObject* scale = variant ? variant->FindChild("scale") : nullptr;
    GameObject* rim = scale ? scale->FindChild("rim") : nullptr;
    if (rim) {
        // Multiplying the scales from the rim up to the teleporter gives the disc's radius in the
        // units of the cell's root, the same units as the room.
        const float disc = kTeleporterDiscRadius * rim->transform().localScale.x *
                           scale->transform().localScale.x * variant->transform().localScale.x * own;
        if (disc > room) {
            // A disc of 60 in a room of 45 gives 0.75. The factor goes to the children and the
            // portals, not to the teleporter, so its own scale still holds for the touch size
            // below.
            const float k = room / disc;
            for (GameObject* child : scale->children()) ScaleBy(*child, k);
            for (const char* portal : {"portal in", "portal out"}) {
                if (GameObject* p = teleporter.FindChild(portal)) ScaleBy(*p, k);
            }
        }
    }
    // The square's diagonal equals the room's diameter, and dividing by the teleporter's scale
    // cancels that scale. With a room of 45 and a scale of 1.5 the side is about 42.4, which shows
    // as 63.6 with a diagonal of 90.
    if (GameObject* touch = teleporter.FindChild("touch")) {
        // A square inside the room's circle, whichever way the cell turns it.
        const float side = std::sqrt(2.0f) * room / own;
        engine::EnsureRectTransform(*touch).SetSizeDelta({side, side});
    }
}

// Works in two passes: numbered editing marks on teleportCells, then the real pairs from
// teleporterList. Both use the child name "teleporter", and the marks go in first, which
// CleanEditingMarkers relies on.
void Gameplay::ShowTeleporters() {
    // The editing marks, numbered in placing order, as the editor shows them.
    int number = 1;
    for (GridPos pos : board.teleportCells) {
        GameObject* root = CellRoot(pos);
        GameObject* mark = root ? engine::Templates::Instantiate("Prefabs/teleporterEditor", root) : nullptr;
        if (mark == nullptr) continue;
        mark->SetName("teleporter");
        // The number advances only when a mark was made, so a cell without an object leaves no gap
        // in the numbering.
        SetText(mark->FindChild("id"), std::to_string(number++));
        ScaleBy(*mark, grid.metrics.BlockWeight);
    }
    const float rootScale = parentTransform->transform().localScale.x;
    const bool triangle = board.LevelBoardDesign == BoardDesign::Triangle;
    // Besides choosing the variant's name, this turns the instance on triangle boards to the angle
    // of the cell's "center". Calling it on an object therefore changes that object.
    const auto variantFor = [&](GameObject* cellRoot, GameObject& instance) -> const char* {
        switch (board.LevelBoardDesign) {
            case BoardDesign::Hexa:
                return "teleport_Hexa";
            case BoardDesign::Circle:
                return "teleport_circle";
            case BoardDesign::Triangle: {
                GameObject* center = cellRoot->FindChild("center");
                const float z = center ? center->transform().localEulerAngles.z : 0.0f;
                instance.transform().localEulerAngles = {0, 0, z};
                return z == 0 ? "teleport_traingle" : "teleport_traingleR";
            }
            default:
                return "teleport_square";
        }
    };
    // The variant's parts and the portals take the board root's scale one by one; the teleporter
    // itself gets the block weight separately.
    const auto scaleChildren = [rootScale](GameObject* of) {
        if (of == nullptr) return;
        for (GameObject* child : of->children()) ScaleBy(*child, rootScale);
    };
    for (const Teleporter& pair : board.teleporterList) {
        GameObject* first = CellRoot(pair.Cell1);
        GameObject* second = CellRoot(pair.Cell2);
        GameObject* instance = first ? engine::Templates::Instantiate("Prefabs/teleporter", first) : nullptr;
        if (instance == nullptr || second == nullptr) continue;
        instance->SetName("teleporter");
        const char* variantName = variantFor(first, *instance);
        GameObject* variant = instance->FindChild(variantName);
        if (variant) variant->SetActive(true);
        scaleChildren(variant ? variant->FindChild("scale") : nullptr);
        for (const char* portal : {"portal in", "portal out"}) {
            if (GameObject* p = instance->FindChild(portal)) ScaleBy(*p, rootScale);
        }
        ScaleBy(*instance, grid.metrics.BlockWeight * 1.328571f);
        // Comes after the scaling above because the fit reads the teleporter's scale and its
        // parts' scales.
        if (board.LevelBoardDesign == BoardDesign::Circle) FitTeleporterToRingCell(*instance, pair.Cell1);

        // Copied once the first end is finished, so the second inherits its variant and scales. On
        // a ring board the copy starts from the already fitted size and can only shrink further
        // for its own cell.
        GameObject& copy = engine::Instantiate(*instance, second);
        copy.SetName("teleporter");
        if (board.LevelBoardDesign == BoardDesign::Circle) FitTeleporterToRingCell(copy, pair.Cell2);
        // The two cells of a pair may point opposite ways, so the copy chooses its variant and
        // angle again for the second cell.
        if (triangle) {
            const char* otherName = variantFor(second, copy);
            GameObject* chosen = copy.FindChild(otherName);
            // Noted before the loop below switches the variants, because afterwards the chosen one
            // is always on.
            const bool wasOff = chosen && !chosen->activeSelf();
            for (const char* name : {"teleport_traingle", "teleport_traingleR"}) {
                if (GameObject* v = copy.FindChild(name)) v->SetActive(std::string_view(name) == otherName);
            }
            // Only a variant that was off still lacks the root scale. One inherited from the first
            // end already has it, and applying it twice would turn a scale of 0.5 into 0.25.
            if (wasOff) scaleChildren(chosen->FindChild("scale"));
        }
    }
}

// Puts a coin on each bonus cell, then sets the HUD for the kind of level. Both branches set the
// same buttons, so what a previous level left showing doesn't carry over.
void Gameplay::ShowBonusCoins() {
    BonusCoinObjList.clear();
    if (BonusCoin) {
        for (Cell* cell : board.BonusCells) {
            GameObject* root = CellRoot(*cell);
            if (root == nullptr) continue;
            GameObject& coin = engine::Instantiate(*BonusCoin, root);
            coin.SetName("BonusCoin");
            // The coin template's scale is multiplied by 0.405 of the block weight: a weight of 2
            // gives 0.81.
            ScaleBy(coin, grid.metrics.BlockWeight * 0.45f * 0.9f);
            coin.SetActive(true);
            BonusCoinObjList.emplace_back(&coin);
        }
    }
    if (isBonusLevel) {
        if (CoinButton) CoinButton->SetActive(true);
        if (SkipButton) SkipButton->SetActive(true);
        if (ResetBtnObject) ResetBtnObject->SetActive(false);
        if (GameObject* parent = CustomizeBtnBg ? CustomizeBtnBg->parent() : nullptr)
            parent->SetActive(false);
        if (engine::Text* text = levelNoText.get())
            LocalizationExtention::setTextWithID(*text, "txtBonusLevel");
        for (const ObjectRef& coin : BonusCoinObjList) {
            GameObject* shine = coin ? coin->FindChild("CoinImg/shine") : nullptr;
            if (auto* effect = shine ? shine->GetComponent<engine::ParticleSystem>() : nullptr)
                effect->SetEnabled(true);
        }
    } else {
        if (CoinButton) CoinButton->SetActive(false);
        if (SkipButton) SkipButton->SetActive(false);
        if (GameObject* reset = ResetBtnObject.get()) {
            // The reset button stays active but is drawn at half strength at the start of a normal
            // level.
            if (auto* group = reset->GetComponent<engine::CanvasGroup>()) group->alpha = 0.5f;
            reset->SetActive(true);
        }
        if (GameObject* parent = CustomizeBtnBg ? CustomizeBtnBg->parent() : nullptr) parent->SetActive(true);
    }
}

// Places an arrow for each cannon and one shuriken shared by the board, then starts ResetTrap.
// With no cannons it returns before touching the shuriken or starting the routine.
void Gameplay::ShowCannons() {
    trapArrows.clear();
    for (const Trap& trap : board.trapList) {
        GameObject* cellObject = trap.cell ? CellObject(*trap.cell) : nullptr;
        GameObject* arrow =
            cellObject ? engine::Templates::Instantiate("Prefabs/TrapArrow", cellObject) : nullptr;
        // A missing arrow is stored as an empty entry, so that trapArrows keeps the same length
        // and order as board.trapList and an index fits both.
        trapArrows.emplace_back(arrow);
        if (arrow == nullptr) continue;
        arrow->SetName(std::string("TrapArrow") + TrapDirectionName(trap.dir));
        ScaleBy(*arrow, grid.metrics.BlockWeight);
        PlaceTrapArrow(*arrow, *trap.cell, trap.dir);
    }
    if (board.trapList.empty()) return;
    if (GameObject* old = shuriken.get()) engine::Destroy(*old);
    if (GameObject* made = engine::Templates::Instantiate("Prefabs/Shuriken", parentTransform.get())) {
        made->SetName("shuriken");
        ScaleBy(*made, grid.metrics.BlockWeight);
        shuriken = made;
    }
    StartCoroutine(ResetTrap());
}

// The marker hangs from the board's root, not from the cell, so its position is copied from the
// cell's root in world space. Returns an empty reference when the template can't be made; a
// missing cell object only leaves the marker unplaced.
Gameplay::ObjectRef Gameplay::PlaceMarker(std::string_view templateName, std::string_view name, GridPos at) {
    GameObject* made = engine::Templates::Instantiate(templateName, parentTransform.get());
    if (made == nullptr) return {};
    made->SetName(std::string(name));
    ScaleBy(*made, grid.metrics.BlockWeight * indicatorScaleMultiplier);
    if (GameObject* root = CellRoot(at)) made->transform().SetPosition(root->transform().position());
    RotateMarker(*made, at);
    return made;
}

// On ring boards the angle follows the cell; on the others it follows the screen's orientation. In
// landscape the creator leaves the marker's angle as it is.
void Gameplay::RotateMarker(GameObject& marker, GridPos at) const {
    if (board.LevelBoardDesign == BoardDesign::Circle) {
        const Cell* cell = board.Find(at);
        GameObject* root = cell ? CellRoot(*cell) : nullptr;
        GameObject* object = cell ? CellObject(*cell) : nullptr;
        // The marker isn't a child of the cell, so it has to add up the turns it would have
        // inherited: a root at 30 and an object at 15 give 45. The comparison keeps the angle from
        // counting twice when both are the same object.
        const float z = (root ? root->transform().localEulerAngles.z : 0.0f) +
                        (object && object != root ? object->transform().localEulerAngles.z : 0.0f);
        marker.transform().localEulerAngles = {0, 0, z};
        return;
    }
    const bool portrait = lastorientation == ScreenOrientation::Portrait ||
                          lastorientation == ScreenOrientation::PortraitUpsideDown;
    if (portrait) {
        marker.transform().localEulerAngles = {0, 0, 0};
    } else if (!Constants::isCreator) {
        marker.transform().localEulerAngles = {0, 0, -90};
    }
}

// Replaces the start and end markers, and in multiplayer the opponent's as well, which also fills
// the opponent's start cell. The old ones are destroyed at once, so no marker of the same name
// remains beside the new one.
void Gameplay::PlaceMarkers() {
    if (CurrentMode() == GameModes::MultiplayerMode) {
        if (GameObject* old = indicatorOpponent.get()) engine::DestroyImmediate(*old);
        indicatorOpponent =
            PlaceMarker("Prefabs/indicatorOpponent", "indicatorOpponent", board.lastStartPoint2);
        if (Cell* cell = board.Find(board.lastStartPoint2)) FillCellOpponent(*cell);
    }
    if (GameObject* old = indicator.get()) engine::DestroyImmediate(*old);
    indicator = PlaceMarker("Prefabs/Indicator", "Indicator", board.lastStartPoint);
    if (GameObject* old = indicatorEnd.get()) engine::DestroyImmediate(*old);
    indicatorEnd = PlaceMarker("Prefabs/IndicatorEnd", "IndicatorEnd", board.lastEndPoint);
    if (GameObject* flag = indicatorEnd ? indicatorEnd->FindChild("flag/ring") : nullptr) {
        if (auto* graphic = flag->GetComponent<engine::Graphic>()) graphic->color = GetColorForTheme();
    }
}

// Takes at most one child of each name from each cell. Where a cell holds both an editing mark and
// a real teleporter, one call removes the mark, which was placed first; a second call would reach
// the real one.
void Gameplay::CleanEditingMarkers() {
    for (int c = 1; c <= board.mazeColumns; ++c) {
        // The row count is asked for per column, since it can depend on the board's design and the
        // column.
        const int rows = GetMazeRow(board.LevelBoardDesign, board.mazeRows, c);
        for (int r = 1; r <= rows; ++r) {
            GameObject* root = CellRoot(Pos(c, r));
            if (root == nullptr) continue;
            for (const char* name : {"Enemy", "teleporter"}) {
                if (GameObject* marker = root->FindChild(name)) {
                    engine::Destroy(*marker);
                    // Deferred destruction: the name goes now so a later lookup finds the next one.
                    marker->SetName(std::string(name) + " (editing mark)");
                }
            }
        }
    }
}

// Turns off the two border parts beside the grid panel and hides the background tiles of masked
// cells.
void Gameplay::ShowBoardFrame() {
    if (GameObject* parent = mainGridPanel ? mainGridPanel->parent() : nullptr) {
        for (const char* frame : {"BORDERBG", "CORNERBG"}) {
            if (GameObject* part = parent->FindChild(frame)) part->SetActive(false);
        }
    }
    if (GameObject* bg = grid.cellBG()) {
        for (GameObject* child : bg->children()) {
            const auto dash = child->name().find('-');
            if (dash == std::string::npos) continue;
            // Tile names read as column-row: for "3-12", atoi stops at the dash and gives 3, and
            // the text after the dash gives 12. A tile with no cell in the model stays visible.
            const Cell* cell = board.Find(
                Pos(std::atoi(child->name().c_str()), std::atoi(child->name().c_str() + dash + 1)));
            child->SetActive(cell == nullptr || !cell->IsMasked());
        }
    }
}

// Lays a copy of the floor over each listed cell, on a separate root, and marks the cell as ice.
void Gameplay::ShowIce() {
    // Without an IceRoot the flag itself is cleared, so other readers of the model see a level
    // without ice too.
    board.isIceUsedInLevel = board.isIceUsedInLevel && IceRoot;
    if (!board.isIceUsedInLevel) return;
    // The ice root takes the board root's position, size, scale and angle before any piece is
    // made, so that the pieces line up with the cells under them.
    auto& iceRect = engine::EnsureRectTransform(*IceRoot);
    auto& rootRect = engine::EnsureRectTransform(*parentTransform);
    iceRect.SetAnchoredPosition(rootRect.anchoredPosition());
    iceRect.SetSizeDelta(rootRect.sizeDelta());
    iceRect.localScale = rootRect.localScale;
    iceRect.localEulerAngles = rootRect.localEulerAngles;
    GameObject* shineTemplate = PrefabSpawner::Instance().iceShineDot();
    const bool circle = board.LevelBoardDesign == BoardDesign::Circle;
    for (GridPos pos : iceInFileOrder_) {
        Cell* cell = board.Find(pos);
        GameObject* root = cell ? CellRoot(*cell) : nullptr;
        // On a ring board the root itself is the floor that gets copied; on the others it is the
        // "center" child.
        GameObject* center = root ? (circle ? root : root->FindChild("center")) : nullptr;
        if (center == nullptr) continue;
        // Set only after the floor object is found, so a cell that gets no ice piece isn't marked
        // as ice by this loop.
        cell->isIce = true;
        GameObject& ice = engine::Instantiate(*center, IceRoot.get(), true);
        ice.SetName("Ice-" + std::to_string(pos.column()) + "-" + std::to_string(pos.row()));
        // The ice piece shows the floor only; the cell's markers stay on the cell.
        for (GameObject* child : ice.children()) engine::DestroyImmediate(*child);
        // Added after the copied children are removed, otherwise the shine would go with them.
        if (shineTemplate != nullptr) {
            GameObject& shine = engine::Instantiate(*shineTemplate, &ice);
            shine.SetName("shine");
            shine.transform().SetPosition(ice.transform().position());
            ScaleBy(shine, grid.metrics.BlockWeight);
            shine.SetActive(true);
        }
        if (auto* image = ice.GetComponent<engine::Image>()) {
            // A ring piece keeps the sprite copied from its cell and is only coloured black; other
            // designs swap in the shared ice sprite, with white leaving its colours unchanged.
            if (circle) {
                image->color = engine::Color::black();
            } else {
                image->sprite = IceSprite(board.LevelBoardDesign);
                image->color = engine::Color::white();
            }
        }
    }
}

// Shows the figure only in classic or hard mode of the normal game, with difficultyGUI on.
void Gameplay::ShowAccuracy() {
    const UserProfile* profile = UserProfile::Instance();
    const GameModes mode = CurrentMode();
    if (!Constants::difficultyGUI || !profile || profile->gameType != GameType::NormalMode) return;
    if (mode != GameModes::ClassicMode && mode != GameModes::HardMode) return;
    if (GameObject* wm = NormalGamePlay ? NormalGamePlay->FindChild(kAccuracyTextPath) : nullptr) {
        wm->SetActive(true);
        // The cast drops the fraction and doesn't round: 87.9 shows as "Acc : 87".
        SetText(wm, "Acc : " + std::to_string(static_cast<int>(accuracy.accuracyyy)));
    }
}

// Loads an ad when the current level is listed, or when the player has unlocked beyond the highest
// listed level. With levels 5 and 9 listed, level 5 loads one, while level 7 does so only once the
// last unlocked level is 10 or more.
void Gameplay::PreloadInterstitial() {
    AdMobController_Interstitial* interstitial = AdMobController_Interstitial::instance();
    UserProfile* profile = UserProfile::Instance();
    if (!interstitial || !profile) return;
    const std::vector<int>& levels = RemoteConfigValues().before_first_review_ads_lvls_list;
    const int N = UserProfile::CurrentLevel();
    const bool listed = std::find(levels.begin(), levels.end(), N) != levels.end();
    // The empty test must come first, as max_element on an empty list returns end(), which can't
    // be dereferenced. An empty list therefore loads nothing.
    const bool past = !levels.empty() && profile->GetLastUnlockLevel(GameModes::NotDefined) >
                                             *std::max_element(levels.begin(), levels.end());
    if (listed || past) interstitial->LoadInterstitialAds();
}

// Multiplayer skips the common start report and sets the chat button from the saved emoji setting,
// which counts as on until stored otherwise. The mode event below is sent for multiplayer too.
void Gameplay::ReportLevelStart() {
    UserProfile* profile = UserProfile::Instance();
    const GameModes mode = CurrentMode();
    if (mode != GameModes::MultiplayerMode) {
        if (profile) FirebaseController::analytics->LevelStart_Common(profile->LastUnlockLevel(), mode);
    } else if (ChatButton) {
        ChatButton->SetActive(engine::Prefs::GetInt("isEmojiEnabled", 1) != 0);
    }
    if (const char* played = ModePlayedName(mode)) FirebaseController::analytics->LogModePlayedEvent(played);
}

}  // namespace game
