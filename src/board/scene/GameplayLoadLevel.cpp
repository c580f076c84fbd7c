// Turning a level request into a ready board. The model is read and built in one pass first
// (board/LevelLoader), so a bad file never leaves half a board; the screen then follows it step by step.

#include "ads/AdMobController_Banner.h"

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/level/LevelLoader.h"
#include "board/level/LevelParser.h"
#include "board/render/BoardThemes.h"
#include "board/render/HudTextPaths.h"
#include "board/scene/BoardPrefabs.h"
#include "board/scene/CellTemplates.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "board/scene/OnlineMatchView.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/objects/Templates.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"
#include "profile/LevelFileChoice.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using gameplay_steps::CurrentMode;
using gameplay_steps::ScaleBy;
using gameplay_steps::SetText;

using engine::GameObject;

// Picks the text that identifies the level in the fallback warning: the file's path for a data
// file, the resource path for any other source.
std::string Where(const LevelFileChoice& choice) {
    if (choice.source == LevelFileChoice::Source::DataFile) return choice.file.string();
    return choice.resourcePath;
}

}  // namespace

// Runs in a fixed order: reset, choice of file, model, theme, layout. A small board is finished
// before this returns. A larger one returns early and BuildRestOfBoard finishes it in later
// frames, so a caller cannot take the return as a sign that the board is ready.
void Gameplay::LoadLevel() {
    if (!parentTransform) {
        engine::Log::Warning("Gameplay: no board root on this screen; no level loaded");
        return;
    }
    RegisterCellTemplates();
    RegisterBoardPrefabs();

    // Comes before ChooseLevelFile because it hides the difficulty text, and the choice may turn
    // that text on again with a new message. In the other order the message would be lost.
    ResetForLoad();
    const LevelFileChoice choice = ChooseLevelFile();
    // False means that neither the chosen level nor the default one could be built. The earlier
    // board and its objects are still in place then, so what remains is to take down both loading
    // covers and stop before theme or layout is touched.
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
    // Needs the new model, because the theme index is read from the board that BuildModel has just
    // moved in.
    ApplyThemeForLoad();

    // Layout (re-centring of a masked edge column included) and the walls the model decided. A large board's
    // cells take several frames to make: the first share now, the rest a share a frame under the loading
    // cover, and the load goes on once the last cell is there. The player's touch waits for the board.
    const int load = ++loadGeneration_;
    const BoardScreen screen = ScreenForBoard();
    // The comparison is strict, so a board with exactly cellsPerLoadFrame cells is still made in
    // one go, and one more cell turns on the sliced path.
    const bool sliced = board.CellCount() > cellsPerLoadFrame;
    grid.BeginLayout(board, screen, sliced);
    if (!grid.BuildCells(board, cellsPerLoadFrame)) {
        // BuildModel has just run ResetEveryThingInMaze, which turns touch on, so it has to be
        // turned off after that and before the first frame passes with half the cells missing.
        move.isTouchBoard = false;
        CoverWhileBuilding();
        // The coroutine gets the number of this load, not just access to the member, so that it
        // can tell later whether another LoadLevel has raised loadGeneration_ in the meantime.
        StartCoroutine(BuildRestOfBoard(load));
        return;
    }
    FinishLoadLevel();
}

// The loading cover stays up (or goes up) while the cells are made; the first drawing lifts it.
void Gameplay::CoverWhileBuilding() {
    // A two-player match gets no cover from here, and neither does a screen without a profile or
    // without the profile's overlay object.
    if (CurrentMode() == GameModes::MultiplayerMode) return;
    UserProfile* profile = UserProfile::Instance();
    GameObject* overlay = profile ? profile->CommonLoadingScreen.get() : nullptr;
    if (overlay == nullptr) return;
    const GameObject* cover = overlay->FindChild("cover");
    // The cover counts as up when the overlay is visible and its "cover" child is either absent or
    // switched on. An overlay that is active with that child switched off is shown again.
    if (overlay->activeInHierarchy() && (cover == nullptr || cover->activeSelf())) return;
    profile->ShowCommonLoadingScreen();
}

// Continues a sliced load where LoadLevel left it: the remaining cells, the layout, the holders
// one by one, then the shared last part in FinishLoadLevel. When it is overtaken it just returns,
// leaving the board to the newer load or to whoever cleared it.
engine::Routine Gameplay::BuildRestOfBoard(int load) {
    while (true) {
        // The wait comes first because LoadLevel has already made one share in the current frame.
        co_await engine::NextFrame{};
        // A newer load, or the board's objects cleared meanwhile, ends this one.
        if (load != loadGeneration_ || !grid.building()) co_return;
        if (grid.BuildCells(board, cellsPerLoadFrame)) break;
    }
    // The screen is asked for afresh instead of being kept from the start of the load, since
    // several frames may have passed. FinishLoadLevel does the same once more after the holders
    // are on.
    grid.FinishLayout(board, ScreenForBoard());
    // The cells' holders come on a frame apart: each is a whole layout and drawing of its part.
    do {
        co_await engine::NextFrame{};
        // The same test as in the loop above is needed after this wait too, because a new load or
        // a clearing can come between any two holders.
        if (load != loadGeneration_ || !grid.building()) co_return;
    } while (!grid.ShowNextHolder());
    FinishLoadLevel();
}

// The common end of both the direct and the sliced path. The layout is finished first because the
// speeds and the markers below depend on grid.metrics and on the cells' objects.
void Gameplay::FinishLoadLevel() {
    grid.FinishLayout(board, ScreenForBoard());
    ApplyBoardOrientation();
    // Speeds in the model are turned into the board's drawn scale. With a BlockWeight of 0.8 and a
    // root scale of 1.5 the factor is 1.2, so a speed of 100 becomes 120. The change is made in
    // place, so it must run once per loaded model; a second run would give 144.
    const float speedScale = grid.metrics.BlockWeight * parentTransform->transform().localScale.x;
    for (Enemy& e : board.EnemyCell) e.speed *= speedScale;
    for (Trap& t : board.trapList) t.speed *= speedScale;

    PlaceEndGlow();
    MakeOpponentLayers();
    ShowTeleporters();

    MarkStarts();
    ShowBonusCoins();

    ShowEnemies();
    ShowCannons();

    PlaceMarkers();
    // The first call came before the glow, the teleporters, the enemies and the other marks
    // existed; this one runs with them on the board.
    ApplyBoardOrientation();
    if (indicator) indicator->SetTag("0");
    CleanEditingMarkers();
    ShowBoardFrame();
    ShowIce();
    // ResetEveryThingInMaze switched this root off when it cleared the old board, so it has to be
    // switched on again once the ice is there.
    if (IceRoot) IceRoot->SetActive(true);

    StartCoroutine(ProcessRenderTexture(true));
    ShowAccuracy();
    PreloadInterstitial();
    ReportLevelStart();
}

// ---- steps -----------------------------------------------------------------------------------------

// The start marker and both tokens' first cells.
void Gameplay::MarkStarts() {
    if (CurrentMode() == GameModes::MultiplayerMode && hostingSideOfLoad_)
        engine::Prefs::SetInt("multiplayer_isPlayFirstTime",
                              engine::Prefs::GetInt("multiplayer_isPlayFirstTime", 0) + 1);
    // An empty, zero-sized object that only gives the start cell a child with a known name. A
    // start position with no cell or no view gives a null root, and the marker is left out.
    if (GameObject* root = CellRoot(board.lastStartPoint)) {
        GameObject& marker = GameObject::Create("StartPoint", root);
        engine::EnsureRectTransform(marker).SetSizeDelta({0, 0});
    }
    // Clearing the old board emptied both token positions, so they are taken again from the new
    // model. PlaceStartPoint and PlaceOpponentStartPoint keep the same pairs equal.
    move.currentIndicatorPos = board.currentSelectedPos;
    opponent.currentOpponentPos = board.currentSelectedOpponentPos;
}

// Enemies: the editing markers first, then their figures.
void Gameplay::ShowEnemies() {
    for (const Enemy& e : board.EnemyCell) {
        // An enemy without a cell, or whose cell has no view, gets no marker but stays in the
        // model's list.
        if (GameObject* root = e.cCell ? CellRoot(*e.cCell) : nullptr) {
            // The name matters: PlaceEnemyOnThisCell looks for a child called "Enemy" when it
            // toggles an enemy off, so both places must make the marker alike.
            GameObject& marker = GameObject::Create("Enemy", root);
            engine::EnsureRectTransform(marker).SetSizeDelta({30, 30});
            auto& image = marker.AddComponent<engine::Image>();
            image.color = engine::Color(1, 0, 1, 1);
            image.raycastTarget = false;
            ScaleBy(marker, grid.metrics.BlockWeight);
        }
    }
    StartCoroutine(ResetEnemy());
}

// Puts back the state that belongs to one level before the next file is even chosen. It leaves the
// cells alone; those go in ResetEveryThingInMaze, once a new model has been built.
void Gameplay::ResetForLoad() {
    hazards.defaultEnemyCount = engine::Random::Range(1, 4);
    move.joystickUsedInLevel = false;
    SetUpFirstLayout();
    if (JoyStickObj) JoyStickObj->SetActive(false);
    if (GameObject* box = gameObject().FindChild("treasure_box")) engine::Destroy(*box);
    if (HintPowerObject) HintPowerObject->SetActive(true);
    bonusChestBoxCollected = false;
    bonuscoinscollected = 0;
    if (NormalGamePlay) NormalGamePlay->SetActive(false);
    if (MultiplayerGamePlay) MultiplayerGamePlay->SetActive(false);
    hazards.IndicatorInvincible = false;
    levelloaded = false;
    opponent.opponentMoveing = false;
    opponent.waitingMove.clear();
    hints.showenInitialHint = false;
    // A help still up when the level goes (it ended under a tooltip) ends with it.
    if (hints.isHelpAvailable) DestroyHelp(false);
    // Set after DestroyHelp, so that whatever help was still open is closed under its old number
    // first.
    hints.HelpNumber = 0;
    move.wrongDirectionList.clear();
    if (GameObject* text = NormalGamePlay ? NormalGamePlay->FindChild(kDifficultyTextPath) : nullptr)
        text->SetActive(false);
    outcome.CurruntLevelStatus = LevelStatus::NotDefined;
    outcome.CurruntLevelFailedType = LevelFailedType::None;
}

// Takes the first source that applies: the override file, then the profile's choice, then the
// default resource. It also sets the hard and bonus flags, shows or hides the HARD badge and puts
// up the choice's message if it has one.
LevelFileChoice Gameplay::ChooseLevelFile() {
    LevelFileChoice choice;
    if (levelFileOverride) {
        choice.source = LevelFileChoice::Source::DataFile;
        choice.file = *levelFileOverride;
        // An override carries no type of its own, so it is treated as an Easy level.
        choice.kind = LevelType::Easy;
    } else if (UserProfile* profile = UserProfile::Instance()) {
        choice = profile->ChooseLevelFile();
    } else {
        choice.resourcePath = LevelFileChoice::kDefaultLevel;
    }
    isHardLevel = choice.isHardLevel;
    isBonusLevel = choice.isBonusLevel;
    if (HardLevel) HardLevel->SetActive(isHardLevel);
    // The message is shown in two places, the text under the level number and a toast. Both are
    // left out when the message is empty or the single-player panel is missing.
    if (!choice.slotMessage.empty() && NormalGamePlay) {
        if (GameObject* text = NormalGamePlay->FindChild(kDifficultyTextPath)) {
            text->SetActive(true);
            SetText(text, choice.slotMessage);
        }
        if (engine::Templates::Exists(screen_names::kDifficultyChangeToast)) {
            const UserProfile* profile = UserProfile::Instance();
            GameObject* canvas = profile ? profile->MainCanvas.get() : nullptr;
            if (GameObject* toast =
                    engine::Templates::Instantiate(screen_names::kDifficultyChangeToast, canvas)) {
                toast->SetName(screen_names::kDifficultyChangeToast);
                // Scale, size and position are set after the toast has its parent, so that it fits
                // the canvas whatever values the template brought along.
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

// Builds the new model entirely in a local value and replaces the board only when that has worked.
// On failure it tries the default level, and returns false only if that fails as well.
bool Gameplay::BuildModel(const LevelFileChoice& choice) {
    LevelLoadOptions options;
    // Must be taken now, while board still holds the previous level; further down it is
    // overwritten.
    options.previous = LevelCarryOver::From(board);
    const GameModes mode = CurrentMode();
    const OnlineMatchView* online = OnlineMatchView::Current();
    hostingSideOfLoad_ =
        mode != GameModes::MultiplayerMode || Constants::isAIPlayer || !online || online->IsMasterClient();
    options.hostingSide = hostingSideOfLoad_;
    const UserProfile* profile = UserProfile::Instance();
    options.boardThemeIndex = UsableThemeId(profile ? profile->playerThemeId : kFallbackThemeId);
    const BoardScreen screen = ScreenForBoard();
    const int theme = options.boardThemeIndex;
    // Screen and theme are captured by value, so the function does not depend on this method's
    // locals wherever the options are copied to.
    options.fillGrowth = [screen, theme](BoardDesign design, int columns, int rows) {
        return BoardGrid::FillGrowthFor(screen, design, columns, rows, theme);
    };
    options.solve.multiplayer = mode == GameModes::MultiplayerMode;
    // The stack is looked up when the callback runs, not when it is set. The popup appears only if
    // gameplay is the top screen at that moment, so it does not open over another screen.
    options.solve.onIceStuck = [] {
        StackManager* stack = StackManager::Instance();
        if (stack && stack->PeekScreenName() == screen_names::kGameplay)
            stack->SpawnUIScreen(screen_names::kIceStuckPopup, false, true);
    };

    // Chains reading, parsing and building, and passes on the error of the first stage that fails.
    // It is shared by the chosen level and the default one, so both are built with the same
    // options.
    auto load = [&](const engine::Result<std::string>& text) -> engine::Result<MazeBoard> {
        if (!text) return engine::Fail(text.error());
        auto level = ParseLevelFile(*text);
        if (!level) return engine::Fail(level.error());
        // Stored before the board is built, and empty when the level lists no ice. If building
        // then fails, a default level that parses overwrites it with its own list.
        iceInFileOrder_ = level->Ice.value_or(std::vector<GridPos>{});
        return LoadLevelBoard(*level, options, engine::Random::Shared());
    };
    auto built = load(UserProfile::ReadLevelText(choice));
    if (!built) {
        engine::Log::Warning("level " + Where(choice) + " did not load (" + built.error() + "); loading " +
                             LevelFileChoice::kDefaultLevel);
        // The flags described the file that failed, so they are cleared, and the badge that
        // ChooseLevelFile may have shown is hidden before the default level takes over.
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
    // Has to follow the reset above, which clears the cells and start points of whatever board
    // holds. Moved in earlier, the new model would be wiped.
    board = std::move(*built);
    // Either the choice of file or the level's own data can make it a bonus level.
    isBonusLevel = isBonusLevel || board.isBonusLevel;
    return true;
}

void Gameplay::ApplyThemeForLoad() {
    // The index is made usable first and written back, because the tints and both picture lists
    // below are looked up with it.
    board.BoardThemeIndex = UsableThemeId(board.BoardThemeIndex);
    ApplyHudTints();
    const int theme = board.BoardThemeIndex;
    if (engine::Image* bg = BackgroundImg.get()) bg->color = ThemeBackgroundTint(theme);
    // A pattern exists only if the list reaches this index and the entry is not null;
    // PatternSprites keeps null entries for themes without one.
    const bool hasPattern = theme < static_cast<int>(BackgroundPatternImgList.size()) &&
                            BackgroundPatternImgList[static_cast<std::size_t>(theme)] != nullptr;
    if (engine::Image* pattern = BackgroundPatternImg.get())
        pattern->color =
            theme == 10 ? engine::Color::black() : engine::Color(1, 1, 1, hasPattern ? 1.0f : 0.0f);
    // Theme 11 shows plain colour only, so both pictures are dropped. Without this the sprites of
    // the theme before it would stay on screen.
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

void Gameplay::ApplyHudTints() {
    const bool grey = board.BoardThemeIndex == 11;
    if (engine::Text* text = levelNoText.get()) text->color = ThemeLevelTextColor(board.BoardThemeIndex);
    const engine::Color buttonTint = grey ? engine::Color::FromRgba8(150, 150, 150) : engine::Color::white();
    // Replaces the colour but keeps the image's own alpha. The "img_SkipLevelPowerBG" image is
    // built with alpha 0 and so stays invisible after any tint.
    const auto tint = [&buttonTint](GameObject* bg) {
        if (auto* image = bg ? bg->GetComponent<engine::Image>() : nullptr)
            image->color = engine::Color(buttonTint.r, buttonTint.g, buttonTint.b, image->color.a);
    };
    // Every round button of the HUD wears the same face, so all of them take the tint together.
    for (const ObjectRef& button : {ResetBtnObject, SkipButton, CustomizeBtnBg, HintPowerObject})
        tint(button ? button->FindChild("bg") : nullptr);
    tint(HintPowerObject ? HintPowerObject->FindChild("power_highlight_letter/img_SkipLevelPowerBG")
                         : nullptr);
    for (GameObject* pause :
         {NormalGamePlay ? NormalGamePlay->FindChild("TopContainer/PauseButton") : nullptr,
          MultiplayerGamePlay ? MultiplayerGamePlay->FindChild("PauseButton") : nullptr})
        tint(pause ? pause->FindChild("bg") : nullptr);
    // The joystick roots are not buttons themselves; each direct child may have a "bg", and one
    // without it is passed over.
    for (const ObjectRef& root : {joystickroot, joystickrootMultiplayer}) {
        if (!root) continue;
        for (GameObject* toggle : root->children()) tint(toggle->FindChild("bg"));
    }
}

}  // namespace game
