// Turning a level request into a ready board. The model is read and built in one pass first
// (board/LevelLoader), so a bad file never leaves half a board; the screen then follows it step by step.

#include <algorithm>

#include "ads/AdMobController_Banner.h"
#include "ads/AdMobController_Interstitial.h"
#include "board/BoardGeometry.h"
#include "board/BoardPrefabs.h"
#include "board/CellTemplates.h"
#include "board/Gameplay.h"
#include "board/LevelLoader.h"
#include "board/LevelParser.h"
#include "board/PrefabSpawner.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/ShapeSprites.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Constants.h"
#include "frame/LocalizationExtention.h"
#include "frame/OrientationDetector.h"
#include "frame/StackManager.h"
#include "online/NetworkManager.h"
#include "profile/RemoteConfig.h"
#include "profile/UserProfile.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;

// Without a profile the board counts as classic mode, so callers need no null check of their own
// for the mode.
GameModes CurrentMode() {
    const UserProfile* profile = UserProfile::Instance();
    return profile ? profile->gameMode : GameModes::ClassicMode;
}

// Multiplies the scale the object already has, so two calls on one object compound: 0.8 twice
// gives 0.64. z is left as it is.
void ScaleBy(GameObject& object, float factor) {
    engine::Vector3& s = object.transform().localScale;
    s = {s.x * factor, s.y * factor, s.z};
}

void SetText(GameObject* object, const std::string& value) {
    if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr) text->text = value;
}

// Null for the other modes; ReportLevelStart then sends no mode-played event.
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

// The three shapes are built on the first call and shared by the ice pieces afterwards. A circle
// board would get the square, but ShowIce asks for no sprite there.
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

std::string Where(const LevelFileChoice& choice) {
    if (choice.source == LevelFileChoice::Source::DataFile) return choice.file.string();
    return choice.resourcePath;
}

}  // namespace

// Gathers what the grid needs to know of the screen into one value. A load uses it twice:
// BuildModel for the fill growth and LoadLevel for the layout. Without a CanvasScaler above this
// object, referenceResolution keeps BoardScreen's default.
BoardScreen Gameplay::ScreenForBoard() const {
    BoardScreen screen;
    screen.parentTransform = parentTransform.get();
    screen.mainGridPanel = mainGridPanel.get();
    screen.IceRoot = IceRoot.get();
    screen.EnemyPathRoot = EnemyPathRoot.get();
    screen.mainContentSize = {static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    if (const auto* scaler = gameObject().GetComponentInParent<engine::CanvasScaler>())
        screen.referenceResolution = scaler->referenceResolution;
    screen.extraTall = OrientationDetector::ScreenAspectRatio() > OrientationDetector::kExtraTallRatio;
    screen.multiplayer = CurrentMode() == GameModes::MultiplayerMode;
    screen.creator = Constants::isCreator;
    return screen;
}

// Runs the load in a fixed order: reset, choose, build the model, then theme, grid and the objects
// on the cells. Steps after CreateLayout hang objects on cell roots and scale by BlockWeight, so
// they cannot move ahead of it. Without a board root it returns before anything is reset.
void Gameplay::LoadLevel() {
    if (!parentTransform) {
        engine::Log::Warning("Gameplay: no board root on this screen; no level loaded");
        return;
    }
    RegisterCellTemplates();
    RegisterBoardPrefabs();

    ResetForLoad();
    const LevelFileChoice choice = ChooseLevelFile();
    // False means that not even the default level could be built. The loading screens are closed
    // here because the rest of the load is skipped; `board` has not been replaced.
    if (!BuildModel(choice)) {
        if (UserProfile* profile = UserProfile::Instance()) profile->HideCommonLoadingScreen();
        if (LoadingbarCommon) LoadingbarCommon->SetActive(false);
        return;
    }

    // Design.
    if (board.LevelBoardDesign == BoardDesign::Circle) {
        if (AdMobController_Banner* banner = AdMobController_Banner::Instance()) banner->CheckForCircle();
    }
    setDirListForLevel();

    // Theme.
    PointIndex = 0;
    // ApplyThemeForLoad can change board.BoardThemeIndex, and CreateLayout receives the board, so
    // the theme is settled first.
    ApplyThemeForLoad();

    // Layout (re-centring of a masked edge column included) and the walls the model decided.
    grid.CreateLayout(board, ScreenForBoard());
    cellSizeX = grid.metrics.cellSizeX;
    cellSizeY = grid.metrics.cellSizeY;
    BlockWeight = BlockWeightX = BlockWeightY = grid.metrics.BlockWeight;
    totalMazeWidth = grid.extents.totalMazeWidth;
    totalMazeHeight = grid.extents.totalMazeHeight;
    totalMazeWidthL = grid.extents.totalMazeWidthL;
    totalMazeHeightL = grid.extents.totalMazeHeightL;
    PlayerSpeed = grid.PlayerSpeed;
    ApplyBoardOrientation();
    // Brings the model's speeds to the scale of this layout: BlockWeight 0.5 with a root scale of
    // 1.2 gives a factor of 0.6, so a speed of 10 becomes 6. The product is written back into the
    // board, so this must run just once per built board.
    const float speedScale = BlockWeight * parentTransform->transform().localScale.x;
    for (Enemy& e : board.EnemyCell) e.speed *= speedScale;
    for (Trap& t : board.trapList) t.speed *= speedScale;

    PlaceEndGlow();
    MakeOpponentLayers();
    ShowTeleporters();

    // Starts.
    if (CurrentMode() == GameModes::MultiplayerMode && hostingSideOfLoad_)
        engine::Prefs::SetInt("multiplayer_isPlayFirstTime",
                              engine::Prefs::GetInt("multiplayer_isPlayFirstTime", 0) + 1);
    if (GameObject* root = CellRoot(board.lastStartPoint)) {
        GameObject& marker = GameObject::Create("StartPoint", root);
        engine::EnsureRectTransform(marker).SetSizeDelta({0, 0});
    }
    currentIndicatorPos = board.currentSelectedPos;
    currentOpponentPos = board.currentSelectedOpponentPos;

    ShowBonusCoins();

    // Enemies: the editing markers first, then their figures.
    for (const Enemy& e : board.EnemyCell) {
        // An enemy without a cell, or whose cell has no object, gets no marker.
        // CleanEditingMarkers takes these markers off again later in this load.
        if (GameObject* root = e.cCell ? CellRoot(*e.cCell) : nullptr) {
            GameObject& marker = GameObject::Create("Enemy", root);
            engine::EnsureRectTransform(marker).SetSizeDelta({30, 30});
            auto& image = marker.AddComponent<engine::Image>();
            image.color = engine::Color(1, 0, 1, 1);
            image.raycastTarget = false;
            ScaleBy(marker, BlockWeight);
        }
    }
    StartCoroutine(ResetEnemy());
    ShowCannons();

    PlaceMarkers();
    ApplyBoardOrientation();
    if (indicator) indicator->SetTag("0");
    CleanEditingMarkers();
    ShowBoardFrame();
    ShowIce();
    if (IceRoot) IceRoot->SetActive(true);

    StartCoroutine(ProcessRenderTexture(true));
    ShowAccuracy();
    PreloadInterstitial();
    ReportLevelStart();
}

// ---- steps -----------------------------------------------------------------------------------------

void Gameplay::ResetForLoad() {
    // Clears what the previous level left in this object and on the HUD. It has to run before
    // ChooseLevelFile, which may turn the difficulty text hidden here back on.
    defaultEnemyCount = engine::Random::Range(1, 4);
    joystickUsedInLevel = false;
    SetUpFirstLayout();
    if (JoyStickObj) JoyStickObj->SetActive(false);
    if (GameObject* box = gameObject().FindChild("treasure_box")) engine::Destroy(*box);
    if (HintPowerObject) HintPowerObject->SetActive(true);
    bonusChestBoxCollected = false;
    bonuscoinscollected = 0;
    if (NormalGamePlay) NormalGamePlay->SetActive(false);
    if (MultiplayerGamePlay) MultiplayerGamePlay->SetActive(false);
    IndicatorInvincible = false;
    levelloaded = false;
    opponentMoveing = false;
    showenInitialHint = false;
    HelpNumber = 0;
    wrongDirectionList.clear();
    if (GameObject* text = NormalGamePlay ? NormalGamePlay->FindChild(kDifficultyTextPath) : nullptr)
        text->SetActive(false);
    CurruntLevelStatus = LevelStatus::NotDefined;
    CurruntLevelFailedType = LevelFailedType::None;
}

// A file override wins over the profile's choice, and the default level serves when there is
// neither. The choice also sets isHardLevel and isBonusLevel, which BuildModel clears again if
// this level cannot be loaded.
LevelFileChoice Gameplay::ChooseLevelFile() {
    LevelFileChoice choice;
    if (levelFileOverride) {
        choice.source = LevelFileChoice::Source::DataFile;
        choice.file = *levelFileOverride;
        choice.kind = LevelType::Easy;
    } else if (UserProfile* profile = UserProfile::Instance()) {
        choice = profile->ChooseLevelFile();
    } else {
        choice.resourcePath = LevelFileChoice::kDefaultLevel;
    }
    isHardLevel = choice.isHardLevel;
    isBonusLevel = choice.isBonusLevel;
    if (HardLevel) HardLevel->SetActive(isHardLevel);
    if (!choice.slotMessage.empty() && NormalGamePlay) {
        if (GameObject* text = NormalGamePlay->FindChild(kDifficultyTextPath)) {
            text->SetActive(true);
            SetText(text, choice.slotMessage);
        }
        if (engine::Templates::Exists("DifficultyChangeToast")) {
            const UserProfile* profile = UserProfile::Instance();
            GameObject* canvas = profile ? profile->MainCanvas.get() : nullptr;
            if (GameObject* toast = engine::Templates::Instantiate("DifficultyChangeToast", canvas)) {
                toast->SetName("DifficultyChangeToast");
                auto& rt = engine::EnsureRectTransform(*toast);
                rt.localScale = engine::Vector3::one();
                rt.SetSizeDelta({0, 0});
                rt.SetAnchoredPosition({0, 0});
                SetText(toast->FindChild("Text"), choice.slotMessage);
            }
        }
    }
    return choice;
}

// Builds the new model completely before the old board is touched. A level that cannot be read,
// parsed or built is logged and answered with the default level; the result is false only when
// that fails too. Success ends with the old objects removed and `board` replaced.
bool Gameplay::BuildModel(const LevelFileChoice& choice) {
    LevelLoadOptions options;
    // Taken from the old board now, since `board` is overwritten at the end.
    options.previous = LevelCarryOver::From(board);
    const GameModes mode = CurrentMode();
    // Outside multiplayer this side always counts as hosting; in multiplayer only with isAIPlayer
    // set or on the master client. Kept in a member because LoadLevel asks again when it counts
    // multiplayer plays.
    hostingSideOfLoad_ =
        mode != GameModes::MultiplayerMode || Constants::isAIPlayer || NetworkManager::IsMasterClient();
    options.hostingSide = hostingSideOfLoad_;
    const UserProfile* profile = UserProfile::Instance();
    options.boardThemeIndex = UsableThemeId(profile ? profile->playerThemeId : kFallbackThemeId);
    const BoardScreen screen = ScreenForBoard();
    const int theme = options.boardThemeIndex;
    // Screen and theme are copied into the callback, so the model can ask for the fill growth
    // before this level's grid is laid out.
    options.fillGrowth = [screen, theme](BoardDesign design, int columns, int rows) {
        return BoardGrid::FillGrowthFor(screen, design, columns, rows, theme);
    };
    options.solve.multiplayer = mode == GameModes::MultiplayerMode;
    // Opens the popup only while the game screen is on top of the stack, so it neither covers
    // another popup nor opens a second time over itself.
    options.solve.onIceStuck = [] {
        StackManager* stack = StackManager::Instance();
        if (stack && stack->PeekScreenName() == "Gameplay")
            stack->SpawnUIScreen("IceStuckPopup", false, true);
    };

    // Shared by both attempts, passing on the error of whichever stage fails. A level that parses
    // overwrites iceInFileOrder_, so after the fallback the list belongs to the default level and
    // not to the one that failed.
    auto load = [&](const engine::Result<std::string>& text) -> engine::Result<MazeBoard> {
        if (!text) return engine::Fail(text.error());
        auto level = ParseLevelFile(*text);
        if (!level) return engine::Fail(level.error());
        iceInFileOrder_ = level->Ice.value_or(std::vector<GridPos>{});
        return LoadLevelBoard(*level, options, engine::Random::Shared());
    };
    auto built = load(UserProfile::ReadLevelText(choice));
    if (!built) {
        engine::Log::Warning("level " + Where(choice) + " did not load (" + built.error() + "); loading " +
                             LevelFileChoice::kDefaultLevel);
        // These flags came from the choice that failed and would otherwise be applied to the
        // default level.
        isHardLevel = false;
        isBonusLevel = false;
        if (HardLevel) HardLevel->SetActive(false);
        built = load(engine::Resources::LoadText(LevelFileChoice::kDefaultLevel));
        if (!built) {
            engine::Log::Error(std::string(LevelFileChoice::kDefaultLevel) +
                               " did not load either: " + built.error());
            return false;
        }
    }
    // The old board's objects go before the new cells are laid out.
    ResetEveryThingInMaze(false, false);
    board = std::move(*built);
    isBonusLevel = isBonusLevel || board.isBonusLevel;
    return true;
}

void Gameplay::ApplyThemeForLoad() {
    board.BoardThemeIndex = UsableThemeId(board.BoardThemeIndex);
    ApplyHudTints();
    const int theme = board.BoardThemeIndex;
    if (engine::Image* bg = BackgroundImg.get())
        bg->color = theme == 10 ? engine::Color::black() : engine::Color::white();
    // The list can be shorter than the index or hold an empty slot. Theme 9 with eight patterns
    // gives false, and the pattern image then gets alpha 0 and disappears.
    const bool hasPattern = theme < static_cast<int>(BackgroundPatternImgList.size()) &&
                            BackgroundPatternImgList[static_cast<std::size_t>(theme)] != nullptr;
    if (engine::Image* pattern = BackgroundPatternImg.get())
        pattern->color =
            theme == 10 ? engine::Color::black() : engine::Color(1, 1, 1, hasPattern ? 1.0f : 0.0f);
    // Theme 11 shows no images: both sprites are dropped, including those left by an earlier load,
    // and the lists are not consulted.
    if (theme == 11) {
        if (BackgroundImg) BackgroundImg->sprite.reset();
        if (BackgroundPatternImg) BackgroundPatternImg->sprite.reset();
        return;
    }
    if (engine::Image* bg = BackgroundImg.get())
        bg->sprite = theme < static_cast<int>(BackgroundImgList.size())
                         ? BackgroundImgList[static_cast<std::size_t>(theme)]
                         : nullptr;
    if (engine::Image* pattern = BackgroundPatternImg.get())
        pattern->sprite = hasPattern ? BackgroundPatternImgList[static_cast<std::size_t>(theme)] : nullptr;
}

// Theme 11 alone gets a black level text and grey buttons. Other themes set white explicitly,
// which undoes the tint of an earlier load. The images keep their own alpha.
void Gameplay::ApplyHudTints() {
    const bool grey = board.BoardThemeIndex == 11;
    if (engine::Text* text = levelNoText.get())
        text->color = grey ? engine::Color::black() : engine::Color::white();
    const engine::Color buttonTint = grey ? engine::Color::FromRgba8(150, 150, 150) : engine::Color::white();
    const auto tint = [&buttonTint](GameObject* bg) {
        if (auto* image = bg ? bg->GetComponent<engine::Image>() : nullptr)
            image->color = engine::Color(buttonTint.r, buttonTint.g, buttonTint.b, image->color.a);
    };
    for (const ObjectRef& button : {ResetBtnObject, SkipButton, CustomizeBtnBg})
        tint(button ? button->FindChild("bg") : nullptr);
    tint(HintPowerObject ? HintPowerObject->FindChild("power_highlight_letter/img_SkipLevelPowerBG")
                         : nullptr);
}

// Puts an empty EndPoint marker and a glow in the shape of the cell on the end cell; a triangle's
// glow depends on which way the cell points. Without an end cell, or an object for it, nothing is
// made.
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

// Gives the cells of a multiplayer board a second path and fill for the opponent by copying the
// existing ones, so the cells must be laid out first. A cell that already has a copy is skipped,
// so a second call does not double it.
void Gameplay::MakeOpponentLayers() {
    if (CurrentMode() != GameModes::MultiplayerMode) return;
    const auto redCopy = [](GameObject& original, const char* name) -> GameObject& {
        GameObject& copy = engine::Instantiate(original, original.parent());
        copy.SetName(name);
        return copy;
    };
    const auto tintRed = [](GameObject* object) {
        if (auto* image = object ? object->GetComponent<engine::Image>() : nullptr)
            image->color = engine::Color(1, 0, 0, image->color.a);
    };
    for (const Cell* cell : board.allCells()) {
        GameObject* root = CellRoot(*cell);
        if (root == nullptr) continue;
        if (GameObject* path = root->FindChild("path"); path && !root->FindChild("pathopponent"))
            tintRed(&redCopy(*path, "pathopponent"));
        // The path copy is tinted itself; for a fill copy the tint goes to its `outline` and
        // `root` children.
        if (GameObject* fill = root->FindChild("fill"); fill && !root->FindChild("fillopponent")) {
            GameObject& copy = redCopy(*fill, "fillopponent");
            tintRed(copy.FindChild("outline"));
            tintRed(copy.FindChild("root"));
        }
    }
}

// Works in two passes: numbered editing marks first, then the portals of each pair, both named
// "teleporter". The order matters because CleanEditingMarkers removes the first child it finds by
// that name in a cell, which has to be the mark and not the portal.
void Gameplay::ShowTeleporters() {
    // The editing marks, numbered in placing order, as the editor shows them.
    int number = 1;
    for (GridPos pos : board.teleportCells) {
        GameObject* root = CellRoot(pos);
        GameObject* mark = root ? engine::Templates::Instantiate("Prefabs/teleporterEditor", root) : nullptr;
        if (mark == nullptr) continue;
        mark->SetName("teleporter");
        SetText(mark->FindChild("id"), std::to_string(number++));
        ScaleBy(*mark, BlockWeight);
    }
    const float rootScale = parentTransform->transform().localScale.x;
    const bool triangle = board.LevelBoardDesign == BoardDesign::Triangle;
    // Picks the child that shows this board's shape. For triangles it also turns the instance to
    // the angle of the cell's `center`, so it is called for both ends; an angle of 0 gives
    // teleport_traingle, any other teleport_traingleR.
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
        ScaleBy(*instance, BlockWeight * 1.328571f);

        // Copied after the scaling, so the second end starts with the finished sizes and the
        // instance scale is not applied again.
        GameObject& copy = engine::Instantiate(*instance, second);
        copy.SetName("teleporter");
        if (triangle) {
            const char* otherName = variantFor(second, copy);
            GameObject* chosen = copy.FindChild(otherName);
            // The copy arrives with the first cell's variant on. If the second cell points the
            // other way, say 180 after 0, teleport_traingleR was off and its children never got
            // the root scale, so they get it now. If both point the same way they already have it,
            // and a second time would square the factor.
            const bool wasOff = chosen && !chosen->activeSelf();
            for (const char* name : {"teleport_traingle", "teleport_traingleR"}) {
                if (GameObject* v = copy.FindChild(name)) v->SetActive(std::string_view(name) == otherName);
            }
            if (wasOff) scaleChildren(chosen->FindChild("scale"));
        }
    }
}

// Puts a coin on each bonus cell that has an object, then sets the HUD for a bonus or a normal
// level. Both branches set the same buttons explicitly, which undoes what a load of the other kind
// left.
void Gameplay::ShowBonusCoins() {
    BonusCoinObjList.clear();
    if (BonusCoin) {
        for (Cell* cell : board.BonusCells) {
            GameObject* root = CellRoot(*cell);
            if (root == nullptr) continue;
            GameObject& coin = engine::Instantiate(*BonusCoin, root);
            coin.SetName("BonusCoin");
            ScaleBy(coin, BlockWeight * 0.45f * 0.9f);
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
            if (auto* group = reset->GetComponent<engine::CanvasGroup>()) group->alpha = 0.5f;
            reset->SetActive(true);
        }
        if (GameObject* parent = CustomizeBtnBg ? CustomizeBtnBg->parent() : nullptr) parent->SetActive(true);
    }
}

void Gameplay::ShowCannons() {
    // trapArrows stays parallel to board.trapList: a trap without a cell object or an arrow still
    // adds an empty entry, so index 2 in one list is index 2 in the other.
    trapArrows.clear();
    for (const Trap& trap : board.trapList) {
        GameObject* cellObject = trap.cell ? CellObject(*trap.cell) : nullptr;
        GameObject* arrow =
            cellObject ? engine::Templates::Instantiate("Prefabs/TrapArrow", cellObject) : nullptr;
        trapArrows.emplace_back(arrow);
        if (arrow == nullptr) continue;
        arrow->SetName(std::string("TrapArrow") + TrapDirectionName(trap.dir));
        ScaleBy(*arrow, BlockWeight);
        PlaceTrapArrow(*arrow, *trap.cell, trap.dir);
    }
    if (board.trapList.empty()) return;
    // One shuriken is made for the board, however many traps it has, and it is made anew so that
    // its scale matches this layout.
    if (GameObject* old = shuriken.get()) engine::Destroy(*old);
    if (GameObject* made = engine::Templates::Instantiate("Prefabs/Shuriken", parentTransform.get())) {
        made->SetName("shuriken");
        ScaleBy(*made, BlockWeight);
        shuriken = made;
    }
    StartCoroutine(ResetTrap());
}

// Makes a piece that stands on the board. It hangs on the board root and is only moved to the
// cell's world position, so it is no child of the cell. A missing template gives an empty
// reference; a missing cell object leaves the piece where the template puts it.
Gameplay::ObjectRef Gameplay::PlaceMarker(std::string_view templateName, std::string_view name, GridPos at) {
    GameObject* made = engine::Templates::Instantiate(templateName, parentTransform.get());
    if (made == nullptr) return {};
    made->SetName(std::string(name));
    ScaleBy(*made, BlockWeight * indicatorScaleMultiplier);
    if (GameObject* root = CellRoot(at)) made->transform().SetPosition(root->transform().position());
    RotateMarker(*made, at);
    return made;
}

void Gameplay::RotateMarker(GameObject& marker, GridPos at) const {
    if (board.LevelBoardDesign == BoardDesign::Circle) {
        const Cell* cell = board.Find(at);
        GameObject* root = cell ? CellRoot(*cell) : nullptr;
        GameObject* object = cell ? CellObject(*cell) : nullptr;
        // The angles of the cell's root and object are added, 30 and 15 giving 45. When both are
        // the same object its angle counts once, giving 30 and not 60.
        const float z = (root ? root->transform().localEulerAngles.z : 0.0f) +
                        (object && object != root ? object->transform().localEulerAngles.z : 0.0f);
        marker.transform().localEulerAngles = {0, 0, z};
        return;
    }
    // Other orientations turn the piece by -90, except in creator mode, where it keeps the angle
    // it has.
    const bool portrait = lastorientation == ScreenOrientation::Portrait ||
                          lastorientation == ScreenOrientation::PortraitUpsideDown;
    if (portrait) {
        marker.transform().localEulerAngles = {0, 0, 0};
    } else if (!Constants::isCreator) {
        marker.transform().localEulerAngles = {0, 0, -90};
    }
}

// Replaces the pieces of the last load. The old ones are destroyed immediately rather than
// deferred, so a new piece is not created beside an old one of the same name.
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

// Removes at most one child of each name per cell. It relies on the editing mark standing before
// the portal of the same name, as ShowTeleporters creates them.
void Gameplay::CleanEditingMarkers() {
    for (int c = 1; c <= board.mazeColumns; ++c) {
        // Asked per column because the row count can depend on the column and the board's shape.
        // Columns and rows count from 1.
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

void Gameplay::ShowBoardFrame() {
    if (GameObject* parent = mainGridPanel ? mainGridPanel->parent() : nullptr) {
        for (const char* frame : {"BORDERBG", "CORNERBG"}) {
            if (GameObject* part = parent->FindChild(frame)) part->SetActive(false);
        }
    }
    if (GameObject* bg = grid.cellBG()) {
        // Background tiles are named by column and row: "3-12" is column 3, row 12, as atoi stops
        // at the dash and the second call starts behind it. Children without a dash are left
        // alone, a masked cell's tile is hidden, and a tile with no cell in the model is shown.
        for (GameObject* child : bg->children()) {
            const auto dash = child->name().find('-');
            if (dash == std::string::npos) continue;
            const Cell* cell = board.Find(
                Pos(std::atoi(child->name().c_str()), std::atoi(child->name().c_str() + dash + 1)));
            child->SetActive(cell == nullptr || !cell->IsMasked());
        }
    }
}

void Gameplay::ShowIce() {
    // Without an ice root the board drops its ice flag, so the flag does not promise pieces that
    // were never made.
    board.isIceUsedInLevel = board.isIceUsedInLevel && IceRoot;
    if (!board.isIceUsedInLevel) return;
    auto& iceRect = engine::EnsureRectTransform(*IceRoot);
    auto& rootRect = engine::EnsureRectTransform(*parentTransform);
    // The ice layer takes over the board root's place, size, scale and angle before pieces are
    // hung under it, so that it lies over the cells.
    iceRect.SetAnchoredPosition(rootRect.anchoredPosition());
    iceRect.SetSizeDelta(rootRect.sizeDelta());
    iceRect.localScale = rootRect.localScale;
    iceRect.localEulerAngles = rootRect.localEulerAngles;
    GameObject* shineTemplate = PrefabSpawner::Instance().iceShineDot();
    const bool circle = board.LevelBoardDesign == BoardDesign::Circle;
    // Follows the file order kept by BuildModel. A position without a cell or a floor object is
    // skipped and not marked as ice here.
    for (GridPos pos : iceInFileOrder_) {
        Cell* cell = board.Find(pos);
        GameObject* root = cell ? CellRoot(*cell) : nullptr;
        GameObject* center = root ? (circle ? root : root->FindChild("center")) : nullptr;
        if (center == nullptr) continue;
        cell->isIce = true;
        GameObject& ice = engine::Instantiate(*center, IceRoot.get(), true);
        ice.SetName("Ice-" + std::to_string(pos.column()) + "-" + std::to_string(pos.row()));
        // The ice piece shows the floor only; the cell's markers stay on the cell.
        for (GameObject* child : ice.children()) engine::DestroyImmediate(*child);
        if (shineTemplate != nullptr) {
            GameObject& shine = engine::Instantiate(*shineTemplate, &ice);
            shine.SetName("shine");
            shine.transform().SetPosition(ice.transform().position());
            ScaleBy(shine, BlockWeight);
            shine.SetActive(true);
        }
        // A circle piece keeps its copied sprite and is only coloured black. Other shapes get the
        // ice sprite, with white so that its own colours show unchanged.
        if (auto* image = ice.GetComponent<engine::Image>()) {
            if (circle) {
                image->color = engine::Color::black();
            } else {
                image->sprite = IceSprite(board.LevelBoardDesign);
                image->color = engine::Color::white();
            }
        }
    }
}

void Gameplay::ShowAccuracy() {
    const UserProfile* profile = UserProfile::Instance();
    const GameModes mode = CurrentMode();
    // Shown only with difficultyGUI on, for the normal game type in classic or hard mode. The cast
    // further down cuts off any fraction instead of rounding.
    if (!Constants::difficultyGUI || !profile || profile->gameType != GameType::NormalMode) return;
    if (mode != GameModes::ClassicMode && mode != GameModes::HardMode) return;
    if (GameObject* wm = NormalGamePlay ? NormalGamePlay->FindChild(kAccuracyTextPath) : nullptr) {
        wm->SetActive(true);
        SetText(wm, "Acc : " + std::to_string(static_cast<int>(accuracyyy)));
    }
}

void Gameplay::PreloadInterstitial() {
    AdMobController_Interstitial* interstitial = AdMobController_Interstitial::instance();
    UserProfile* profile = UserProfile::Instance();
    if (!interstitial || !profile) return;
    static const RemoteConfigData defaults;
    const RemoteConfig* config = RemoteConfig::instance();
    const std::vector<int>& levels =
        (config ? config->remoteConfigData : defaults).before_first_review_ads_lvls_list;
    const int N = UserProfile::CurrentLevel();
    // An ad is loaded when the current level is listed, or when the last unlocked level lies
    // beyond the largest entry. With 5 and 9 listed, level 5 loads one; level 7 does not while the
    // last unlocked level is 9, but does once it is 10. An empty list loads none, and the check
    // for it keeps max_element from returning an end that must not be dereferenced.
    const bool listed = std::find(levels.begin(), levels.end(), N) != levels.end();
    const bool past = !levels.empty() && profile->GetLastUnlockLevel(GameModes::NotDefined) >
                                             *std::max_element(levels.begin(), levels.end());
    if (listed || past) interstitial->LoadInterstitialAds();
}

// Multiplayer sends no level start and settles the chat button instead, which shows unless
// isEmojiEnabled is 0. The mode-played event goes out either way if the mode has a name. As
// LoadLevel's last step it is not reached when no level could be built.
void Gameplay::ReportLevelStart() {
    UserProfile* profile = UserProfile::Instance();
    const GameModes mode = CurrentMode();
    if (mode != GameModes::MultiplayerMode) {
        if (profile) FirebaseController::analytics.LevelStart_Common(profile->LastUnlockLevel(), mode);
    } else if (ChatButton) {
        ChatButton->SetActive(engine::Prefs::GetInt("isEmojiEnabled", 1) != 0);
    }
    if (const char* played = ModePlayedName(mode)) FirebaseController::analytics.LogModePlayedEvent(played);
}

}  // namespace game
